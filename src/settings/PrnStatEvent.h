// What a printer-status listener hears: the event's source is the printer's status record for
// status events, or the printer's set-up table for set-up events (the other pointer is null).
// A value; delivered on the thread that made the reading.
#pragma once

namespace kelp::settings {

class AbPrnStat;
class AbPropPrnSetup;

class PrnStatEvent {
public:
    explicit PrnStatEvent(const AbPrnStat *status) : i_statSource(status) {}
    explicit PrnStatEvent(const AbPropPrnSetup *setup) : i_propSource(setup) {}

    const AbPrnStat *getStatusSource() const { return i_statSource; }
    const AbPropPrnSetup *getSetupSource() const { return i_propSource; }
    bool isSetupEvent() const { return i_propSource != nullptr; }

private:
    const AbPrnStat *i_statSource = nullptr;
    const AbPropPrnSetup *i_propSource = nullptr;
};

} // namespace kelp::settings
