// A temporary installation in which the job engine runs end to end: the program's start-up
// wiring with the registry stand-in's file and "InstallDir" (BenchInstallation.h), one
// registered printer (number 1) and a saved print condition every job takes. The disk monitor
// is the wiring's: it keeps the environment document's reserve on the job drive, as the program
// does. Made once per benchmark binary.
#pragma once

#include "BenchInstallation.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/OrbHotControler.h"
#include "jobstore/IfConditionControlers.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlAreaF.h"

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MethodLiteral.h"

#include "settings/AbPropPrnSetup.h"
#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PropClassTable.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace kelp::bench {

class BenchJobConditions final : public jobstore::IfConditionControlers {
public:
    std::shared_ptr<jobmodel::PropCondition> getDefaultCondition(int, int) override
    {
        return i_pCondition;
    }
    std::shared_ptr<jobmodel::PropCondition> getProperty(int, int, const QString &) override
    {
        return i_pCondition;
    }
    std::shared_ptr<jobmodel::PropCondition> i_pCondition;
};

// The printer gets a roll of media of that width set up, as the demo's has: without a media width
// the editor's pane selects no job and its edit panels stay disabled.
inline void setUpRollMedia(settings::PrinterEnv &printer, double width)
{
    using settings::AbPropPrnSetup;
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    if (!env)
        return;
    std::shared_ptr<AbPropPrnSetup> setup = settings::PropClassTable::createPropSetup(
        QString::fromLatin1(AbPropPrnSetup::CLASS_PREFIX) + printer.getCode() +
            printer.getSubCode(),
        env->queryPrinterEnvDir(printer.getPrinterNo()), printer);
    if (!setup)
        return;
    setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH), false);
    setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_USER_MEDIA_WIDTH), width);
    printer.setPropSetup(setup);
}

// No operator: a message or question is written out and a question gets the given answer, so a
// run never waits.
class BenchPresenter final : public foundation::IfMessagePresenter {
public:
    explicit BenchPresenter(int answer) : i_iAnswer(answer) {}
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return i_iAnswer;
    }

private:
    const int i_iAnswer;
};

class BenchJobInstallation {
public:
    static constexpr int PRINTER = 1;

    // printer: sets up the printer's record before it is registered (its port, for instance),
    // given the installation folder.
    using PrinterSetUp = std::function<void(settings::PrinterEnv &printer, const QString &dir)>;

    explicit BenchJobInstallation(const PrinterSetUp &printer = {})
    {
        registerInstallation(i_oDir.path());
        i_pEnv = std::make_unique<settings::XmlEnv>();
        i_pEnv->setDefaults();
        i_pEnv->setJobRootDirectory(i_oDir.path() + QStringLiteral("/Jobs"));
        const settings::ModelItem item(QStringLiteral("0105"), QStringLiteral("01"),
                                       QStringLiteral("01"), QStringLiteral("Bench"));
        auto env = std::make_shared<settings::PrinterEnv>(PRINTER, QStringLiteral("Bench"), item);
        if (printer)
            printer(*env, i_oDir.path());
        i_oModels.registerPrinter(env);
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(PRINTER));
        settings::Controlers::setModelControler(&i_oModels);

        const QString folder = i_oDir.path() + QStringLiteral("/Condition");
        QDir().mkpath(folder);
        auto condition = std::make_shared<jobmodel::PropCondition>(PRINTER, folder, false);
        condition->createSpoolInfo();
        condition->createEditParam();
        condition->createPrintParam();
        auto area = std::make_shared<jobmodel::XmlAreaF>();
        area->setPrinter(PRINTER);
        area->set_VERSION(QString::fromLatin1(jobmodel::AbXmlArea::MY_VERSION));
        condition->saveSpoolInfo();
        condition->saveEditParam();
        condition->savePrintParam();
        condition->saveAreaParam(area);
        condition->saveProperty();
        condition->disposeParams();
        i_oConditions.i_pCondition = condition;
        jobstore::IfConditionControlers::setInstance(&i_oConditions);

        jobstore::ClDirControler::getInstance().listupDirs();
    }

    QString path() const { return i_oDir.path(); }
    settings::XmlEnv &env() { return *i_pEnv; }

private:
    QTemporaryDir i_oDir;
    std::unique_ptr<settings::XmlEnv> i_pEnv;
    settings::ModelControler i_oModels;
    BenchJobConditions i_oConditions;
};

// The colour hot folder number for the bench printer, registered on first use, and its folder
// made: the folder, or the empty text with the benchmark skipped with an error.
inline QString benchHotFolder(int number, benchmark::State &state)
{
    jobstore::OrbHotControler &hot = jobstore::OrbHotControler::getInstance();
    if (!hot.findProperty(number)
        && !hot.addFolder(BenchJobInstallation::PRINTER, number,
                          foundation::MethodLiteral::IDX_COLOR, QStringLiteral("Bench"),
                          QStringLiteral("Bench"))) {
        state.SkipWithError("the hot folder could not be made");
        return QString();
    }
    const QString folder = hot.queryHotDir(number).value_or(QString());
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        state.SkipWithError("the hot folder has no folder");
        return QString();
    }
    return folder;
}

} // namespace kelp::bench
