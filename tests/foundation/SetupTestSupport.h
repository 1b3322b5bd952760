// Fixture of the file-sharing and firewall set-up tests: a registry store of the test's own, a
// recording service registry, recorded dialogs, and a message table whose texts are the key
// followed by the arguments, so a test sees which message was shown with what.
#pragma once

#include "foundation/IfPpdEnv.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/PcMaclanControler.h"
#include "foundation/native/RegistryAccess.h"

#include "LoggingTestSupport.h"
#include "MessageTestSupport.h"
#include "NativeTestSupport.h"
#include "ServiceTestSupport.h"

#include <QtCore/QStringList>

namespace kelp::foundation::setuptest {

// Prepares a closed environment for a set-up test and turns its effects into plain texts to
// compare. The constructor writes a message table from these keys, points the registry store at a
// file in the test's own directory and installs the fakes for services, dialogs, sounds and the
// PPD folder. A test then calls install() if it needs a boot path, runs the set-up and reads the
// outcome through takeMessages(), storeText() and the recorded service calls. A key missing from
// this list has no line in the table.
inline const char *const c_aMessageKey[] = {
    "IJ1_SVC000_STOP_SERVICE",      "EJ1_SVC001_STOP_SERVICE",      "IJ1_SVC002_START_SERVICE",
    "EJ1_SVC003_START_SERVICE",     "EJ1_PCM003_CHANGE_SERVER",     "IJ1_PCM002_CHANGE_SERVER",
    "IJ0_PCM001_PPD_COPYED",        "IJ1_HOT022_MAC_SHARE",         "EJ1_HOT020_MAC_SHARE",
    "IJ1_HOT023_MAC_DISSHARE",      "EJ1_HOT021_MAC_DISSHARE",      "IJ1_PPD010_MAC_SHARE",
    "EJ1_PPD012_MAC_SHARE",         "IJ1_PPD011_MAC_DISSHARE",      "EJ1_PPD013_MAC_DISSHARE",
    "IJ1_DRV020_MAC_SHARE",         "EJ1_DRV022_MAC_SHARE",         "IJ1_DRV021_MAC_DISSHARE",
    "EJ1_DRV023_MAC_DISSHARE",      "IJ1_ICS000_REGISTER_EXCEPTION",
    "EJ1_ICS001_REGISTER_EXCEPTION",
};

// The folder stays empty until the fixture fills in sDir. The two folder queries differ just in
// the closing slash, so "/x/PPD" is answered as "/x/PPD" or "/x/PPD/".
class TestPpdEnv final : public IfPpdEnv {
public:
    QString sDir;
    QString queryPpdDir() const override { return sDir; }
    QString queryPpdDir_() const override { return sDir + QLatin1Char('/'); }
    QString queryPpdDesc() const override { return QStringLiteral("PPD"); }
    QString getPpdFileName() const override { return QStringLiteral("PRDOV2EN.PPD"); }
};

class SetupFixture : public logtest::SeamFixture {
protected:
    static constexpr int HKLM = RegistryAccess::HKEY_LOCAL_MACHINE;

    // Members are built in the order of their declaration, not of this list. i_oDir belongs to the
    // base class, so its path is ready when the registry file is named.
    SetupFixture()
        : i_oFail("KELP_VEX_FAIL", QString()), i_oFailFile("KELP_VEX_FAIL_FILE", QString()),
          i_oStore("KELP_REGISTRY", i_oDir.path() + QStringLiteral("/registry.json")),
          i_oServiceGuard(&i_oServices), i_oPresenterGuard(&i_oPresenter),
          i_oSoundGuard(&i_oSound)
    {
        // Each line maps a key to itself plus a placeholder, such as
        // "EJ1_PCM003_CHANGE_SERVER=EJ1_PCM003_CHANGE_SERVER {0}", so the shown text names its
        // message and carries the first argument.
        QByteArray table;
        for (const char *key : c_aMessageKey)
            table += QByteArray(key) + '=' + key + " {0}\n";
        writeTable(QStringLiteral("Message.properties"), table);
        i_oPpdEnv.sDir = i_oDir.path() + QStringLiteral("/PPD");
        i_pPreviousPpdEnv = IfPpdEnv::install(&i_oPpdEnv);
        // Disposed here and again in the destructor, so that no controller instance is carried
        // from one test into another.
        PcMaclanControler::disposeInstance();
    }

    ~SetupFixture() override
    {
        // The controller goes while the fixture's PPD environment and the fakes are still
        // installed. The member guards put back their seams after this body has ended.
        PcMaclanControler::disposeInstance();
        IfPpdEnv::install(i_pPreviousPpdEnv);
    }

    // The product installed in the given folder (as its installer writes it).
    void install(const QString &bootPath)
    {
        // A failed ASSERT leaves just this function, so the calling test goes on unless it checks
        // for the failure itself.
        ASSERT_EQ(i_oRegistry.setSzEntry(HKLM, PcMaclanControler::RKEY_INSTALL_PARAMS,
                                         PcMaclanControler::RENT_BOOT_PATH, bootPath),
                  0);
    }

    // "kind:text" of every dialog since the last call.
    QStringList takeMessages()
    {
        QStringList texts;
        // The presenter's list is not cleared; i_iSeen marks how far it has been read. With three
        // dialogs shown and i_iSeen at 1, the entries at 1 and 2 are returned and the mark moves
        // to 3.
        const auto shown = i_oPresenter.getShown();
        for (std::size_t i = i_iSeen; i < shown.size(); ++i) {
            const char *kind = shown[i].iKind == MsgIssue::KIND_ERROR     ? "error:"
                               : shown[i].iKind == MsgIssue::KIND_WARNING ? "warning:"
                                                                          : "info:";
            texts.append(QString::fromLatin1(kind) + shown[i].sText);
        }
        i_iSeen = shown.size();
        return texts;
    }

    QString storeText(const QString &key, const QString &entry = QString(""))
    {
        return i_oRegistry.getSzEntry(HKLM, key, entry);
    }

    nativetest::NativeDirGuard i_oNativeDir;
    nativetest::EnvGuard i_oFail;
    nativetest::EnvGuard i_oFailFile;
    nativetest::EnvGuard i_oStore;
    // Here and below, each fake is declared ahead of its guard. The guard needs the fake's address
    // when built and, being destroyed first, takes the fake out of use before it goes away.
    servicetest::RecordingServiceControl i_oServices;
    servicetest::ScopedServiceControl i_oServiceGuard;
    msgtest::RecordingMessagePresenter i_oPresenter;
    msgtest::ScopedMessagePresenter i_oPresenterGuard;
    msgtest::RecordingSoundPlayer i_oSound;
    msgtest::ScopedSoundPlayer i_oSoundGuard;
    TestPpdEnv i_oPpdEnv;
    IfPpdEnv *i_pPreviousPpdEnv = nullptr;
    RegistryAccess i_oRegistry;
    std::size_t i_iSeen = 0;
};

} // namespace kelp::foundation::setuptest
