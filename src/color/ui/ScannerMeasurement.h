// The scanner work behind the scanner tab, for the colour replacement group to host: one
// scanner connection, made when the tab is first shown and kept until the group's data are
// cleared; the scanner list, the scan, each new rendering and the point measurement with its
// Lab-to-CMYK conversion run on a worker thread with the editor disabled and its progress
// shown, one step at a time, and their results come back queued to the GUI thread, where the
// panel is fed and the warnings are shown. The measurement and its conversion run on the worker
// as well, so the window keeps painting while the engine converts. A step that throws is reported to the
// central handler and gives the tab's controls back; a scan or measurement asked for while a
// step runs is refused with a line in the guidance pane, a new rendering is fetched once the
// running step is over. The workers belong to ThreadOwner. Lives on the GUI thread; waits for
// its running steps before it goes.
#pragma once

#include "color/ui/ScannerPreviewPanel.h"

#include "foundation/values/Cmyk.h"
#include "foundation/values/Lab.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace kelp::foundation {
class ScannerControl;
}

namespace kelp::jobmodel {
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::jobstore {
class JobDir;
}

namespace kelp::color {

class ScannerMeasurement final : public QObject, public IfScannerPreviewMediator {
    Q_OBJECT

public:
    // The colour chosen in the replacement table: none when nothing is chosen; the chosen
    // colour's KCMY (K bits 24-31, C 16-23, M 8-15, Y 0-7), the scanner's reference colour, is
    // none only when a spot index alone is chosen.
    struct SelectedColour {
        std::optional<std::uint32_t> kcmy;
    };
    // The selection pair of the replacement table as the measurement takes it: a spot colour
    // comes with its KCMY, which is the reference; none when neither is set.
    static std::optional<SelectedColour> selectedColour(std::optional<int> spot,
                                                        std::optional<int> kcmy);
    using SelectionSource = std::function<std::optional<SelectedColour>()>;
    // The engine's conversion of a measured colour for the job; none when it failed. Runs on
    // the worker thread, so it may only read copies or documents that lock themselves.
    using LabConverter = std::function<std::optional<foundation::Cmyk>(const foundation::Lab &)>;
    using CmykReceiver = std::function<void(const foundation::Cmyk &)>;

    // The engine's conversion for one job: its folders and RIP log, the editor's printer and
    // application environment, and the job's print and edit documents, which must outlive the
    // measurement (they lock themselves, so the worker may read them).
    static LabConverter engineConverter(jobstore::JobDir &job, jobmodel::XmlPrint *print,
                                        jobmodel::XmlEdit *edit);

    explicit ScannerMeasurement(QObject *parent = nullptr);
    ~ScannerMeasurement() override;

    void setPanel(ScannerPreviewPanel *panel) { i_pnlScanner = panel; }
    void setSelectionSource(SelectionSource source) { i_fnSelection = std::move(source); }
    void setLabConverter(LabConverter converter) { i_fnConvert = std::move(converter); }
    void setCmykReceiver(CmykReceiver receiver) { i_fnReceive = std::move(receiver); }

    // The scanner tab came to the front: the first time, the scanners are listed.
    void forceScannerTabShown();
    // The group's data are cleared: the scanner is released (after a running step).
    void closeScanner();
    bool isConnected() const { return i_ctlScanner != nullptr; }
    bool isBusy() const { return i_bBusy; }
    // What a click on the sample would measure against now.
    std::optional<SelectedColour> querySelection() const;

    void reportScanStart(int index) override;
    void reportGetScannerImage() override;
    void reportLabPixelPoint(const foundation::PtDouble &point) override;

signals:
    // A step's result has reached the panel (or its warning was shown).
    void stepFinished();

private:
    // Runs work on a new worker with the editor disabled and its progress on; done then runs
    // queued on this object's thread with the editor enabled again.
    // False when a step is already running (the operator is told) or no worker could be had.
    bool _runStep(std::function<std::function<void()>()> work);
    // On this object's thread when a step's worker has ended: done is its result, none when it
    // threw.
    void _endStep(const std::function<void()> &done);
    void _fetchImage(bool raise);
    static void _warn(const char *key);
    static void _sayBusy();
    void _waitForWorkers();

    std::shared_ptr<foundation::ScannerControl> i_ctlScanner;
    QPointer<ScannerPreviewPanel> i_pnlScanner;
    // One per step whose worker may still run; ready once the worker no longer uses this object.
    QList<std::shared_future<void>> i_oWorker_l;
    bool i_bBusy = false;
    // Set while this is destroyed: step ends that arrive then are dropped.
    bool i_bClosing = false;
    // A zoom step asked for a rendering while another step ran: fetched after it.
    bool i_bImagePending = false;
    SelectionSource i_fnSelection;
    LabConverter i_fnConvert;
    CmykReceiver i_fnReceive;
};

} // namespace kelp::color
