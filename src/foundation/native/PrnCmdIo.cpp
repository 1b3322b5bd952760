/*
 * Sends commands to one printer, whose number is fixed when the object is made, through a library
 * shared by the whole process. Each command needs both the library interface and a port, and
 * answers NATIVE_FAILED if either is null.
 */
#include "foundation/native/PrnCmdIo.h"

#include "foundation/native/IfOutPortProperty.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/logging/PrnCmdLogger.h"

#include "vex/VexPrnCmd7.h"

namespace kelp::foundation {

namespace {

kelp::vex::IfVexPrnCmd7 *prnCmdLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(kelp::vex::IfVexPrnCmd7::LIBRARY_NAME));
    return c_oLibrary.getInterface<kelp::vex::IfVexPrnCmd7>();
}

} // namespace

PrnCmdIo::PrnCmdIo(int printerNo) : i_nmPrn(printerNo)
{
    // The number is kept twice: i_nmPrn is what the commands pass to the library, while this field
    // belongs to the base class.
    i_iTargetPrinter = printerNo;
    i_oLogger = PrnCmdLogger::getLogger();
}

// -1 stands for no particular printer; initialize() uses such an object, since set-up needs just a
// caller.
PrnCmdIo::PrnCmdIo() : i_nmPrn(-1)
{
    i_oLogger = PrnCmdLogger::getLogger();
}

PrnCmdIo::~PrnCmdIo() = default;

void PrnCmdIo::initialize()
{
    PrnCmdIo instance;
    if (auto *library = prnCmdLibrary())
        library->initialize(&instance);
}

void PrnCmdIo::cleaning()
{
    if (auto *library = prnCmdLibrary())
        library->cleaning();
}

int PrnCmdIo::setPowerOff(const IfOutPortProperty *port, int minutes)
{
    auto *library = prnCmdLibrary();
    // The condition is the whole of "library && port", so port is dereferenced only after both
    // have been found non-null.
    return library && port ? library->setPowerOff(this, i_nmPrn, *port, minutes) : NATIVE_FAILED;
}

int PrnCmdIo::setHeaterTempVqx3(const IfOutPortProperty *port, int pre, int print, int after)
{
    auto *library = prnCmdLibrary();
    return library && port ? library->setHeaterTempVqx3(this, i_nmPrn, *port, pre, print, after)
                           : NATIVE_FAILED;
}

int PrnCmdIo::setHeaterTemp(const IfOutPortProperty *port, int pre, int print)
{
    auto *library = prnCmdLibrary();
    return library && port ? library->setHeaterTemp(this, i_nmPrn, *port, pre, print)
                           : NATIVE_FAILED;
}

int PrnCmdIo::maintenance(const IfOutPortProperty *port, int selector)
{
    auto *library = prnCmdLibrary();
    return library && port ? library->maintenance(this, i_nmPrn, *port, selector) : NATIVE_FAILED;
}

} // namespace kelp::foundation
