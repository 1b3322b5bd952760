// The condition window's list stepped through 100 conditions of a printer, one selection after
// the other, as an operator walks the list: each step discards the previous condition's
// documents, reads the new one's and shows them in every tab. In the same run: the same
// documents read alone (the condition's print, edit and area documents, read anew). The
// installation is the condition window tests' fixture with the device-profile registries
// registered as the start-up registers them, made once.
#include "../tests/conditionwindow/ConditionWindowTestSupport.h"

#include "BenchRun.h"

#include "conditionwindow/ui/ConditionListPanel.h"

#include "settings/ClProfileControlers.h"
#include "settings/SpProfileControlers.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using kelp::conditionwindow::AbConditionWindowFrame;

constexpr int c_iConditions = 100;

class HundredConditions final : public kelp::conditionwindow::windowtest::ConditionWindowFixture {
public:
    HundredConditions()
    {
        // The device-profile registries, as the program's start-up registers them.
        kelp::settings::ClProfileControlers::registerClass();
        kelp::settings::SpProfileControlers::registerClass();
        std::shared_ptr<kelp::conditions::AbEditableConditionControler> ctlr = editable(0);
        for (int i = ctlr->enumAllCondition().size(); i < c_iConditions; ++i)
            ctlr->addCondition(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), true,
                               nullptr);
        pWindow = openWindow(0);
        sName_l = ctlr->enumAllCondition();
    }
    ~HundredConditions() override
    {
        kelp::settings::ClProfileControlers::resetForTest();
        kelp::settings::SpProfileControlers::resetForTest();
    }
    void TestBody() override {}

    std::shared_ptr<kelp::conditions::AbEditableConditionControler> controler()
    {
        return editable(0);
    }

    AbConditionWindowFrame *pWindow = nullptr;
    QStringList sName_l;
};

HundredConditions *g_pFixture = nullptr;

void prepare()
{
    g_pFixture = new HundredConditions;
    std::fprintf(stderr, "conditions: %d, window: %s\n", int(g_pFixture->sName_l.size()),
                 g_pFixture->pWindow ? "open" : "missing");
}

void BM_ConditionListStep100(benchmark::State &state)
{
    state.SetLabel("condition window tests' installation and registries, not the program wiring");
    kelp::conditionwindow::ConditionListPanel *list = g_pFixture->pWindow->getListPanel();
    for (auto _ : state) {
        for (const QString &name : g_pFixture->sName_l)
            list->selectCondition(name);
    }
    state.counters["conditions"] = double(g_pFixture->sName_l.size());
}

void BM_ConditionDocumentsAlone100(benchmark::State &state)
{
    state.SetLabel("the same documents read alone, condition window tests' installation");
    std::shared_ptr<kelp::conditions::AbEditableConditionControler> ctlr =
        g_pFixture->controler();
    for (auto _ : state) {
        for (const QString &name : g_pFixture->sName_l) {
            ctlr->disposeProperty(name);
            std::shared_ptr<kelp::jobmodel::PropCondition> condition = ctlr->getProperty(name);
            benchmark::DoNotOptimize(condition->getPrintParam());
            benchmark::DoNotOptimize(condition->getEditParam());
            benchmark::DoNotOptimize(condition->getAreaParam());
        }
    }
    state.counters["conditions"] = double(g_pFixture->sName_l.size());
}

BENCHMARK(BM_ConditionListStep100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConditionDocumentsAlone100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int code = kelp::bench::runBenchmarks(argc, argv, &prepare);
    delete g_pFixture;
    return code;
}
