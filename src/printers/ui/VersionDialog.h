// The version dialog: the product's version picture and core text, and the version record's
// operating system, driver and component versions. Reads "Version.properties" only. Modal: the
// constructor returns once it is closed. GUI thread only.
#pragma once

#include "gui/ui/AbOkDialog.h"

namespace kelp::printers {

class VersionInfoPanel;

class VersionDialog : public gui::AbOkDialog {
    Q_OBJECT
public:
    explicit VersionDialog(QWidget *owner);
    ~VersionDialog() override;

    // The class registry's entry for the settings menu's version command.
    static void registerClass();

    VersionInfoPanel *getInfoPanel() const { return i_pnlInfo; }

protected:
    bool _concreteInitialize(const std::any &initArg) override;
    void _createContents() override;
    void _layoutContents() override;
    void _buildDialog() override;
    void _processOk() override;
    // The close box closes the dialog as OK does.
    void _addListeners() override;

private:
    VersionInfoPanel *i_pnlInfo = nullptr;
};

} // namespace kelp::printers
