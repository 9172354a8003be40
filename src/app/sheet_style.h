#pragma once
// The toolkit's style with square frames around the edit fields and the race group, and without
// the images the window never shows. The layout's fields are plain boxes; a square outline is
// drawn without antialiasing, which makes painting the ninety-three fields several times cheaper
// than rounded ones. Each image the style loads from its resources makes Qt load every image
// plugin it has, for a frame and a button that need none.

#include <QProxyStyle>

namespace duskarn::app {

class SheetStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace duskarn::app
