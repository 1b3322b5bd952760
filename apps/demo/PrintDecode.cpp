// kelp_print_decode: turns the files the demo printer's File port wrote (the print library
// stand-in's printer data) back into pictures, one PNG a sheet, so a print can be looked at.
//   kelp_print_decode [--planes] <printer data file>... [-o <folder>]
// Writes "<file name>-sheet<N>.png" into the folder (default: beside each file) and prints each
// sheet's size and resolution, the job record (what the printer is told about the job), where
// each sheet sits along the media with the blank fed before it, where the sheet sits on the
// media and where each band (one placed copy, page, job or tile) sits on it (README.md beside
// this file gives the directions), and every plane the sheet holds (process, light, white, clear
// and other special inks) with its dots and coverage; --planes also writes
// "<file name>-sheet<N>-<ink>.png" per plane. Reads a print band by band in bounded memory
// (platform/printdata/README.md); ends with status 1 and a line saying what is wrong when a file
// is not printer data or is damaged.
#include "VexPrintDecoder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

#include <new>

namespace {

const char *const USAGE =
    "usage: kelp_print_decode [--planes] <printer data file>... [-o <folder>]\n"
    "  Turns printer data of the File port into one PNG a sheet (C, M, Y, K on white)\n"
    "  and lists each sheet's placement, bands and planes (dots and coverage).\n"
    "  -o <folder>  write the PNGs there (default: beside each file)\n"
    "  --planes     also write one PNG per plane (laid dots black)\n"
    "  --help       this text\n";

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
        try {
            if (kelp::vex::vexDecodePrint(file, folder, planes, out) != 0)
                status = 1;
        } catch (const std::bad_alloc &) {
            out << file << ": not enough memory to decode it" << Qt::endl;
            status = 1;
        }
    }
    return status;
}
