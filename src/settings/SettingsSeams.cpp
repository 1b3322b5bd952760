/*
 * Connects the interfaces through which the foundation and GUI layers ask for settings to the
 * settings files themselves. install registers one adapter object per interface, or one for two
 * related interfaces, and then makes the files. The adapters look up their settings object on each
 * call, so an answer changes from the built-in default to the file's value as soon as the file is
 * made. uninstall puts back the earlier sound, resource and widget providers and clears the
 * others.
 */
#include "settings/SettingsSeams.h"

#include "settings/PropAppLog.h"
#include "settings/PropDebug.h"
#include "settings/PropFileIoLog.h"
#include "settings/PropGcLog.h"
#include "settings/PropJobLog.h"
#include "settings/PropPrintLog.h"
#include "settings/PropPrinterDriverLog.h"
#include "settings/PropPrnCmdLog.h"
#include "settings/PropPrnStatLog.h"
#include "settings/PropProcessLog.h"
#include "settings/PropProfileDbLog.h"
#include "settings/PropServiceLog.h"
#include "settings/PropSound.h"
#include "settings/PropVersion.h"
#include "settings/PropWidget.h"
#include "settings/XmlEnv.h"

#include "gui/IfResourceEnv.h"
#include "gui/IfWidgetSettings.h"

#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/IfDebugSettings.h"
#include "foundation/logging/IfLogProperty.h"
#include "foundation/logging/IfLogPropertySource.h"
#include "foundation/native/IfPrinterServerPortSetting.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/logging/IfSoundSettings.h"
#include "foundation/native/NativeFileIo.h"

#include <QtGui/QFont>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {

namespace {

using foundation::IfLogProperty;
using foundation::IfLogPropertySource;

// One logger's settings: the settings file once it is made, its defaults before.
class LogPropertySeam final : public IfLogProperty {
public:
    using Getter = AbPropLog *(*)();

    // The defaults are kept by reference, so they must outlive the seam; logSeam passes the static
    // DEFAULTS of the settings class.
    LogPropertySeam(Getter getter, const AbPropLog::Defaults &defaults)
        : i_fnGet(getter), i_oDefaults(defaults)
    {
    }

    bool isConsoleOutput() const override
    {
        // The settings object is looked up anew and its pointer is not kept between calls. The
        // same pattern holds for the getters below: the file's value if there is one, else the
        // matching default.
        const AbPropLog *file = i_fnGet();
        return file ? file->isConsoleOutput() : i_oDefaults.bConsoleOutput;
    }
    bool isFileOutput() const override
    {
        const AbPropLog *file = i_fnGet();
        return file ? file->isFileOutput() : i_oDefaults.bFileOutput;
    }
    int getFileSize() const override
    {
        const AbPropLog *file = i_fnGet();
        return file ? file->getFileSize() : i_oDefaults.iFileSize;
    }
    int getFileCount() const override
    {
        const AbPropLog *file = i_fnGet();
        return file ? file->getFileCount() : i_oDefaults.iFileCount;
    }
    QString getLevel() const override
    {
        const AbPropLog *file = i_fnGet();
        return file ? file->getLevel() : QString::fromLatin1(i_oDefaults.sLevel);
    }
    QString getLogfilePath() const override
    {
        if (const AbPropLog *file = i_fnGet())
            return file->getLogfilePath();
        // Before the file is made the path is the application log folder plus the default name.
        // Without an application environment the bare name is returned, which is a relative path;
        // a null default name counts as empty.
        const foundation::IfAppEnv *env = foundation::IfAppEnv::get();
        const QString name =
            QString::fromLatin1(i_oDefaults.sFileName ? i_oDefaults.sFileName : "");
        return env ? env->queryAppLogDir_() + name : name;
    }

private:
    Getter i_fnGet;
    const AbPropLog::Defaults &i_oDefaults;
};

// Gives every log settings class a function of the one type Getter: the return converts T's
// pointer to the common base, which a pointer to T::peekInstance could not do by itself. Peeking
// keeps a logger's question from starting to make a settings file.
template <class T> AbPropLog *logFile()
{
    return T::peekInstance();
}

// Ties a class's lookup function to the same class's defaults, so the two cannot be mixed up.
template <class T> LogPropertySeam logSeam()
{
    return LogPropertySeam(&logFile<T>, T::DEFAULTS);
}

class LogPropertySourceSeam final : public IfLogPropertySource {
public:
    // The seams are made together on the first call, which C++ guarantees to be thread-safe for
    // local statics, and live until the process ends, so callers may keep the reference.
    const IfLogProperty &getLogProperty(Area area) const override
    {
        static const LogPropertySeam c_oApp = logSeam<PropAppLog>();
        static const LogPropertySeam c_oPrint = logSeam<PropPrintLog>();
        static const LogPropertySeam c_oProfileDb = logSeam<PropProfileDbLog>();
        static const LogPropertySeam c_oPrnCmd = logSeam<PropPrnCmdLog>();
        static const LogPropertySeam c_oPrnStat = logSeam<PropPrnStatLog>();
        static const LogPropertySeam c_oService = logSeam<PropServiceLog>();
        static const LogPropertySeam c_oFileIo = logSeam<PropFileIoLog>();
        static const LogPropertySeam c_oProcess = logSeam<PropProcessLog>();
        static const LogPropertySeam c_oGc = logSeam<PropGcLog>();
        static const LogPropertySeam c_oPrinterDriver = logSeam<PropPrinterDriverLog>();
        static const LogPropertySeam c_oJob = logSeam<PropJobLog>();
        switch (area) {
        case Area::App:
            return c_oApp;
        case Area::Print:
            return c_oPrint;
        case Area::ProfileDb:
            return c_oProfileDb;
        case Area::PrnCmd:
            return c_oPrnCmd;
        case Area::PrnStat:
            return c_oPrnStat;
        case Area::Service:
            return c_oService;
        case Area::FileIo:
            return c_oFileIo;
        case Area::Process:
            return c_oProcess;
        case Area::Gc:
            return c_oGc;
        case Area::PrinterDriver:
            return c_oPrinterDriver;
        case Area::Job:
            return c_oJob;
        }
        // Reached only for a value that is none of the cases above; it gets the application log's
        // settings.
        return c_oApp;
    }
};

// "MaxPrinter" and "EnablePrinterServerPort" of the debug settings; a key the file lacks (it
// could not be read at all) answers the standard installation's value.
class DebugSeam final : public foundation::IfDebugSettings,
                        public foundation::IfPrinterServerPortSetting {
public:
    int getMaxPrinter() const override
    {
        const PropDebug *debug = PropDebug::peekInstance();
        const QString key = QStringLiteral("MaxPrinter");
        // The key is tested before it is read, so both missing settings and a missing key answer
        // 4.
        return debug && debug->containsKey(key) ? debug->getInteger(key) : 4;
    }
    bool isEnablePrinterServerPort() const override
    {
        const PropDebug *debug = PropDebug::peekInstance();
        // While the debug settings are not made the port counts as disabled.
        return debug && debug->getBoolean(QStringLiteral("EnablePrinterServerPort"));
    }
};

class SoundSeam final : public foundation::IfSoundSettings {
public:
    bool isNotify() const override
    {
        const PropSound *sound = PropSound::peekInstance();
        // Notification is on until the sound settings exist.
        return sound ? sound->isNotify() : true;
    }
    QString getSoundFile(const QString &key) const override
    {
        if (const PropSound *sound = PropSound::peekInstance()) {
            // Once the sound settings exist they alone decide: a key they lack gives an empty
            // name, not the default sound. The default file in the media folder answers only
            // before that.
            const QString file = sound->getString(key);
            return file.isNull() ? QString() : file;
        }
        return getDefaultSoundFile(key, XmlEnv::getMediaDirectory_());
    }
};

class ProductSeam final : public foundation::IfProductInfo {
public:
    QString getProductName() const override
    {
        const PropVersion *version = PropVersion::peekInstance();
        // Null covers both a version object not made yet and one without a product name. An empty
        // name that is not null is returned as it is.
        const QString name = version ? version->getProductName() : QString();
        return name.isNull() ? QString::fromLatin1(PropVersion::DEFAULT_PRODUCT) : name;
    }
};

// The image folder of the environment document and the product name of the version settings.
// Before the environment document exists the kit's own guess (beside the executable) answers.
class ResourceEnvSeam final : public gui::IfResourceEnv {
public:
    QString queryImageDir_() const override
    {
        // Asked on every call, so the answer moves from the fallback to the document's folder once
        // the document exists. With neither, the result is an empty string.
        if (const XmlEnv *env = XmlEnv::getInstance())
            return env->queryImageDir_();
        return pFallback ? pFallback->queryImageDir_() : QString();
    }
    // ProductSeam holds no state, so a temporary one is enough, and both interfaces report the
    // same product name.
    QString getProductName() const override { return ProductSeam().getProductName(); }

    const gui::IfResourceEnv *pFallback = nullptr;
};

// "Widget.properties" for the look-and-feel set-up, which runs on the GUI thread after install,
// never inside a file operation, so reading it may make the file.
class WidgetSettingsSeam final : public gui::IfWidgetSettings {
public:
    // Uses getInstance, not peekInstance as the seams above do: the first question loads
    // "Widget.properties" or creates it with defaults.
    QString getFullPath() const override { return PropWidget::getInstance().getPath(); }
    QString getLookAndFeel() const override
    {
        const QString value =
            PropWidget::getInstance().getString(QString::fromLatin1(PropWidget::KEY_LOOK_AND_FEEL));
        return value.isNull() ? QString() : value;
    }
    std::optional<QFont> getFont(const QString &key) const override
    {
        PropWidget &widget = PropWidget::getInstance();
        // A missing key is no fault here: the look's own font applies to it.
        if (!widget.containsKey(key))
            return std::nullopt;
        const std::shared_ptr<const QFont> font = widget.getFont(key);
        // Hands out a copy, so the caller does not share the cached font. A font that could not be
        // built gives no value, just like a missing key.
        return font ? std::optional<QFont>(*font) : std::nullopt;
    }
};

// The seams and the state of their installation. The interfaces are given plain pointers to these
// members, so the object must stay in place while they are registered.
struct Seams {
    LogPropertySourceSeam oLog;
    DebugSeam oDebug;
    SoundSeam oSound;
    ProductSeam oProduct;
    ResourceEnvSeam oResourceEnv;
    WidgetSettingsSeam oWidget;
    // Guards the installed flag and the previous providers; the seams' own answers do not take it.
    std::mutex oLock;
    bool bInstalled = false;
    // What setInstance returned for these three interfaces at install time, kept so that uninstall
    // can register it again.
    foundation::IfSoundSettings *pPreviousSound = nullptr;
    const gui::IfResourceEnv *pPreviousResourceEnv = nullptr;
    const gui::IfWidgetSettings *pPreviousWidget = nullptr;
};

// A local static, so it is made at the first install or uninstall and not during static
// initialisation, where its order against other files would be open.
Seams &seams()
{
    static Seams c_oSeams;
    return c_oSeams;
}

// Makes every settings file the seams read. File access is logged and the file library's own
// set-up configures its logger, so the access log's file comes first and the library exists
// before any settings file is loaded.
void makeFiles()
{
    // The calls are made for their side effect and the references are dropped. A settings object
    // that already exists is simply returned.
    foundation::NativeFileIo::getInstance();
    PropFileIoLog::getInstance();
    PropAppLog::getInstance();
    PropPrintLog::getInstance();
    PropProfileDbLog::getInstance();
    PropPrnCmdLog::getInstance();
    PropPrnStatLog::getInstance();
    PropServiceLog::getInstance();
    PropProcessLog::getInstance();
    PropGcLog::getInstance();
    PropPrinterDriverLog::getInstance();
    PropJobLog::getInstance();
    PropVersion::getInstance();
    PropDebug::getInstance();
    PropSound::getInstance();
    PropWidget::getInstance();
}

} // namespace

// Works in two steps, registration under the lock and then the files without it. The installed
// flag thus means that the seams are registered, not that the files are made: a second caller
// returns at once, even while the first is still in makeFiles.
void SettingsSeams::install()
{
    Seams &all = seams();
    {
        std::lock_guard<std::mutex> guard(all.oLock);
        if (all.bInstalled)
            return;
        // Installed first, so a logger configured while the files load reads the files made by
        // then (and the defaults of the others, as before).
        IfLogPropertySource::setInstance(&all.oLog);
        // One object serves both interfaces; each call converts it to the base class that the
        // interface expects.
        foundation::IfDebugSettings::setInstance(&all.oDebug);
        foundation::IfPrinterServerPortSetting::setInstance(&all.oDebug);
        all.pPreviousSound = foundation::IfSoundSettings::setInstance(&all.oSound);
        foundation::IfProductInfo::setInstance(&all.oProduct);
        // The kit's default (the folder beside the executable) still answers while no
        // environment document exists.
        all.oResourceEnv.pFallback = &gui::IfResourceEnv::getInstance();
        // The fallback has to be fetched before this line. Fetched afterwards it would be the seam
        // itself, and queryImageDir_ would call itself without end while no environment document
        // exists.
        all.pPreviousResourceEnv = gui::IfResourceEnv::setInstance(&all.oResourceEnv);
        all.pPreviousWidget = gui::IfWidgetSettings::setInstance(&all.oWidget);
        all.bInstalled = true;
    }
    // Runs after the guard is released: loading files reaches into logging and file code, and
    // std::mutex must not be locked twice by the same thread.
    makeFiles();
}

void SettingsSeams::uninstall()
{
    Seams &all = seams();
    std::lock_guard<std::mutex> guard(all.oLock);
    // Without this check a call with nothing installed would register the null previous pointers
    // in place of the current providers.
    if (!all.bInstalled)
        return;
    // These interfaces go back to having no provider, while sound, resource folder and widget
    // settings get their earlier one again. The settings objects themselves are not disposed of,
    // so a later install finds those still present.
    IfLogPropertySource::setInstance(nullptr);
    foundation::IfDebugSettings::setInstance(nullptr);
    foundation::IfPrinterServerPortSetting::setInstance(nullptr);
    foundation::IfSoundSettings::setInstance(all.pPreviousSound);
    foundation::IfProductInfo::setInstance(nullptr);
    gui::IfResourceEnv::setInstance(all.pPreviousResourceEnv);
    gui::IfWidgetSettings::setInstance(all.pPreviousWidget);
    // Cleared so that no old provider is kept; the next install records the ones it finds then.
    all.pPreviousSound = nullptr;
    all.pPreviousResourceEnv = nullptr;
    all.pPreviousWidget = nullptr;
    all.bInstalled = false;
}

} // namespace kelp::settings
