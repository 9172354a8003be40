#include "character_bar.h"

#include "layout/commands.h"
#include "qt_text.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace duskarn::app {
namespace {

// Paints the icon in the colour of the button's text, for screens of one and of two device
// pixels to a pixel; the greyed-out form QIcon makes of it.
QIcon paintedIcon(const layout::CommandIcon& icon, const QColor& colour) {
    QIcon painted;
    for (const int ratio : {1, 2}) {
        QPixmap pixmap(layout::kIconGrid * ratio, layout::kIconGrid * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen(colour, layout::kIconLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        for (const layout::IconStroke& stroke : icon.strokes) {
            QPolygonF line;
            for (const layout::IconPoint& p : stroke.points) line << QPointF(p.x, p.y);
            if (stroke.closed)
                painter.drawPolygon(line);
            else
                painter.drawPolyline(line);
        }
        for (const layout::IconCircle& c : icon.circles)
            painter.drawEllipse(QPointF(c.centre.x, c.centre.y), c.radius, c.radius);
        painter.end();
        painted.addPixmap(pixmap);
    }
    return painted;
}

// The notice strip's height: two lines of text beside its buttons.
constexpr int kNoticeHeight = 38;

// A push button as wide as its text. The style's minimum width for push buttons would crowd
// the menu line, and a style sheet to narrow them costs the window's start a few milliseconds.
class TextButton final : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override {
        constexpr int kPadding = 6;
        QSize size = QPushButton::sizeHint();
        size.setWidth(fontMetrics().horizontalAdvance(text()) + 2 * kPadding);
        return size;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QPushButton* smallButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new TextButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

CharacterBar::CharacterBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Bar"));
    setAccessibleName(QStringLiteral("A karakter sávja"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 4, 0);
    row->setSpacing(3);
    // The line holds the menu, the commands, the name, race and counts, and undo and redo only
    // when the commands show as their icons: their words are their tooltips and accessible
    // names. "Karaktereim" keeps its word, as the way to every kept character.
    for (const layout::CommandRow& c : layout::kCommands) {
        if (!(c.surfaces & layout::kWindowBar)) continue;
        auto* button = new QToolButton(this);
        button->setText(qText(layout::windowWord(c)));
        button->setAccessibleName(button->text());
        button->setToolTip(qText(layout::commandTip(c)));
        if (c.icon) {
            button->setIconSize(QSize(layout::kIconGrid, layout::kIconGrid));
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
        button->setObjectName(qText(c.id));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::TabFocus);
        const layout::Command command = c.command;
        connect(button, &QToolButton::clicked, this, [this, command] {
            if (const auto handler = handlers_.constFind(command); handler != handlers_.constEnd())
                (*handler)();
        });
        commands_.insert(command, button);
        row->addWidget(button);
    }
    paintIcons();
    resume_ = smallButton({}, "Resume", this);
    resume_->hide();
    row->addWidget(resume_);
    // The name takes what room the line leaves.
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("BarName"));
    name_->setPlaceholderText(QStringLiteral("Név"));
    name_->setAccessibleName(QStringLiteral("A karakter neve (a jellemvonások fejléce)"));
    name_->setMinimumWidth(60);
    keptMark_ = name_->addAction(QIcon(), QLineEdit::TrailingPosition);
    keptMark_->setObjectName(QStringLiteral("BarKept"));
    keptMark_->setVisible(false);
    row->addWidget(name_, 1);
    race_ = new QLabel(this);
    race_->setObjectName(QStringLiteral("BarRace"));
    race_->setTextFormat(Qt::PlainText);
    QFont bold = race_->font();
    bold.setBold(true);
    race_->setFont(bold);
    row->addWidget(race_);
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("BarCounts"));
    counts_->setTextFormat(Qt::PlainText);
    row->addWidget(counts_);
    undo_ = smallButton(QStringLiteral("Visszavonás"), "Undo", this);
    undo_->setToolTip(QStringLiteral("Ctrl+Z"));
    redo_ = smallButton(QStringLiteral("Újra"), "Redo", this);
    redo_->setToolTip(QStringLiteral("Ctrl+Y"));
    row->addWidget(undo_);
    row->addWidget(redo_);
    // The race gives way to the name, and both to the counts and the buttons.
    race_->setMinimumWidth(1);
    race_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void CharacterBar::paintIcons() {
    const QColor colour = palette().color(QPalette::ButtonText);
    for (const layout::CommandRow& c : layout::kCommands)
        if (QToolButton* button = commands_.value(c.command); button && c.icon)
            button->setIcon(paintedIcon(c.icon(), colour));
}

void CharacterBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Another colour scheme: the icons take its text colour.
    if (event->type() == QEvent::PaletteChange) paintIcons();
}

QToolButton* CharacterBar::command(layout::Command command) const {
    return commands_.value(command);
}

void CharacterBar::onCommand(layout::Command command, std::function<void()> run) {
    handlers_.insert(command, std::move(run));
}

bool CharacterBar::handles(layout::Command command) const { return handlers_.contains(command); }

void CharacterBar::show(const CharacterStatus& status) {
    // The name field is the heading: the label it holds until the player types is no name.
    const QString name = qText(status.name);
    // Whatever changed it (a paste, an undo, an opened character), the field shows the name,
    // also while it has the focus; typing there leaves it be, as it holds what was typed.
    if (name_->text().trimmed() != name) {
        const int cursor = name_->cursorPosition();
        name_->setText(name);
        if (name_->hasFocus()) name_->setCursorPosition(std::min(cursor, int(name.size())));
    }
    const QString race = qText(status.race);
    if (race_->text() != race) race_->setText(race);
    const QString counts = qText(status.counts);
    if (counts_->text() != counts) counts_->setText(counts);
    undo_->setEnabled(status.undo);
    redo_->setEnabled(status.redo);
}

namespace {

// The mark in the name field that says whether the character is kept: a tick, or an
// exclamation mark where it cannot be, drawn in the given colour.
QIcon keptMark(bool kept, const QColor& colour) {
    constexpr int kSize = 16;
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (kept) {
        painter.drawPolyline(QPolygonF({{3.5, 8.5}, {6.5, 11.5}, {12.5, 4.5}}));
    } else {
        painter.drawLine(QPointF(8, 3), QPointF(8, 9.5));
        painter.drawPoint(QPointF(8, 13));
    }
    return QIcon(pixmap);
}

} // namespace

void CharacterBar::showKept(const QString& path, const QString& failure) {
    // Kept after every change, mostly in the same file: only a change is drawn.
    if (path == keptPath_ && failure == keptFailure_) return;
    keptPath_ = path;
    keptFailure_ = failure;
    keptText_ = !failure.isEmpty() ? QStringLiteral("nincs megőrizve")
                : path.isEmpty()   ? QString()
                                   : QStringLiteral("megőrizve");
    const QString tip = !failure.isEmpty()
                            ? failure
                            : QStringLiteral("Megőrizve a Karaktereim között, ebben a fájlban: %1")
                                  .arg(shownPath(path));
    keptMark_->setVisible(!keptText_.isEmpty());
    keptMark_->setIcon(keptMark(failure.isEmpty(), failure.isEmpty()
                                                       ? palette().color(QPalette::PlaceholderText)
                                                       : QColor(0xa3, 0x1b, 0x12)));
    keptMark_->setToolTip(tip);
    name_->setAccessibleDescription(keptText_.isEmpty() ? QString() : tip);
}

void CharacterBar::offerResume(const QString& name) {
    resume_->setText(QStringLiteral("Folytatás: %1").arg(name));
    resume_->setVisible(!name.isEmpty());
}

NoticeStrip::NoticeStrip(QWidget* client) : QFrame(client) {
    setObjectName(QStringLiteral("Notice"));
    setAccessibleName(QStringLiteral("Értesítés"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xfd, 0xec, 0xea));
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 4, 2);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("NoticeText"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(text_, 1);
    undo_ = smallButton(QStringLiteral("Visszavonás"), "NoticeUndo", this);
    row->addWidget(undo_);
    auto* close = smallButton(QStringLiteral("×"), "NoticeClose", this);
    close->setAccessibleName(QStringLiteral("Értesítés bezárása"));
    close->setFixedWidth(24);
    row->addWidget(close);
    connect(undo_, &QPushButton::clicked, this, [this] {
        const auto run = onUndo_;
        dismiss();
        if (run) run();
    });
    connect(close, &QPushButton::clicked, this, &NoticeStrip::dismiss);
    setGeometry(0, 0, client->width(), kNoticeHeight);
    hide();
}

void NoticeStrip::tell(const QString& text, std::function<void()> act, const QString& actText) {
    onUndo_ = std::move(act);
    undo_->setText(actText.isEmpty() ? QStringLiteral("Visszavonás") : actText);
    undo_->setVisible(bool(onUndo_));
    text_->setText(text);
    text_->setAccessibleName(text);
    setGeometry(0, 0, parentWidget()->width(), kNoticeHeight);
    raise();
    show();
    QAccessibleEvent event(text_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void NoticeStrip::dismiss() {
    onUndo_ = {};
    text_->clear();
    hide();
}

QString NoticeStrip::text() const { return isHidden() ? QString() : text_->text(); }

} // namespace duskarn::app
