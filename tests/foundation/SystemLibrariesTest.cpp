// The win.ini, message and socket wrappers with their stand-in libraries.
#include "foundation/native/IniAccess.h"
#include "foundation/native/NativeMessage.h"
#include "foundation/native/NativeSocket.h"

#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"
#include "TestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kelp::foundation {
namespace {

using nativetest::EnvGuard;
using nativetest::NativeDirGuard;
using nativetest::RecordingMainWindow;
using nativetest::ScopedMainWindow;

// The stand-ins report through the wrappers' warnings; the main window records them.
class SystemLibrariesTest : public logtest::SeamFixture {
protected:
    // Both failure settings start from a null text, so a test that wants a library call to fail
    // has to name that call through i_oFail.set().
    SystemLibrariesTest()
        : i_oFail("KELP_VEX_FAIL", QString()), i_oFailFile("KELP_VEX_FAIL_FILE", QString()),
          i_oMainWindowGuard(&i_oMainWindow)
    {
    }

    NativeDirGuard i_oNativeDir;
    EnvGuard i_oFail;
    EnvGuard i_oFailFile;
    RecordingMainWindow i_oMainWindow;
    // Declared after i_oMainWindow, whose address it holds: members are built in order and
    // destroyed in reverse, so the guard is gone before the window it points to.
    ScopedMainWindow i_oMainWindowGuard;
};

// --- win.ini -------------------------------------------------------------------------------

class IniAccessTest : public SystemLibrariesTest {
protected:
    // The path is built first and then handed to the KELP_WININI guard. This relies on i_sIniPath
    // being declared before i_oIni, since members are initialised in declaration order.
    IniAccessTest()
        : i_sIniPath(i_oDir.path() + QStringLiteral("/win.ini")), i_oIni("KELP_WININI", i_sIniPath)
    {
    }

    // Replaces the whole file and writes the bytes as given, so \r\n stays \r\n on disk. QFile
    // closes on return, which flushes the content before the wrapper reads it. A failed
    // ASSERT_TRUE leaves only this helper, not the calling test.
    void writeIni(const QByteArray &content)
    {
        QFile file(i_sIniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString i_sIniPath;
    EnvGuard i_oIni;
};

TEST_F(IniAccessTest, ValuesRoundTripAndOtherLinesStay)
{
    // The mixed spelling is the point here: the section is in capitals, the key in lower case with
    // blanks around the equals sign, and the lines end in \r\n.
    writeIni("; written by hand\r\n[fonts]\r\nArial=arial.ttf\r\n\r\n[ORBRIP]\r\n"
             "location = C:\\old\r\nOther=1\r\n\r\n[ports]\r\nLPT1:=\r\n");
    IniAccess &ini = IniAccess::getInstance();
    EXPECT_EQ(ini.getWinIniString("orbrip", "Location", ""), "C:\\old");
    EXPECT_EQ(ini.setWinIniString("orbrip", "Location", "/opt/kelp/Bin"), 0);
    EXPECT_EQ(ini.getWinIniString("orbrip", "Location", ""), "/opt/kelp/Bin");
    EXPECT_EQ(ini.setWinIniString("orbrip", "Added", "x"), 0);
    EXPECT_EQ(ini.setWinIniString("newsection", "Key", "v"), 0);
    // The first write replaces the old line in place and uses the caller's spelling of the key,
    // while the section header keeps its own. "Added" goes after the last entry of its section,
    // before the blank line, and the unknown section goes to the end. All line ends come out as
    // \n.
    EXPECT_EQ(QString::fromUtf8(kelp::test::readAll(i_sIniPath)),
              "; written by hand\n[fonts]\nArial=arial.ttf\n\n[ORBRIP]\n"
              "Location=/opt/kelp/Bin\nOther=1\nAdded=x\n\n[ports]\nLPT1:=\n"
              "[newsection]\nKey=v\n");
    // [ORBRIP] does have a Location, so getting the default here shows that a lookup stays inside
    // the section it was asked for.
    EXPECT_EQ(ini.getWinIniString("fonts", "Location", "none"), "none");
    EXPECT_EQ(ini.getWinIniString("missing", "Location", "none"), "none");
    // Falling back to the default for an absent key or section is a normal answer and raises no
    // warning.
    EXPECT_TRUE(i_oMainWindow.shown().isEmpty());
}

TEST_F(IniAccessTest, AMissingFileGivesTheDefaultAndIsCreatedOnWrite)
{
    IniAccess &ini = IniAccess::getInstance();
    // This read has to come before the write, because it needs the state in which no file exists
    // yet.
    EXPECT_EQ(ini.getWinIniString("orbrip", "Location", ""), "");
    EXPECT_EQ(ini.setWinIniString("orbrip", "Location", "/opt/kelp/Bin"), 0);
    EXPECT_EQ(kelp::test::readAll(i_sIniPath), QByteArray("[orbrip]\nLocation=/opt/kelp/Bin\n"));
}

TEST_F(IniAccessTest, NamesAndValuesThatWouldChangeTheFileAreRefused)
{
    writeIni("[orbrip]\nLocation=/opt/kelp/Bin\n");
    IniAccess &ini = IniAccess::getInstance();
    // A line break in a value or section would start a new line of the file, a "]" would end the
    // header early, and an "=" would move the border between key and value. A key in brackets
    // would read as a header, and empty or blank names are refused as well.
    const std::array<const char *, 3> cases[] = {
        {"orbrip", "Location", "/x\n[evil]\nKey=1"},
        {"orbrip", "Location", "/x\rLocation=/y"},
        {"orb]rip", "Location", "/x"},
        {"orbrip\n[other", "Location", "/x"},
        {"orbrip", "Loc=ation", "/x"},
        {"orbrip", "[evil]", "/x"},
        {"", "Location", "/x"},
        {"orbrip", " ", "/x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << " / " << c[1] << " / " << c[2]);
        // The window keeps its messages from earlier cases, so each case counts from the size it
        // finds and expects exactly one more.
        const qsizetype before = i_oMainWindow.shown().size();
        EXPECT_EQ(ini.setWinIniString(QString::fromUtf8(c[0]), QString::fromUtf8(c[1]),
                                      QString::fromUtf8(c[2])),
                  -1);
        EXPECT_EQ(i_oMainWindow.shown().size(), before + 1);
    }
    // Compared once after all cases: a single refused call that still wrote something would show
    // up in these bytes.
    EXPECT_EQ(kelp::test::readAll(i_sIniPath), QByteArray("[orbrip]\nLocation=/opt/kelp/Bin\n"));
}

TEST_F(IniAccessTest, FailuresAreReportedAndChangeNothing)
{
    writeIni("[orbrip]\nLocation=/opt/kelp/Bin\n");
    IniAccess &ini = IniAccess::getInstance();
    // The setting takes several calls separated by commas, so the read and the write fail
    // together.
    i_oFail.set(QStringLiteral("VexIni7.setWinIniString,VexIni7.getWinIniString"));
    EXPECT_EQ(ini.setWinIniString("orbrip", "Location", "/x"), -1);
    EXPECT_EQ(ini.getWinIniString("orbrip", "Location", "default"), "default");
    // Each of the two failed calls leaves one message, and ASSERT_EQ stops the test before
    // shown[0] is read from a list of another size.
    const QStringList shown = i_oMainWindow.shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("warning:"));
    i_oFail.set(QString());
    // The same instance works again once the setting is cleared, so a failure is not remembered.
    // The old value also proves that the refused "/x" never reached the file.
    EXPECT_EQ(ini.getWinIniString("orbrip", "Location", "default"), "/opt/kelp/Bin");
}

// --- error texts ---------------------------------------------------------------------------

TEST_F(SystemLibrariesTest, ErrorTextsComeFromTheCLibrary)
{
    NativeMessage &messages = NativeMessage::getInstance();
    EXPECT_EQ(messages.getAnsiMsg(ENOENT), "No such file or directory");
    EXPECT_EQ(messages.getAnsiMsg(EACCES), "Permission denied");
    EXPECT_FALSE(messages.getNativeMsg(ENOENT).isEmpty());
    // No system error has this number, yet the caller still gets some text rather than an empty
    // one.
    EXPECT_FALSE(messages.getAnsiMsg(123456).isEmpty());

    i_oFail.set(QStringLiteral("VexMsg7.getNativeMsg,VexMsg7.getAnsiMsg"));
    // isNull() is stricter than isEmpty(): a failed call must give the null text, which a caller
    // can tell apart from an empty message.
    EXPECT_TRUE(messages.getNativeMsg(ENOENT).isNull());
    EXPECT_TRUE(messages.getAnsiMsg(ENOENT).isNull());
}

TEST_F(SystemLibrariesTest, WithoutItsLibraryTheMessageTextsAreNull)
{
    QTemporaryDir empty;
    {
        // Points the library folder at an empty directory for this block only; the fixture's own
        // guard stays in place around it.
        NativeDirGuard dir(empty.path());
        // Needed before getInstance(), as a library already loaded by an earlier test would
        // otherwise still answer.
        NativeMessage::resetLibraryForTest();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(NativeMessage::getInstance().getAnsiMsg(ENOENT).isNull());
        EXPECT_EQ(QString::fromStdString(testing::internal::GetCapturedStdout()),
                  "No library [VexMsg7].\n");
        // A missing message library is reported on standard output but does not raise the abort
        // count.
        EXPECT_EQ(i_oEpilogue.iAbort, 0);
    }
    // Runs after the inner guard has ended, so the next getInstance() looks in the usual folder
    // again instead of keeping the failed load for later tests.
    NativeMessage::resetLibraryForTest();
    EXPECT_FALSE(NativeMessage::getInstance().getAnsiMsg(ENOENT).isEmpty());
}

// --- print-server socket -------------------------------------------------------------------

// A port nobody listens on right now.
quint16 freePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed structure leaves the port at 0, which asks the kernel to pick a free one;
    // getsockname() then tells which it was. The probe is closed before returning so that the
    // caller can bind the number.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Tries a real connection to 127.0.0.1. The kernel completes it for any listening socket, even
// before the server calls accept().
bool connects(quint16 port)
{
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok =
        ::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(client);
    return ok;
}

// The local addresses (hex as the kernel lists them) with a listening socket on the port.
QStringList listeners(const QString &table, quint16 port)
{
    QStringList addresses;
    // The kernel lists ports as four upper-case hex digits after a colon, so port 9100 becomes
    // ":238C".
    const QString suffix = QStringLiteral(":%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    const QStringList lines = QString::fromLatin1(kelp::test::readAll(table)).split('\n');
    for (const QString &line : lines) {
        // The rows are padded with blanks; simplified() reduces them to single ones so that the
        // field positions hold. The heading row drops out because its second field does not end in
        // the port.
        const QStringList fields = line.simplified().split(' ');
        // sl local_address rem_address st ...; st 0A is LISTEN.
        if (fields.size() > 3 && fields[1].endsWith(suffix) && fields[3] == "0A")
            addresses.append(fields[1].chopped(suffix.size()));
    }
    return addresses;
}

TEST_F(SystemLibrariesTest, ThePrintServerPortListensOnLoopbackOnly)
{
    const quint16 port = freePort();
    EnvGuard portSetting("KELP_PSVR_PORT", QString::number(port));
    NativeSocket::initialize();
    NativeSocket &socket = NativeSocket::getInstance();
    ASSERT_EQ(socket.start(), 0);
    // Starting a running server is not an error, and neither is the second stop() further down.
    EXPECT_EQ(socket.start(), 0);
    EXPECT_TRUE(connects(port));
    EXPECT_EQ(listeners("/proc/net/tcp", port), (QStringList{"0100007F"}));
    // A socket open to both IPv4 and IPv6 would be listed in this table, so it has to be checked
    // as well.
    EXPECT_TRUE(listeners("/proc/net/tcp6", port).isEmpty());
    EXPECT_EQ(socket.stop(), 0);
    EXPECT_FALSE(connects(port));
    EXPECT_EQ(socket.stop(), 0);
    EXPECT_TRUE(i_oMainWindow.shown().isEmpty());
}

TEST_F(SystemLibrariesTest, ASocketThatCannotOpenIsReported)
{
    const quint16 port = freePort();
    struct Case {
        const char *pName;
        QString sPort;
        QString sFail;
    };
    // The first case has a valid port, so only the failure setting can stop it. The second has two
    // letters O in place of zeros, and 70000 is above the largest port, 65535.
    const Case cases[] = {
        {"switched off", QString::number(port), QStringLiteral("VexSock7.start")},
        {"not a port", QStringLiteral("91OO"), QString()},
        {"out of range", QStringLiteral("70000"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pName);
        EnvGuard portSetting("KELP_PSVR_PORT", c.sPort);
        i_oFail.set(c.sFail);
        const qsizetype before = i_oMainWindow.shown().size();
        EXPECT_EQ(NativeSocket::getInstance().start(), -1);
        EXPECT_EQ(i_oMainWindow.shown().size(), before + 1);
        EXPECT_FALSE(connects(port));
        i_oFail.set(QString());
    }
}

TEST_F(SystemLibrariesTest, APortInUseIsReported)
{
    // Listens on a port of the kernel's choice and keeps it until the end of the test, so start()
    // is bound to find the address taken.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(holder, reinterpret_cast<sockaddr *>(&address), &length);
    EnvGuard portSetting("KELP_PSVR_PORT", QString::number(ntohs(address.sin_port)));
    EXPECT_EQ(NativeSocket::getInstance().start(), -1);
    EXPECT_EQ(i_oMainWindow.shown().size(), 1);
    ::close(holder);
}

} // namespace
} // namespace kelp::foundation
