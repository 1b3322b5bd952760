// The job editor window's checks before an update and at the open.
#include "editor/AbJobEditorWindow.h"
#include "editor/AbJobEditorParts.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobLister.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/EditorTabFactory.h"
#include "editor/EditorTabRooms.h"
#include "editor/IfDeviceProfileRelatedColleague.h"
#include "editor/IfEditorTabs.h"
#include "editor/IfImageEditPane.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfPrintMarginRelatedColleague.h"
#include "editor/IfPropertyManagedColleague.h"
#include "editor/IfSpecialColorsetRelatedColleague.h"
#include "editor/ImageEditPrnStatListener.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/JobInfo.h"

#include "conditions/AbEditableConditionControler.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/ClProfileControler.h"
#include "settings/CmykProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/SpProfileControler.h"

#include "printsettings/AbAdjustControler.h"
#include "printsettings/ColorReplaceControler.h"
#include "printsettings/DeviceAdjustControler.h"
#include "printsettings/SpecialColorAdjustControler.h"
#include "settings/AbPropModel.h"
#include "settings/PrinterEnv.h"
#include "settings/PropEditorWindow.h"
#include "settings/RgbProfileControler.h"
#include "settings/PropVersion.h"
#include "settings/XmlEnv.h"

#include "gui/ResourceLoader.h"
#include "gui/ui/AbMappablePanel.h"
#include "gui/ui/GuidancePane.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/IfColorAdjustControler.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/TitleUtil.h"
#include "foundation/values/UnitUtil.h"
#include "settings/StoredBounds.h"
#include "gui/ui/WindowSizing.h"
#include "gui/ui/WheelFocusGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRectF>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>

namespace kelp::editor {

// Gate before an Update. The first four checks run regardless of each other's results, so the user
// sees their warnings together. The arrangement check comes last and alone, because it may ask a
// question that would be pointless if the Update is going to be refused anyway.
bool AbJobEditor::_checkParam()
{
    bool ok = _checkProfileSelection();
    // The call stands to the left of && so that it runs even when ok is already false; the other
    // way round, an earlier failure would hide the later warnings.
    ok = _checkPropExist(false) && ok;
    ok = _checkClearFluid() && ok;
    ok = _checkJobOverlap() && ok;
    if (!ok)
        return false;
    // The print may cut the layout only with the leave given at this Update. The working layout
    // takes the answer only once the checks have passed: a no, or a check failing after the
    // question, leaves it as it was, so that Cancel finds nothing changed.
    i_bCutAccepted = false;
    if (!_checkJobArrangement())
        return false;
    // Without a cut to accept, nullopt is written, so that consent given at an earlier Update does
    // not carry over to this one.
    if (i_prmLayout)
        i_prmLayout->setClipAccepted(i_bCutAccepted ? std::optional<bool>(true) : std::nullopt);
    return true;
}

// Puts the question and notes consent in i_bCutAccepted, from where _checkParam hands it to the
// layout. Only an explicit no refuses; another way of ending the question counts as leave.
bool AbJobEditor::_acceptAreaCut(const QString &key, const QVariantList &args)
{
    if (_askYesNo(key, args, true) == MsgIssue::NO_OPTION)
        return false;
    i_bCutAccepted = true;
    return true;
}

// Reports missing profiles and changes nothing, unlike _checkProfileInstalled, which puts defaults
// in their place. It goes on after a failure: two jobs that each lack both input profiles give
// four warnings, besides the one for the device profile.
bool AbJobEditor::_checkProfileSelection()
{
    // The device profile of the print parameters must be installed for the method; without
    // the printer's profile store there is nothing to check against.
    const EditorControler &controler = EditorControler::getInstance();
    const bool store = controler.getMethod() == 0 ? controler.getClProfileControler() != nullptr
                                                  : controler.getSpProfileControler() != nullptr;
    if (!store || !i_prmPrint)
        return true;
    bool ok = true;
    if (!i_prmPrint->isInstalledProfile(controler.getMethod())) {
        showWarning(editorText("EJ0_EDT025_NO_DEV_PROFILE"));
        ok = false;
    }
    // The RGB and CMYK input profiles are checked for the colour method alone; for another method
    // the result is already settled.
    if (controler.getMethod() != foundation::MethodLiteral::IDX_COLOR)
        return ok;
    for (const auto &job : i_lstrEditJob->getJobs()) {
        const jobmodel::XmlEdit *edit = job->getEditParam();
        if (!edit->isInstalledRgbProfile()) {
            showWarning(editorText("EJ1_EDT023_NO_RGB_PROFILE", {job->getInputFileName()}));
            ok = false;
        }
        if (!edit->isInstalledCmykProfile()) {
            showWarning(editorText("EJ1_EDT024_NO_CMYK_PROFILE", {job->getInputFileName()}));
            ok = false;
        }
    }
    return ok;
}

// Presets and profiles ------------------------------------------------------------------------

namespace {

// One preset a job's edit document names, with the store that holds such presets.
struct EditorPreset {
    // The open key belongs to the advice shown when a missing preset is replaced by the default,
    // the save key to the warning shown when it is left as it is.
    const char *sOpenKey;
    const char *sSaveKey;
    // Pointers to XmlEdit members let one loop read, test and replace presets that have different
    // accessors.
    QString (jobmodel::XmlEdit::*pName)() const;
    void (jobmodel::XmlEdit::*pSetName)(const QString &);
    bool (jobmodel::XmlEdit::*pExists)(const jobmodel::XmlPrint *) const;
    // Not owned by this entry. The list is built anew for each check, so the pointer is not kept
    // from one check to the next.
    printsettings::AbAdjustControler *pStore;
    bool bProfileBound;  // kept per device profile: reset when the profile is replaced
};

// The presets of the editor's method whose store is known; a preset without its store is not
// checked (nothing to check against).
QList<EditorPreset> editorPresets()
{
    using jobmodel::XmlEdit;
    const EditorControler &controler = EditorControler::getInstance();
    QList<EditorPreset> presets;
    // Drops an entry whose store is null, so code that walks the list may use pStore without
    // testing it.
    const auto add = [&presets](EditorPreset preset) {
        if (preset.pStore)
            presets.append(preset);
    };
    if (controler.getMethod() == foundation::MethodLiteral::IDX_COLOR) {
        // The cast gives null when the controller is not an AbAdjustControler, and add then leaves
        // the preset out.
        add({"AJ2_EDT012_NO_ADJ_COLOR", "EJ2_EDT015_NO_ADJ_COLOR", &XmlEdit::getColorAdjustFile,
             &XmlEdit::setColorAdjustFile, &XmlEdit::isExistColorAdjustFile,
             dynamic_cast<printsettings::AbAdjustControler *>(
                 controler.getClColorAdjustControler()),
             true});
        add({"AJ2_EDT036_NO_ADJ_REPLACE", "EJ2_EDT037_NO_ADJ_REPLACE",
             &XmlEdit::getColorReplaceFile, &XmlEdit::setColorReplaceFile,
             &XmlEdit::isExistColorReplaceFile, controler.getColorReplaceControler().get(), true});
        // Marked false, so this preset keeps its name when the device profile is replaced.
        add({"AJ2_EDT049_NO_ADJ_SPECIAL_COLOR", "EJ2_EDT050_NO_ADJ_SPECIAL_COLOR",
             &XmlEdit::getSpecialColorAdjustFile, &XmlEdit::setSpecialColorAdjustFile,
             &XmlEdit::isExistSpecialColorAdjustFile,
             controler.getSpecialColorAdjustControler().get(), false});
    } else {
        add({"AJ2_EDT012_NO_ADJ_COLOR", "EJ2_EDT015_NO_ADJ_COLOR",
             &XmlEdit::getSeparationAdjustFile, &XmlEdit::setSeparationAdjustFile,
             &XmlEdit::isExistSeparationAdjustFile,
             dynamic_cast<printsettings::AbAdjustControler *>(
                 controler.getSpColorAdjustControler()),
             true});
    }
    return presets;
}

// The device-profile store of the editor's method; null when the printer has none.
settings::AbDeviceProfileControler *editorProfiles()
{
    const EditorControler &controler = EditorControler::getInstance();
    if (controler.getMethod() == foundation::MethodLiteral::IDX_COLOR)
        return controler.getClProfileControler().get();
    return controler.getSpProfileControler().get();
}

} // namespace

// Repairs what _checkProfileSelection merely reports: a missing device profile brings in the
// default print parameters, and missing input profiles are replaced by the printer's defaults. It
// walks getAllJobs instead of getJobs. False means that something was found missing, even if a
// default has since taken its place.
bool AbJobEditor::_checkProfileInstalled()
{
    settings::AbDeviceProfileControler *profiles = editorProfiles();
    const EditorControler &controler = EditorControler::getInstance();
    const int method = controler.getMethod();
    if (!profiles || !i_prmPrint)
        return true;
    bool ok = true;
    if (!i_prmPrint->isInstalledProfile(method)) {
        ok = false;
        showAdvice(editorText("AJ0_EDT022_NO_DEV_PROFILE"));
        auto *conditions = dynamic_cast<conditions::AbEditableConditionControler *>(
            controler.getConditionControler());
        // Looked up before the parameters are replaced, because setDefaultPrintParam needs the
        // profile they are to be based on.
        const std::shared_ptr<const settings::DeviceProfile> profile =
            profiles->getProfileInfo(profiles->getDefaultProfileCode());
        if (!conditions || !conditions->setDefaultPrintParam(*i_prmPrint, profile.get()))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("default print parameters"));
        // The adjustment presets belong to the profile: every job takes the new defaults.
        const QList<EditorPreset> presets = editorPresets();
        for (const auto &job : i_lstrEditJob->getAllJobs())
            for (const EditorPreset &preset : presets)
                if (preset.bProfileBound)
                    (job->getEditParam()->*preset.pSetName)(
                        preset.pStore->getDefaultPropertyName());
    }
    if (method != foundation::MethodLiteral::IDX_COLOR)
        return ok;
    // Input profiles no longer installed: the printer's defaults.
    const int printerNo = controler.getPrinterNo();
    for (const auto &job : i_lstrEditJob->getAllJobs()) {
        jobmodel::XmlEdit *edit = job->getEditParam();
        if (!edit->isInstalledRgbProfile()) {
            ok = false;
            showAdvice(editorText("AJ1_EDT020_NO_RGB_PROFILE", {job->getInputFileName()}));
            settings::RgbProfileControler &rgb = settings::RgbProfileControler::getInstance();
            const int code = rgb.getDefaultProfileCode(printerNo);
            // Code and name are set together from the same lookup, so that the document does not
            // pair a new code with the old name.
            edit->setRgbProfile(code, rgb.getProfileName(code));
        }
        if (!edit->isInstalledCmykProfile()) {
            ok = false;
            showAdvice(editorText("AJ1_EDT021_NO_CMYK_PROFILE", {job->getInputFileName()}));
            settings::CmykProfileControler &cmyk = settings::CmykProfileControler::getInstance();
            const int code = cmyk.getDefaultProfileCode(printerNo);
            edit->setCmykProfile(code, cmyk.getProfileName(code));
        }
    }
    return ok;
}

// Looks for presets that the documents name but that no longer exist. With onOpen the store's
// default replaces the name and an advice tells the user; otherwise the document stays as it is
// and a warning is shown. The result is false in both modes once something was missing, so a
// caller can learn of a repair from it.
bool AbJobEditor::_checkJobPresets(bool onOpen)
{
    bool ok = true;
    const QList<EditorPreset> presets = editorPresets();
    for (const auto &job : i_lstrEditJob->getJobs()) {
        jobmodel::XmlEdit *edit = job->getEditParam();
        for (const EditorPreset &preset : presets) {
            const QString name = (edit->*preset.pName)();
            // An empty name means that no preset is chosen, so there is nothing to miss.
            if (name.isEmpty() || (edit->*preset.pExists)(i_prmPrint.get()))
                continue;
            ok = false;
            // The arguments hold the old name, so the message names the missing preset and not the
            // default that replaces it. A job with two missing presets gives two messages.
            const QVariantList args{name, job->getInputFileName()};
            if (onOpen) {
                showAdvice(editorText(preset.sOpenKey, args));
                (edit->*preset.pSetName)(preset.pStore->getDefaultPropertyName());
            } else {
                showWarning(editorText(preset.sSaveKey, args));
            }
        }
    }
    // The flatbed's print-area preset.
    auto *flat = dynamic_cast<jobmodel::XmlAreaF *>(i_prmArea.get());
    settings::IfPrintAreaControler *areas = EditorControler::getInstance().getPrintAreaControler();
    // Passes over an area document of another type, a printer without a print-area store and an
    // empty name. The store must be there because the repair below takes the default name from it.
    if (flat && areas && !flat->getPrintAreaName().isEmpty() && !flat->isExistPrintAreaFile()) {
        ok = false;
        const QString name = flat->getPrintAreaName();
        if (onOpen) {
            showAdvice(editorText("AJ1_EDT014_NO_ADJ_AREA", {name}));
            flat->setPrintAreaName(areas->getDefaultPropertyName());
        } else {
            showWarning(editorText("EJ1_EDT017_NO_ADJ_AREA", {name}));
        }
    }
    return ok;
}

// Checks the device adjustment named by the print parameters and then the presets of the jobs and
// the area. The onOpen flag has the same meaning as in _checkJobPresets: repair and advise, or
// leave alone and warn.
bool AbJobEditor::_checkPropExist(bool onOpen)
{
    bool ok = true;
    if (i_prmPrint && !i_prmPrint->isExistDeviceAdjustFile()) {
        ok = false;
        const QString name = i_prmPrint->getDeviceAdjustSet();
        if (onOpen) {
            showAdvice(editorText("AJ1_EDT013_NO_ADJ_DEVICE", {name}));
            // Without a device-adjust store there is no default to take, so the name stays while
            // the advice is still shown.
            if (const auto adjust = EditorControler::getInstance().getDeviceAdjustControler())
                i_prmPrint->setDeviceAdjustSet(adjust->getDefaultPropertyName());
        } else {
            showWarning(editorText("EJ1_EDT016_NO_ADJ_DEVICE", {name}));
        }
    }
    // The call comes first so that the job presets are examined even when the device adjustment
    // was missing.
    return _checkJobPresets(onOpen) && ok;
}

std::shared_ptr<settings::AbPropModel> AbJobEditor::_getModelProperty() const
{
    return EditorControler::getInstance().getModelProperty();
}

// Refuses an arrangement of several jobs when the inkset's special colours include a clear ink, on
// models that can composite simultaneously or in layers. A single job passes, and so does the
// composite edit mode; two jobs with a clear ink in another mode get the warning.
bool AbJobEditor::_checkClearFluid()
{
    const std::shared_ptr<settings::AbPropModel> model = _getModelProperty();
    if (!model || !i_prmPrint ||
        !(model->isSimultaneouslyCompositionable() || model->isLayeredCompositionable()))
        return true;
    bool clear = false;
    // An ink without a code is tested as code 0.
    for (const settings::InkItem &ink : i_prmPrint->getSpecialInksetColorCodes())
        clear = clear || _IsContainClear({ink.getCode().value_or(0)});
    if (!clear || i_iEditMode == JOB_EDIT_MODE_COMPOSITE || i_lstrEditJob->getJobs().size() <= 1)
        return true;
    showWarning(editorText("EJ0_EDT053_ARRANGED_JOB_CLEAR_LIQUID"));
    return false;
}

bool AbJobEditor::_IsContainClear(const QList<int> &colorCodes)
{
    return std::any_of(colorCodes.cbegin(), colorCodes.cend(), foundation::InkLiteral::isClearInk);
}

bool AbJobEditor::_IsOnlyClear(const QList<int> &colorCodes)
{
    // all_of is true for an empty list, so without the first test an empty list would count as
    // clear ink only.
    return !colorCodes.isEmpty() &&
           std::all_of(colorCodes.cbegin(), colorCodes.cend(), foundation::InkLiteral::isClearInk);
}

// Compares each job's rectangle with the printable area. A job wholly outside refuses the Update
// at once, one that sticks out by more than i_dRoundMargin leads to a question, and the rest pass.
// On a roll printer without a media length, running past the lower edge is allowed.
bool AbJobEditor::_checkJobArrangement()
{
    const QRectF area = editorRect(_getCheckPrintArea());
    const foundation::RectDouble offset = _getCheckAddOffset();
    const std::shared_ptr<settings::AbPropModel> model = _getModelProperty();
    const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea.get());
    const std::optional<foundation::RectDouble> stored =
        roll ? roll->queryPrintArea() : std::nullopt;
    // A roll printer by its model, or by its roll area document when no model is known.
    const bool rollPrinter = model ? model->isVertical() : roll != nullptr;
    // A stored height of exactly -1.0 marks a roll area without a media length; the lower edge of
    // the area is then not treated as a limit for a job that begins above it.
    const bool noMediaLength = rollPrinter && stored && stored->getHeight() == -1.0;
    bool outOfRange = false;
    for (const auto &job : i_lstrEditJob->getJobs()) {
        QRectF rect = editorRect(
            ArrangementCondition::getArrangementRect(i_prmPrint.get(), *i_prmArea, job.get()));
        rect.translate(offset.getX(), offset.getY());
        if (area.contains(rect))
            continue;
        const QRectF inside = area.intersected(rect);
        // The intersection is also empty for a job of zero width or height, wherever it lies, so
        // such a job is kept out of this refusal.
        if (inside.isEmpty() && !(rect.width() == 0 || rect.height() == 0)) {
            // A job that begins at or below the lower edge has gone past the feed and gets its own
            // message with the length; one that lies outside in another direction gets the general
            // message.
            if (noMediaLength && rect.y() >= area.y() + area.height())
                showWarning(editorText("EJ1_EDT042_ARRANGE_OUT_MEDIA_FEED",
                                       {foundation::UnitUtil::getLengthString(100000.0)}));
            else
                showWarning(editorText("EJ0_EDT008_JOB_AREA_OUT"));
            return false;
        }
        // Left, right and top must still hold; the bottom is left open. With an area reaching down
        // to 5000, a job from 4900 to 5200 has 200 outside and still passes here, whereas with a
        // known media length those 200 would be measured against the margin below.
        if (noMediaLength && rect.left() >= area.left() && rect.right() <= area.right() &&
            rect.top() >= area.top())
            continue;
        // Measures how much of the job is lost in either direction. A job 300 wide at x 800 in an
        // area that ends at 1000 keeps 200 and loses 100. A loss up to and including the margin is
        // taken as rounding.
        if (rect.width() - inside.width() > i_dRoundMargin ||
            rect.height() - inside.height() > i_dRoundMargin)
            outOfRange = true;
    }
    // Asked once for all jobs, after the loop: a later job that lies wholly outside then refuses
    // the Update without a needless question before it.
    if (outOfRange)
        return _acceptAreaCut(QStringLiteral("CJ0_EDT009_JOB_OUT_RANGE"), {});
    return true;
}

// True when the working documents equal the stored ones. Print, area and layout are compared
// first, then the edit and RIP documents of the jobs; the first difference ends the search.
bool AbJobEditor::_checkUnEditing() const
{
    std::shared_ptr<jobstore::LayoutDir> layout =
        i_ctlrDir ? i_ctlrDir->getLayoutDir(i_sLayoutSubDir) : nullptr;
    // Without a stored layout there is nothing to differ from, so the job counts as unedited.
    if (!layout)
        return true;
    if (!i_prmPrint->equals(layout->getPrintParam()) || !i_prmArea->equals(layout->getAreaParam()) ||
        !i_prmLayout->equals(layout->getLayoutParam()))
        return false;
    for (const auto &job : i_lstrEditJob->getJobs()) {
        // The directory controller is known to be non-null here, since the layout was obtained
        // through it. A job without a stored directory counts as a change.
        std::shared_ptr<jobstore::JobDir> dir = i_ctlrDir->getJobDir(job->getSubDir());
        if (!dir || !job->getEditParam()->equals(dir->getEditParam()) ||
            !job->getRipInfo()->equals(dir->getRipInfo()))
            return false;
    }
    return true;
}

} // namespace kelp::editor
