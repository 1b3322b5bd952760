// Wrapper of the printer-command library "VexPrnCmd7": power-off timer, heater temperatures and
// maintenance, sent through the printer's current output port. One per printer, owned by its
// command controller, which serialises the calls; the wrapper itself does not.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

namespace kelp::foundation {

class IfOutPortProperty;

class PrnCmdIo : public AbRipNativeParent {
public:
    explicit PrnCmdIo(int printerNo);
    PrnCmdIo();
    ~PrnCmdIo() override;

    static void initialize();
    static void cleaning();

    int getPrinterNo() const { return i_nmPrn; }

    // Each answers NATIVE_SUCCESS when the printer took the command; a missing port (nullptr)
    // fails without calling the library.
    int setPowerOff(const IfOutPortProperty *port, int minutes);
    int setHeaterTempVqx3(const IfOutPortProperty *port, int pre, int print, int after);
    int setHeaterTemp(const IfOutPortProperty *port, int pre, int print);
    int maintenance(const IfOutPortProperty *port, int selector);

private:
    int i_nmPrn;
};

} // namespace kelp::foundation
