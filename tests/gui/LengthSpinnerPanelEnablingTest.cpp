// Enabling a length spinner panel: the spinner follows, the unit label stays enabled and looks
// it, whether the call goes to the panel or to it as a plain widget, and in any mix of the two.
#include "GuiCoreTestSupport.h"
#include "NumericFieldTestSupport.h"
#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/MmSpinnerExPanel.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::gui {
namespace {

class LengthSpinnerPanelEnablingTest : public numtest::NumericFixture {};

TEST_F(LengthSpinnerPanelEnablingTest, UnitLabelStaysEnabledWhicheverWayThePanelIsDisabled)
{
    using Call = std::function<void(AbLengthSpinnerExPanel &, bool)>;
    const Call own = [](AbLengthSpinnerExPanel &panel, bool flag) { panel.setEnabled(flag); };
    const Call toolkit = [](AbLengthSpinnerExPanel &panel, bool flag) {
        static_cast<QWidget &>(panel).setEnabled(flag);
    };
    struct Step {
        const Call *call;
        bool flag;
    };
    struct Case {
        const char *name;
        QList<Step> steps;
        bool spinnerEnabled;
    };
    const QList<Case> cases = {
        {"OwnOff", {{&own, false}}, false},
        {"ToolkitOff", {{&toolkit, false}}, false},
        {"OwnOffToolkitOn", {{&own, false}, {&toolkit, true}}, true},
        {"ToolkitOffOwnOn", {{&toolkit, false}, {&own, true}}, true},
        {"OwnOffToolkitOff", {{&own, false}, {&toolkit, false}}, false},
        {"ToolkitOffOwnOffOwnOn", {{&toolkit, false}, {&own, false}, {&own, true}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MmSpinnerExPanel panel(2, 6);
        panel.resize(panel.sizeHint());
        QLabel *unit = panel.getUnitLabel();
        const QImage enabledLook = unit->grab().toImage();
        for (const Step &step : c.steps)
            (*step.call)(panel, step.flag);
        EXPECT_EQ(panel.getSpinner()->isEnabled(), c.spinnerEnabled);
        EXPECT_EQ(panel.getTextField()->isEnabled(), c.spinnerEnabled);
        EXPECT_TRUE(unit->isEnabled());
        EXPECT_EQ(unit->grab().toImage(), enabledLook);
    }
}

} // namespace
} // namespace kelp::gui
