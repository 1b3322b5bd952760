// Moves the special-ink settings that print documents of versions 1.12 and 1.13 carried into
// the edit documents of the layout's jobs, where they belong from 1.14 on. Process-wide
// singleton; one run at a time (its lock) on the caller's thread. A failure leaves the run
// where it happened and reaches the caller, which hands it to the central handler.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <mutex>

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::jobmodel {
class PropCondition;
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::jobstore {

class AbEditableDirControler;
class LayoutDir;

class VersionUpProcessor {
public:
    static VersionUpProcessor &getInstance();
    static void disposeInstance();

    VersionUpProcessor(const VersionUpProcessor &) = delete;
    VersionUpProcessor &operator=(const VersionUpProcessor &) = delete;

    // A layout of the job list at start; the job handles stay cached.
    void upgradeLayout(const QString &name, AbEditableDirControler &controler);
    // A restored layout: each job handle is disposed after its edit document is saved, and the
    // layout handle at the end, whether the step ran or not.
    void upgradeRestoreLayout(const QString &name, AbEditableDirControler &controler);

    // A saved condition: its print and edit documents (loaded through the condition, which
    // then holds them) are upgraded and saved back into its folder. Only colour-method
    // conditions carry the settings; the others are not touched at all.
    void upgradeCondition(jobmodel::PropCondition &condition, int method, int printerNo);
    // The same for the condition in that folder.
    void upgradeCondition(int printerNo, int method, const QString &conditionFolder);

    // Whether the print document was stored as 1.12 or 1.13 and now reads 1.14 or later.
    static bool isUpgradeTarget(const jobmodel::XmlPrint &print);
    // The seven special-ink settings of print, written into edit.
    static void copySpecialInk(const jobmodel::XmlPrint &print, jobmodel::XmlEdit &edit);

private:
    VersionUpProcessor() = default;

    void _upgradeLayout(const QString &name, AbEditableDirControler &controler, bool restore);
    void _upToPrintParam_1_14(bool restore);
    static void _clearPrintParam_1_14(jobmodel::XmlPrint &print);
    // Whether the settings go into edit documents (a special colour set the model can replace)
    // rather than being dropped; throws when the set's item cannot be resolved.
    bool _isCarried(const jobmodel::XmlPrint &print) const;

    AbEditableDirControler *i_ctlrDir = nullptr;
    int i_nmPrn = 0;
    int i_idxMethod = 0;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    std::shared_ptr<LayoutDir> i_dirLayout;
    std::mutex i_oLock;
};

} // namespace kelp::jobstore
