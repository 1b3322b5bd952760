// The output ports of the print library's stand-in: printer-command files passed on byte for
// byte to a file port, a device, a dump file and a print server; nothing half-written at a file
// port after a failure or a cancel; a device that stops taking data fails within its time-out.
#include "LocationPrintTestSupport.h"

#include "jobstore/LocationPages.h"

#include "jobmodel/XmlVqx.h"
#include "settings/PropPortPsvr.h"
#include "settings/PropPortUsb2.h"

#include <QtCore/QRandomGenerator>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

namespace kelp::jobstore {
namespace {

using lptest::AbRipNativeParent;
using lptest::LocationPrintTest;
using lptest::LpPlaced;
using lptest::LpPrint;
using lptest::VexRaster;
using lptest::PtDouble;
using lptest::LP_JOB;
using lptest::lpExpectSheet;

// A loopback print server that keeps what one connection sends.
// Registers the USB printer "VX" of the device table in folder, printing into plotPath.
void writeUsbDevice(const QString &folder, const QString &plotPath)
{
    QFile table(folder + QStringLiteral("/Ports.json"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write(QStringLiteral("{\"devices\":[{\"PortCode\":65800002,\"PrinterName\":\"VX\","
                               "\"PlotPath\":\"%1\"}]}")
                    .arg(plotPath)
                    .toUtf8());
}

class LpPrintServer {
public:
    LpPrintServer()
    {
        i_iListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(i_iListen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(i_iListen, 1) != 0
            || ::getsockname(i_iListen, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        iPort = ntohs(address.sin_port);
        i_oThread = std::thread([this] {
            const int fd = ::accept(i_iListen, nullptr, nullptr);
            char buffer[65536];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                oReceived.append(buffer, n);
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~LpPrintServer()
    {
        ::shutdown(i_iListen, SHUT_RDWR);
        if (i_oThread.joinable())
            i_oThread.join();
        ::close(i_iListen);
    }
    // What the connection sent, once it closed.
    QByteArray received()
    {
        if (i_oThread.joinable())
            i_oThread.join();
        return oReceived;
    }

    int iPort = 0;

private:
    int i_iListen;
    std::thread i_oThread;
    QByteArray oReceived;
};

// A printer-command file reaches every kind of output unchanged: a file port, a printer
// device, a port's dump file while it diverts, and a print server.
TEST_F(LocationPrintTest, PrinterCommandFileIsSentByteForByte)
{
    QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
    QRandomGenerator generator(24);
    for (char &b : bytes)
        b = char(generator.bounded(256));
    const QString source = i_oDir.path() + QStringLiteral("/job.vqx");
    writeFile(source, bytes);
    jobmodel::XmlVqx vqx;
    vqx.setVqxFilePath(source);
    vqx.setVqxFileSize(bytes.size());

    const QString device = i_oDir.path() + QStringLiteral("/printer.in");
    writeUsbDevice(i_oDir.path(), device);
    settings::PropPortUsb2 usb;
    usb.set(QStringLiteral("PrinterName"), QStringLiteral("VX"));
    settings::PropPortUsb2 diverting;
    diverting.set(QStringLiteral("PrinterName"), QStringLiteral("VX"));
    diverting.set(QStringLiteral("MaxFileOutput"), 2);
    const QString dump = i_oDir.path() + QStringLiteral("/VX_0.vqx");
    diverting.setVqxFilePath(dump);
    LpPrintServer server;
    ASSERT_NE(server.iPort, 0);
    settings::PropPortPsvr psvr;
    psvr.setHostName(QStringLiteral("127.0.0.1"));
    psvr.setPortNo(server.iPort);

    struct Target {
        const char *name;
        foundation::IfOutPortProperty *port;
        std::function<QByteArray()> received;
    };
    const Target targets[] = {
        {"FilePort", &i_oFilePort, [this] { return readBytes(outPath()); }},
        {"Usb2Device", &usb, [&] { return readBytes(device); }},
        {"DumpFileWhileDiverting", &diverting, [&] { return readBytes(dump); }},
        {"PrintServer", &psvr, [&] { return server.received(); }},
    };
    for (const Target &t : targets) {
        SCOPED_TRACE(t.name);
        QFile::remove(device);
        LpPrint print(i_oDir.path());
        ASSERT_EQ(print.vqxPrint(*i_pEnv, vqx, *t.port), AbRipNativeParent::NATIVE_SUCCESS);
        EXPECT_TRUE(t.received() == bytes);
        if (t.port == &diverting) {
            EXPECT_FALSE(QFileInfo::exists(device)) << "diverted data does not reach the printer";
        }
    }
}

// Raster pages sent whole reach a file port as they reach a printer device: the same bytes, the
// file ending where the data ends, for pages large enough that each one's planes are copied in
// more than one piece.
TEST_F(LocationPrintTest, RasterPagesReachAFilePortAsTheyReachADevice)
{
    const QList<VexRaster> rasters = saveJob({.size = {1000, 300}, .pages = {1, 2, 3}, .edit = {}});
    auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
    auto view = layout->createLocationPages();
    ASSERT_NE(view, nullptr);
    const QString device = i_oDir.path() + QStringLiteral("/printer.in");
    writeUsbDevice(i_oDir.path(), device);
    settings::PropPortUsb2 usb;
    usb.set(QStringLiteral("PrinterName"), QStringLiteral("VX"));
    foundation::IfOutPortProperty *const ports[] = {&i_oFilePort, &usb};
    for (foundation::IfOutPortProperty *port : ports) {
        LpPrint print(layout->getThisDir());
        ASSERT_EQ(print.colorPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, *port),
                  AbRipNativeParent::NATIVE_SUCCESS);
    }
    const QByteArray atDevice = readBytes(device);
    const QByteArray atFilePort = readBytes(outPath());
    EXPECT_EQ(atFilePort.size(), atDevice.size());
    EXPECT_TRUE(atFilePort == atDevice);
    EXPECT_EQ(filesOf(i_sOut), QStringList{QStringLiteral("print.vqx")});
    const auto data = printed();
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->sheets.size(), 1);
    lpExpectSheet(data->sheets[0], QRect(0, 0, 1000, 900),
                  {{rasters[0], {0, 0}}, {rasters[1], {0, 300}}, {rasters[2], {0, 600}}});
}

// A print that fails or is cancelled leaves nothing at the file port: neither the command file
// nor its temporary.
TEST_F(LocationPrintTest, FailedOrCancelledPrintLeavesNoCommandFile)
{
    struct FailCase {
        const char *name;
        bool removeRaster;
        bool cancel;
        int expected;
        QSize size{400, 300};
    };
    const FailCase cases[] = {
        {"RasterFileMissing", true, false, AbRipNativeParent::NATIVE_FAILED},
        {"CancelledWhileSending", false, true, AbRipNativeParent::NATIVE_CANCEL},
        // Planes large enough that the file port takes their room before sending them.
        {"CancelledAfterTheRoomWasTaken", false, true, AbRipNativeParent::NATIVE_CANCEL,
         {1000, 300}},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        saveJob({.size = c.size});
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        if (c.removeRaster)
            QFile::remove(view->queryPageBinaryFilePath(1));
        LpPrint print(layout->getThisDir());
        print.bCancelAtFirst = c.cancel;
        print.startProgress();
        EXPECT_EQ(print.colorPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, i_oFilePort),
                  c.expected);
        EXPECT_EQ(print.i_iError_l.isEmpty(), c.cancel);
        EXPECT_TRUE(filesOf(i_sOut).isEmpty()) << test::str(filesOf(i_sOut).join(u' '));
    }
}

// A raster whose data did not all reach the disk (the right size, its second half zeros) fails
// the print wherever it lies in it: a printer device gets none of the print, not even the pages
// before it, and a file port, which checks the pages on a thread of its own while they are sent,
// is left with no command file and no temporary.
TEST_F(LocationPrintTest, DamagedRasterReachesNeitherADeviceNorAFilePort)
{
    const QString device = i_oDir.path() + QStringLiteral("/printer.in");
    writeUsbDevice(i_oDir.path(), device);
    settings::PropPortUsb2 usb;
    usb.set(QStringLiteral("PrinterName"), QStringLiteral("VX"));
    struct DamageCase {
        const char *name;
        int damagedPage;
        foundation::IfOutPortProperty *port;
    };
    const DamageCase cases[] = {
        {"FirstPageAtAFilePort", 1, &i_oFilePort},
        {"LastPageAtAFilePort", 3, &i_oFilePort},
        {"FirstPageAtADevice", 1, &usb},
        {"LastPageAtADevice", 3, &usb},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.name);
        ApDirControler::disposeInstance();
        QFile::remove(device);
        // Pages large enough that each is sent in many pieces.
        saveJob({.size = {1000, 300}, .pages = {1, 2, 3}, .edit = {}});
        auto layout = layoutOf({{LP_JOB, PtDouble(0, 0)}});
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        const QString path = view->queryPageBinaryFilePath(c.damagedPage);
        QByteArray bytes = readBytes(path);
        const auto head = vex::vexReadRaster(path);
        ASSERT_TRUE(head.has_value());
        const qsizetype half = head->iHeaderSize + (bytes.size() - head->iHeaderSize) / 2;
        std::fill(bytes.begin() + half, bytes.end(), '\0');
        writeFile(path, bytes);
        LpPrint print(layout->getThisDir());
        EXPECT_EQ(print.colorPagesPrint(*i_pEnv, *layout->getPrintParam(), *view, *c.port),
                  AbRipNativeParent::NATIVE_FAILED);
        EXPECT_FALSE(print.i_iError_l.isEmpty());
        EXPECT_TRUE(filesOf(i_sOut).isEmpty()) << test::str(filesOf(i_sOut).join(u' '));
        EXPECT_TRUE(readBytes(device).isEmpty());
    }
}

// A printer that stops taking data (a pipe nobody reads, a pipe that fills up) fails the print
// with a time-out message once its write time-out passes, instead of hanging the print channel;
// one that goes away fails it with a device message. The print runs on a worker as it does in
// the print channel; a print that hangs stands still and fails the wait, and the pipe is then
// drained so that the test ends.
TEST_F(LocationPrintTest, DeviceThatStopsAcceptingFailsOnceItsTimeoutPasses)
{
    const QString fifo = i_oDir.path() + QStringLiteral("/printer.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeUsbDevice(i_oDir.path(), fifo);
    const QString source = i_oDir.path() + QStringLiteral("/job.vqx");
    writeFile(source, QByteArray(4 * 1024 * 1024, 'x'));
    jobmodel::XmlVqx vqx;
    vqx.setVqxFilePath(source);
    settings::PropPortUsb2 usb;
    usb.set(QStringLiteral("PrinterName"), QStringLiteral("VX"));
    usb.set(QStringLiteral("WriteTmOut"), 200);

    enum class Reader { None, NeverReads, GoesAway };
    struct StallCase {
        const char *name;
        Reader reader;
        int error;
    };
    const StallCase cases[] = {
        {"NoReader", Reader::None, 0x2c5},
        {"ReaderThatNeverReads", Reader::NeverReads, 0x2c5},
        {"ReaderThatGoesAwayFailsWithoutEndingTheProgram", Reader::GoesAway, 0x2c4},
    };
    for (const StallCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The reading end is held open but not read, so the pipe fills; or it reads the first
        // bytes the print writes, however late they come, and closes.
        const int fd = c.reader == Reader::None
            ? -1
            : ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        std::atomic<bool> ended = false;
        std::thread goesAway;
        if (c.reader == Reader::GoesAway) {
            goesAway = std::thread([fd, &ended] {
                pollfd p{fd, POLLIN, 0};
                while (!ended && ::poll(&p, 1, 100) <= 0) {
                }
                char buffer[1024];
                (void)::read(fd, buffer, sizeof buffer);
                ::close(fd);
            });
        }
        LpPrint print(i_oDir.path());
        std::optional<int> result;
        std::thread printing([&] {
            const int printed = print.vqxPrint(*i_pEnv, vqx, usb);
            result = printed;
            ended = true;
        });
        EXPECT_TRUE(test::waitUntil([&] { return ended.load(); })) << "the print hangs";
        if (!ended) {
            const int drain = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
            pollfd p{drain, POLLIN, 0};
            char buffer[65536];
            while (!ended) {
                ::poll(&p, 1, 100);
                (void)::read(drain, buffer, sizeof buffer);
            }
            ::close(drain);
        }
        printing.join();
        EXPECT_EQ(result, AbRipNativeParent::NATIVE_FAILED);
        EXPECT_EQ(print.i_iError_l, QList<int>({c.error}));
        if (goesAway.joinable())
            goesAway.join();
        else if (fd >= 0)
            ::close(fd);
    }
}

} // namespace
} // namespace kelp::jobstore
