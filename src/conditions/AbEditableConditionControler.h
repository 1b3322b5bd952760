// The condition store of the three methods that have a condition window ("Cl", "Ap", "Rp"): a
// condition holds the spool, edit, print and area documents of new jobs, and may own a hot
// folder with a driver printer (a "port" of the hot-folder controller). Threads as
// AbConditionStore; the window link is used on the GUI thread only.
#pragma once

#include "conditions/AbConditionStore.h"

#include <memory>
#include <vector>

namespace kelp::foundation {
class AbConditionWindow;
}

namespace kelp::settings {
class DeviceProfile;
}

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::conditions {

class AbEditableConditionControler : public AbConditionStore {
public:
    ~AbEditableConditionControler() override;

    // Makes the condition folder with its four documents set to the printer's default input
    // and device profiles, and the condition file. An existing condition (any letter case) is
    // left as it is (true). A failure takes back what was made.
    bool addCondition(const QString &name, bool removable, QObject *target) override;
    // Unbinds the condition's hot folder, then deletes its folder.
    bool removeCondition(const QString &name, QObject *target) override;
    bool removeCondition(const QString &name) { return removeCondition(name, nullptr); }
    // Copies the condition's folder under the destination name, as a removable condition with
    // a new hot folder when the source had one. The destination must not exist yet.
    bool copyCondition(const QString &source, const QString &destination,
                       QObject *target) override;
    bool copyCondition(const QString &source, const QString &destination)
    {
        return copyCondition(source, destination, nullptr);
    }
    // Binds (on) or unbinds a hot folder; true at once when the condition already is so.
    bool forcePort(const QString &name, bool on, QObject *target) override;
    bool forcePort(const QString &name, bool on) { return forcePort(name, on, nullptr); }
    // The conditions that own a hot folder.
    std::vector<std::shared_ptr<jobmodel::PropCondition>> enumPortAttachedCondition();
    // The device profile's defaults written into print parameters; false when they cannot be.
    bool setDefaultPrintParam(jobmodel::XmlPrint &print, const settings::DeviceProfile *profile);

    // The condition window of this printer and method (GUI thread): made, or brought to the
    // front when it is open.
    void createConditionWindow();
    foundation::AbConditionWindow *getConditionWindow() const { return i_winCnd.get(); }
    bool isConditionWindowAlive() const { return i_winCnd != nullptr; }
    void notifyConditionWindowClosed();
    // Enables or disables the open window; nothing without one.
    void enableConditionWindow(bool on);
    // The open window's guidance pane; nullptr without a window.
    QObject *getConditionWindowGuidance() const;
    // Passed on to the open window (nothing without one).
    void showWarning(const QString &text);
    void showQuietInfo(const QString &text);
    void showInfo(const QString &text);
    void showError(const QString &text);
    void showAdvice(const QString &text);
    void startProgress();
    void stopProgress();
    void showForwardAnimation();
    void showReverseAnimation();
    void showForwardReverseAnimation();
    void showReverseForwardAnimation();

protected:
    AbEditableConditionControler(int printerNo, int method);

    // Renames the condition's bound port in place (driver printer, folder, condition name); a
    // condition whose port is gone gets a new one.
    bool _renamePort(const QString &newName, jobmodel::PropCondition &condition, QObject *target);
    bool _removePort(const QString &name, jobmodel::PropCondition &condition, QObject *target);
    bool _addPort(const QString &name, jobmodel::PropCondition &condition, QObject *target);
    static bool _setDefaultPrintParam(jobmodel::XmlPrint &print,
                                      const settings::DeviceProfile *profile);
    // "#{0}": the share name of the condition's driver printer.
    static QString _getDefaultSharedPrinterName(const QString &name);

private:
    // The printer's default device profile of this method; null when it has none.
    std::shared_ptr<const settings::DeviceProfile> _getDefaultDeviceProfile() const;

    std::unique_ptr<foundation::AbConditionWindow> i_winCnd;
};

} // namespace kelp::conditions
