// The window bounds a dialog keeps in its settings file ("X", "Y", "Width", "Height"): applied
// when it opens, written and saved when it closes. GUI thread only.
#pragma once

class QDialog;

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::printers {

class DialogBounds {
public:
    // Lets the operator resize the dialog, then gives it the stored bounds.
    static void apply(QDialog &dialog, const settings::AbTextProperty &settings);
    // Writes the dialog's bounds and saves the file; false when it could not be saved.
    static bool store(const QDialog &dialog, settings::AbTextProperty &settings);
};

} // namespace kelp::printers
