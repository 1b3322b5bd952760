/*
 * Transfers special-ink settings in a fixed order: decide whether the print document qualifies,
 * copy the settings into the edit documents and save those, then blank them in the print document
 * and save it last. A condition has a single edit document, while a layout passes the same
 * settings to the job of each position in its layout document. Both routes hold the lock for the
 * whole run, because printer number, model and folder handles are kept in members that the private
 * steps read. Failures are thrown, and scope guards clear those members on return and on exception
 * alike. Since the print document is written last, it still holds the settings when an edit
 * document cannot be saved.
 */
#include "jobstore/VersionUpProcessor.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/AccessXml.h"
#include "settings/Controlers.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/lang/InstanceHolder.h"
#include "foundation/logging/MethodLiteral.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace kelp::jobstore {

using jobmodel::XmlEdit;
using jobmodel::XmlPrint;

namespace {

// Versions compare as single-precision numbers, as the document base reads them.
std::optional<float> versionOf(const QString &text)
{
    // Text that is no number, an empty string included, yields no value instead of 0, so callers
    // can tell an unreadable version from a low one.
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    return ok ? std::optional<float>(value) : std::nullopt;
}

// Forgets the run's context however the run ends.
struct ContextReset {
    // Runs from a destructor, so fn must not throw: an exception leaving it would end the process.
    // Declared after the lock guard, it is destroyed first, and the shared members are therefore
    // cleared while the lock is still held.
    std::function<void()> fn;
    ~ContextReset() { fn(); }
};

} // namespace

VersionUpProcessor &VersionUpProcessor::getInstance()
{
    return foundation::InstanceHolder<VersionUpProcessor>::get(
        [] { return new VersionUpProcessor(); });
}

void VersionUpProcessor::disposeInstance()
{
    foundation::InstanceHolder<VersionUpProcessor>::dispose();
}

bool VersionUpProcessor::isUpgradeTarget(const XmlPrint &print)
{
    // A document whose upgrade was already finished when it was read is left alone, whatever
    // version it now shows.
    if (print.isUpgradeFinishedOnRead())
        return false;
    // The limit has to be a float literal. "1.14" parsed as a float is about 1.13999999, which
    // equals 1.14f but is less than the double 1.14, so a double limit would turn away version
    // 1.14 itself. An unreadable version is no target.
    const std::optional<float> now = versionOf(print.get_VERSION());
    return now && *now >= 1.14f;
}

void VersionUpProcessor::copySpecialInk(const XmlPrint &print, XmlEdit &edit)
{
    // Changes edit in memory only; saving it is left to the caller. The list must stay in step
    // with _clearPrintParam_1_14, because a setting cleared there but not copied here would be
    // lost.
    edit.setSpecialInkEmphasis(print.getSpecialInkEmphasis());
    edit.setSpecialInkEmphasisCmykPoint(print.getSpecialInkEmphasisCmykPoint());
    edit.setSpecialInkEmphasisRgbPoint(print.getSpecialInkEmphasisRgbPoint());
    edit.setSpecialInkEmphasisMaxDensity(print.getSpecialInkEmphasisMaxDensity());
    edit.setSpecialColorComposition(print.getSpecialColorComposition());
    edit.setSpecialColorCompositionArea(print.getSpecialColorCompositionArea());
    edit.setSpecialColorCompositionDensity(print.getSpecialColorCompositionDensity());
}

void VersionUpProcessor::_clearPrintParam_1_14(XmlPrint &print)
{
    // Empties the settings in memory. It runs only after every edit document involved has been
    // saved, or when _isCarried said that the settings are to be dropped.
    print.setSpecialInkEmphasis(std::nullopt);
    print.setSpecialInkEmphasisMaxDensity(std::nullopt);
    print.setSpecialInkEmphasisCmykPoint(std::nullopt);
    print.setSpecialInkEmphasisRgbPoint(std::nullopt);
    print.setSpecialColorComposition(std::nullopt);
    print.setSpecialColorCompositionArea(std::nullopt);
    print.setSpecialColorCompositionDensity(std::nullopt);
}

bool VersionUpProcessor::_isCarried(const XmlPrint &print) const
{
    // There are three outcomes: true copies the settings, false drops them, and an exception
    // leaves the print document as it is. The colour set is tested before the model, so a document
    // without a special set is cleaned up even when its printer is unknown.
    if (print.querySpecialColorset() == 0)
        return false;
    // Settings that name a special ink set wait for a known printer model: a layout whose
    // printer cannot be told now (its first job unread, its printer gone) keeps them as stored,
    // to be tried again at the next start, instead of having them dropped.
    if (i_propModel == nullptr)
        throw std::runtime_error("printer model of the print parameters not known (printer " +
                                 std::to_string(i_nmPrn) + ")");
    // On a model that cannot replace colours the settings are not copied anywhere; the caller goes
    // straight on to clear them.
    if (!i_propModel->isColorReplaceable())
        return false;
    // Dropping the settings here would be final, so an ink set that cannot be resolved stops the
    // run before anything is changed.
    if (!print._getSpecialInksetItem())
        throw std::runtime_error("special ink set of the print parameters not found");
    return true;
}

void VersionUpProcessor::upgradeCondition(int printerNo, int method,
                                          const QString &conditionFolder)
{
    // Tested before the condition object is built, so other methods never get that far. The lock
    // is left to the overload called below: std::mutex is not recursive, and taking it here as
    // well would block the thread on itself.
    if (method != foundation::MethodLiteral::IDX_COLOR)
        return;
    jobmodel::PropCondition condition(printerNo, conditionFolder);
    upgradeCondition(condition, method, printerNo);
}

void VersionUpProcessor::upgradeCondition(jobmodel::PropCondition &condition, int method,
                                          int printerNo)
{
    std::lock_guard<std::mutex> guard(i_oLock);
    if (method != foundation::MethodLiteral::IDX_COLOR)
        return;
    ContextReset reset{[this] {
        i_propModel.reset();
        i_nmPrn = 0;
    }};
    i_nmPrn = printerNo;
    i_idxMethod = method;
    settings::AbModelControler *models = settings::Controlers::getModelControler();
    // A missing model controler or model is no error yet; it matters only if _isCarried finds a
    // special colour set.
    i_propModel = models == nullptr ? nullptr : models->getModelProperty(printerNo);

    const std::shared_ptr<XmlPrint> print = condition.getPrintParam();
    if (print == nullptr || !isUpgradeTarget(*print))
        return;
    if (_isCarried(*print)) {
        const std::shared_ptr<XmlEdit> edit = condition.getEditParam();
        if (edit == nullptr)
            throw std::runtime_error("no edit parameters in " + condition.getDir().toStdString());
        // The edit document is saved before the print document is touched. If that save fails, the
        // exception leaves the settings in the print document.
        copySpecialInk(*print, *edit);
        if (!condition.saveEditParam())
            throw std::runtime_error("edit parameters of " + condition.getDir().toStdString() +
                                     " not saved");
    }
    // Reached with the settings copied or with nothing to carry; either way the print document
    // ends without them.
    _clearPrintParam_1_14(*print);
    if (!condition.savePrintParam())
        throw std::runtime_error("print parameters of " + condition.getDir().toStdString() +
                                 " not saved");
}

void VersionUpProcessor::upgradeLayout(const QString &name, AbEditableDirControler &controler)
{
    std::lock_guard<std::mutex> guard(i_oLock);
    _upgradeLayout(name, controler, false);
}

void VersionUpProcessor::upgradeRestoreLayout(const QString &name,
                                              AbEditableDirControler &controler)
{
    // Held here for the whole call, so _upgradeLayout must not lock again. The guard below it
    // disposes the layout handle after _upgradeLayout has let go of its own reference, yet before
    // the lock is released.
    std::lock_guard<std::mutex> guard(i_oLock);
    // The next access must read the files this run saved, also after a failure.
    ContextReset dispose{[&controler, &name] { controler.disposeLayoutDir(name); }};
    _upgradeLayout(name, controler, true);
}

void VersionUpProcessor::_upgradeLayout(const QString &name, AbEditableDirControler &controler,
                                        bool restore)
{
    ContextReset reset{[this] {
        i_ctlrDir = nullptr;
        i_dirLayout.reset();
        i_propModel.reset();
        i_nmPrn = 0;
    }};
    i_ctlrDir = &controler;
    i_idxMethod = controler.getMethod();
    // Holding the handle in a member keeps the layout folder object, and the documents reached
    // through it, available to _upToPrintParam_1_14.
    i_dirLayout = controler.getLayoutDir(name);
    if (i_dirLayout == nullptr)
        throw std::runtime_error("no layout folder " + name.toStdString());
    // Most layouts need nothing: their printer (read from their first job) is looked up only
    // for one that is upgraded, and a print document of the current version is not even loaded.
    if (!restore && i_dirLayout->isPrintParamCurrent())
        return;
    // A layout without a print document, or with one that is no target, ends here without an error
    // and before its printer is looked up.
    const XmlPrint *print = i_dirLayout->getPrintParam();
    if (print == nullptr || !isUpgradeTarget(*print))
        return;
    i_nmPrn = i_dirLayout->getPrinterNo();
    settings::AbModelControler *models = settings::Controlers::getModelControler();
    i_propModel = models == nullptr ? nullptr : models->getModelProperty(i_nmPrn);
    _upToPrintParam_1_14(restore);
}

void VersionUpProcessor::_upToPrintParam_1_14(bool restore)
{
    XmlPrint *print = i_dirLayout->getPrintParam();
    if (_isCarried(*print)) {
        const jobmodel::XmlLayout *layout = i_dirLayout->getLayoutParam();
        if (layout == nullptr)
            throw std::runtime_error("no layout document in " +
                                     i_dirLayout->getThisDir().toStdString());
        // A failure at one job leaves the earlier jobs saved with the settings, while the print
        // document is still unchanged. Running again is harmless for those jobs, as they just
        // receive the same values once more.
        for (const auto &position : layout->queryJobIterator()) {
            const QString key = position->getSubDir();
            const std::shared_ptr<JobDir> job = i_ctlrDir->getJobDir(key);
            // A job folder that cannot be had and one without an edit document fail alike, since
            // skipping the job would lose its settings once the print document is cleared.
            XmlEdit *edit = job == nullptr ? nullptr : job->getEditParam();
            if (edit == nullptr)
                throw std::runtime_error("no edit parameters of job " + key.toStdString());
            copySpecialInk(*print, *edit);
            if (!job->saveEditParam())
                throw std::runtime_error("edit parameters of job " + key.toStdString() +
                                         " not saved");
            // Comes after the save, and neither the edit pointer nor the job is used past this
            // point.
            if (restore)
                i_ctlrDir->disposeJobDir(key);
        }
    }
    // For a layout with three jobs this follows three saved edit documents; for one without jobs
    // it simply clears the settings.
    _clearPrintParam_1_14(*print);
    if (!i_dirLayout->savePrintParam())
        throw std::runtime_error("print parameters of " +
                                 i_dirLayout->getThisDir().toStdString() + " not saved");
}

} // namespace kelp::jobstore
