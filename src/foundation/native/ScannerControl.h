// Wrapper of the scanner library "VexScnCtrl7": lists the connected scanners, scans a printed
// sample, delivers its image at a wanted size and measures the Lab colour of a point. One object
// per use, made by the colour-replacement editor with the caller's logger; its calls come one at
// a time from the editor's workers or the GUI thread and are not serialised here (the library
// keeps its own lock). Callbacks arrive on the calling thread.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include <optional>

namespace kelp::vex {
class IfVexEnv;
}

namespace kelp::foundation {

class Cmyk;
class DimDouble;
class Lab;
class PtDouble;
class RectDouble;
class ScannerImage;
class ScannerRecords;

class ScannerControl : public AbRipNativeParent {
public:
    using Env = kelp::vex::IfVexEnv;

    explicit ScannerControl(Logger *logger);
    ~ScannerControl() override;

    // The library's own set-up and release, called by the start-up and shut-down orders; the
    // set-up loads the library ("EJ1_DLL000_LOAD" and the abort sequence when it is missing).
    static void initialize();
    static void cleaning();

    // Each int answers NATIVE_SUCCESS or NATIVE_FAILED (also without the library).
    int startScan();
    void setScannerIndex(int index);
    // The Lab colour at a point of the scanned sample (millimetres from the corner opposite the
    // image's origin); reference is the colour the operator chose, or none.
    int getScannerPointMeasure(const PtDouble &point, const Cmyk *reference, Lab &lab);
    // Appends one record per connected scanner.
    int getScannerInfo(const Env &env, ScannerRecords &records);
    // The image of the scanned sample (or of the trim, in millimetres) with its longer edge
    // longerEdge pixels long.
    int getScannerImage(int longerEdge, const std::optional<RectDouble> &trim,
                        ScannerImage &image);
    // The sample's width and height in millimetres.
    int getManuscriptSize(DimDouble &size);
    void closeScanner();
};

} // namespace kelp::foundation
