// The job property dialog for a stored job of 252 tiles (a RIP result and a layout of 252 tile
// positions), from the constructor to the closed window: the documents the dialog reads, its
// tabs, every information panel filled and the 252 tile results. In the same run: the same
// documents read alone from a fresh job folder object, and a bare Qt form with the same tabs and
// as many name/value field pairs and other labels, filled, shown and closed the same way. The installation is
// the shell's stored-job fixture with the job table selecting the job, made once.
#include "../tests/shell/CommandTestSupport.h"

#include "BenchRun.h"

#include "jobinfo/ui/JobPropertyDialog.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"

#include "settings/ClProfileControlers.h"
#include "settings/PropPropertyDialog.h"
#include "settings/SpProfileControlers.h"

#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using kelp::shell::commandtest::CL;

constexpr int c_iTiles = 252;

// What the dialog showed the first time: the sizes the bare form copies.
struct DialogShape {
    struct Tab {
        int iFields = 0; // the read-only value fields
        int iLabels = 0; // names, titles and units
    };
    QList<Tab> oTab_l;
    int iFields = 0;
    int iLabels = 0;
    int iWidgets = 0;
};

// No abort sequence runs inside a measurement.
struct QuietEpilogue final : kelp::foundation::IfEpilogue {
    void exit(bool) override {}
    void abort() override {}
};

// The stored-job fixture with one 252-tile job selected in the colour job table.
class TiledJob final : public kelp::shell::commandtest::CommandFixture {
public:
    TiledJob()
    {
        kelp::settings::PropPropertyDialog::disposeInstance();
        kelp::foundation::IfEpilogue::setInstance(&i_oEpilogue);
        const QString profiles = i_pEnv->queryProfileDir_();
        QDir().mkpath(profiles);
        QFile::copy(kelp::test::fixturePath(QStringLiteral("profile/OneModel.mdb")),
                    profiles + QStringLiteral("/Profile.mdb"));
        QFile(profiles + QStringLiteral("/Profile.mdb"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QString localize = i_oDir.path() + QStringLiteral("/Localize/");
        QDir().mkpath(localize);
        QFile::remove(localize + QStringLiteral("Literal.properties"));
        QFile::copy(kelp::test::sourcePath(QStringLiteral("install/Localize/Literal.properties")),
                    localize + QStringLiteral("Literal.properties"));
        kelp::foundation::LiteralLocalizer::resetForTest();

        i_sJob = key(1);
        makeJob(i_sJob, {}, [](kelp::jobstore::JobDir &job, kelp::jobstore::LayoutDir &layout) {
            makeRipInfo(job, {});
            job.getEditParam()->setTiling(true);
            std::shared_ptr<kelp::jobmodel::PositionJob> position =
                layout.getLayoutParam()->getPosition(0);
            for (int i = 0; position && i < c_iTiles; ++i)
                position->addTile(QPoint(i % 30 + 1, i / 30 + 1));
        });
        showList({0});
    }
    ~TiledJob() override
    {
        kelp::settings::ClProfileControlers::resetForTest();
        kelp::settings::SpProfileControlers::resetForTest();
        kelp::foundation::IfEpilogue::setInstance(nullptr);
        kelp::settings::PropPropertyDialog::disposeInstance();
        kelp::foundation::LiteralLocalizer::resetForTest();
    }
    void TestBody() override {}

    QString jobPath() const { return i_pEnv->getOrgDir_(CL) + i_sJob; }
    QString layoutPath() const { return i_pEnv->getLayoutDir_(CL) + i_sJob; }

private:
    QuietEpilogue i_oEpilogue;
    QString i_sJob;
};

TiledJob *g_pJob = nullptr;
DialogShape g_oShape;

// Once the modal dialog runs its loop: look, then close it at its button.
void closeWhenOpen(const std::function<void(QDialog *)> &look, const char *okName)
{
    QTimer::singleShot(0, [look, okName] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            std::fprintf(stderr, "no dialog opened\n");
            return;
        }
        if (look)
            look(dialog);
        if (auto *ok = dialog->findChild<QAbstractButton *>(QString::fromLatin1(okName)))
            ok->click();
        else
            dialog->accept();
    });
}

void prepare()
{
    g_pJob = new TiledJob;
    closeWhenOpen(
        [](QDialog *dialog) {
            if (auto *pane = dialog->findChild<QTabWidget *>(QStringLiteral("tp_______")))
                for (int i = 0; i < pane->count(); ++i) {
                    DialogShape::Tab tab;
                    tab.iFields = int(pane->widget(i)->findChildren<QLineEdit *>().size());
                    tab.iLabels = int(pane->widget(i)->findChildren<QLabel *>().size());
                    g_oShape.oTab_l << tab;
                }
            g_oShape.iFields = int(dialog->findChildren<QLineEdit *>().size());
            g_oShape.iLabels = int(dialog->findChildren<QLabel *>().size());
            g_oShape.iWidgets = int(dialog->findChildren<QWidget *>().size());
        },
        "bt___o000");
    kelp::jobinfo::JobPropertyDialog dialog(nullptr);
    std::fprintf(stderr, "dialog: %d tabs, %d fields, %d labels, %d widgets\n",
                 int(g_oShape.oTab_l.size()), g_oShape.iFields, g_oShape.iLabels,
                 g_oShape.iWidgets);
}

void BM_JobPropertyDialogTiled252(benchmark::State &state)
{
    state.SetLabel("shell tests' stored-job installation (shell wiring, not the program's)");
    for (auto _ : state) {
        closeWhenOpen({}, "bt___o000");
        kelp::jobinfo::JobPropertyDialog dialog(nullptr);
    }
    state.counters["fields"] = g_oShape.iFields;
}

// The documents the dialog shows, read from the job and layout folders by fresh objects.
void BM_JobDocumentsAlone(benchmark::State &state)
{
    state.SetLabel("the same documents read alone, shell tests' installation");
    for (auto _ : state) {
        kelp::jobstore::JobDir job(CL, g_pJob->jobPath());
        kelp::jobstore::LayoutDir layout(CL, g_pJob->layoutPath());
        benchmark::DoNotOptimize(job.getEditParam());
        benchmark::DoNotOptimize(job.getSpoolInfo());
        benchmark::DoNotOptimize(job.getRipInfo());
        benchmark::DoNotOptimize(layout.getPrintParam());
        benchmark::DoNotOptimize(layout.getAreaParam());
        benchmark::DoNotOptimize(layout.getLayoutParam());
    }
}

// A plain dialog with the dialog's tabs, each a scroll pane over a grid holding as many
// name/value pairs (a label and a read-only line edit) as that tab has value fields, and its
// other labels (titles, units) as single labels; filled, shown modally and closed at its button.
void BM_BareFormSameSize(benchmark::State &state)
{
    state.SetLabel("bare Qt form");
    for (auto _ : state) {
        QDialog dialog;
        auto *outer = new QVBoxLayout(&dialog);
        auto *pane = new QTabWidget;
        outer->addWidget(pane);
        int n = 0;
        for (const DialogShape::Tab &tab : g_oShape.oTab_l) {
            auto *scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            auto *view = new QWidget;
            auto *grid = new QGridLayout(view);
            int row = 0;
            for (int p = 0; p < tab.iFields; ++p, ++row, ++n) {
                auto *name = new QLabel;
                name->setText(QStringLiteral("Field %1").arg(n));
                auto *value = new QLineEdit;
                value->setReadOnly(true);
                value->setText(QString::number(n * 3.25, 'f', 2));
                grid->addWidget(name, row, 0);
                grid->addWidget(value, row, 1);
            }
            for (int l = tab.iFields; l < tab.iLabels; ++l, ++row) {
                auto *title = new QLabel;
                title->setText(QStringLiteral("Title %1").arg(l));
                grid->addWidget(title, row, 0, 1, 2);
            }
            scroll->setWidget(view);
            pane->addTab(scroll, QStringLiteral("Tab"));
        }
        auto *ok = new QPushButton(QStringLiteral("OK"));
        ok->setObjectName(QStringLiteral("ok"));
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        outer->addWidget(ok);
        dialog.resize(300, 400);
        closeWhenOpen({}, "ok");
        dialog.exec();
    }
    state.counters["fields"] = g_oShape.iFields;
}

BENCHMARK(BM_JobPropertyDialogTiled252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobDocumentsAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareFormSameSize)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int code = kelp::bench::runBenchmarks(argc, argv, &prepare);
    delete g_pJob;
    return code;
}
