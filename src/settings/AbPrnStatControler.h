// The status controller of one registered printer, as far as the settings store and the
// printer-bound documents read it. Printer management derives its controllers from this and
// hands them out through PrnStatControlers. Thread-safe in the derived classes.
#pragma once

#include <memory>

namespace kelp::settings {

class AbPrnStat;
class AbPropPrnSetup;

class AbPrnStatControler {
public:
    virtual ~AbPrnStatControler();

    // Whether the printer is printing now (read under the controller's lock).
    virtual bool isPrinting() const = 0;
    // Marks the printer as printing (a print step of the job engine starts) or not (it ends).
    virtual void setPrinting(bool printing) = 0;
    // The printer's set-up table; nullptr when its model has none.
    virtual std::shared_ptr<AbPropPrnSetup> getSetupProperty() const = 0;
    // The printer's last status record; nullptr until the printer has reported one.
    virtual std::shared_ptr<const AbPrnStat> getStatus() const;
    // The ink type and colour set in force for ink-set slot 0 or 1: from the printer's status
    // when the set-up's "AutoInkset" is on (or there is no set-up table), else from the set-up.
    virtual int getValidInktype(int slot) const;
    virtual int getValidColorset(int slot) const;

protected:
    AbPrnStatControler() = default;

    // What the printer last reported for the slot.
    virtual int _getStatusInktype(int slot) const = 0;
    virtual int _getStatusColorset(int slot) const = 0;
};

} // namespace kelp::settings
