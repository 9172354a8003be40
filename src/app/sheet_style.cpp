#include "sheet_style.h"

#include "layout/window_layout.h"

#include <QPainter>
#include <QStyleOption>

namespace duskarn::app {
namespace {

// The outline around fields and the race group: the window colour this much darker, or the
// highlight colour around the field that has the focus.
constexpr int kOutlineShadePercent = 140;

} // namespace

void SheetStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameLineEdit && element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QColor outline =
        option->state & State_HasFocus
            ? option->palette.color(QPalette::Highlight)
            : option->palette.color(QPalette::Window).darker(kOutlineShadePercent);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    // The race group's frame runs below its caption; a field's frame is its whole rectangle.
    const int top = element == PE_FrameGroupBox
                        ? option->fontMetrics.height() + layout::kRaceGroup.captionGap
                        : 0;
    painter->drawRect(option->rect.adjusted(0, top, -1, -1));
    painter->restore();
}

QIcon SheetStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
    // The menu bar asks for its overflow button's arrow when it is made. Its two entries never
    // overflow the bar, and the button works without the arrow.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return {};
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace duskarn::app
