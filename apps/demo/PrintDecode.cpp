// kelp_print_decode: turns the files the demo printer's File port wrote (the print library
// stand-in's printer data) back into pictures, one PNG a sheet, so a print can be looked at.
//   kelp_print_decode [--planes] <printer data file>... [-o <folder>]
// Writes "<file name>-sheet<N>.png" into the folder (default: beside each file) and prints each
// sheet's size and resolution, the job record (what the printer is told about the job), where
// each sheet sits along the media with the blank fed before it, where the sheet sits on the
// media and where each band (one placed copy, page, job or tile) sits on it (README.md beside
// this file gives the directions), and every plane the sheet holds (process, light, white, clear
// and other special inks) with its dots and coverage; --planes also writes
// "<file name>-sheet<N>-<ink>.png" per plane. Ends with status 1 when a file is not printer data.
#include "VexPrintImage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>

namespace {

const char *const USAGE =
    "usage: kelp_print_decode [--planes] <printer data file>... [-o <folder>]\n"
    "  Turns printer data of the File port into one PNG a sheet (C, M, Y, K on white)\n"
    "  and lists each sheet's placement, bands and planes (dots and coverage).\n"
    "  -o <folder>  write the PNGs there (default: beside each file)\n"
    "  --planes     also write one PNG per plane (laid dots black)\n"
    "  --help       this text\n";

// An ink code as the plane list names it.
QString inkName(int ink)
{
    switch (ink) {
    case kelp::vex::VEX_INK_CYAN: return QStringLiteral("cyan");
    case kelp::vex::VEX_INK_MAGENTA: return QStringLiteral("magenta");
    case kelp::vex::VEX_INK_YELLOW: return QStringLiteral("yellow");
    case kelp::vex::VEX_INK_BLACK: return QStringLiteral("black");
    case kelp::vex::VEX_INK_LIGHT_CYAN: return QStringLiteral("light-cyan");
    case kelp::vex::VEX_INK_LIGHT_MAGENTA: return QStringLiteral("light-magenta");
    case kelp::vex::VEX_INK_WHITE: return QStringLiteral("white");
    case kelp::vex::VEX_INK_DISCHARGE: return QStringLiteral("discharge");
    case kelp::vex::VEX_INK_CLEAR: return QStringLiteral("clear");
    case kelp::vex::VEX_INK_CLEAR2: return QStringLiteral("clear2");
    default: return QStringLiteral("ink%1").arg(ink);
    }
}

// Lists every plane of a decoded sheet with its dots and coverage; with planes, writes one PNG
// per plane (a laid dot black on white) named "<base>-<ink>.png". False when a PNG could not be
// written.
bool describePlanes(QTextStream &out, const kelp::test::VexPrintedSheet &sheet,
                    const QString &base, bool planes)
{
    const kelp::vex::VexRaster &raster = sheet.raster;
    const qint64 area = qint64(raster.iWidth) * raster.iHeight;
    bool written = true;
    for (int p = 0; p < raster.planes(); ++p) {
        const int ink = uchar(raster.inks.at(p));
        qint64 dots = 0;
        QImage image;
        if (planes)
            image = QImage(raster.iWidth, raster.iHeight, QImage::Format_Grayscale8);
        for (int y = 0; y < raster.iHeight; ++y) {
            uchar *line = planes ? image.scanLine(y) : nullptr;
            for (int x = 0; x < raster.iWidth; ++x) {
                const bool laid = raster.value(p, x, y) != 0;
                dots += laid ? 1 : 0;
                if (line)
                    line[x] = laid ? 0 : 255;
            }
        }
        out << "    plane " << p + 1 << " " << inkName(ink) << " (ink " << ink << "): " << dots
            << " dots, " << QString::number(area > 0 ? 100.0 * dots / area : 0.0, 'f', 2)
            << " % covered";
        if (planes) {
            const QString png = base + QLatin1Char('-') + inkName(ink) + QStringLiteral(".png");
            if (image.save(png)) {
                out << " -> " << png;
            } else {
                out << " (could not write " << png << ")";
                written = false;
            }
        }
        out << Qt::endl;
    }
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList files;
    QString folder;
    bool planes = false;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--help") || arguments[i] == QLatin1String("-h")) {
            out << USAGE;
            return 0;
        }
        if (arguments[i] == QLatin1String("--planes"))
            planes = true;
        else if (arguments[i] == QLatin1String("-o") && i + 1 < arguments.size())
            folder = arguments[++i];
        else
            files << arguments[i];
    }
    if (files.isEmpty()) {
        out << USAGE;
        return 2;
    }
    int status = 0;
    for (const QString &file : files) {
        const std::optional<kelp::test::VexPrintData> data = kelp::test::vexReadPrintData(file);
        if (!data) {
            out << file << ": not printer data of the File port (or cut short)" << Qt::endl;
            status = 1;
            continue;
        }
        const QFileInfo info(file);
        const QString target = folder.isEmpty() ? info.absolutePath() : folder;
        QDir().mkpath(target);
        out << file << ": " << data->sheets.size() << " sheet(s) at " << data->dScanDpi << " x "
            << data->dFeedDpi << " dpi" << Qt::endl;
        out << kelp::test::vexDescribeJobRecord(*data) << kelp::test::vexDescribeSheetPlaces(*data);
        for (int n = 0; n < data->sheets.size(); ++n) {
            const QRect sheet = data->sheets[n].rctSheet;
            if (sheet.isEmpty() || data->sheets[n].bands.isEmpty()) {
                out << "  sheet " << n + 1 << ": " << sheet.width() << " x " << sheet.height()
                    << " dots, " << data->sheets[n].bands.size() << " band(s): nothing printed"
                    << Qt::endl;
                status = 1;
                continue;
            }
            const QImage image = kelp::test::vexPrintedSheetToImage(data->sheets[n]);
            const QString png = QDir(target).filePath(
                QStringLiteral("%1-sheet%2.png").arg(info.fileName()).arg(n + 1));
            if (!image.save(png)) {
                out << "  could not write " << png << Qt::endl;
                status = 1;
                continue;
            }
            out << "  sheet " << n + 1 << ": " << image.width() << " x " << image.height()
                << " dots -> " << png << Qt::endl;
            out << kelp::test::vexDescribePlacement(*data, n);
            const QString base =
                QDir(target).filePath(QStringLiteral("%1-sheet%2").arg(info.fileName()).arg(n + 1));
            if (!describePlanes(out, data->sheets[n], base, planes))
                status = 1;
        }
    }
    return status;
}
