// What the print job tests share: print steps whose print library is played by a script (a
// result, a hold until the operator's cancel, a fixed print time), a colour RIP step likewise,
// message texts that name each message and its pass, the statuses a job passed, and a printer
// whose output port is a File port in the test's folder.
#pragma once

#include "SpoolTestSupport.h"

#include "../common/VexPrintImage.h"

#include "engine/AbPrintJobStructure.h"
#include "engine/AbProgressContent.h"
#include "engine/AbRipPrintJobStructure.h"
#include "engine/AbVqxJobStructure.h"
#include "engine/ReqAnywherePrint.h"
#include "engine/ReqColorPagesPrint.h"
#include "engine/ReqOrbColorRip.h"
#include "engine/ReqVqxPrint.h"

#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AccessXml.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPortFile.h"

#include "foundation/native/CommandPrint.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/OrbRip.h"
#include "foundation/values/RectDouble.h"
#include "foundation/values/STRING.h"

#include <gtest/gtest.h>

namespace kelp::engine::enginetest {

using foundation::JobStatLiteral;
using foundation::MethodLiteral;

// What the scripted print library or engine does in one step.
struct PrnScript {
    int iResult = 0;
    // Works until the step is cancelled or the test releases it.
    bool bHold = false;
    // Works until the test releases it, whether cancelled or not, then answers iResult.
    bool bOutlast = false;
    // The step's execution time as its structure reads it.
    std::int64_t iTimeMs = 1000;
};

// Plays one step: logs its start, holds when told, logs its end; the scripted result.
inline int prnPlay(EngineLog &log, const QString &name, const PrnScript &script,
                   const std::function<bool()> &cancelled)
{
    log.started(name);
    if (script.bHold && !log.hold(name, cancelled))
        return AbMethodRequest::METHOD_CANCEL;
    if (script.bOutlast)
        log.hold(name, [] { return false; });
    log.ended(name);
    return script.iResult;
}

// A print pass (of the request class Base) whose print library is a script.
template <class Base> class PrnScriptedPrint final : public Base {
public:
    PrnScriptedPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                     std::shared_ptr<AbMethodRequest> previous,
                     std::shared_ptr<jobstore::LayoutDir> layout, typename Base::Port port,
                     int pass, int passes, QString name, PrnScript script, EngineLog &log)
        : Base(printerNo, structure, std::move(previous),
               std::make_unique<foundation::CommandPrint>(QString(), QString(), nullptr, printerNo),
               std::move(layout), nullptr, std::move(port), pass, passes),
          i_sName(std::move(name)), i_oScript(script), i_oLog(log)
    {
    }
    std::optional<std::int64_t> getTime() const override
    {
        return AbMethodRequest::getTime() ? std::optional<std::int64_t>(i_oScript.iTimeMs)
                                          : std::nullopt;
    }

protected:
    int _runPrint(foundation::CommandPrint &, const settings::XmlEnv &, jobmodel::XmlPrint &,
                  foundation::IfOutPortProperty &) override
    {
        this->notifyPercentChanged(50);
        return prnPlay(i_oLog, i_sName, i_oScript, [this] { return this->isCancel(); });
    }

private:
    QString i_sName;
    PrnScript i_oScript;
    EngineLog &i_oLog;
};

using PrnScriptedPagesPrint = PrnScriptedPrint<ReqColorPagesPrint>;
using PrnScriptedAnywherePrint = PrnScriptedPrint<ReqAnywherePrint>;

// A colour RIP whose engine is a script: it writes a raster file into the job folder first.
class PrnScriptedColorRip final : public ReqOrbColorRip {
public:
    PrnScriptedColorRip(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                        std::shared_ptr<jobstore::LayoutDir> layout,
                        std::shared_ptr<jobstore::JobDir> job, QString name, PrnScript script,
                        EngineLog &log)
        : ReqOrbColorRip(printerNo, structure, nullptr, std::make_unique<foundation::OrbRip>(),
                         std::move(layout), job),
          i_sName(std::move(name)), i_oScript(script), i_oLog(log), i_sFolder(job->getThisDir())
    {
    }
    std::optional<std::int64_t> getTime() const override
    {
        return AbMethodRequest::getTime() ? std::optional<std::int64_t>(i_oScript.iTimeMs)
                                          : std::nullopt;
    }

protected:
    int _runEngine(foundation::OrbRip &, const settings::XmlEnv &, jobmodel::XmlSpool &,
                   jobmodel::XmlRip &, jobmodel::XmlPrint &, jobmodel::XmlEdit &) override
    {
        notifyPercentChanged(40);
        QFile raster(i_sFolder + QStringLiteral("/Page_001.cmyk"));
        if (raster.open(QIODevice::WriteOnly))
            raster.write("KELPRST1");
        raster.close();
        return prnPlay(i_oLog, i_sName, i_oScript, [this] { return isCancel(); });
    }

private:
    QString i_sName;
    PrnScript i_oScript;
    EngineLog &i_oLog;
    QString i_sFolder;
};

// A pass of a printer-command job whose print library is a script.
class PrnScriptedVqxPrint final : public ReqVqxPrint {
public:
    PrnScriptedVqxPrint(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                        std::shared_ptr<AbMethodRequest> previous,
                        std::shared_ptr<jobstore::JobDir> job, Port port, int pass, int passes,
                        QString name, PrnScript script, EngineLog &log)
        : ReqVqxPrint(
              printerNo, structure, std::move(previous),
              std::make_unique<foundation::CommandPrint>(QString(), QString(), nullptr, printerNo),
              std::move(job), std::move(port), pass, passes),
          i_sName(std::move(name)), i_oScript(script), i_oLog(log)
    {
    }
    std::optional<std::int64_t> getTime() const override
    {
        return AbMethodRequest::getTime() ? std::optional<std::int64_t>(i_oScript.iTimeMs)
                                          : std::nullopt;
    }

protected:
    int _runPrint(foundation::CommandPrint &, const settings::XmlEnv &, jobmodel::XmlVqx &,
                  foundation::IfOutPortProperty &) override
    {
        notifyPercentChanged(50);
        return prnPlay(i_oLog, i_sName, i_oScript, [this] { return isCancel(); });
    }

private:
    QString i_sName;
    PrnScript i_oScript;
    EngineLog &i_oLog;
};

class PrintFixture : public SpoolFixture {
protected:
    PrintFixture()
    {
        // Every message shows its name, its job names and its pass, so a course reads back.
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        QDir().mkpath(QFileInfo(messages).path());
        if (messages.open(QIODevice::Append)) {
            for (const auto &[key, name] : messageNames())
                messages.write(QByteArray(key) + '=' + name + " {0}|{1}\n");
        }
        messages.close();
        foundation::MsgLocalizer::resetForTest();
        i_pPort->set(QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY),
                     i_oDir.path() + QStringLiteral("/Out"));
        i_pPort->setVqxFileName(QStringLiteral("print.vqx"));
    }
    ~PrintFixture() override { foundation::MsgLocalizer::resetForTest(); }

    static const std::vector<std::pair<const char *, const char *>> &messageNames()
    {
        static const std::vector<std::pair<const char *, const char *>> names{
            {AbPrintJobStructure::MSG_CMD_START, "CMD_START"},
            {AbPrintJobStructure::MSG_CMD_FINISH, "CMD_FINISH"},
            {AbPrintJobStructure::MSG_CMD_ERR, "CMD_ERR"},
            {AbPrintJobStructure::MSG_LAYER_START, "LAYER_START"},
            {AbPrintJobStructure::MSG_LAYER_FINISH, "LAYER_FINISH"},
            {AbPrintJobStructure::MSG_LAYER_ERR, "LAYER_ERR"},
            {AbPrintJobStructure::MSG_CANCEL_DETECT, "CANCEL_DETECT"},
            {AbPrintJobStructure::MSG_CANCELED, "CANCELED"},
            {AbPrintJobStructure::MSG_REMOVED, "REMOVED"},
            {AbRipPrintJobStructure::MSG_RIP_START, "RIP_START"},
            {AbRipPrintJobStructure::MSG_RIP_FINISH, "RIP_FINISH"},
            {AbRipPrintJobStructure::MSG_RIP_ERR, "RIP_ERR"},
            {AbVqxJobStructure::MSG_PRN_START, "PRN_START"},
            {AbVqxJobStructure::MSG_PRN_FINISH, "PRN_FINISH"},
            {AbVqxJobStructure::MSG_PRN_ERR, "PRN_ERR"}};
        return names;
    }

    // Installs the builder that makes the test's structure for whatever kind is started.
    void scriptBuilder(std::function<std::shared_ptr<AbJobStructure>(JobKey)> make, JobKey &made)
    {
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(BUILDER_CLASS));
        foundation::ClassRegistry::getInstance().registerJobBuilder(
            QString::fromLatin1(BUILDER_CLASS), [this] { return &i_oBuilder; });
        i_oBuilder.i_oMake = [make = std::move(make), &made](JobKey key) {
            made = key;
            return make(key);
        };
    }

    // The guidance pane's job messages from line from to line to (all when to < 0) as
    // "NAME (pass)", or "NAME" for the messages of one job.
    QStringList messagesOf(qsizetype from = 0, qsizetype to = -1)
    {
        QStringList found;
        const QStringList lines = i_oMediator.lines();
        for (const QString &line : lines.mid(from, to < 0 ? -1 : to - from)) {
            if (!line.startsWith(QLatin1String("info ")))
                continue;
            const QString text = line.mid(5);
            const qsizetype bar = text.lastIndexOf(u'|');
            const QString name = text.section(u' ', 0, 0);
            const auto &names = messageNames();
            if (std::none_of(names.begin(), names.end(), [&](const auto &known) {
                    return name == QLatin1String(known.second);
                }))
                continue;
            // A job's own message has no pass; its pattern's "{1}" stays unformatted.
            QString pass = bar < 0 ? QString() : text.mid(bar + 1);
            bool number = false;
            pass.toInt(&number);
            if (!number)
                pass.clear();
            found.append(pass.isEmpty() ? name : name + QStringLiteral(" (") + pass + u')');
        }
        return found;
    }
    // The job names a message of the layout shows.
    QString namesOf(const QString &messageName)
    {
        for (const QString &line : i_oMediator.lines()) {
            if (line.startsWith(QStringLiteral("info ") + messageName + u' '))
                return line.mid(6 + messageName.size()).section(u'|', 0, 0);
        }
        return QString();
    }

    // The RIP document of the job as saved (a fresh handle), or null when none was saved.
    std::unique_ptr<jobstore::JobDir> savedJob(const Job &j)
    {
        if (!QFileInfo(j.pJob->getThisDir() + QStringLiteral("/RipInfo.xml")).isFile())
            return nullptr;
        return std::make_unique<jobstore::JobDir>(MethodLiteral::IDX_COLOR, j.pJob->getThisDir());
    }

    // The printer's output port becomes a File port writing into folder, each job's file named
    // after the time.
    void useFilePort(int printerNo, const QString &folder)
    {
        const std::shared_ptr<const settings::PrinterEnv> current =
            i_oModels.getPrinterEnv(printerNo);
        ASSERT_NE(current, nullptr);
        auto env = std::make_shared<settings::PrinterEnv>(*current);
        auto port = std::make_shared<settings::PropPortFile>();
        port->set(QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY), folder);
        port->set(QString::fromLatin1(settings::PropPortFile::KEY_AUTO_FILE_NAME), true);
        env->setPortCode(port->queryPortCode());
        ASSERT_TRUE(env->setPortProperty(port));
        ASSERT_TRUE(i_oModels.unregisterPrinter(printerNo));
        ASSERT_TRUE(i_oModels.registerPrinter(env));
        QDir().mkpath(folder);
    }

    // The job left the printer's executing list, and the printer printed exactly while a pass
    // ran.
    void expectLeftThePrinter(const QString &key)
    {
        EXPECT_TRUE(i_oStatus.calls(key).contains(QStringLiteral("removeExec")));
        EXPECT_FALSE(status(PRINTER)->isPrinting());
        EXPECT_EQ(status(PRINTER)->i_nOn.load(), status(PRINTER)->i_nOff.load());
    }

    // The layout's print area becomes a roll 100 mm wide, the page at its start.
    void useRollArea(jobstore::LayoutDir &layout)
    {
        auto area = settings::AccessXml::newPropertyAs<jobmodel::XmlAreaV>(
            QStringLiteral("XmlAreaV"), PRINTER);
        ASSERT_NE(area, nullptr);
        area->setPrintArea(foundation::RectDouble(0, 0, 100, 200));
        area->setOrgPosition(foundation::PtDouble(0, 0));
        ASSERT_TRUE(layout.saveAreaParam(std::move(area)));
    }

    // The port wrote one command file into folder whose one sheet holds the two pages of
    // "rip/two-pages.pdf" one after the other along the feed.
    void expectTwoPagesAlongFeed(const QString &folder)
    {
        const QStringList files = filesOf(folder);
        ASSERT_EQ(files.size(), 1) << test::str(files.join(u' '));
        const std::optional<test::VexPrintData> data =
            test::vexReadPrintData(folder + u'/' + files.first());
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        const QImage sheet = test::vexPrintedSheetToImage(data->sheets.first());
        ASSERT_FALSE(sheet.isNull());
        const double pageHeight = sheet.height() / 2.0;
        for (const PageProbe &probe : twoPageProbes())
            expectProbeColor(probe, sheet.pixelColor(int(probe.x * (sheet.width() - 1)),
                                                     int((probe.page - 1 + probe.y) * pageHeight)));
    }

    std::shared_ptr<settings::PropPortFile> i_pPort = std::make_shared<settings::PropPortFile>();
};

inline constexpr int PRN_WAIT_RIP = JobStatLiteral::IDX_JOB_WAIT_RIP;
inline constexpr int PRN_READ = JobStatLiteral::IDX_EXEC_READ;
inline constexpr int PRN_RENDER = JobStatLiteral::IDX_EXEC_RENDER;
inline constexpr int PRN_WAIT_PRN = JobStatLiteral::IDX_JOB_WAIT_PRN;
inline constexpr int PRN_LAYOUT = JobStatLiteral::IDX_EXEC_LAYOUT;
inline constexpr int PRN_PRINT = JobStatLiteral::IDX_EXEC_PRINT;
inline constexpr int PRN_STANDBY = JobStatLiteral::IDX_JOB_STANDBY;
// Standing by after a recorded print.
inline constexpr int PRN_PRINTED = JobStatLiteral::IDX_JOB_PRINTED;
inline constexpr int PRN_CANCELING = JobStatLiteral::IDX_CANCELING;
inline constexpr int PRN_CANCEL = JobStatLiteral::IDX_CANCEL;
inline constexpr int PRN_FAILED = JobStatLiteral::IDX_FAILED;

} // namespace kelp::engine::enginetest
