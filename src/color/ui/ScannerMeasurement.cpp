/*
 * Runs the scanner's slow operations one at a time on worker threads and delivers their results on
 * the GUI thread. Each operation is a step given to _runStep(): its work uses the scanner on the
 * worker and returns a second function, which _endStep() runs later to update the panel. While a
 * step runs, i_bBusy is set and the editor is disabled. Showing the scanner tab creates the
 * scanner object, a scan then fetches its image as a follow-up step, and closeScanner() waits for
 * the workers before releasing the scanner.
 */
#include "color/ui/ScannerMeasurement.h"

#include "editor/EditorControler.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/GuiThreadCall.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/values/DimDouble.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/OrbRip.h"
#include "foundation/native/ScannerControl.h"
#include "foundation/native/ScannerImage.h"
#include "foundation/native/ScannerRecords.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>

namespace kelp::color {

ScannerMeasurement::ScannerMeasurement(QObject *parent) : QObject(parent) {}

// Builds a function that a worker can call without going back to the job or the editor: paths,
// logger, printer number and environment are taken now and kept by value. Only print and edit are
// kept as plain pointers, so they must outlive the converter. It answers no colour if either is
// null or the engine returns anything but 0.
ScannerMeasurement::LabConverter ScannerMeasurement::engineConverter(jobstore::JobDir &job,
                                                                     jobmodel::XmlPrint *print,
                                                                     jobmodel::XmlEdit *edit)
{
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    std::shared_ptr<kelp::vex::IfVexEnv> env;
    if (const auto printer = editor.getPrinter())
        env = printer->getAppEnvClone();
    if (!env)
        env = std::make_shared<kelp::vex::IfVexEnv>();
    return [input = job.getInputFilePath(), dir = job.getThisDir(), work = job.getWrkDir(),
            logger = job.getRipLogger(), printerNo = editor.getPrinterNo(), env, print,
            edit](const foundation::Lab &lab) -> std::optional<foundation::Cmyk> {
        if (!print || !edit)
            return std::nullopt;
        foundation::OrbRip rip(input, dir, work, logger, printerNo);
        foundation::Cmyk cmyk;
        foundation::BOOLEAN inGamut;
        if (rip.convLabToCmyk(*env, *print, *edit, lab, cmyk, inGamut) != 0)
            return std::nullopt;
        return cmyk;
    };
}

ScannerMeasurement::~ScannerMeasurement()
{
    // The workers use the scanner object and post to this one: let them finish first. What they
    // post while a question's dialog runs meanwhile is dropped.
    i_bClosing = true;
    _waitForWorkers();
}

// The kcmy value wins if both are given. A spot alone gives a selection without a kcmy value,
// which is not the same as no selection: the point is still measured, only without a reference
// colour.
std::optional<ScannerMeasurement::SelectedColour>
ScannerMeasurement::selectedColour(std::optional<int> spot, std::optional<int> kcmy)
{
    if (kcmy)
        return SelectedColour{std::uint32_t(*kcmy)};
    if (spot)
        return SelectedColour{std::nullopt};
    return std::nullopt;
}

std::optional<ScannerMeasurement::SelectedColour> ScannerMeasurement::querySelection() const
{
    return i_fnSelection ? i_fnSelection() : std::nullopt;
}

void ScannerMeasurement::_waitForWorkers()
{
    // A step may ask the operator (the central handler on no memory, the engine's messages):
    // the wait serves its question.
    const QList<std::shared_future<void>> workers = i_oWorker_l;
    try {
        foundation::GuiThreadCall::whileServing([&workers] {
            for (const std::shared_future<void> &worker : workers)
                worker.wait();
        });
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    i_oWorker_l.clear();
}

void ScannerMeasurement::_warn(const char *key)
{
    editor::EditorControler::getInstance().showWarning(
        foundation::MsgLocalizer::getFormatString(QLatin1String(key), {}));
}

void ScannerMeasurement::_sayBusy()
{
    // The editor's guidance pane; only without an editor window would it be a dialog.
    foundation::MsgIssue::quietInfo(
        editor::EditorControler::getInstance().getGuidance(),
        foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ0_EDT407_SCANNER_BUSY"), {}));
}

// Answers false only if another step is running. A thread that cannot be started still counts as
// accepted: its end is queued without a result, so the editor is enabled again by the same path.
// The work must not touch widgets; that belongs in the function it returns.
bool ScannerMeasurement::_runStep(std::function<std::function<void()>()> work)
{
    if (i_bBusy) {
        _sayBusy();
        return false;
    }
    i_bBusy = true;
    // Waiting for zero seconds only asks whether a worker has ended, so clearing out the finished
    // ones does not block.
    i_oWorker_l.erase(std::remove_if(i_oWorker_l.begin(), i_oWorker_l.end(),
                                     [](const std::shared_future<void> &worker) {
                                         return worker.wait_for(std::chrono::seconds(0)) ==
                                                std::future_status::ready;
                                     }),
                      i_oWorker_l.end());
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    editor.startProgress();
    editor.setEditorEnabled(false);
    auto ended = std::make_shared<std::promise<void>>();
    i_oWorker_l.append(ended->get_future().share());
    const bool started = foundation::ThreadOwner::getInstance().start(
        [this, ended, work = std::move(work)](std::stop_token) {
            std::function<void()> done;
            try {
                done = work();
            } catch (...) {
                // Reported here, on the thread that caught it; the tab hears only that the
                // step brought no result.
                foundation::SimpleExceptionHandler::handleCurrent();
                done = nullptr;
            }
            // Posting comes before set_value(), which must stay the worker's last act: once the
            // future is ready the destructor may go on, and this object can no longer be used from
            // here.
            QMetaObject::invokeMethod(
                this,
                [this, done] {
                    if (!i_bClosing)
                        _endStep(done);
                },
                Qt::QueuedConnection);
            ended->set_value();
        });
    if (!started) {
        ended->set_value();
        QMetaObject::invokeMethod(this, [this] { _endStep(nullptr); }, Qt::QueuedConnection);
    }
    return true;
}

void ScannerMeasurement::_endStep(const std::function<void()> &done)
{
    // The busy mark and the editor's lock are lifted before the result is delivered, because
    // done() may start the next step, as a finished scan does with its image. Lifted afterwards,
    // they would unlock the editor in the middle of that new step.
    i_bBusy = false;
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    editor.setEditorEnabled(true);
    editor.stopProgress();
    bool delivered = false;
    try {
        if (done) {
            done();
            delivered = true;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // A step that failed or threw has not updated the panel, so its controls are released here.
    if (!delivered && i_pnlScanner)
        i_pnlScanner->forceSetEnabled();
    emit stepFinished();
    // If done() has started another step, the request waits for that one's end. A zoom during a
    // scan is thus served after the scan's own image step.
    if (i_bImagePending && !i_bBusy) {
        i_bImagePending = false;
        _fetchImage(false);
    }
}

void ScannerMeasurement::forceScannerTabShown()
{
    // The scanner object is created once and kept until closeScanner(), so showing the tab again
    // does not query the scanners again.
    if (i_ctlScanner || isBusy())
        return;
    i_ctlScanner = std::make_shared<foundation::ScannerControl>(foundation::AppLogger::getLogger());
    std::shared_ptr<kelp::vex::IfVexEnv> env;
    if (const auto printer = editor::EditorControler::getInstance().getPrinter())
        env = printer->getAppEnvClone();
    if (!env)
        env = std::make_shared<kelp::vex::IfVexEnv>();
    _runStep([this, scanner = i_ctlScanner, env]() -> std::function<void()> {
        foundation::ScannerRecords records;
        const int result = scanner->getScannerInfo(*env, records);
        QStringList names;
        for (int i = 0; i < records.size(); ++i)
            names.append(records.getRecord(i).getString(
                QLatin1String(foundation::ScannerRecords::KEY_SCANNER_NAME)));
        // The panel can tell two cases apart: no value means that the query failed, an empty list
        // that it worked but found no scanner.
        return [this, result, names] {
            if (result != 0) {
                _warn("EN0_EDT401_SCANNER_INFO_ERROR");
                if (i_pnlScanner)
                    i_pnlScanner->forceSetScannerName(std::nullopt);
                return;
            }
            if (names.isEmpty())
                _warn("EJ0_EDT402_SCANNER_NONE");
            if (i_pnlScanner)
                i_pnlScanner->forceSetScannerName(names);
        };
    });
}

void ScannerMeasurement::closeScanner()
{
    // Workers may still be using the scanner, so it is closed only after they have ended. Their
    // results can arrive later, when i_ctlScanner is already empty.
    _waitForWorkers();
    if (i_ctlScanner)
        i_ctlScanner->closeScanner();
    i_ctlScanner.reset();
}

void ScannerMeasurement::reportScanStart(int index)
{
    if (!i_ctlScanner || index == -1 || isBusy()) {
        if (isBusy())
            _sayBusy();
        // Nothing starts: the panel's controls come back as they were.
        if (i_pnlScanner)
            i_pnlScanner->forceSetEnabled();
        return;
    }
    i_ctlScanner->setScannerIndex(index);
    _runStep([this, scanner = i_ctlScanner]() -> std::function<void()> {
        // The size stays empty if either the scan or the size query fails, and the warning tells
        // which one it was. With a size the image is fetched next; without one the panel gets an
        // empty size and a blank image.
        std::optional<foundation::DimDouble> size;
        const char *warning = nullptr;
        if (scanner->startScan() != 0) {
            warning = "EN0_EDT403_SCANNER_ERROR";
        } else {
            foundation::DimDouble measured;
            if (scanner->getManuscriptSize(measured) != 0)
                warning = "EN0_EDT404_SCANNER_SIZE_ERROR";
            else
                size = measured;
        }
        return [this, size, warning] {
            if (warning)
                _warn(warning);
            if (!i_pnlScanner)
                return;
            i_pnlScanner->forceSetManuscriptSize(size);
            if (size) {
                _fetchImage(true);
            } else {
                foundation::ScannerImage none;
                i_pnlScanner->forceSetScannerImage(none);
            }
        };
    });
}

void ScannerMeasurement::reportGetScannerImage()
{
    if (!i_ctlScanner)
        return;
    // Every zoom step while a step runs comes down to one rendering at the last magnification.
    if (isBusy())
        i_bImagePending = true;
    else
        _fetchImage(false);
}

void ScannerMeasurement::_fetchImage(bool raise)
{
    // The scanner may have been released while the scan's result was on its way.
    if (!i_pnlScanner || !i_ctlScanner)
        return;
    // The panel is read here, on the GUI thread and just before the step starts, so a postponed
    // request uses the magnification of this moment. The worker sees only the copied values.
    const int longerEdge = i_pnlScanner->forceGetLongerEdge();
    const auto trim = i_pnlScanner->forceGetTrimSize();
    auto fetch = [this, scanner = i_ctlScanner, longerEdge, trim, raise]() -> std::function<void()> {
        auto image = std::make_shared<foundation::ScannerImage>();
        const bool failed = scanner->getScannerImage(longerEdge, trim, *image) != 0;
        if (failed)
            image->initScannerImage();
        return [this, image, failed, raise] {
            if (failed)
                _warn("EN0_EDT405_SCANNER_IMAGE_ERROR");
            if (!i_pnlScanner)
                return;
            i_pnlScanner->forceSetScannerImage(*image);
            if (raise) {
                // After a scan the operator looks at the editor again, not at the scanner's.
                i_pnlScanner->window()->raise();
                i_pnlScanner->window()->activateWindow();
            }
        };
    };
    _runStep(fetch);
}

void ScannerMeasurement::reportLabPixelPoint(const foundation::PtDouble &point)
{
    const std::optional<SelectedColour> selected = querySelection();
    if (!i_ctlScanner || !selected)
        return;
    // For a spot without a kcmy value this stays empty, and the scanner is given a null pointer in
    // place of a reference.
    std::optional<foundation::Cmyk> reference;
    if (selected->kcmy)
        reference = foundation::Cmyk::fromKcmy(*selected->kcmy);
    _runStep([this, scanner = i_ctlScanner, point, reference,
              convert = i_fnConvert]() -> std::function<void()> {
        foundation::Lab lab;
        if (scanner->getScannerPointMeasure(point, reference ? &*reference : nullptr, lab) != 0)
            return [] { _warn("EN0_EDT406_SCANNER_POINT_MEASURE_ERROR"); };
        // The conversion runs on the worker too. Without a converter or a result, i_fnReceive is
        // not called.
        const std::optional<foundation::Cmyk> cmyk = convert ? convert(lab) : std::nullopt;
        return [this, cmyk] {
            if (cmyk && i_fnReceive)
                i_fnReceive(*cmyk);
        };
    });
}

} // namespace kelp::color
