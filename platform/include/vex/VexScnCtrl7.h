// "VexScnCtrl7": the scanner that measures printed colour samples: lists the connected scanners,
// scans the sample (the manuscript) on the chosen one, renders its image at a wanted size and
// measures the Lab colour of a point of it.
#pragma once

#include "vex/VexJobDocs.h"
#include "vex/VexNative.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace kelp::vex {

// The caller's list of scanner records, filled by getScannerInfo: addRecord() appends an empty
// record, set() stores a value in the record added last ("ScannerName", text).
class IfVexScannerRecords {
public:
    virtual ~IfVexScannerRecords() = default;
    virtual void addRecord() = 0;
    virtual void set(const QString &key, const QVariant &value) = 0;
};

// Receives the image of getScannerImage, on the calling thread during the call: first its size,
// then its rows. bytes holds the row from column 0, three bytes a pixel (blue, green, red).
class IfVexScannerImage {
public:
    virtual ~IfVexScannerImage() = default;
    virtual void notifyImegeSize(int scanDpi, int feedDpi, int width, int height) = 0;
    virtual void notifyImegeData(int x, int y, int count, const QByteArray &bytes) = 0;
};

class IfVexScnCtrl7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexScnCtrl7";

    // Every int result is VEX_SUCCESS, or VEX_FAILED after notifyError.
    // Scans the manuscript on the selected scanner.
    virtual int startScan(IfVexCallback *cb) = 0;
    virtual void setScannerIndex(IfVexCallback *cb, int index) = 0;
    // The Lab colour (D50) at a point of the scanned manuscript, in millimetres from the corner
    // opposite the image's origin. reference, when given, is the ink colour (c, m, y, k 0..255)
    // the operator means to reproduce; it does not change the reading.
    virtual int getScannerPointMeasure(IfVexCallback *cb, double xMm, double yMm,
                                       const int *reference, double &l, double &a,
                                       double &b) = 0;
    // Appends one record per connected scanner.
    virtual int getScannerInfo(IfVexCallback *cb, const IfVexEnv &env,
                               IfVexScannerRecords &records) = 0;
    // Renders the scanned manuscript with its longer edge longerEdge pixels long; a trim
    // (x, y, width, height in millimetres, all four given) renders that part only.
    virtual int getScannerImage(IfVexCallback *cb, int longerEdge, const double *trim,
                                IfVexScannerImage &image) = 0;
    // Width and height of the scanned manuscript in millimetres.
    virtual int getManuscriptSize(IfVexCallback *cb, double &widthMm, double &heightMm) = 0;
    // Releases the scanner: the scan is forgotten.
    virtual void closeScanner(IfVexCallback *cb) = 0;
};

} // namespace kelp::vex
