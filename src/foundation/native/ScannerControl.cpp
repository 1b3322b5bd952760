/*
 * Forwards scanner work to the native library, passing the wrapper as the callback for its
 * reports. Each call fetches the interface from one static library object, so separate wrappers
 * share the loaded library while keeping their own loggers. Value types are unpacked into plain
 * numbers on the way in and rebuilt from them on the way out. Without the library, calls with a
 * result answer NATIVE_FAILED and the others do nothing.
 */
#include "foundation/native/ScannerControl.h"

#include "foundation/values/Cmyk.h"
#include "foundation/values/DimDouble.h"
#include "foundation/values/Lab.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/native/ScannerImage.h"
#include "foundation/native/ScannerRecords.h"

#include "vex/VexScnCtrl7.h"

namespace kelp::foundation {

namespace {
namespace scannerwrapper {

kelp::vex::IfVexScnCtrl7 *vex()
{
    // Built on the first call and then reused by all wrappers.
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexScnCtrl7::LIBRARY_NAME));
    return c_oLibrary.getInterface<kelp::vex::IfVexScnCtrl7>();
}

} // namespace scannerwrapper
} // namespace

ScannerControl::ScannerControl(Logger *logger)
{
    i_oLogger = logger;
}

ScannerControl::~ScannerControl() = default;

void ScannerControl::initialize()
{
    // A temporary callback without a logger, since no editor exists at set-up. It is destroyed
    // when this function returns, so the library may use it only during the call.
    ScannerControl caller(nullptr);
    if (auto *library = scannerwrapper::vex())
        library->initialize(&caller);
}

void ScannerControl::cleaning()
{
    if (auto *library = scannerwrapper::vex())
        library->cleaning();
}

int ScannerControl::startScan()
{
    auto *library = scannerwrapper::vex();
    return library ? library->startScan(this) : NATIVE_FAILED;
}

void ScannerControl::setScannerIndex(int index)
{
    if (auto *library = scannerwrapper::vex())
        library->setScannerIndex(this, index);
}

int ScannerControl::getScannerPointMeasure(const PtDouble &point, const Cmyk *reference, Lab &lab)
{
    auto *library = scannerwrapper::vex();
    if (!library)
        return NATIVE_FAILED;
    // The library takes the reference as four numbers in the order C, M, Y, K.
    int ink[4] = {0, 0, 0, 0};
    if (reference) {
        ink[0] = reference->getC();
        ink[1] = reference->getM();
        ink[2] = reference->getY();
        ink[3] = reference->getK();
    }
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
    // Without a reference the library gets a null pointer, not the zeros in ink, so "no reference"
    // stays distinct from a reference of 0, 0, 0, 0.
    const int result = library->getScannerPointMeasure(this, point.getX(), point.getY(),
                                                       reference ? ink : nullptr, l, a, b);
    // The caller's lab changes only on success; after a failure it keeps its earlier value.
    if (result == NATIVE_SUCCESS)
        lab = Lab(l, a, b);
    return result;
}

int ScannerControl::getScannerInfo(const Env &env, ScannerRecords &records)
{
    auto *library = scannerwrapper::vex();
    return library ? library->getScannerInfo(this, env, records) : NATIVE_FAILED;
}

int ScannerControl::getScannerImage(int longerEdge, const std::optional<RectDouble> &trim,
                                    ScannerImage &image)
{
    auto *library = scannerwrapper::vex();
    if (!library)
        return NATIVE_FAILED;
    // A null area asks for the whole sample.
    if (!trim)
        return library->getScannerImage(this, longerEdge, nullptr, image);
    // Order is x, y, width, height, not two corners: a trim at 10, 20 that is 30 wide and 40 high
    // goes over as 10, 20, 30, 40.
    const double area[4] = {trim->getX(), trim->getY(), trim->getWidth(), trim->getHeight()};
    return library->getScannerImage(this, longerEdge, area, image);
}

int ScannerControl::getManuscriptSize(DimDouble &size)
{
    auto *library = scannerwrapper::vex();
    if (!library)
        return NATIVE_FAILED;
    double width = 0.0;
    double height = 0.0;
    const int result = library->getManuscriptSize(this, width, height);
    // As with the measurement, size is replaced only on success.
    if (result == NATIVE_SUCCESS)
        size = DimDouble(width, height);
    return result;
}

void ScannerControl::closeScanner()
{
    if (auto *library = scannerwrapper::vex())
        library->closeScanner(this);
}

} // namespace kelp::foundation
