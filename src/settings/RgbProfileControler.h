// The installed RGB input profiles, with their cache "RgbProfile.xml". Process-wide
// singleton built on the first getInstance() (class lock); read-only afterwards, any thread.
#pragma once

#include "settings/AbInputProfileControler.h"

namespace kelp::settings {

class RgbProfileControler : public AbInputProfileControler {
public:
    static constexpr const char *CACHE_FILE = "RgbProfile.xml";

    ~RgbProfileControler() override;

    static RgbProfileControler &getInstance();
    // Drops the singleton; the next getInstance() builds a new one. A reference obtained
    // before stays valid until the process ends.
    static void disposeInstance();

    // The code of the printer model's default profile name ("C_DefaultRgbProfile") when that
    // profile is installed, else the database's default RGB profile.
    int getDefaultProfileCode(int printerNo) override;

protected:
    RgbProfileControler();

    QString _getCacheFileName() const override;
    int _queryInstalledCount(foundation::INTEGER &count) override;
    int _queryInstalledCodes(DbRecords &rows) override;
};

} // namespace kelp::settings
