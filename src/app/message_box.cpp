#include "message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace duskarn::app {
namespace {

// A window manager's title bar shows the caption in bold, in a face that may run a quarter wider
// than the window's, between the window's icon and the minimise, maximise and close buttons,
// each about two lines of text wide, with some padding around the caption.
constexpr int kTitleFacePercent = 125;
constexpr int kTitleBarButtons = 4;
constexpr int kButtonLines = 2;
constexpr int kCaptionPaddingLines = 2;

} // namespace

int titleBarWidth(const QString& caption) {
    // The face the desktop names for title bars, where it names one; else the window's.
    QFont face = QApplication::font("QMdiSubWindowTitleBar");
    face.setBold(true);
    const QFontMetrics metrics(face);
    return metrics.horizontalAdvance(caption) * kTitleFacePercent / 100 +
           (kTitleBarButtons * kButtonLines + kCaptionPaddingLines) * metrics.height();
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, const QString& caption,
                                            const QString& text, MessageKind kind) {
    const QMessageBox::Icon icon =
        kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, parent);
    // Every text is shown as it is written: a file name or a reason is never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    // The box sizes itself to its text and a caption in the window's own face with a small
    // allowance, which a title bar with its buttons elides ("Karakte… entése"). A row as wide as
    // the title bar needs keeps it wide enough; its other sizes stay the box's own.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        const int width = titleBarWidth(caption) - margins.left() - margins.right();
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

void runModal(QMessageBox& box) { box.exec(); }

} // namespace duskarn::app
