#include "tooltips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace duskarn::app {
namespace {

// A tip's lines hold about this many average characters.
constexpr int kLineCharacters = 60;
// Space between a control and its tooltip.
constexpr int kGap = 2;
// Qt's tooltip window, which QToolTip offers no handle to.
constexpr auto kTipName = "qtooltip_label";

QWidget* shownTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(kTipName)) return w;
    return nullptr;
}

// A word that reads as part of the one before it: a change, a value, an operator.
bool bindsBack(const QString& word) {
    static const QString kSigns = QStringLiteral("+\u2212\u00d7=/\u2013\u2192");
    return !word.isEmpty() && (word[0].isDigit() || kSigns.contains(word[0]));
}

} // namespace

QString wrapped(const QString& text, const QFontMetrics& metrics, int width) {
    // Words joined with what binds to them, then filled into lines.
    QStringList units;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!units.isEmpty() && bindsBack(word))
            units.last() += QLatin1Char(' ') + word;
        else
            units.append(word);
    }
    QString result;
    QString line;
    for (const QString& unit : units) {
        const QString longer = line.isEmpty() ? unit : line + QLatin1Char(' ') + unit;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            result += line + QLatin1Char('\n');
            line = unit;
        } else {
            line = longer;
        }
    }
    return result + line;
}

QPoint tipPosition(const QRect& control, const QSize& tip, const QPoint& shown,
                   const QRect& screen) {
    QPoint p = shown;
    if (QRect(p, tip).intersects(control)) {
        const int below = control.bottom() + 1 + kGap;
        p.setY(below + tip.height() <= screen.bottom() + 1 ? below
                                                           : control.top() - kGap - tip.height());
    }
    p.setX(std::clamp(p.x(), screen.left(),
                      std::max(screen.left(), screen.right() + 1 - tip.width())));
    p.setY(std::clamp(p.y(), screen.top(),
                      std::max(screen.top(), screen.bottom() + 1 - tip.height())));
    return p;
}

void Tooltips::watch(QWidget& control) { control.installEventFilter(this); }

bool Tooltips::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control) return false;
    // Before the control shows its What's This text, it gets the current complete one.
    const bool whatsThis = event->type() == QEvent::WhatsThis ||
                           (event->type() == QEvent::KeyPress &&
                            static_cast<QKeyEvent*>(event)->matches(QKeySequence::WhatsThis));
    if (whatsThis && complete_) {
        if (const QString text = complete_(*control); !text.isEmpty())
            control->setWhatsThis(Qt::convertFromPlainText(text));
        return false;
    }
    if (event->type() != QEvent::ToolTip) return false;
    // The tip is fresh each time it shows; the accessible description is the window's to keep
    // current, and a control the pointer rested on must not keep an old state's click in it.
    if (current_) {
        if (const QString text = current_(*control); !text.isEmpty()) control->setToolTip(text);
    }
    if (control->toolTip().isEmpty()) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QFontMetrics metrics(QToolTip::font());
    // What a click would change starts a paragraph of its own.
    const int width = kLineCharacters * metrics.averageCharWidth();
    QStringList paragraphs;
    for (const QString& part : control->toolTip().split(QStringLiteral(" Most: ")))
        paragraphs.append(
            wrapped(paragraphs.isEmpty() ? part : QStringLiteral("Most: ") + part, metrics, width));
    const QString text = paragraphs.join(QLatin1Char('\n'));
    // Hidden again when the pointer leaves the control.
    QToolTip::showText(help->globalPos(), text, control, control->rect());
    if (QWidget* tip = shownTip()) {
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        // A window's position is its frame's, if the platform gives the tip one.
        const QRect frame = tip->frameGeometry();
        tip->move(
            tipPosition(onScreen, frame.size(), frame.topLeft(), control->screen()->geometry()));
    }
    return true;
}

} // namespace duskarn::app
