// Fixture of the enable-checker tests: stored jobs and layouts of three printers (one vertical
// model that composes special colours and switches itself off, one flat-bed model that composes
// in layers, one that composes nothing), a real job tabler behind a main window that records
// what it is told, and a job editor, executing-job count and port table the test sets.
#pragma once

#include "TablerTestSupport.h"

#include "shell/AbJobTableModel.h"
#include "shell/ExecListTableModel.h"
#include "shell/JobTabler.h"

#include "jobmodel/IfJobEditorState.h"

#include "settings/AbPropOutPort.h"
#include "settings/InkItem.h"
#include "settings/PortControlers.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/logging/IfExecutingJobs.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QItemSelectionModel>

#include <functional>
#include <map>
#include <memory>

namespace kelp::shell::enablertest {

constexpr int CL = foundation::MethodLiteral::IDX_COLOR;
constexpr int PRN_VERTICAL = 1; // "010501": special colours, automatic power-off
constexpr int PRN_LAYERED = 2;  // "060101": flat bed, composes layouts and special colours
constexpr int PRN_PLAIN = 3;    // "030201": flat bed, composes nothing

// The main window as the checkers see it: "advice <text>", "warn <text>", ... per call.
using RecordingMainWindow = shelltest::GuidanceMainWindow;

// An open (or closed) job editor holding documents the test made.
class TestJobEditor final : public jobmodel::IfJobEditorState {
public:
    bool isJobEditorAlive() const override { return bAlive; }
    int getMethod() const override { return iMethod; }
    QString getTopEditingJobDir() const override { return sTopDir; }
    const jobmodel::XmlEdit *getTopEditingJobEditParam() const override { return pTopEdit.get(); }
    QList<const jobmodel::XmlEdit *> getEditingAllEditParams() const override
    {
        QList<const jobmodel::XmlEdit *> edits;
        for (const auto &edit : oEdit_l)
            edits << edit.get();
        return edits;
    }
    const jobmodel::XmlPrint *getEditingPrintParam() const override { return pPrint.get(); }
    const jobmodel::XmlLayout *getEditingLayoutParam() const override { return pLayout.get(); }

    bool bAlive = false;
    int iMethod = CL;
    QString sTopDir;
    std::shared_ptr<jobmodel::XmlEdit> pTopEdit;
    QList<std::shared_ptr<jobmodel::XmlEdit>> oEdit_l;
    std::shared_ptr<jobmodel::XmlPrint> pPrint;
    std::shared_ptr<jobmodel::XmlLayout> pLayout;
};

class TestExecutingJobs final : public foundation::IfExecutingJobs {
public:
    int getExecutingJobCount() const override { return iCount; }
    int iCount = 0;
};

// The printer registry with output-port settings the test hands out.
class PortedModels final : public settings::ModelControler {
public:
    std::shared_ptr<settings::AbPropOutPort> getCurrentPortProperty(int printerNo) const override
    {
        const auto found = oPort_m.find(printerNo);
        return found == oPort_m.end() ? nullptr : found->second;
    }
    std::map<int, std::shared_ptr<settings::AbPropOutPort>> oPort_m;
};

// Public, so the rows of a test's table can arrange their scene.
class EnablerFixture : public shelltest::TablerFixture {
public:
    using shelltest::TablerFixture::layoutDir;
    using shelltest::TablerFixture::makeGroup;
    using shelltest::TablerFixture::orgDir;

    EnablerFixture()
        : i_pPrevWindow(IfMainWindowMediator::setInstance(&i_oWindow)),
          i_pPrevEditor(jobmodel::IfJobEditorState::setInstance(&i_oEditor))
    {
        foundation::IfExecutingJobs::setInstance(&i_oExecuting);
        addPrinter(PRN_LAYERED, QStringLiteral("060101"));
        addPrinter(PRN_PLAIN, QStringLiteral("030201"));
        for (int printerNo : {PRN_VERTICAL, PRN_LAYERED, PRN_PLAIN})
            EXPECT_TRUE(i_oPortModels.registerPrinter(i_oModels.getPrinterEnv(printerNo)));
        settings::Controlers::setModelControler(&i_oPortModels);
        settings::PortControlers::disposeInstance();
    }
    ~EnablerFixture() override
    {
        i_pTabler.reset();
        settings::PortControlers::disposeInstance();
        settings::Controlers::setModelControler(&i_oModels);
        foundation::AppStat::getInstance().setOutOfMemory(false);
        foundation::IfExecutingJobs::setInstance(nullptr);
        jobmodel::IfJobEditorState::setInstance(i_pPrevEditor);
        IfMainWindowMediator::setInstance(i_pPrevWindow);
    }

    static QString key(int n) { return shelltest::TablerFixture::key(n); }

    // A stored colour job of the printer in its own layout (or in the named one, which
    // makeGroup makes), changed by edit before it is listed.
    void job(int n, int printerNo = PRN_VERTICAL, const QString &layout = QString(),
             const std::function<void(jobmodel::XmlEdit &)> &edit = {}, int pages = 1)
    {
        shelltest::StoredJob stored;
        stored.iPrinterNo = printerNo;
        stored.sLayout = layout;
        stored.sInput = QStringLiteral("Input%1.ps").arg(n);
        makeStoredJob(CL, key(n), stored);
        jobstore::JobDir dir(CL, orgDir(CL) + QLatin1Char('/') + key(n));
        if (edit) {
            jobmodel::XmlEdit *document = dir.getEditParam();
            ASSERT_NE(document, nullptr);
            edit(*document);
            ASSERT_TRUE(dir.saveEditParam());
        }
        if (pages != 1) {
            // Every page has its preview and thumbnail, or the job would not be listed.
            jobmodel::XmlSpool *spool = dir.getSpoolInfo();
            spool->setPages(pages);
            ASSERT_TRUE(dir.saveSpoolInfo());
            const QString folder = dir.getThisDir() + QLatin1Char('/');
            for (int page = 2; page <= pages; ++page) {
                QFile::copy(folder + spool->queryThumbnailFileName(1),
                            folder + spool->queryThumbnailFileName(page));
                writeFile(folder + spool->queryJpegFileName(page));
            }
        }
    }

    // Changes the print document of a layout made before.
    void layoutPrint(const QString &name, const std::function<void(jobmodel::XmlPrint &)> &change)
    {
        jobstore::LayoutDir layout(CL, layoutDir(CL) + QLatin1Char('/') + name);
        jobmodel::XmlPrint *print = layout.getPrintParam();
        ASSERT_NE(print, nullptr);
        change(*print);
        ASSERT_TRUE(layout.savePrintParam());
    }

    // RIP data of every page of the job, as the engine leaves it.
    void ripped(int n)
    {
        jobstore::JobDir dir(CL, orgDir(CL) + QLatin1Char('/') + key(n));
        jobmodel::XmlRip *rip = dir.createRipInfo();
        rip->setBinaryFileBaseName(QStringLiteral("Rip"));
        rip->setBinaryFileSize(1024);
        rip->setPages(QList<int>{1});
        ASSERT_TRUE(dir.saveRipInfo());
        writeFile(dir.getThisDir() + QStringLiteral("/Rip_001.bin"));
    }

    // A device profile whose special ink set 1 holds the ink code.
    void specialInkset(int inkCode)
    {
        auto profile = i_oPrintProfiles.add(7, QStringLiteral("Dev"));
        profile->setSpecialInksets(
            {settings::SpecialInksetItem(1, QStringLiteral("Set1"),
                                         {settings::InkItem(inkCode, QStringLiteral("Ink"), 0),
                                          settings::InkItem(0x83, QStringLiteral("Sp"), 0)})});
    }
    static void useSpecialInkset(jobmodel::XmlPrint &print)
    {
        print.setDeviceProfile(7, QStringLiteral("Dev"));
        print.setSpecialColorset(1);
    }

    // Lists the stored jobs and shows the method's list, as the main window does.
    void start(int method = CL)
    {
        i_pTabler = std::make_unique<JobTabler>(i_oMediator,
                                                QList<int>{PRN_VERTICAL, PRN_LAYERED, PRN_PLAIN});
        i_pTabler->setListModel(CL);
        i_oWindow.i_pTabler = i_pTabler.get();
        i_oWindow.i_iMethod = method;
    }
    AbJobTableModel *list() const { return i_pTabler->getListModel(CL); }
    // Selects the rows of the job numbers in the active table.
    void select(const QList<int> &jobs)
    {
        AbJobTableModel *model = i_pTabler->getActiveTableModel();
        QItemSelectionModel *selection = i_pTabler->getActiveTable();
        selection->clearSelection();
        for (int n : jobs) {
            const int row = model->getJobIndex(key(n));
            ASSERT_GE(row, 0) << n;
            selection->select(model->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    std::shared_ptr<jobstore::JobDir> handle(int n) const
    {
        return jobstore::AbDirControler::forMethod(CL)->getJobDir(key(n));
    }

    RecordingMainWindow i_oWindow;
    TestJobEditor i_oEditor;
    TestExecutingJobs i_oExecuting;
    PortedModels i_oPortModels;
    std::unique_ptr<JobTabler> i_pTabler;
    IfMainWindowMediator *i_pPrevWindow;
    jobmodel::IfJobEditorState *i_pPrevEditor;
};

} // namespace kelp::shell::enablertest
