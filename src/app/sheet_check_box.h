#pragma once
// A check box whose state only the sheet decides. A click (mouse or Space) emits `clicked` but
// leaves the box as it was; the rule runs, and the window then mirrors the sheet onto the box. So
// a box never shows a state that the rules did not give it, even for a moment, and a rule that
// undoes the click is shown as such.
//
// The race items need no such care: a click on a race always selects it, and the radio group
// unchecks the previous item through this very hook.

#include <QCheckBox>

namespace duskarn::app {

class SheetCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

} // namespace duskarn::app
