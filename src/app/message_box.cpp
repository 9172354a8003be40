#include "message_box.h"

#include <QMessageBox>

namespace duskarn::app {

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& caption,
                                            const QString& text, MessageKind kind) {
    const QMessageBox::Icon icon =
        kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, parent);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void runModal(QMessageBox& box) { box.exec(); }

} // namespace duskarn::app
