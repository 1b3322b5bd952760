// The fixture of the settings-file singletons: an installation folder with its environment
// document, the stand-ins' installation folder pointed at it, and every singleton of these
// files dropped before and after each test so that each test reads its own files.
#pragma once

#include "XmlEnvTestSupport.h"

#include "settings/AbPropLog.h"
#include "settings/PropAppLog.h"
#include "settings/PropAppValue.h"
#include "settings/PropConditionWindow.h"
#include "settings/PropDebug.h"
#include "settings/PropEditorWindow.h"
#include "settings/PropFileIoLog.h"
#include "settings/PropGcLog.h"
#include "settings/PropJobLog.h"
#include "settings/PropMainWindow.h"
#include "settings/PropOptionDialog.h"
#include "settings/PropPrintLog.h"
#include "settings/PropPrinterDriver.h"
#include "settings/PropPrinterDriverLog.h"
#include "settings/PropPrnCmdLog.h"
#include "settings/PropPrnManageWindow.h"
#include "settings/PropPrnStatLog.h"
#include "settings/PropPrnStatWindow.h"
#include "settings/PropProcessLog.h"
#include "settings/PropProfileDbLog.h"
#include "settings/PropPropertyDialog.h"
#include "settings/PropServiceLog.h"
#include "settings/PropSound.h"
#include "settings/PropSvcAtServer.h"
#include "settings/PropSvcAtSpool.h"
#include "settings/PropSvcICS.h"
#include "settings/PropSvcPrintSpooler.h"
#include "settings/PropSvcSiroccoRip.h"
#include "settings/PropVersion.h"
#include "settings/PropWidget.h"
#include "settings/SettingsSeams.h"

#include "foundation/logging/AppStat.h"
#include "foundation/lang/PropertiesCodec.h"

#include <QtCore/QDir>

namespace kelp::settings::appsettingstest {

using Table = foundation::PropertiesCodec::Table;

// Surrounds each test with a private installation and clean settings singletons. The fixture's
// constructor redirects the installation folder, drops old instances through disposeAll(), then
// builds the environment, the folders and the message texts; the destructor drops them again and
// restores the shared state. The static helpers go through PropertiesCodec, so expected and stored
// bytes share one format. A settings class that disposeAll() leaves out would carry its values and
// paths from one test into the next.
inline void disposeAll()
{
    PropVersion::disposeInstance();
    PropDebug::disposeInstance();
    PropMainWindow::disposeInstance();
    PropOptionDialog::disposeInstance();
    PropPropertyDialog::disposeInstance();
    PropEditorWindow::disposeInstance();
    PropPrnStatWindow::disposeInstance();
    PropConditionWindow::disposeInstance();
    PropPrnManageWindow::disposeInstance();
    PropWidget::disposeInstance();
    PropSound::disposeInstance();
    PropAppValue::disposeInstance();
    PropPrinterDriver::disposeInstance();
    PropAppLog::disposeInstance();
    PropPrintLog::disposeInstance();
    PropProfileDbLog::disposeInstance();
    PropPrnCmdLog::disposeInstance();
    PropPrnStatLog::disposeInstance();
    PropGcLog::disposeInstance();
    PropProcessLog::disposeInstance();
    PropServiceLog::disposeInstance();
    PropFileIoLog::disposeInstance();
    PropJobLog::disposeInstance();
    PropPrinterDriverLog::disposeInstance();
    PropSvcAtSpool::disposeInstance();
    PropSvcAtServer::disposeInstance();
    PropSvcICS::disposeInstance();
    PropSvcSiroccoRip::disposeInstance();
    PropSvcPrintSpooler::disposeInstance();
}

class AppSettingsFixture : public xmlenvtest::EnvFixture {
protected:
    // The base class part, and with it i_oDir, exists before these initialisers run, so its path
    // can already be used. The core description is saved here because the body overwrites it.
    AppSettingsFixture()
        : i_oInstallDir("KELP_INSTALL_DIR", i_oDir.path()),
          i_sCoreDesc(foundation::AppStat::getInstance().getCoreDesc())
    {
        // The system's only engine core.
        foundation::AppStat::getInstance().setCoreDesc(QStringLiteral("Orb"));
        // Seams and instances go first, so that the environment built below is not met by settings
        // objects still holding an earlier test's folder.
        SettingsSeams::uninstall();
        disposeAll();
        XmlEnv::resetWindowsDirectories();
        i_pEnv = std::make_unique<XmlEnv>();
        i_pEnv->setDefaults();
        // mkpath() also creates missing parents, so "Bin/printers" yields Bin as well and
        // "Windows/Media" yields Windows.
        for (const char *sub : {"Bin/printers", "Log", "Env", "Windows/Media"})
            QDir(i_oDir.path()).mkpath(QString::fromLatin1(sub));
        // Opened for appending, so texts already in the file stay and these are added after them.
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        if (messages.open(QIODevice::Append)) {
            messages.write("EJ2_PRP000_WRONG=Wrong {1} in {0}.\n"
                           "IJ0_MSC002_DEFAULT=The default is used.\n"
                           "IJ0_ENV005_VERSION=Recording versions.\n");
        }
        messages.close();
        // Comes after the close, so that the localizer's next use starts from a file that already
        // holds the added texts.
        foundation::MsgLocalizer::resetForTest();
    }
    // The body runs before the members and the base class are destroyed, so the settings objects
    // are dropped while the environment, the install variable and the folder still exist.
    ~AppSettingsFixture() override
    {
        SettingsSeams::uninstall();
        disposeAll();
        XmlEnv::resetWindowsDirectories();
        XmlEnv::resetForTest();
        foundation::AppStat::getInstance().setCoreDesc(i_sCoreDesc);
    }

    QString binPath(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/Bin/") + name;
    }
    QString logPath(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/Log/") + name;
    }
    // Ends in a slash, so a file name can be appended directly.
    QString mediaDir() const { return i_oDir.path() + QStringLiteral("/Windows/Media/"); }

    // The exact bytes a settings file holds: "#" header, then the sorted keys.
    static QByteArray fileBytes(const QString &header, const Table &table)
    {
        // The expectation is encoded by the codec the program itself provides, so these tests
        // check header and table contents, not the file format on its own.
        return foundation::PropertiesCodec::write(table, header);
    }
    static Table readTable(const QString &path)
    {
        // Bytes the codec cannot parse give an empty table, so a caller expecting a key sees a
        // missing value, not a crash on an empty optional.
        return foundation::PropertiesCodec::read(textproptest::readBytes(path)).value_or(Table());
    }
    // Lets a test put a file in place before the first getInstance(), so that loading finds
    // existing content.
    static void writeTable(const QString &path, const QString &header, const Table &table)
    {
        textproptest::writeBytes(path, fileBytes(header, table));
    }

    textproptest::EnvGuard i_oInstallDir;
    // AppStat is shared by the whole test program; this is the value found at the start, put back
    // by the destructor.
    QString i_sCoreDesc;
    // Owned by the fixture, but a test may reset it early to play a start without an environment.
    std::unique_ptr<XmlEnv> i_pEnv;
};

} // namespace kelp::settings::appsettingstest
