// kelp_print_decode: turns the files the demo printer's File port wrote (the print library
// stand-in's printer data) back into pictures, one PNG a sheet, so a print can be looked at.
//   kelp_print_decode <printer data file>... [-o <folder>]
// Writes "<file name>-sheet<N>.png" into the folder (default: beside each file) and prints each
// sheet's size and resolution, the job record (what the printer is told about the job), where
// each sheet sits along the media with the blank fed before it, where the sheet sits on the
// media and where each band (one placed copy, page, job or tile) sits on it (README.md beside
// this file gives the directions). Ends with status 1 when a file is not printer data.
#include "VexPrintImage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList files;
    QString folder;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-o") && i + 1 < arguments.size())
            folder = arguments[++i];
        else
            files << arguments[i];
    }
    if (files.isEmpty()) {
        out << "usage: kelp_print_decode <printer data file>... [-o <folder>]" << Qt::endl;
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
        }
    }
    return status;
}
