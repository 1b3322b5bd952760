// The scanner work behind the scanner tab, for the colour replacement group to host: one
// scanner connection, made when the tab is first shown and kept until the group's data are
// cleared; the scanner list, the scan, each new rendering and the point measurement with its
// Lab-to-CMYK conversion run on a worker thread with the editor disabled and its progress
// shown, one step at a time, and their results come back queued to the GUI thread, where the
// panel is fed and the warnings are shown. Lives on the GUI thread; waits for a running step
// before it goes.
#pragma once

#include "color/ui/ScannerPreviewPanel.h"

#include "foundation/Cmyk.h"
#include "foundation/Lab.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QThread;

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
    // The colour chosen in the replacement table: none when nothing is chosen; a chosen spot
    // colour has no KCMY value (K bits 24-31, C 16-23, M 8-15, Y 0-7).
    struct SelectedColour {
        std::optional<std::uint32_t> kcmy;
    };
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

    void reportScanStart(int index) override;
    void reportGetScannerImage() override;
    void reportLabPixelPoint(const foundation::PtDouble &point) override;

signals:
    // A step's result has reached the panel (or its warning was shown).
    void stepFinished();

private:
    // Runs work on a new worker with the editor disabled and its progress on; done then runs
    // queued on this object's thread with the editor enabled again.
    bool _runStep(std::function<std::function<void()>()> work);
    void _fetchImage(bool raise);
    static void _warn(const char *key);
    void _waitForWorkers();

    std::shared_ptr<foundation::ScannerControl> i_ctlScanner;
    QPointer<ScannerPreviewPanel> i_pnlScanner;
    // The workers that may still be ending; a step is over for the GUI once its result ran.
    QList<QPointer<QThread>> i_thrWorker_l;
    bool i_bBusy = false;
    SelectionSource i_fnSelection;
    LabConverter i_fnConvert;
    CmykReceiver i_fnReceive;
};

} // namespace kelp::color
