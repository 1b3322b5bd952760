// The job editor's Update on a 30-job layout whose every edit document was changed (a change
// that leaves the RIP data valid), from the press to the closed window: the checks, the save
// thread writing the 30 documents, the window settings and the close. Next to it the same 30
// documents saved bare, one after the other, in one run. Both run in a temporary installation
// with the program's start-up wiring; opening the editor and loading the documents lie outside
// the measurement.
#include "BenchJobInstallation.h"
#include "BenchRun.h"

#include "editor/EditorControler.h"
#include "editor/JobEditorVariants.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <cstdio>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using kelp::jobmodel::XmlEdit;

// Both the number of jobs made and the number of edit documents an opened editor must show before
// its run counts as saved.
constexpr int c_iJobs = 30;
constexpr int c_iColor = kelp::foundation::MethodLiteral::IDX_COLOR;

// The installation with one layout of 30 stored jobs.
class UpdateLayout {
public:
    // Everything is written to disk in order: first the 30 job folders, then the layout that names
    // them by key, and last the directory listing and the editor's method. Each save's result goes
    // into i_bReady, which the benchmarks test before they measure.
    UpdateLayout()
    {
        kelp::foundation::IfMessagePresenter::setInstance(&i_oPresenter);
        const kelp::settings::XmlEnv &env = i_oInstall.env();
        // The two-digit, zero-padded number keeps the 30 keys distinct and in order: n = 7 ends in
        // 090007_000. The key for n = 0 equals layoutName(); the job's path starts from
        // getOrgDir_, the layout's from getLayoutDir_.
        for (int n = 0; n < c_iJobs; ++n)
            i_sJob_l.append(QStringLiteral("20240101_0900%1_000").arg(n, 2, 10, QLatin1Char('0')));
        for (const QString &key : i_sJob_l)
            _makeJob(env.getOrgDir_(c_iColor) + key);
        const QString layoutPath = env.getLayoutDir_(c_iColor) + layoutName();
        // Makes the layout's folder together with its wrk subfolder, before the first save into
        // it.
        QDir().mkpath(layoutPath + QStringLiteral("/wrk"));
        kelp::jobstore::LayoutDir layout(c_iColor, layoutPath);
        kelp::jobmodel::XmlLayout *document = layout.createLayoutParam();
        for (const QString &key : i_sJob_l)
            document->addJob(key);
        document->setGroupKind(kelp::foundation::JobStatLiteral::IDX_GRP_ARRANGED);
        // The save stands left of &&, so it runs even when an earlier step has failed, and one
        // failure keeps i_bReady false to the end.
        i_bReady = layout.saveLayoutParam() && i_bReady;
        layout.createPrintParam();
        i_bReady = layout.savePrintParam() && i_bReady;
        auto area = std::make_unique<kelp::jobmodel::XmlAreaV>();
        area->setDefaults();
        area->setPrintArea(kelp::foundation::RectDouble(0.0, 0.0, 1600.0, -1.0));
        i_bReady = layout.saveAreaParam(std::move(area)) && i_bReady;
        kelp::jobstore::ClDirControler::getInstance().listupDirs();
        kelp::editor::EditorControler::getInstance().setMethod(c_iColor);
    }

    static QString layoutName() { return QStringLiteral("20240101_090000_000"); }
    const QStringList &jobs() const { return i_sJob_l; }
    QString jobPath(const QString &key) const
    {
        // Must build the path just as the constructor does, since BM_BareSave30 opens the stored
        // jobs through it.
        return kelp::settings::XmlEnv::getInstance()->getOrgDir_(c_iColor) + key;
    }
    bool isReady() const { return i_bReady; }

private:
    // Makes one job complete on disk: the input file, then the property, spool, edit and RIP
    // documents. The job names the layout by layoutName(), while the constructor adds the job's
    // key to the layout, so the two refer to each other.
    void _makeJob(const QString &path)
    {
        QDir().mkpath(path + QStringLiteral("/wrk"));
        kelp::jobstore::JobDir job(c_iColor, path);
        job.setPrinterNo(kelp::bench::BenchJobInstallation::PRINTER);
        job.setLayoutDir(layoutName());
        job.setInputFilePath(path + QStringLiteral("/Input.ps"));
        QFile input(path + QStringLiteral("/Input.ps"));
        // Ready only if the file opens and takes at least one byte; the earlier result comes last,
        // so the file is written in any case.
        i_bReady = input.open(QIODevice::WriteOnly) && input.write("%!PS\n") > 0 && i_bReady;
        input.close();
        i_bReady = job.savePropDir() && i_bReady;
        kelp::jobmodel::XmlSpool *spool = job.createSpoolInfo();
        spool->setSpooled(kelp::foundation::AppStat::getInstance().getCore());
        spool->setPages(1);
        spool->setFormat(QStringLiteral("PostScript"));
        i_bReady = job.saveSpoolInfo() && i_bReady;
        job.createEditParam()->setScale(kelp::foundation::DimDouble(200.0, 150.0));
        i_bReady = job.saveEditParam() && i_bReady;
        job.createRipInfo();
        i_bReady = job.saveRipInfo() && i_bReady;
    }

    // A question is answered "no".
    kelp::bench::BenchPresenter i_oPresenter{kelp::foundation::MsgIssue::NO_OPTION};
    // Declared after the presenter, so it is destroyed first and the registered presenter outlives
    // the installation.
    kelp::bench::BenchJobInstallation i_oInstall;
    QStringList i_sJob_l;
    bool i_bReady = true;
};

// The layout is built on the first call, which comes from a benchmark and so after main has made
// the QApplication. Both benchmarks then work on the same stored jobs.
UpdateLayout &updateLayout()
{
    static UpdateLayout c_oLayout;
    return c_oLayout;
}

// Finds the editor's text by the pane's object name and takes the first text field below it. A
// missing pane or field gives an empty string, so a failed run can still be reported.
QString guidanceOf(QWidget &editor)
{
    const QWidget *pane = editor.findChild<QWidget *>(QStringLiteral("sp001____"));
    const QTextEdit *text = pane ? pane->findChild<QTextEdit *>() : nullptr;
    return text ? text->toPlainText() : QString();
}

// Each run changes every document again: the tile print order flips, which neither moves a
// job nor makes its raster stale.
int c_iFlip = 0;

void BM_EditorUpdate30(benchmark::State &state)
{
    UpdateLayout &layout = updateLayout();
    if (!layout.isReady()) {
        state.SkipWithError("the layout could not be made");
        return;
    }
    for (auto _ : state) {
        // Opening the editor and changing its documents happen with the timer stopped.
        state.PauseTiming();
        auto editor = std::make_unique<kelp::editor::ModelJobEditor<kelp::editor::AbVrClJobEditor>>(
            UpdateLayout::layoutName());
        // The counter is shared by both benchmarks and not reset between their runs, so the value
        // set alternates 1, 0, 1 and differs from the one set in the pass before.
        ++c_iFlip;
        const QList<XmlEdit *> edits = editor->getEditingAllEditParams();
        for (XmlEdit *edit : edits)
            edit->setTilePrintOrder(c_iFlip % 2);
        state.ResumeTiming();
        editor->reportUpdateParam();
        editor->waitForSave(-1);
        // The window closes through the event loop, so events are processed until it is gone.
        // After a failed save isSaved() is false and the loop ends at once instead of waiting for
        // a window that stays open.
        while (editor->isSaved() && editor->isVisible())
            QCoreApplication::processEvents();
        state.PauseTiming();
        // The count is checked too: an editor that opened with fewer than 30 documents would give
        // too short a time.
        const bool saved = editor->isSaved() && edits.size() == c_iJobs;
        if (!saved)
            std::fprintf(stderr, "%s\n", qPrintable(guidanceOf(*editor)));
        // The guidance text is read before this, as it lives in the editor's widgets. Destroying
        // the editor and handling the events left over stay outside the measurement.
        editor.reset();
        QCoreApplication::processEvents();
        // Each pause needs its resume before the iteration ends, on the failing path as well.
        state.ResumeTiming();
        if (!saved) {
            state.SkipWithError("the editor did not save the 30 documents");
            return;
        }
    }
    state.SetLabel(kelp::bench::WIRED_LABEL);
}
// Real time, because the processor time of the main thread would leave out the save thread's work.
BENCHMARK(BM_EditorUpdate30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareSave30(benchmark::State &state)
{
    UpdateLayout &layout = updateLayout();
    if (!layout.isReady()) {
        state.SkipWithError("the layout could not be made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The jobs are opened anew and changed with the timer stopped, which leaves only the 30
        // saves in the measurement.
        std::vector<std::unique_ptr<kelp::jobstore::JobDir>> jobs;
        ++c_iFlip;
        for (const QString &key : layout.jobs()) {
            jobs.push_back(std::make_unique<kelp::jobstore::JobDir>(c_iColor, layout.jobPath(key)));
            jobs.back()->getEditParam()->setTilePrintOrder(c_iFlip % 2);
        }
        state.ResumeTiming();
        bool saved = true;
        // The save comes before && so that all 30 documents are written even if one fails.
        for (const auto &job : jobs)
            saved = job->saveEditParam() && saved;
        if (!saved) {
            state.SkipWithError("a document was not saved");
            return;
        }
    }
    state.SetLabel(kelp::bench::WIRED_LABEL);
}
BENCHMARK(BM_BareSave30)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The editor is a window: a widget application, off screen unless a platform is chosen.
int main(int argc, char **argv)
{
    // Has to precede the QApplication, which picks its platform while it is constructed. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv);
}
