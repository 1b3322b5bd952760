// The colour (full-colour) device profiles of one printer model, with their cache
// "ColorProfile_<code><sub><inner>.xml". Made by the ClProfileControlers registry for the first
// printer of the model that asks; read-only once built, any thread may read.
#pragma once

#include "settings/AbDeviceProfileControler.h"

namespace kelp::settings {

class ClProfileControler : public AbDeviceProfileControler {
public:
    static constexpr const char *CACHE_PREFIX = "ColorProfile_";

    // Reads the cache and the database for the printer's model (see AbProfileControler).
    explicit ClProfileControler(const PrinterEnv &printer);
    ~ClProfileControler() override;

protected:
    QString _getCacheFileName() const override;
    int _queryInstalledCount(foundation::INTEGER &count) override;
    int _queryInstalledCodes(DbRecords &rows) override;
    const char *_getCodeColumn() const override;
    bool _queryDefaultCode() override;
    void _afterKeyMap() override;
};

} // namespace kelp::settings
