// "Version.properties" in the Bin folder: the product name and version, and the versions of the
// program, its libraries, drivers and Windows, recorded at every start. Process-wide singleton;
// the recording runs on the start-up thread before other threads read the file.
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QStringList>

class QObject;

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropVersion final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "Version.properties";
    static constexpr const char *MY_HEADER = "Lumora Versions";
    static constexpr const char *MY_VERSION = "1.03";
    static constexpr const char *KEY_VERSION = "Version";
    static constexpr const char *KEY_BUILD = "Build";
    static constexpr const char *KEY_PRODUCT = "Product";
    static constexpr const char *KEY_RIP_EXE = "RIP.EXE";
    static constexpr const char *KEY_KELP_EXE = "KELP.EXE";
    static constexpr const char *KEY_WIN_PRODUCT_NAME = "WIN_PRODUCT_NAME";
    static constexpr const char *KEY_WIN_VERSION = "WIN_VERSION";
    static constexpr const char *KEY_WIN_SUB_VERSION = "WIN_SUB_VERSION";
    static constexpr const char *KEY_WIN_SERVICE_PACK = "WIN_SERVICE_PACK";
    static constexpr const char *DEFAULT_PRODUCT = "LumoraStellar";

    // Made and loaded on the first call (class lock).
    static PropVersion &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropVersion *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

    // The start-up's version recording: the program version, the Bin, driver and Windows
    // versions and, when the AppleTalk server product is installed, its versions; then the
    // file is saved and copied into the application log folder. true when both worked. The
    // information line goes to guidance (a guidance pane, or nullptr for a dialog).
    bool recordVersions(const QString &appVersion, QObject *guidance = nullptr);

    virtual bool setWindowsVersions();
    // false when the product's folder cannot be listed.
    virtual bool setPcMaclanVersions();
    virtual bool setDriverVersions();
    // The driver files whose versions setDriverVersions records, in its order: the port
    // monitors, the printer port drivers and the PostScript driver. A folder Windows does not
    // report gives no paths.
    static QStringList getDriverFiles();
    // false when the Bin folder cannot be listed.
    virtual bool setBinVersions();
    // Records the program version; true when it differs from the version found before.
    virtual bool setAppVersion(const QString &version);
    virtual bool isWindowsXpSp2orLater() const;
    virtual bool isUpgraded() const;
    virtual bool isFirstStartup() const;
    virtual QString getProductName() const;
    virtual float getLastAppVersion() const;
    virtual float getCurrentAppVersion() const;
    // "v" followed by "Version".
    virtual QString getAppVersionString() const;
    // "KELP.EXE" as a number.
    virtual float getAppVersion() const;

    // The service-pack number of a "CSDVersion" text read like "{0} {1} {2,number,integer}"
    // ("Service Pack 2" gives 2); 0 when the text does not have that form.
    static int parseServicePack(const QString &csdVersion);

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropVersion>;

    PropVersion();
    PropVersion(const PropVersion &other) = default;

    // Records the version of every .exe and .dll file of folder under its upper-case name,
    // except the names in skipped; false when the folder cannot be listed.
    bool _recordFolder(const QString &folder, const QStringList &skipped);
    // "a.b.c.d" of the file's version; "" when it cannot be read.
    static QString _fileVersion(const QString &path);

    float i_vlLastVer = 0.0f;
    float i_vlCurVer = 0.0f;
};

} // namespace kelp::settings
