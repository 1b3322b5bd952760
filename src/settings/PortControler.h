// The port access of one registered printer: its current port settings, and the settings one
// print job uses (its own copy, with the job's command file or dump file named). Made by
// PortControlers per printer; any thread (the job builders ask from their workers).
#pragma once

#include <memory>

namespace kelp::settings {

class AbPropOutPort;

class PortControler {
public:
    explicit PortControler(int printerNo);

    int getPrinterNo() const { return i_nmPrn; }
    // The printer's current port settings from the model controller; nullptr when none.
    std::shared_ptr<AbPropOutPort> getCurrentPortProperty() const;
    std::shared_ptr<AbPropOutPort> getPortProperty(int portCode) const;
    bool isStatusActive() const;
    bool isCommandActive() const;
    // A copy of the current port settings for one job: the file port names its command file
    // (after the time with "AutoFileName", else as the operator chooses; nullptr when the
    // operator cancels), and ports that can dump their data get a dump file of their own from
    // the printer's next dump index. nullptr when the printer has no port settings.
    std::shared_ptr<AbPropOutPort> getJobPortProperty();

private:
    int i_nmPrn;
};

} // namespace kelp::settings
