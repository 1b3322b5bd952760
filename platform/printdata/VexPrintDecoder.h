// What kelp_print_decode does with one file of printer data: checks it whole (VexPrintReader),
// lists its resolution, job record and sheets, and writes one PNG a sheet (C, M, Y, K on
// white; with planes also one PNG a plane), laying each sheet a strip of rows at a time
// (VexSheetComposer) and writing its rows as they are laid (VexPngStream), so memory stays
// within about 100 MB whatever the size of the print. A PNG is put in place only once whole.
#pragma once

#include <QtCore/QString>

class QIODevice;
class QTextStream;

namespace kelp::vex {

// The name the plane list gives an ink code ("cyan", "white", "ink7", ...).
QString vexInkName(int ink);

// Decodes file into "<file name>-sheet<N>.png" in folder (beside the file when empty), telling
// out what it finds. 0 when every sheet was written; 1 when the file is not printer data, is
// damaged or its sheets are far more blank media than its bands can belong to (a line says what
// is wrong), a sheet prints nothing or a picture could not be written.
int vexDecodePrint(const QString &file, const QString &folder, bool planes, QTextStream &out);
// The same for the printer data of in (open for reading, random access), named file.
int vexDecodePrint(QIODevice &in, const QString &file, const QString &folder, bool planes,
                   QTextStream &out);

} // namespace kelp::vex
