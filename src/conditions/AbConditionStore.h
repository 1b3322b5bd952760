// The saved print conditions of one printer and one print method: the sub-folders of the
// method folder "<printer>/Condition/<method prefix>", each holding "Condition.properties" and
// (except for printer-command conditions) the spool, edit, print and area documents a job made
// with the condition receives. Names are compared and ordered ignoring letter case, on disk as
// well as in memory, so "Test" and "TEST" are one condition. The editable and printer-command
// controllers derive from it and add the kinds' own add, copy, remove and hot-folder binding.
//
// Made by its registry on first use and kept for the life of the process. The map has its own
// lock; adds, removals and port changes run on one worker thread at a time (the caller holds the
// application's hot-folder-changing flag), while intake reads conditions on watcher threads.
#pragma once

#include "foundation/AbConditionControler.h"
#include "foundation/lang/IgnoreCaseComparator.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::foundation {
class AbHotControler;
class BOOLEAN;
} // namespace kelp::foundation

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::jobmodel {
class PropCondition;
}

namespace kelp::conditions {

class AbConditionStore : public foundation::AbConditionControler {
public:
    static constexpr const char *MSG_NO_NAME = "EJ0_PRP000_NO_NAME";
    static constexpr const char *MSG_TOO_LONG = "EJ0_PRP001_TOO_LONG";
    static constexpr const char *MSG_INVALID_CHAR = "EJ1_PRP002_INVALID_CHAR";
    static constexpr const char *MSG_HOT_EXIST = "IJ0_HOT004_EXIST";
    static constexpr const char *MSG_HOT_MAX_OVER = "EJ0_HOT005_MAX_OVER";
    static constexpr const char *MSG_REMOVE = "IJ1_CND001_REMOVE";
    static constexpr const char *MSG_REMOVE_FAILED = "EJ1_CND003_REMOVE";
    static constexpr const char *MSG_REMOVED = "IJ1_CND005_REMOVED";

    ~AbConditionStore() override;

    int getPrinterNo() const override { return i_nmPrn; }
    int getMethod() const override { return i_idxMethod; }
    std::shared_ptr<settings::AbPropModel> getModelProperty() const { return i_propModel; }

    // Whether a condition folder of that name exists in any letter case; false when the test
    // itself fails. Asks nothing.
    bool isExistCondition(const QString &name) override;
    // The condition of that name (any letter case): the held object, or one read from its
    // folder and then held; null when there is no such folder.
    virtual std::shared_ptr<jobmodel::PropCondition> getProperty(const QString &name);
    QStringList enumAllCondition() const override;
    void disposeProperty(const QString &name) override;
    // The first condition in name order that is not removable (the printer's default), or null.
    virtual std::shared_ptr<jobmodel::PropCondition> getDefaultCondition();

    bool checkConditionName(const QString &name, foundation::STRING &message) const override;
    bool checkConditionCount() const override;

    // A copy under the new name (with a hot folder of its own when the old one had one), then
    // the old one removed; true only when both worked.
    bool renameCondition(const QString &oldName, const QString &newName,
                         QObject *target) override;
    // Removes every condition, telling the target about each; goes on after a failure and
    // answers whether all went.
    bool removeAllCondition(QObject *target) override;
    // Empties the hot folder of every condition that has one; conditions and folders stay.
    bool removeAllHotFolderFiles(QObject *target) override;

protected:
    // Lists the method folder; no document is read yet.
    AbConditionStore(int printerNo, int method);

    static void _showWarning(QObject *target, const QString &text);
    static void _showQuietInfo(QObject *target, const QString &text);
    static QString _getDefaultSharedFolderName(const QString &name) { return name; }
    static QString _getDefaultComment(const QString &name) { return name; }
    // The method folder, without and with a trailing separator.
    QString _getConditionRootDir() const;
    QString _getConditionRootDir_() const;

    // The entry of folder whose name equals name ignoring letter case: the name as it is on
    // disk, or a null text when there is none. false when the folder cannot be tested.
    static bool _findEntry(const QString &folder, const QString &name, QString &found,
                           bool retry);
    // The condition folder for a name that exists on disk (its own spelling), or the name as
    // given for a new one.
    QString _getConditionDir(const QString &name) const;
    void _putCondition(const QString &name, std::shared_ptr<jobmodel::PropCondition> condition);
    void _dropCondition(const QString &name);
    // Takes back a condition this controller has just begun to make: the map entry and the
    // folder go, so no half-made condition stays listed.
    void _discardNew(const QString &name, const QString &folder);
    // Sets "HotFolder" and "PortNo" and saves the condition file.
    static bool _bindPort(jobmodel::PropCondition &condition, std::optional<int> port);
    // Unbinds the condition's hot folder; removePrinter also takes its driver printer away.
    bool _unbindHot(jobmodel::PropCondition &condition, QObject *target, bool removePrinter);
    // The running core's hot-folder controller; null (reported) when none is registered.
    static foundation::AbHotControler *_getHotControler();
    // Whether the hot folder of that name exists in the hot root (any letter case).
    static bool _isExistHotFolder(const QString &name, foundation::BOOLEAN &exists);

private:
    std::shared_ptr<jobmodel::PropCondition> _find(const QString &name) const;

    int i_nmPrn;
    mutable std::mutex i_oLock;
    // Entries may be empty (disposed): the next getProperty reads the folder again.
    std::map<QString, std::shared_ptr<jobmodel::PropCondition>, foundation::IgnoreCaseComparator>
        i_propCnd_m;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    int i_idxMethod;
};

} // namespace kelp::conditions
