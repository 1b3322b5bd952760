// The print-area preset controller of one printer's model (flatbed models), as far as the
// printer-bound documents hold it. The print-settings subsystem derives the real controller.
#pragma once

namespace kelp::settings {

class PrintAreaControler {
public:
    virtual ~PrintAreaControler() = default;

protected:
    PrintAreaControler() = default;
};

} // namespace kelp::settings
