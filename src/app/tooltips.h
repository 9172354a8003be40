#pragma once
// How the controls' tooltips and What's This texts show. A control's tooltip is its explanation as
// plain text, the same as its accessible description; shown, it is broken into lines of a
// comfortable width, and it never covers its control. Qt shows a tooltip a cursor's height below
// the pointer, which lies over the control when the pointer is near its top edge: then the tip goes
// just below the control, or above it where the screen has no room below, always within the screen.
// The delay is the platform's: the toolkit sends the tooltip event only after it.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QFontMetrics;
class QWidget;

namespace duskarn::app {

class Tooltips final : public QObject {
public:
    using QObject::QObject;

    // Shows the control's tooltip this way from now on.
    void watch(QWidget& control);
    // Where a control's current text comes from when its tip is about to show: a control whose
    // explanation depends on the sheet gets it fresh as its tooltip.
    // An empty text keeps the control's own.
    void setCurrentText(std::function<QString(const QWidget&)> current) {
        current_ = std::move(current);
    }
    // The same with every change a click would make, for What's This (Shift+F1 on the focused
    // control, or a click in What's This mode): the whole list, one step away from the tip.
    void setCompleteText(std::function<QString(const QWidget&)> complete) {
        complete_ = std::move(complete);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QString(const QWidget&)> current_;
    std::function<QString(const QWidget&)> complete_;
};

// The text broken at spaces into lines no wider than `width`; a number or sign stays with the
// word before it ("Erő +2", "2 × Erő").
QString wrapped(const QString& text, const QFontMetrics& metrics, int width);

// Where a tip of the given size goes, in global coordinates: `shown` (Qt's place) if it leaves
// the control clear, else below the control, else above it; moved into the screen.
QPoint tipPosition(const QRect& control, const QSize& tip, const QPoint& shown,
                   const QRect& screen);

} // namespace duskarn::app
