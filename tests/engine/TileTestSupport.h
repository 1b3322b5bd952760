// Fixture of the tiled and plate job tests: the spool fixture with printer 1 printing to a file
// port that names each job's file after the time, printer 2 without port settings, colour jobs
// taken in with a tile print list, tiles that already have RIP data, and a description of a
// built chain (request class, tile, pass and predecessor) to compare with the recipes.
#pragma once

#include "SpoolTestSupport.h"

#include "engine/ReqOrbTileRip.h"
#include "engine/ReqOrbTileRipPrint.h"
#include "engine/ReqOrbWhiteGenerateRip.h"
#include "engine/ReqOrbWhiteGenerateRipPrint.h"
#include "engine/ReqPageLayerPrint.h"
#include "engine/ReqTileAnywherePrint.h"
#include "engine/ReqTilePrint.h"

#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/PortControlers.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPortFile.h"

#include "foundation/logging/OutPortLiteral.h"
#include "foundation/values/STRING.h"

namespace kelp::engine::enginetest {

// A colour job taken in for a test, with its layout.
struct TileJob {
    QString sKey;
    std::shared_ptr<jobstore::JobDir> pJob;
    std::shared_ptr<jobstore::LayoutDir> pLayout;
};

class TileFixture : public SpoolFixture {
protected:
    static constexpr int NO_PORT_PRINTER = 2;
    using Job = TileJob;

    TileFixture()
    {
        i_oModels.unregisterPrinter(PRINTER);
        auto env = std::make_shared<settings::PrinterEnv>(
            PRINTER, QStringLiteral("Printer 1"),
            settings::ModelItem(QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("01"),
                                QStringLiteral("Model 010501")));
        env->createDefaultPortProperties();
        auto port = std::make_shared<settings::PropPortFile>();
        port->set(QString::fromLatin1(settings::PropPortFile::KEY_DIRECTORY), outDir());
        port->set(QString::fromLatin1(settings::PropPortFile::KEY_AUTO_FILE_NAME), true);
        env->setPortProperty(port);
        env->setPortCode(foundation::OutPortLiteral::PORT_FILE);
        EXPECT_TRUE(i_oModels.registerPrinter(env));
        QDir().mkpath(outDir());
        settings::PortControlers::disposeInstance();
        i_oConditions.i_oByPrinter_m[NO_PORT_PRINTER] =
            makeCondition(QStringLiteral("Bare"), NO_PORT_PRINTER);
    }
    ~TileFixture() override { settings::PortControlers::disposeInstance(); }

    QString outDir() const { return i_oDir.path() + QStringLiteral("/Out"); }

    static jobstore::AbEditableDirControler *colorStore()
    {
        return dynamic_cast<jobstore::AbEditableDirControler *>(
            jobstore::AbDirControler::forMethod(foundation::MethodLiteral::IDX_COLOR));
    }

    // A colour job of the printer taken in from the file, with the tiles to print.
    Job makeJob(const QString &path, const QList<QPoint> &tiles = {}, int printerNo = PRINTER)
    {
        Job j;
        foundation::STRING key;
        if (!colorStore()->createJob(printerNo, path, key,
                                     i_oConditions.i_oByPrinter_m[printerNo].get(), true))
            return j;
        j.sKey = key.getString();
        j.pJob = colorStore()->getJobDir(j.sKey);
        j.pLayout = colorStore()->getLayoutDir(j.pJob->getLayoutDir());
        j.pJob->getSpoolInfo()->notifyPages(1);
        j.pJob->createRipInfo();
        if (!tiles.isEmpty())
            j.pJob->getEditParam()->setTilePrintTile(tiles);
        return j;
    }
    Job makeJob(const QList<QPoint> &tiles = {}, int printerNo = PRINTER)
    {
        return makeJob(inputText(QStringLiteral("Tiled.ps"), "%!PS\nshowpage\n"), tiles, printerNo);
    }

    // The tile has RIP data: its document records raster sizes and its raster files exist.
    static void giveRipData(jobstore::JobDir &job, const QPoint &tile)
    {
        jobmodel::XmlRip *info = job.getTileInfo(tile.x(), tile.y());
        info->setCmykFileSize(8);
        info->setBinaryFileSize(8);
        ASSERT_TRUE(job.saveTileInfo(tile.x(), tile.y()));
        for (const char *extension :
             {jobmodel::XmlRip::CMYK_EXTENSION, jobmodel::XmlRip::BINARY_EXTENSION})
            writeFile(job.getThisDir() + QStringLiteral("/Tile_%1_%2.%3")
                                             .arg(tile.x(), 2, 10, QLatin1Char('0'))
                                             .arg(tile.y(), 2, 10, QLatin1Char('0'))
                                             .arg(QLatin1String(extension)),
                      "KELPRST1");
    }

    // One line per request in chain order: class, tile, pass of passes, and the index of the
    // predecessor ("-" for none), e.g. "Prn 2,1 1/2 <3".
    static QStringList describe(const AbJobStructure &structure)
    {
        const auto requests = structure.queryMethods();
        QStringList lines;
        for (const auto &request : requests) {
            QString line;
            if (auto *rip = dynamic_cast<ReqOrbTileRip *>(request.get()))
                line = QStringLiteral("Rip %1,%2")
                           .arg(rip->getTileNumber().x())
                           .arg(rip->getTileNumber().y());
            else if (auto *rp = dynamic_cast<ReqOrbTileRipPrint *>(request.get()))
                line = QStringLiteral("RipPrn %1,%2 %3/%4")
                           .arg(rp->getTileNumber().x())
                           .arg(rp->getTileNumber().y())
                           .arg(rp->getCurrentPrint())
                           .arg(rp->getPrintCount());
            else if (auto *prn = dynamic_cast<ReqTilePrint *>(request.get()))
                line = QStringLiteral("Prn %1,%2 %3/%4")
                           .arg(prn->getTileNumber().x())
                           .arg(prn->getTileNumber().y())
                           .arg(prn->getCurrentPrint())
                           .arg(prn->getPrintCount());
            else if (auto *any = dynamic_cast<ReqTileAnywherePrint *>(request.get()))
                line = QStringLiteral("AnyPrn %1/%2")
                           .arg(any->getCurrentPrint())
                           .arg(any->getPrintCount());
            else if (dynamic_cast<ReqOrbWhiteGenerateRip *>(request.get()))
                line = QStringLiteral("White");
            else if (dynamic_cast<ReqOrbWhiteGenerateRipPrint *>(request.get()))
                line = QStringLiteral("WhitePrn");
            else if (auto *layer = dynamic_cast<ReqPageLayerPrint *>(request.get()))
                line = QStringLiteral("Layer %1/%2")
                           .arg(layer->getCurrentPrint())
                           .arg(layer->getPrintCount());
            else
                line = QStringLiteral("?");
            const auto previous = request->getPrevRequest();
            qsizetype at = -1;
            for (qsizetype n = 0; previous && n < qsizetype(requests.size()); ++n)
                if (requests[n] == previous)
                    at = n;
            line += at < 0 ? QStringLiteral(" -") : QStringLiteral(" <%1").arg(at);
            lines.append(line);
        }
        return lines;
    }
};

} // namespace kelp::engine::enginetest
