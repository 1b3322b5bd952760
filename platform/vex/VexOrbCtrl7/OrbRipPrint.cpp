// RIP-and-print: the RIP writes the raster files a placement view names and reports to the view
// what it would report to a RIP document; the print library then sends them. The print library
// is the stand-in beside this one ("libVexCmdPrn7.so" in this library's folder), loaded by name
// as the profile database is (orbSiblingLibrary).
#include "OrbEngine.h"

#include <QtCore/QFileInfo>

#include <optional>

#include <dlfcn.h>

namespace kelp::vex::orb {

namespace {
namespace orbripprint {

// A page view seen as the RIP document of its job.
class PagesRip final : public IfVexRip {
public:
    explicit PagesRip(IfVexLocationPages &view) : i_oView(view) {}
    void notifyCmykFileSize(qint64 bytes) override { i_oView.notifyPageCmykFileSize(bytes); }
    void notifyBinaryFileSize(qint64 bytes) override { i_oView.notifyPageBinaryFileSize(bytes); }
    void notifyEditedScanSize(int width) override { i_oView.notifyPageEditedScanSize(width); }
    void notifyEditedFeedSize(int height) override { i_oView.notifyPageEditedFeedSize(height); }
    void notifyInkUsed(int ink, int amount) override { i_oView.notifyInkUsed(ink, amount); }
    void notifyPrintPlate(int page, int plate, bool print) override
    {
        i_oView.notifyPagePrintPlate(page, plate, print);
    }
    std::optional<QList<int>> queryPages() const override { return i_oView.queryPages(); }
    QString queryCmykFileName(int page) const override
    {
        return QFileInfo(i_oView.queryPageCmykFilePath(page)).fileName();
    }
    QString queryBinaryFileName(int page) const override
    {
        return QFileInfo(i_oView.queryPageBinaryFilePath(page)).fileName();
    }
    QString queryTileCmykFileName() const override { return QString(); }
    QString queryTileBinaryFileName() const override { return QString(); }

private:
    IfVexLocationPages &i_oView;
};

// One tile of a tile view seen as its tile document.
class TileRip final : public IfVexRip {
public:
    TileRip(IfVexLocationTiles &view, int column, int row)
        : i_oView(view), i_iColumn(column), i_iRow(row)
    {
    }
    void notifyCmykFileSize(qint64 bytes) override
    {
        i_oView.notifyTileCmykFileSize(i_iColumn, i_iRow, bytes);
    }
    void notifyBinaryFileSize(qint64 bytes) override
    {
        i_oView.notifyTileBinaryFileSize(i_iColumn, i_iRow, bytes);
    }
    void notifyEditedScanSize(int width) override
    {
        i_oView.notifyTileEditedScanSize(i_iColumn, i_iRow, width);
    }
    void notifyEditedFeedSize(int height) override
    {
        i_oView.notifyTileEditedFeedSize(i_iColumn, i_iRow, height);
    }
    void notifyInkUsed(int ink, int amount) override
    {
        i_oView.notifyTileInkUsed(i_iColumn, i_iRow, ink, amount);
    }
    void notifyPrintPlate(int, int plate, bool print) override
    {
        i_oView.notifyTilePrintPlate(i_iColumn, i_iRow, plate, print);
    }
    std::optional<QList<int>> queryPages() const override { return QList<int>{1}; }
    QString queryCmykFileName(int) const override { return queryTileCmykFileName(); }
    QString queryBinaryFileName(int) const override { return queryTileBinaryFileName(); }
    QString queryTileCmykFileName() const override
    {
        return QFileInfo(i_oView.queryTileCmykFilePath(i_iColumn, i_iRow)).fileName();
    }
    QString queryTileBinaryFileName() const override
    {
        return QFileInfo(i_oView.queryTileBinaryFilePath(i_iColumn, i_iRow)).fileName();
    }

private:
    IfVexLocationTiles &i_oView;
    int i_iColumn;
    int i_iRow;
};

// One bar follows a RIP-and-print from its start to its end: the RIP's percentages of a page
// fill the first half of it, the print's the second, so the bar neither stops short when the RIP
// ends nor runs back to 0 when the print begins.
constexpr int RIP_SHARE = 50;

// The RIP's reports, its percentages put into the RIP's share.
class RipShare final : public IfVexRipProgress {
public:
    explicit RipShare(IfVexRipProgress &progress) : i_oProgress(progress) {}
    bool notifyRipProgress(int phase, int readPercent, int percent, int page) override
    {
        return i_oProgress.notifyRipProgress(phase, readPercent, percent * RIP_SHARE / 100, page);
    }
    void notifyRipPercent(int readPercent, int percent) override
    {
        i_oProgress.notifyRipPercent(readPercent, percent * RIP_SHARE / 100);
    }
    bool queryTilesFollow() override { return i_oProgress.queryTilesFollow(); }

private:
    IfVexRipProgress &i_oProgress;
};

// The print library's caller, its percentages put into the print's share after the RIP's.
// layersAsPage: the layers printed over one another are reported as the one page they make.
// The print's log lines go where a print's lines go, the layout's print log (through the view),
// not the job's RIP log.
class PrintShare final : public IfVexCallback {
public:
    PrintShare(IfVexCallback &cb, IfVexLocation &view, bool layersAsPage)
        : i_oCb(cb), i_oView(view), i_bLayersAsPage(layersAsPage)
    {
    }
    QString querySourcePath() override { return i_oCb.querySourcePath(); }
    QString queryJobDir() override { return i_oCb.queryJobDir(); }
    QString queryJobWorkDir() override { return i_oCb.queryJobWorkDir(); }
    bool queryCancel() override { return i_oCb.queryCancel(); }
    bool notifyProgress(int phase, int percent, int page) override
    {
        return i_oCb.notifyProgress(phase, RIP_SHARE + percent * (100 - RIP_SHARE) / 100,
                                    i_bLayersAsPage ? 1 : page);
    }
    void notifyLog(int level, const QString &text, const QString &file, int line) override
    {
        if (!i_oView.notifyPrintLog(level, text, file, line))
            i_oCb.notifyLog(level, text, file, line);
    }
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override
    {
        i_oCb.notifyError(id, code, add, file, line);
    }

private:
    IfVexCallback &i_oCb;
    IfVexLocation &i_oView;
    bool i_bLayersAsPage;
};

// The print library beside this one, loaded once and kept for the life of the process.
IfVexCmdPrn7 *printLibrary()
{
    static IfVexCmdPrn7 *c_pLibrary =
        static_cast<IfVexCmdPrn7 *>(orbSiblingLibrary(QStringLiteral("libVexCmdPrn7.so")));
    return c_pLibrary;
}

} // namespace orbripprint
} // namespace

IfVexLibrary *orbSiblingLibrary(const QString &fileName)
{
    Dl_info self{};
    if (!::dladdr(reinterpret_cast<void *>(&orbSiblingLibrary), &self) || !self.dli_fname)
        return nullptr;
    const QString path = QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath()
        + QLatin1Char('/') + fileName;
    void *handle = ::dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    auto factory = handle ? reinterpret_cast<VexFactory>(::dlsym(handle, VEX_FACTORY_SYMBOL))
                          : nullptr;
    return factory ? static_cast<IfVexLibrary *>(factory(VEX_INTERFACE_VERSION)) : nullptr;
}

int orbRipPrint(OrbRipKind kind, IfVexCallback *cb, IfVexRipProgress *progress,
                const IfVexEnv &env, IfVexSpool &spool, IfVexPrint &print, IfVexEdit &edit, IfVexLocationPages *pages,
                IfVexLocationTiles *tiles, IfVexPrintPort &port, int column, int row)
{
    using namespace orbripprint;
    IfVexCmdPrn7 *printer = printLibrary();
    if (!printer) {
        orbReportError(cb, ORB_ERR_PRINT_LIBRARY, QStringLiteral("libVexCmdPrn7.so"), __LINE__);
        return VEX_FAILED;
    }
    // The print sends the halftoned files; the contone ones are written only to be kept.
    const bool keepCmyk = env.queryRipAndPrintCmykFileCreate();
    const bool countInk = env.queryCalculateInkConsumption();
    std::optional<RipShare> ripShare;
    if (progress)
        progress = &ripShare.emplace(*progress);
    const bool layered = kind == OrbRipKind::WhiteGenerate;
    IfVexLocation &view = tiles ? static_cast<IfVexLocation &>(*tiles) : *pages;
    PrintShare printShare(*cb, view, layered);
    if (tiles) {
        TileRip rip(*tiles, column, row);
        if (const int rc =
                orbRip(kind, cb, progress, spool, rip, print, edit, column, row, keepCmyk,
                       countInk, false, env.queryProfileFolder()))
            return rc;
        return printer->tilePrint(&printShare, env, print, *tiles, port, column, row);
    }
    PagesRip rip(*pages);
    if (const int rc = orbRip(kind, cb, progress, spool, rip, print, edit, 0, 0, keepCmyk, countInk,
                              layered, env.queryProfileFolder()))
        return rc;
    // The layers of a white or special plate generation are printed over one another.
    if (layered)
        return printer->pageLayerPrint(&printShare, env, print, *pages, port);
    return printer->colorPagesPrint(&printShare, env, print, *pages, port);
}

} // namespace kelp::vex::orb
