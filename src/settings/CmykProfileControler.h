// The installed CMYK input profiles, with their cache "CmykProfile.xml". Process-wide
// singleton built on the first getInstance() (class lock); read-only afterwards, any thread.
#pragma once

#include "settings/AbInputProfileControler.h"

namespace kelp::settings {

class CmykProfileControler : public AbInputProfileControler {
public:
    static constexpr const char *CACHE_FILE = "CmykProfile.xml";

    ~CmykProfileControler() override;

    static CmykProfileControler &getInstance();
    // Drops the singleton; the next getInstance() builds a new one. A reference obtained
    // before stays valid until the process ends.
    static void disposeInstance();

    // The code of the printer model's default profile name ("C_DefaultCmykProfile") when that
    // profile is installed, else the database's default CMYK profile.
    int getDefaultProfileCode(int printerNo) override;

protected:
    CmykProfileControler();

    QString _getCacheFileName() const override;
    int _queryInstalledCount(foundation::INTEGER &count) override;
    int _queryInstalledCodes(DbRecords &rows) override;
};

} // namespace kelp::settings
