/*
 * Passes status readings for one printer to the status library and brings the answers back in the
 * caller's record or value boxes. Readings hold the object's lock for the whole library call,
 * while the static set-up and release take no lock. The single-group getters differ only in the
 * group number and index they hand to _group. The object passes itself to the library as the
 * caller, and its message overrides ask the printing query before they let a text through.
 */
#include "foundation/native/PrnStatIo.h"

#include "foundation/values/INTEGER.h"
#include "foundation/native/IfOutPortProperty.h"
#include "foundation/native/IfPrnStatRecord.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/logging/PrnStatLogger.h"
#include "foundation/values/STRING.h"

namespace kelp::foundation {

namespace {

// The local static is built once, on the first call, and shared by all PrnStatIo objects. Callers
// test the result for null before they use it.
kelp::vex::IfVexPrnStat7 *prnStatLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexPrnStat7::LIBRARY_NAME));
    return c_oLibrary.getInterface<kelp::vex::IfVexPrnStat7>();
}

} // namespace

PrnStatIo::PrnStatIo(int printerNo) : i_nmPrn(printerNo)
{
    i_iTargetPrinter = printerNo;
    i_oLogger = PrnStatLogger::getLogger();
}

PrnStatIo::PrnStatIo() : i_nmPrn(-1)
{
    i_oLogger = PrnStatLogger::getLogger();
}

PrnStatIo::~PrnStatIo() = default;

void PrnStatIo::initialize()
{
    // Lives only until this method returns, so the pointer given to the library is good for the
    // set-up call alone.
    PrnStatIo instance;
    if (auto *library = prnStatLibrary())
        library->initialize(&instance);
}

void PrnStatIo::cleaning()
{
    if (auto *library = prnStatLibrary())
        library->cleaning();
}

void PrnStatIo::setPrintingQuery(std::function<bool()> printing)
{
    std::scoped_lock guard(lock());
    // Replaced under the lock, so the query cannot change while another thread is inside a reading
    // of this object.
    i_fnPrinting = std::move(printing);
}

void PrnStatIo::setEnv(const QString &installDir)
{
    std::scoped_lock guard(lock());
    if (auto *library = prnStatLibrary())
        library->setEnv(this, installDir);
}

int PrnStatIo::refreshStatus()
{
    std::scoped_lock guard(lock());
    auto *library = prnStatLibrary();
    return library ? library->refreshStatus(this) : NATIVE_FAILED;
}

int PrnStatIo::getRefreshedStatus(const QString &modelCode, const IfOutPortProperty *port,
                                  IfPrnStatRecord &record, const Groups &groups, int inkSlots,
                                  int maxInksets, int heaters)
{
    std::scoped_lock guard(lock());
    auto *library = prnStatLibrary();
    // Must come before *port below, which would dereference a null pointer.
    if (!library || !port)
        return NATIVE_FAILED;
    return library->getRefreshedStatus(this, i_nmPrn, modelCode, *port, record, groups, inkSlots,
                                       maxInksets, heaters);
}

int PrnStatIo::getModelStatus(const IfOutPortProperty *port, STRING &model,
                              INTEGER &engineState)
{
    std::scoped_lock guard(lock());
    auto *library = prnStatLibrary();
    if (!library || !port)
        return NATIVE_FAILED;
    // The library fills locals, and the boxes are set only on success, so a failed reading leaves
    // model and engineState as they were.
    QString text;
    int state = 0;
    const int rc = library->getModelStatus(this, i_nmPrn, *port, text, state);
    if (rc == NATIVE_SUCCESS) {
        model.setString(text);
        engineState.setint(state);
    }
    return rc;
}

void PrnStatIo::getMediaStatus(IfPrnStatRecord &record)
{
    _group(record, kelp::vex::IfVexPrnStat7::GROUP_MEDIA, 0);
}

void PrnStatIo::getLiteralStatus(IfPrnStatRecord &record)
{
    _group(record, kelp::vex::IfVexPrnStat7::GROUP_LITERAL, 0);
}

void PrnStatIo::getInkset(IfPrnStatRecord &record, int index)
{
    _group(record, kelp::vex::IfVexPrnStat7::GROUP_INKSET, index);
}

void PrnStatIo::getInkStatus(IfPrnStatRecord &record, int slot)
{
    _group(record, kelp::vex::IfVexPrnStat7::GROUP_INK, slot);
}

void PrnStatIo::getInkRemain(IfPrnStatRecord &record, int slot)
{
    _group(record, kelp::vex::IfVexPrnStat7::GROUP_INK_REMAIN, slot);
}

void PrnStatIo::getHeaterStatus(IfPrnStatRecord &record, int index)
{
    _group(record, kelp::vex::IfVexPrnStat7::GROUP_HEATER, index);
}

void PrnStatIo::getGeneralStatus(IfPrnStatRecord &record)
{
    _group(record, kelp::vex::IfVexPrnStat7::GROUP_GENERAL, 0);
}

void PrnStatIo::getAreaStatus(IfPrnStatRecord &record)
{
    _group(record, kelp::vex::IfVexPrnStat7::GROUP_AREA, 0);
}

// Gives no result: without the library the record simply stays unchanged. Groups that have no
// index pass 0.
void PrnStatIo::_group(IfPrnStatRecord &record, int group, int index)
{
    std::scoped_lock guard(lock());
    if (auto *library = prnStatLibrary())
        library->getGroupStatus(this, i_nmPrn, record, group, index);
}

bool PrnStatIo::_isPrinting() const
{
    // Without a query the printer counts as not printing; calling an empty std::function would
    // throw.
    return i_fnPrinting && i_fnPrinting();
}

void PrnStatIo::_showWarning(const QString &text)
{
    // A text that arrives during a print is dropped, not kept for later.
    if (!_isPrinting())
        AbRipNativeParent::_showWarning(text);
}

void PrnStatIo::_showAdvice(const QString &text)
{
    if (!_isPrinting())
        AbRipNativeParent::_showAdvice(text);
}

} // namespace kelp::foundation
