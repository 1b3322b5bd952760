// Comparisons the edit sub-panels make before taking a value from a spinner: a value counts as
// unchanged when it shows the same at the spinner's decimals (and, for a length, in the unit the
// spinner shows), so a stored value with more digits than shown never comes back as an edit.
// Stateless; GUI thread, like the spinners.
#pragma once

#include <optional>

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class NumberSpinner;
} // namespace kelp::gui

namespace kelp::editor {

class EditSpinnerUtil {
public:
    // Takes the typed text first; whether the spinner shows what mm would be shown as.
    static bool showsLength(gui::AbLengthSpinnerExPanel &spinner, double mm);
    static bool showsNumber(gui::NumberSpinner &spinner, double value);
    // Shows the length, or empties the field for none.
    static void setLength(gui::AbLengthSpinnerExPanel &spinner, std::optional<double> mm);
    // The spinner's minimum and maximum (mm), set with its listeners stopped.
    static void setLimit(gui::AbLengthSpinnerExPanel &spinner, double min, double max);

    EditSpinnerUtil() = delete;
};

} // namespace kelp::editor
