/*
 * Runs the colour replacement area: a splitter with the mode tabs on one side and the preview and
 * scanner tabs on the other, plus the background work behind them. Job and page readings queue up
 * and run one at a time on a worker, which opens the preview raster and collects its colours; the
 * result returns to the GUI thread, feeds the mode tabs and starts the next reading. Picked pixels
 * or table choices set a shared spot and KCMY pair that both colour tabs follow and the highlight
 * image uses. Counters mark results that were overtaken, so late ones are dropped.
 */
#include "color/ui/ReplaceGroup.h"

#include "color/ColorUtil.h"
#include "color/ReplaceWorkers.h"

#include "color/ui/ColorWidgets.h"
#include "color/ui/ReplaceModePanels.h"
#include "color/ui/ReplacePanel.h"
#include "color/ui/ReplacePreviewPanel.h"
#include "color/ui/ReplaceSetupPanels.h"
#include "color/ui/ScannerMeasurement.h"
#include "color/ui/ScannerPreviewPanel.h"

#include "editor/EditJobStructure.h"

#include "jobstore/BmfIo.h"
#include "jobstore/BmfUtil.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/PropEditorWindow.h"
#include "settings/StoredBounds.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/StoppableTabbedPane.h"

#include "foundation/logging/GuiThreadCall.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/values/Cmyk.h"
#include "foundation/values/INTEGER.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QMetaObject>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>

#include <mutex>
#include <numeric>
#include <stdexcept>

namespace kelp::color {

// The opened preview raster of a job and the lock every use of it takes.
struct ReplaceGroup::Raster {
    std::mutex oLock;
    // Declared before io because io is built on *dir: members are destroyed in reverse order, so
    // the reader goes before its folder.
    std::unique_ptr<jobstore::JobDir> dir;
    std::unique_ptr<jobstore::BmfIo> io;
    // The page whose input channel is open; 0 means none. Pickers and the highlight compare it
    // with the page they want before they read.
    int iPage = 0;
};

namespace {
namespace replacegroup {

QString failureText()
{
    return foundation::MsgLocalizer::getFormatString(QStringLiteral("EJ0_EDT401_REPLACE_READ"),
                                                     {});
}

} // namespace replacegroup
} // namespace

ReplaceGroup::ReplaceGroup(ReplacePanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrRep(mediator)
{
    _buildPanel();
}

ReplaceGroup::~ReplaceGroup()
{
    // The workers use only the raster and values; their queued results die with this object,
    // and those a question's dialog would deliver meanwhile are dropped (i_bClosing). A worker
    // may ask the operator (a damaged document, no memory): the wait serves its question.
    i_bClosing = true;
    // A copy, so that the loop does not depend on the member list while calls are being served
    // during the wait.
    const QList<QFuture<void>> workers = i_oWorker_l;
    try {
        foundation::GuiThreadCall::whileServing([&workers] {
            for (QFuture<void> worker : workers)
                worker.waitForFinished();
        });
    } catch (...) {
        // A destructor is noexcept by default, so an exception leaving it would end the program;
        // it is handled here instead.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void ReplaceGroup::_createComponents()
{
    i_ppPrev = gui::SplitPaneFactory::getInstance()->create(QLatin1String(SPL_PREV), this);
    i_mprCmp.addComponent(i_ppPrev);
    i_tpRep = ColorWidgets::tabs(i_mprCmp, QLatin1String(TAB_REP), this);
    i_pnlMulti = new MultiColorReplacePanel(i_tpRep, QLatin1String(PNL_MULTI), this);
    i_pnlGradation = new GradationReplacePanel(i_tpRep, QLatin1String(PNL_GRADATION), this);
    i_pnlMono = new MonoColorReplacePanel(i_tpRep, QLatin1String(PNL_MONO), this);
    i_tpPrev = ColorWidgets::tabs(i_mprCmp, QLatin1String(TAB_PREV), this);
    i_pnlPreview = new ReplacePreviewPanel(i_tpPrev, QLatin1String(PNL_PREVIEW), this);
    // Has to exist before the scanner panel, which takes it in its constructor; setPanel() then
    // closes the loop in the other direction.
    i_oScan = new ScannerMeasurement(this);
    i_pnlScanner = new ScannerPreviewPanel(i_tpPrev, QLatin1String(PNL_SCANNER), i_oScan);
    i_oScan->setPanel(i_pnlScanner);
    // The measured colour goes to the colour chosen in the table, measured against its KCMY.
    i_oScan->setSelectionSource([this] {
        // The lambda reads the pair at the time of the call, so a measurement uses the selection
        // current at that moment and not the one at construction.
        return ScannerMeasurement::selectedColour(i_idxSpot, i_vlKcmy);
    });
    i_oScan->setCmykReceiver([this](const foundation::Cmyk &cmyk) {
        i_pnlMulti->forceSetCmyk(cmyk.getC(), cmyk.getM(), cmyk.getY(), cmyk.getK());
    });
    for (QWidget *panel : {static_cast<QWidget *>(i_pnlMulti),
                           static_cast<QWidget *>(i_pnlGradation),
                           static_cast<QWidget *>(i_pnlMono), static_cast<QWidget *>(i_pnlPreview),
                           static_cast<QWidget *>(i_pnlScanner)})
        i_mprCmp.addComponent(panel);
    i_btUpdt = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_UPDT), this);
    // Stays disabled until forceSetProperty() brings a preset.
    i_btUpdt->setEnabled(false);
}

void ReplaceGroup::_layoutComponents()
{
    ColorWidgets::titleTabs(i_tpRep);
    ColorWidgets::titleTabs(i_tpPrev);
    i_ppPrev->setOrientation(Qt::Horizontal);
    i_ppPrev->addWidget(i_tpRep);
    i_ppPrev->addWidget(i_tpPrev);
    i_ppPrev->setSizes({SPLIT_DEFAULT, SPLIT_DEFAULT});
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_ppPrev, 0, 0);
    grid->addWidget(i_btUpdt, 1, 0, Qt::AlignRight);
    // Row 0 takes all spare height, so the button row keeps its natural size when the window
    // grows.
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

void ReplaceGroup::paintEvent(QPaintEvent *event)
{
    // The group's own background only: a palette would pass the colour on to the panels inside.
    QPainter g(this);
    g.fillRect(rect(), QColor(172, 172, 172));
    gui::AbMappablePanel::paintEvent(event);
}

void ReplaceGroup::loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    const QString key = QLatin1String(SPLIT_KEY);
    // Without a stored divider position the pane is later widened to its content; with one, the
    // stored position is kept as it is.
    i_bPendingFit = !settings::StoredBounds::isStored(settings, key);
    i_iPendingLeft = settings.containsKey(key) ? settings.getInteger(key) : SPLIT_DEFAULT;
    // Usually too early, as the group may not be visible yet. The pending values then stay set and
    // showEvent() tries again.
    _applyDivider();
    gui::AbMappablePanel::loadProperty();
}

void ReplaceGroup::showEvent(QShowEvent *event)
{
    gui::AbMappablePanel::showEvent(event);
    // Delayed by one turn of the event loop, so that the layout triggered by showing has given the
    // splitter its real sizes.
    if (i_iPendingLeft || i_bPendingFit)
        QTimer::singleShot(0, this, [this] { _applyDivider(); });
}

void ReplaceGroup::_applyDivider()
{
    // Works in two steps, each with its own pending mark: first the remembered left width, then
    // the one-time fit to content. Example: with a total of 1000 and a pending width of 400 the
    // panes become 400 and 600; if the content wants 450 and the scroll pane is 380 wide, the left
    // side grows by 70 to 470 and the right gets 530.
    const QList<int> sizes = i_ppPrev->sizes();
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    // Before the splitter has a size or is on screen the widths mean nothing, so both marks are
    // left for a later call.
    if (total <= 0 || !isVisible())
        return;
    if (i_iPendingLeft) {
        // The panes take their new widths at once, so the fit below measures them there and
        // the divider moves only once while the operator looks.
        i_ppPrev->setSizes({*i_iPendingLeft, std::max(total - *i_iPendingLeft, 1)});
        i_iPendingLeft.reset();
    }
    const QScrollArea *pane = i_pnlMulti->getSetupPane();
    // The pane is measured only while it is visible; otherwise the fit stays pending for the next
    // time the group is shown.
    if (!i_bPendingFit || !pane->isVisible())
        return;
    // The mode tabs share the pane's width: it takes what the wider of them asks.
    const int wanted = std::max(i_pnlMulti->getWidthForContent(),
                                i_pnlGradation->getWidthForContent());
    // The max with 0 means that the fit only widens the left side and never narrows it.
    const int left = i_ppPrev->sizes().value(0) + std::max(wanted - pane->width(), 0);
    // At least 1 for the right side, because QSplitter hides a widget that is given size 0.
    i_ppPrev->setSizes({left, std::max(total - left, 1)});
    i_bPendingFit = false;
}

void ReplaceGroup::updateProperty()
{
    const QList<int> sizes = i_ppPrev->sizes();
    // Saved only once nothing is pending. Otherwise a width that was never applied would be
    // stored, and the next start would take it for a chosen position and skip the fit.
    if (!sizes.isEmpty() && !i_iPendingLeft && !i_bPendingFit)
        settings::PropEditorWindow::getInstance().set(QLatin1String(SPLIT_KEY), sizes.first());
    gui::AbMappablePanel::updateProperty();
}

void ReplaceGroup::update(QObject *source, const gui::ComponentEvent &)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(BTN_UPDT))
        i_mdtrRep->reportUpdatePressed();
    else if (name == QLatin1String(TAB_PREV)) {
        // The order matters: the rule settles the mode tab first, then the converter is set, so
        // that it is in place when the scanner tab is told that it is shown.
        _applyTabRule();
        _setScannerConverter();
        if (i_tpPrev->currentWidget() == i_pnlScanner)
            i_oScan->forceScannerTabShown();
    }
}

void ReplaceGroup::_selectTab(const QString &key)
{
    // Matches by object name, so the tab order is free to change. An unknown key leaves the
    // current tab as it is.
    for (int i = 0; i < i_tpRep->count(); ++i) {
        if (i_tpRep->widget(i)->objectName() == key) {
            i_tpRep->setCurrentIndex(i);
            return;
        }
    }
}

void ReplaceGroup::_applyTabRule()
{
    QWidget *front = i_tpPrev->currentWidget();
    QWidget *mode = i_tpRep->currentWidget();
    // The preview tab excludes only the mono mode, while the scanner tab leaves only the
    // multi-colour mode. A pair that is not allowed falls back to multi-colour.
    const bool toMulti = (front == i_pnlPreview && mode == i_pnlMono) ||
                         (front == i_pnlScanner && (mode == i_pnlGradation || mode == i_pnlMono));
    if (toMulti)
        i_tpRep->setCurrentWidget(i_pnlMulti);
}

// Ink lists -------------------------------------------------------------------------------------

void ReplaceGroup::_distributeInks()
{
    const ReplaceSources sources = ReplaceSources::get();
    // Stays null when there is no profile source or no print; the null pointer is then passed on
    // to the ColorUtil calls below.
    std::shared_ptr<const settings::DeviceProfile> profile;
    if (sources.profiles && i_prmPrint)
        profile = sources.profiles->getProfileInfo(i_prmPrint->getDeviceProfileName());
    const int set = i_prmPrint ? i_prmPrint->querySpecialColorset() : 0;
    // Empty means that the installed inks are unknown, which differs from a known list with no
    // entries.
    std::optional<QList<int>> installed;
    if (sources.slotInks) {
        if (const std::optional<QList<int>> slotCodes = sources.slotInks())
            installed = ColorUtil::getInstalledSpecialInks(*slotCodes);
    }
    const QList<int> multi = ColorUtil::getInks(profile.get(), set, installed, false, true, false);
    const QMap<int, QString> names = ColorUtil::getInkNames(profile.get(), set);
    // The names go to the panels before the ink lists, so they are there when the lists are set.
    i_pnlMulti->forceSetInkNames(names);
    i_pnlGradation->forceSetInkNames(names);
    i_pnlMulti->forceSetTarget(multi);
    i_pnlGradation->forceSetTarget(multi);
    i_pnlMono->forceSetTarget(ColorUtil::getInks(profile.get(), set, installed, false, false, true));
    i_pnlMono->forceSetInkName(ColorUtil::getInks(profile.get(), set, installed, false, true, true),
                               names);
}

void ReplaceGroup::forceSetTarget(jobmodel::XmlPrint *print)
{
    // Kept as a raw pointer and read again on later colour set, profile and tab changes, so the
    // print must outlive its use here or be replaced by another call. Null is accepted.
    i_prmPrint = print;
    _distributeInks();
    _setScannerConverter();
}

void ReplaceGroup::_setScannerConverter()
{
    // Only while the scanner tab is in front: the conversion opens the job's folder and RIP log,
    // which a group that never measures has no need of. (The tabs report while they are built.)
    if (!i_oScan)
        return;
    // An empty converter also drops the previous one, and with it this group's hold on the former
    // job's folder.
    if (!i_strctJob || !i_prmPrint || i_tpPrev->currentWidget() != i_pnlScanner) {
        i_oScan->setLabConverter({});
        return;
    }
    // The conversion writes to the folder's RIP log: the folder lives as long as the converter
    // (and any copy a running measurement holds).
    auto dir = std::make_shared<jobstore::JobDir>(ReplaceSources::get().method,
                                                  i_strctJob->getJobDir());
    ScannerMeasurement::LabConverter convert =
        ScannerMeasurement::engineConverter(*dir, i_prmPrint, i_strctJob->getEditParam());
    i_oScan->setLabConverter(
        [dir, convert = std::move(convert)](const foundation::Lab &lab) { return convert(lab); });
}

void ReplaceGroup::forceSpecialColorsetChanged()
{
    _distributeInks();
}

void ReplaceGroup::forceDeviceProfileChanged()
{
    _distributeInks();
}

// Preset and display ----------------------------------------------------------------------------

void ReplaceGroup::forceSetProperty(const ReplacePresetPtr &preset)
{
    i_propRep = preset;
    i_idxSpot.reset();
    i_vlKcmy.reset();
    i_bSetting = false;
    // Makes the image of a highlight still being computed for the former preset arrive with an old
    // number, so it is ignored.
    ++i_iHighlight;
    i_pnlPreview->forceSetReplaceJobImage(std::nullopt);
    // Key order: multi-colour, mono-colour, gradation.
    i_pnlMulti->forceSetProperty(preset);
    i_pnlMono->forceSetProperty(preset);
    i_pnlGradation->forceSetProperty(preset);
    i_btUpdt->setEnabled(preset != nullptr);
    // Colours that were read while this preset was still opening have waited in i_oColors. They
    // are listed only now, after the panels hold the preset.
    if (i_bColorsHeld) {
        i_bColorsHeld = false;
        _applyColors();
    }
}

void ReplaceGroup::_disp()
{
    i_bSetting = false;
    i_pnlMulti->forceDisp();
    i_pnlMono->forceDisp();
    i_pnlGradation->forceDisp();
}

void ReplaceGroup::forceDisp()
{
    // Reads on first display only: an open raster or a reading that runs or waits prevents a
    // second one. After a failed job reading there is no raster, so the next display tries again.
    if (!i_ioBmf && i_strctJob && !isReading())
        _startReading(true);
    _disp();
}

void ReplaceGroup::reportChangeColorReplaceMode()
{
    _disp();
}

void ReplaceGroup::forceSetSelectedPage(int page)
{
    if (page == i_iSelectedPage)
        return;
    i_iLastPage = i_iSelectedPage;
    i_iSelectedPage = page;
    i_pnlPreview->forceSetSelectedPage(page);
    // Without a raster or a reading nothing needs to be queued, since the first forceDisp() reads
    // whatever page is selected by then.
    if (i_ioBmf || isReading())
        _startReading(false);
}

void ReplaceGroup::forceSetEditJob(const std::shared_ptr<editor::EditJobStructure> &job)
{
    if (job == i_strctJob)
        return;
    i_strctJob = job;
    // A reading started for the former job now finishes with an old generation, and
    // _finishReading() discards its colours and raster.
    ++i_iGeneration;
    i_bColorsHeld = false;
    i_pnlPreview->forceSetEditJob(job);
    _setScannerConverter();
    i_pnlMulti->forceNotifyJobChanged();
    i_pnlGradation->forceNotifyJobChanged();
    // If nothing was ever read, the new job also waits for forceDisp(). The old raster stays in
    // i_ioBmf until the new reading replaces it or fails.
    if (i_ioBmf || isReading())
        _startReading(true);
}

void ReplaceGroup::forceReplaceDataClear()
{
    // Both counters advance, so neither a running reading nor a running highlight can bring data
    // back after the clearing.
    ++i_iGeneration;
    ++i_iHighlight;
    i_oPending.clear();
    // Releases only this reference. A running worker holds its own shared pointer, so the raster
    // is not destroyed under it.
    i_ioBmf.reset();
    i_oColors = ReplaceColors();
    i_bColorsHeld = false;
    i_pnlMulti->forceReplaceDataClear();
    i_pnlGradation->forceReplaceDataClear();
    i_pnlPreview->forceReplaceDataClear();
    i_oScan->closeScanner();
    i_pnlScanner->forceReplaceDataClear();
}

// Colour readers --------------------------------------------------------------------------------

bool ReplaceGroup::isReading() const
{
    // Counts waiting entries too, so callers do not take the gap between two readings for idle.
    return i_bThreadRunning || !i_oPending.empty();
}

bool ReplaceGroup::hasPreviewRaster() const
{
    return i_ioBmf != nullptr;
}

void ReplaceGroup::_startReading(bool job)
{
    // The page left is noted at queueing time, because i_iLastPage may have moved on when the
    // entry gets its turn.
    i_oPending.push_back(Reading{job, i_iLastPage});
    if (!i_bThreadRunning)
        _runNextReading();
}

void ReplaceGroup::_runNextReading()
{
    // Only one reading runs at a time; _finishReading() calls this again, which keeps the queue
    // moving.
    if (i_bThreadRunning || i_oPending.empty())
        return;
    const Reading reading = i_oPending.front();
    i_oPending.pop_front();
    // A page reader needs the open raster; a job reader needs a job.
    if ((!reading.bJob && !i_ioBmf) || (reading.bJob && !i_strctJob)) {
        // An entry that can no longer be served is skipped by calling again for the next one; the
        // recursion ends when an entry fits or the queue is empty.
        _runNextReading();
        return;
    }
    i_bThreadRunning = true;
    const ReplaceSources sources = ReplaceSources::get();
    if (sources.startProgress)
        sources.startProgress();
    if (sources.setEditorEnabled)
        sources.setEditorEnabled(false);
    // These copies are what the worker uses, so it does not touch fields of the group that the GUI
    // thread may change meanwhile.
    const quint64 generation = i_iGeneration;
    // Taken when the reading starts, not when it was queued, so an entry that waited reads the
    // page selected now.
    const int page = i_iSelectedPage;
    const int lastPage = reading.iLastPage;
    const bool job = reading.bJob;
    const QString jobDir = job ? i_strctJob->getJobDir() : QString();
    const int method = sources.method;
    // A job reading fills a new raster, which leaves the current one usable until the result is
    // accepted. A page reading works on the open raster and shares its lock.
    std::shared_ptr<Raster> raster = job ? std::make_shared<Raster>() : i_ioBmf;
    // Finished futures are removed here so that the list, which the destructor waits on, does not
    // grow with each reading.
    i_oWorker_l.removeIf([](const QFuture<void> &worker) { return worker.isFinished(); });
    i_oWorker_l.append(QtConcurrent::run(replaceWorkers(), [this, generation, page, lastPage, job,
                                                            jobDir, method, raster] {
        ReplaceColors colors;
        QString failure;
        try {
            // Held from opening to the end of the colour query, so no picker or highlight sees the
            // raster halfway between two pages.
            std::scoped_lock guard(raster->oLock);
            if (job) {
                raster->dir = std::make_unique<jobstore::JobDir>(method, jobDir);
                raster->io = std::make_unique<jobstore::BmfIo>(*raster->dir);
            } else if (raster->iPage > 0) {
                raster->io->closeInputChannel(lastPage);
                raster->io->closeInputChannel(raster->iPage);
                // Set to 0 before the new page is opened: if that fails, the raster counts as
                // having no page instead of claiming one already closed.
                raster->iPage = 0;
            }
            // The exception leads to the same handler as a reader failure, so both end up as a
            // text for the operator.
            if (!raster->io->openInputChannel(page))
                throw std::runtime_error("the preview page cannot be read");
            raster->iPage = page;
            raster->io->getReplaceInfo(page, colors.spotNames, colors.spotColors,
                                       colors.vectorColors, colors.gradationKeys);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
            failure = replacegroup::failureText();
        }
        // Queued to the GUI thread, since panels and group fields may only be touched there.
        QMetaObject::invokeMethod(
            this,
            [this, generation, raster, job, colors = std::move(colors), failure] {
                if (i_bClosing)
                    return;
                _finishReading(generation, raster, job, colors, failure);
            },
            Qt::QueuedConnection);
    }));
}

void ReplaceGroup::_finishReading(quint64 generation, const std::shared_ptr<Raster> &raster,
                                  bool job, const ReplaceColors &colors, const QString &failure)
{
    // Cleared first, as _runNextReading() at the end returns at once while it is set.
    i_bThreadRunning = false;
    const ReplaceSources sources = ReplaceSources::get();
    // Done before the generation is checked: an overtaken reading also locked the editor and
    // started the progress display, and both must be undone.
    if (sources.setEditorEnabled)
        sources.setEditorEnabled(true);
    if (sources.stopProgress)
        sources.stopProgress();
    if (generation == i_iGeneration) {
        if (!failure.isEmpty()) {
            // A failed job reading drops the former raster too, so that pixels of another job are
            // not picked. A failed page reading keeps it, and a later page reading can use it
            // again.
            if (job)
                i_ioBmf.reset();
            if (sources.showWarning)
                sources.showWarning(failure);
        } else {
            if (job)
                i_ioBmf = raster;
            i_oColors = colors;
            // Listed once with the preset on its way, not first without it.
            i_bColorsHeld = i_mdtrRep && i_mdtrRep->isPresetOpening();
            if (!i_bColorsHeld)
                _applyColors();
            // The page changed while the job was read: read the page shown.
            if (job && raster->iPage != i_iSelectedPage && i_oPending.empty())
                i_oPending.push_back(Reading{false, raster->iPage});
        }
    } else if (!failure.isEmpty() && sources.showWarning) {
        // The result is out of date, but the operator is still told that the reading failed.
        sources.showWarning(failure);
    }
    _runNextReading();
}

void ReplaceGroup::_applyColors()
{
    i_pnlMulti->forceSetReplaceInfo(i_oColors.spotNames, i_oColors.spotColors,
                                    i_oColors.vectorColors);
    // The gradation tab gets an empty spot colour map and the gradation keys in place of the
    // vector colours.
    i_pnlGradation->forceSetReplaceInfo(i_oColors.spotNames, SpotColors(),
                                        i_oColors.gradationKeys);
    // A highlight on show belongs to the previous colours, so it is removed with them.
    _setReplaceJobImage(std::nullopt, std::nullopt);
}

// Picking ---------------------------------------------------------------------------------------

namespace {
namespace replacegroup {

// The gradation key of a raster gray or CMYK pixel without spot, else its own value.
int shownKcmy(const ReplacePixel &pixel)
{
    if (!pixel.bVector && pixel.iSpot <= 0 &&
        (pixel.iColorSpace == jobstore::BmfUtil::CS_GRAY ||
         pixel.iColorSpace == jobstore::BmfUtil::CS_CMYK)) {
        // Where no gradation key exists, the function falls through to the pixel's own value.
        const int code = ColorUtil::getGradationKcmy(pixel.iKcmy);
        if (code != ColorUtil::GRADATION_NONE)
            return code;
    }
    return pixel.iKcmy;
}

} // namespace replacegroup
} // namespace

void ReplaceGroup::_clearSelection()
{
    // Leaves i_bSetting alone; callers reset it themselves.
    i_idxSpot.reset();
    i_vlKcmy.reset();
    i_pnlMulti->forceSetSelecteReplaceInfo(std::nullopt, std::nullopt);
    i_pnlGradation->forceSetSelecteReplaceInfo(std::nullopt, std::nullopt);
}

std::optional<ReplacePixel> ReplaceGroup::_readPixel(const QPoint &point) const
{
    if (!i_ioBmf)
        return std::nullopt;
    // Only tries the lock, so the GUI thread does not freeze while a worker reads. A busy raster
    // simply gives no pixel.
    std::unique_lock guard(i_ioBmf->oLock, std::try_to_lock);
    // During a page change the open page may differ from the selected one; a pixel read then would
    // belong to the wrong page.
    if (!guard.owns_lock() || !i_ioBmf->io || i_ioBmf->iPage != i_iSelectedPage)
        return std::nullopt;
    try {
        foundation::BOOLEAN vector;
        foundation::INTEGER space, kcmy, rgb, spot;
        foundation::STRING name;
        // The reader checks the point against the raster's own size.
        i_ioBmf->io->getPixelInfo(i_iSelectedPage, point.x(), point.y(), vector, space, kcmy,
                                  rgb, spot, name);
        return ReplacePixel{vector.booleanValue(), space.intValue(), kcmy.intValue(),
                            rgb.intValue(),        spot.intValue(),  name.getString()};
    } catch (const std::out_of_range &) {
        // A point outside the raster is an ordinary case when the pointer leaves the image, so it
        // counts as no pixel.
        return std::nullopt;
    }
}

void ReplaceGroup::_dispPixelInfo()
{
    const std::optional<ReplacePixel> pixel =
        i_ptPixl ? _readPixel(*i_ptPixl) : std::optional<ReplacePixel>();
    if (!pixel) {
        i_pnlMulti->forceClearDisplay();
        i_pnlGradation->forceClearDisplay();
        return;
    }
    // Raster grays and CMYK values may be replaced by their gradation key, so the display shows
    // the value a pick would select.
    const int shown = replacegroup::shownKcmy(*pixel);
    for (AbMultiColorReplacePanel *tab :
         {static_cast<AbMultiColorReplacePanel *>(i_pnlMulti),
          static_cast<AbMultiColorReplacePanel *>(i_pnlGradation)})
        tab->forceDispPixelInfo(pixel->bVector, pixel->iColorSpace, shown, pixel->iRgb,
                                pixel->iSpot, pixel->sName);
}

void ReplaceGroup::reportReplacePixelPoint(const std::optional<QPoint> &point)
{
    if (point && i_ioBmf) {
        const std::optional<ReplacePixel> pixel = _readPixel(*point);
        // Tested with the pixel's own KCMY; the gradation key is worked out only after the pixel
        // has passed.
        if (pixel && ColorUtil::isReplaceable(pixel->bVector, pixel->iColorSpace, pixel->iKcmy,
                                              pixel->iSpot)) {
            // Forgotten so that after the selection is cancelled even the same point counts as new
            // and is displayed again.
            i_ptPixl.reset();
            i_bSetting = true;
            // A spot number of 0 or below means no spot and becomes an empty value.
            const OptInt spot = pixel->iSpot > 0 ? OptInt(pixel->iSpot) : std::nullopt;
            const OptInt kcmy = pixel->bVector ? pixel->iKcmy : replacegroup::shownKcmy(*pixel);
            i_idxSpot = spot;
            i_vlKcmy = kcmy;
            i_pnlMulti->forceSetSelecteReplaceInfo(spot, kcmy);
            i_pnlGradation->forceSetSelecteReplaceInfo(spot, kcmy);
            return;
        }
    }
    // No point, no raster or a pixel that cannot be replaced all end here: the selection is
    // dropped and hovering shows pixel values again.
    i_bSetting = false;
    _clearSelection();
    if (point && point != i_ptPixl) {
        i_ptPixl = point;
        if (i_ioBmf)
            _dispPixelInfo();
    }
}

void ReplaceGroup::reportPixelPoint(const std::optional<QPoint> &point)
{
    // While a selection is held, pointer moves do not overwrite it. An unchanged point is skipped
    // as well, which saves reading the pixel again.
    if (i_bSetting || (!point && !i_ptPixl) || point == i_ptPixl)
        return;
    i_ptPixl = point;
    if (point && i_ioBmf) {
        _dispPixelInfo();
    } else {
        i_pnlMulti->forceClearDisplay();
        i_pnlGradation->forceClearDisplay();
    }
}

void ReplaceGroup::reportCancelSetup(const std::optional<QPoint> &point)
{
    i_bSetting = false;
    _clearSelection();
    // Without a point, or with the one already noted, there is nothing new to show, so only the
    // position is kept.
    if (!point || point == i_ptPixl) {
        i_ptPixl = point;
        return;
    }
    i_ptPixl = point;
    if (i_ioBmf)
        _dispPixelInfo();
}

void ReplaceGroup::reportSelecteReplaceInfo()
{
    // From here on reportPixelPoint() ignores the pointer, until a cancel, a new preset, a display
    // refresh or a failed pick resets the flag.
    i_bSetting = true;
}

void ReplaceGroup::reportSelecteReplaceInfoChanged(OptInt spot, OptInt kcmy,
                                                   const QString &srcKey)
{
    // The reporting tab comes to the front only for a real choice; clearing a selection must not
    // switch tabs.
    if ((spot || kcmy) && !srcKey.isEmpty())
        _selectTab(srcKey);
    i_idxSpot = spot;
    i_vlKcmy = kcmy;
    // The other tab follows; the reporting one already holds the pair, so telling it is a no-op.
    if (srcKey != QLatin1String(PNL_MULTI))
        i_pnlMulti->forceSetSelecteReplaceInfo(spot, kcmy);
    if (srcKey != QLatin1String(PNL_GRADATION))
        i_pnlGradation->forceSetSelecteReplaceInfo(spot, kcmy);
}

// Highlight -------------------------------------------------------------------------------------

void ReplaceGroup::reportPressPreviewUpdate()
{
    if (i_pnlPreview->forceGetReversal() && (i_idxSpot || i_vlKcmy) && i_ioBmf)
        _setReplaceJobImage(i_idxSpot, i_vlKcmy);
    else
        _setReplaceJobImage(std::nullopt, std::nullopt);
}

void ReplaceGroup::_setReplaceJobImage(OptInt spot, OptInt kcmy)
{
    // Counted up even when the call only removes the image, so a highlight still being computed
    // cannot reappear afterwards.
    const quint64 highlight = ++i_iHighlight;
    // A KCMY value is needed even for a spot, because the highlight colour is its complement. A
    // spot alone therefore just clears the image.
    if (!i_pnlPreview->forceGetReversal() || (!spot && !kcmy) || !i_ioBmf || !kcmy) {
        i_pnlPreview->forceSetReplaceJobImage(std::nullopt);
        return;
    }
    const std::int32_t complement = ColorUtil::getComplementaryKcmy(*kcmy);
    std::map<int, std::int32_t> spotMap;
    std::map<std::int32_t, std::int32_t> colorMap;
    // Exactly one map gets an entry. With spot 3 it is spotMap[3] = complement and colorMap stays
    // empty; without a spot the KCMY value itself is the key in colorMap.
    if (spot && *spot > 0)
        spotMap[*spot] = complement;
    else
        colorMap[*kcmy] = complement;
    const ReplaceSources sources = ReplaceSources::get();
    if (sources.startProgress)
        sources.startProgress();
    if (sources.setEditorEnabled)
        sources.setEditorEnabled(false);
    // The worker's own reference keeps the raster alive even if the data is cleared or another job
    // is read meanwhile.
    const std::shared_ptr<Raster> raster = i_ioBmf;
    const int page = i_iSelectedPage;
    i_oWorker_l.removeIf([](const QFuture<void> &worker) { return worker.isFinished(); });
    i_oWorker_l.append(QtConcurrent::run(replaceWorkers(), [this, raster, page, spotMap, colorMap,
                                                            highlight] {
        std::optional<QImage> image;
        QString failure;
        try {
            std::scoped_lock guard(raster->oLock);
            // A page reading may have taken the lock first and moved the raster on. The image then
            // stays empty, and the preview shows none.
            if (raster->io && raster->iPage == page)
                image = raster->io->getReplacedImage(page, spotMap, colorMap);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
            failure = replacegroup::failureText();
        }
        QMetaObject::invokeMethod(
            this,
            [this, image, failure, highlight] {
                if (i_bClosing)
                    return;
                const ReplaceSources done = ReplaceSources::get();
                if (done.setEditorEnabled)
                    done.setEditorEnabled(true);
                if (done.stopProgress)
                    done.stopProgress();
                if (!failure.isEmpty() && done.showWarning)
                    done.showWarning(failure);
                // Only the latest request may set the image; older ones have still released the
                // editor and the progress display above.
                if (highlight == i_iHighlight)
                    i_pnlPreview->forceSetReplaceJobImage(image);
            },
            Qt::QueuedConnection);
    }));
}

} // namespace kelp::color
