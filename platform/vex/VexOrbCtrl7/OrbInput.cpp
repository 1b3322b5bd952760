#include "OrbEngine.h"
#include "OrbPageBuffers.h"

#include "vex/VexErrorId.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QSize>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kelp::vex::orb {

const QString ORB_LIBRARY = QStringLiteral("VexOrbCtrl7");

namespace {
namespace orbinput {

// A page's header is read this much at a time (a header is a few dozen bytes; what follows it
// is taken as the page's first dots).
constexpr qint64 GS_HEADER_READ = 4096;
// Ghostscript's own messages are kept up to this many bytes (the end, where the error is).
constexpr int GS_MESSAGE_KEEP = 2048;
constexpr int GS_POLL_MS = 50;
constexpr int GS_MESSAGES_MS = 5;
// The pipe the pages come through holds this much (the most an unprivileged process may ask by
// default): Ghostscript writes a page's rows a few KiB at a time.
constexpr int GS_PIPE_BYTES = 1 << 20;
// How long a pipe with little in it is left to fill: a quarter of it at the speed Ghostscript
// writes a plain page.
constexpr unsigned GS_FILL_US = 500;
// Ghostscript's own limits lie this much beyond the time limit, so the caller's limit, with
// its message, normally comes first.
constexpr unsigned GS_OWN_LIMIT_EXTRA_S = 2;
// The lowest resolution Ghostscript renders at (it sets up halftone screens even for contone
// output, and fails below about 1.5 dpi).
constexpr double GS_MIN_DPI = 2.0;
// A page rendered again at a lower resolution may hold this many dots even when it is still
// larger than asked (a page over about 100 m square at 2 dpi is refused).
constexpr qint64 REFIT_DOTS_MAX = qint64(1) << 26;
// The page sizes come in ten-thousandths of a point.
constexpr double PAGE_SIZE_UNITS_PER_POINT = 10000.0;

// Takes the page-size lines out of Ghostscript's messages as they come: whole lines that start
// with the mark give a page's size; every other byte stays a message.
class PageSizeLines {
public:
    // Answers the bytes that are messages.
    QByteArray take(const QByteArray &bytes, std::vector<QSizeF> *sizes)
    {
        m_pending += bytes;
        QByteArray messages;
        qsizetype start = 0;
        for (qsizetype end = m_pending.indexOf('\n'); end >= 0;
             start = end + 1, end = m_pending.indexOf('\n', start)) {
            const QByteArray line = m_pending.mid(start, end - start);
            if (!_read(line, sizes))
                messages += line + '\n';
        }
        m_pending = m_pending.mid(start);
        // The unfinished line waits only while it may still be a page size.
        const QByteArray mark(ORB_PAGE_SIZE_MARK);
        const bool maybe = m_pending.size() <= SIZE_LINE_LONGEST
            && (m_pending.startsWith(mark) || mark.startsWith(m_pending));
        if (!maybe) {
            messages += m_pending;
            m_pending.clear();
        }
        return messages;
    }

private:
    static bool _read(const QByteArray &line, std::vector<QSizeF> *sizes)
    {
        if (!line.startsWith(ORB_PAGE_SIZE_MARK))
            return false;
        const QList<QByteArray> parts = line.simplified().split(' ');
        bool okWidth = false, okHeight = false;
        const double width = parts.value(1).toDouble(&okWidth) / PAGE_SIZE_UNITS_PER_POINT;
        const double height = parts.value(2).toDouble(&okHeight) / PAGE_SIZE_UNITS_PER_POINT;
        if (parts.size() != 3 || !okWidth || !okHeight)
            return false;
        if (sizes)
            sizes->push_back(QSizeF(width, height));
        return true;
    }

    static constexpr qsizetype SIZE_LINE_LONGEST = 256;
    QByteArray m_pending;
};

QString lastLines(const QByteArray &text)
{
    QString shown = QString::fromLocal8Bit(text).trimmed();
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return shown.right(300);
}

} // namespace orbinput
} // namespace

OrbFormat orbSniffFormat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return OrbFormat::Unknown;
    QByteArray head = file.read(1024);
    // A DOS EPS binary header carries the PostScript further on.
    if (head.startsWith("\xC5\xD0\xD3\xC6"))
        return OrbFormat::EPS;
    if (head.startsWith("%!")) {
        const QByteArray first = head.left(head.indexOf('\n'));
        return first.contains("EPSF") ? OrbFormat::EPS : OrbFormat::PS;
    }
    if (head.startsWith("%PDF-"))
        return OrbFormat::PDF;
    if (head.startsWith("II*\0") || head.startsWith(QByteArray("MM\0*", 4)))
        return OrbFormat::TIFF;
    if (head.startsWith("BM"))
        return OrbFormat::BMP;
    if (head.startsWith("\xFF\xD8\xFF"))
        return OrbFormat::JPEG;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return OrbFormat::PNG;
    return OrbFormat::Unknown;
}

QString orbFormatName(OrbFormat format)
{
    switch (format) {
    case OrbFormat::PS: return QStringLiteral("PS");
    case OrbFormat::EPS: return QStringLiteral("EPS");
    case OrbFormat::PDF: return QStringLiteral("PDF");
    case OrbFormat::TIFF: return QStringLiteral("TIFF");
    case OrbFormat::BMP: return QStringLiteral("BMP");
    case OrbFormat::JPEG: return QStringLiteral("JPEG");
    case OrbFormat::PNG: return QStringLiteral("PNG");
    default: return QString();
    }
}

bool orbIsPostScript(OrbFormat format)
{
    return format == OrbFormat::PS || format == OrbFormat::EPS || format == OrbFormat::PDF;
}

bool orbIsPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

void orbReportError(IfVexCallback *cb, int detail, const QString &add, int line)
{
    cb->notifyError(vexErrorId(detail, VEX_ERR_CODE_NONE, VEX_ERR_INFO_TEXT), 0, add,
                    QStringLiteral("platform/vex/VexOrbCtrl7/OrbEngine.cpp"), line);
}

void orbReportWriteError(IfVexCallback *cb, const QString &add, int error, int line)
{
    cb->notifyError(vexErrorId(ORB_ERR_WRITE, VEX_ERR_CODE_ERRNO, VEX_ERR_INFO_TEXT),
                    error ? error : EIO, add, QStringLiteral("platform/vex/VexOrbCtrl7/OrbEngine.cpp"),
                    line);
}

bool orbIsDriveFull(const QString &folder)
{
    struct statvfs info {};
    return ::statvfs(QFile::encodeName(folder).constData(), &info) == 0 && info.f_bavail == 0;
}

QString orbGhostscriptProgram()
{
    const QString configured = qEnvironmentVariable("KELP_VEX_GS");
    return configured.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("gs"))
                                : configured;
}

int orbGhostscriptTimeLimitMs()
{
    bool ok = false;
    const int limit = qEnvironmentVariableIntValue("KELP_VEX_GS_TIMEOUT_MS", &ok);
    return ok && limit > 0 ? limit : 300000;
}

QStringList orbGhostscriptArgs(const QString &input, OrbFormat format, const QString &outDir,
                               double xDpi, double yDpi, int first, int last,
                               const QStringList &colorArgs)
{
    QStringList args{QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                     QStringLiteral("-dNOPAUSE"), QStringLiteral("-dNOPROMPT"),
                     QStringLiteral("-dQUIET"), QStringLiteral("-sstdout=%stderr"),
                     QStringLiteral("-sDEVICE=pamcmyk32"),
                     QStringLiteral("-r%1x%2").arg(xDpi, 0, 'f', 3).arg(yDpi, 0, 'f', 3)};
    if (format == OrbFormat::EPS)
        args << QStringLiteral("-dEPSCrop");
    if (first > 0)
        args << QStringLiteral("-dFirstPage=%1").arg(first);
    if (last > 0)
        args << QStringLiteral("-dLastPage=%1").arg(last);
    args << colorArgs;
    // The plain conversion moves the common part of C, M and Y to K (full black generation
    // and undercolour removal), as the pictures' plain conversion does.
    const QString plain = colorArgs.contains(QStringLiteral("-dUseFastColor"))
        ? QStringLiteral("{} setblackgeneration {} setundercolorremoval ")
        : QString();
    // The absolute input path never starts with '-', so it cannot be read as an option.
    // The pages go to the standard output, read as they come; outDir only holds Ghostscript's
    // own temporary files.
    Q_UNUSED(outDir);
    // Each page's own size (its media box, in points) is told on the message channel as it is
    // output, so a caller learns the page's size rather than its size in whole dots. The
    // procedure is set once the output is named: setting it opens the device.
    args << QStringLiteral("-sOutputFile=-") << QStringLiteral("-c")
         << plain + QStringLiteral("<< /EndPage { exch pop dup 2 ne { currentpagedevice /PageSize get "
                           "aload pop exch (%1 ) print 10000 mul round cvi =only ( ) print "
                           "10000 mul round cvi =only (\\n) print flush } if 2 ne } >> "
                           "setpagedevice")
                .arg(QLatin1String(ORB_PAGE_SIZE_MARK));
    args << QStringLiteral("-f") << QFileInfo(input).absoluteFilePath();
    return args;
}

int orbRenderPostScript(IfVexCallback *cb, const QString &input, OrbFormat format,
                        const QString &workDir, double xDpi, double yDpi, int first, int last,
                        const OrbStopQuery &stop, std::vector<OrbPage> &pages)
{
    return orbRenderPostScript(cb, input, format, workDir, xDpi, yDpi, first, last, stop,
                               [&pages](OrbPage &&page) {
                                   pages.push_back(std::move(page));
                                   return int(VEX_SUCCESS);
                               });
}

namespace {
namespace orbinput {

// Ghostscript writes its pages to its standard output as PAM images one after another; this
// takes them apart as the bytes come, so no page is ever written to disk and a page's size is
// known (and can be refused) before any of its dots are read.
class PamStream {
public:
    // Answers VEX_SUCCESS to read the page, anything else ends the stream with that result.
    std::function<int(int index, int width, int height)> fnCheck;
    std::function<int(OrbCmykImage &&image)> fnPage;
    // Takes the pages it answers for row by row (none: every page whole).
    const OrbRowSink *pRows = nullptr;
    double dScanDpi = 72;
    double dFeedDpi = 72;
    int iPages = 0;
    QString sError;

    int feed(const char *data, qint64 size)
    {
        while (size > 0) {
            if (_isBetweenPages()) {
                const qint64 room = HEADER_MAX - m_header.size();
                const qint64 take = std::min(size, room);
                m_header.append(data, take);
                const qsizetype end = m_header.indexOf("ENDHDR\n");
                if (end < 0) {
                    if (m_header.size() >= HEADER_MAX) {
                        sError = QStringLiteral("PAM header");
                        return VEX_FAILED;
                    }
                    return VEX_SUCCESS;
                }
                const qint64 used = take - (m_header.size() - (end + 7));
                data += used;
                size -= used;
                const int result = _startPage(m_header.left(end));
                m_header.clear();
                if (result != VEX_SUCCESS)
                    return result;
                continue;
            }
            qint64 room = 0;
            char *into = dotsRoom(room);
            const qint64 take = std::min(size, room);
            std::memcpy(into, data, size_t(take));
            data += take;
            size -= take;
            if (const int result = dotsRead(take); result != VEX_SUCCESS)
                return result;
        }
        return VEX_SUCCESS;
    }
    // Where the page's next dots go, read straight into it or into the rows in hand (none while
    // a header is read).
    char *dotsRoom(qint64 &room)
    {
        if (m_bRows) {
            room = std::min(qint64(m_rows.size()) - m_filled, m_iLeft);
            return m_rows.data() + m_filled;
        }
        room = qint64(m_image.px.size()) - m_filled;
        return m_image.px.isEmpty() ? nullptr : m_image.px.data() + m_filled;
    }
    // The page's bytes still to come (0 between pages).
    qint64 pageLeft() const
    {
        return m_bRows ? m_iLeft : m_image.px.isEmpty() ? 0 : m_image.px.size() - m_filled;
    }
    // Takes the bytes just put into dotsRoom; a page whose dots are all there is handed on.
    int dotsRead(qint64 size)
    {
        if (m_bRows)
            return _rowsRead(size);
        m_filled += size;
        if (m_filled < m_image.px.size())
            return VEX_SUCCESS;
        OrbCmykImage page = std::move(m_image);
        m_image = OrbCmykImage();
        m_filled = 0;
        ++iPages;
        return fnPage(std::move(page));
    }
    // Whether the stream ended between pages.
    bool isWhole() const { return m_header.isEmpty() && _isBetweenPages(); }

private:
    static constexpr qint64 HEADER_MAX = 1024;
    // Rows are taken at least this many bytes at a time when the page has them (the most a read
    // of the pipe gives).
    static constexpr qint64 ROWS_BYTES = qint64(1) << 20;

    bool _isBetweenPages() const { return !m_bRows && m_image.px.isEmpty(); }

    // The whole rows in hand go to the row sink, the part of a row after them stays.
    int _rowsRead(qint64 size)
    {
        m_filled += size;
        m_iLeft -= size;
        const int rows = int(m_filled / m_iRowBytes);
        if (rows > 0) {
            pRows->fnRows(m_iRowsDone, reinterpret_cast<const uchar *>(m_rows.constData()), rows);
            m_iRowsDone += rows;
            const qint64 used = qint64(rows) * m_iRowBytes;
            std::memmove(m_rows.data(), m_rows.constData() + used, size_t(m_filled - used));
            m_filled -= used;
        }
        if (m_iLeft > 0)
            return VEX_SUCCESS;
        m_bRows = false;
        m_filled = 0;
        ++iPages;
        return pRows->fnEnd();
    }

    int _startPage(const QByteArray &header)
    {
        int width = 0, height = 0, depth = 0, maxval = 0;
        const QList<QByteArray> lines = header.split('\n');
        if (lines.value(0).trimmed() != "P7") {
            sError = QStringLiteral("PAM header");
            return VEX_FAILED;
        }
        for (const QByteArray &line : lines) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() < 2)
                continue;
            const int value = parts.at(1).toInt();
            if (parts.at(0) == "WIDTH")
                width = value;
            else if (parts.at(0) == "HEIGHT")
                height = value;
            else if (parts.at(0) == "DEPTH")
                depth = value;
            else if (parts.at(0) == "MAXVAL")
                maxval = value;
        }
        if (width <= 0 || height <= 0 || depth != 4 || maxval != 255) {
            sError = QStringLiteral("PAM header");
            return VEX_FAILED;
        }
        if (fnCheck)
            if (const int result = fnCheck(iPages, width, height); result != VEX_SUCCESS)
                return result;
        if (pRows && pRows->fnBegin(width, height)) {
            // Room for a pipeful of rows besides the part of a row left from the read before.
            m_bRows = true;
            m_iRowBytes = qint64(width) * 4;
            m_iLeft = m_iRowBytes * height;
            m_iRowsDone = 0;
            m_filled = 0;
            const qint64 room = (ROWS_BYTES / m_iRowBytes + 2) * m_iRowBytes;
            if (m_rows.size() < room)
                m_rows = QByteArray(room, Qt::Uninitialized);
            return VEX_SUCCESS;
        }
        m_image.iWidth = width;
        m_image.iHeight = height;
        m_image.dScanDpi = dScanDpi;
        m_image.dFeedDpi = dFeedDpi;
        m_image.px = OrbPageBuffers::take(qint64(width) * height * 4);
        m_filled = 0;
        return VEX_SUCCESS;
    }

    QByteArray m_header;
    OrbCmykImage m_image;
    qint64 m_filled = 0;
    // A page taken row by row: its rows in hand, the bytes of a row, the page's bytes still to
    // come and the rows handed on.
    bool m_bRows = false;
    QByteArray m_rows;
    qint64 m_iRowBytes = 0;
    qint64 m_iLeft = 0;
    int m_iRowsDone = 0;
};

// Ends Ghostscript with this process and bounds its run on its own: it gets SIGKILL when the
// thread that started it ends (also when this process is killed), an alarm at its time limit
// and a CPU-time limit, so neither a killed nor a stopped parent leaves it running. Its standard
// output is pagesFd.
void bindToParent(QProcess &process, int limitMs, int pagesFd)
{
    const pid_t parent = ::getpid();
    const unsigned seconds = unsigned(limitMs / 1000) + GS_OWN_LIMIT_EXTRA_S;
    process.setChildProcessModifier([parent, seconds, pagesFd] {
        // Only async-signal-safe calls here: this runs in the child between fork and exec,
        // after the process's own channels were set up.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);  // the parent died before the signal was armed
        if (::dup2(pagesFd, STDOUT_FILENO) < 0)
            ::_exit(127);
        ::alarm(seconds);
        const rlimit cpu{rlim_t(seconds), rlim_t(seconds) + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
    });
}

// The pipe Ghostscript's pages come through: both ends closed on exec (the child's standard
// output is a copy of the write end), the write end closed here once the child has its copy.
class PagePipe {
public:
    PagePipe()
    {
        if (::pipe2(m_fds, O_CLOEXEC) != 0) {
            m_fds[0] = m_fds[1] = -1;
            return;
        }
        // A large pipe lets Ghostscript write on while this side is busy, and lets this side
        // take a page in few reads; where the system allows less, the pipe stays as it is.
        ::fcntl(m_fds[1], F_SETPIPE_SZ, GS_PIPE_BYTES);
        m_iBytes = std::max(0, ::fcntl(m_fds[1], F_GETPIPE_SZ));
    }
    ~PagePipe()
    {
        closeWriteEnd();
        if (m_fds[0] >= 0)
            ::close(m_fds[0]);
    }
    PagePipe(const PagePipe &) = delete;
    PagePipe &operator=(const PagePipe &) = delete;

    bool isValid() const { return m_fds[0] >= 0; }
    // What the pipe holds.
    int bytes() const { return m_iBytes; }
    int readEnd() const { return m_fds[0]; }
    int writeEnd() const { return m_fds[1]; }
    void closeWriteEnd()
    {
        if (m_fds[1] >= 0)
            ::close(m_fds[1]);
        m_fds[1] = -1;
    }
    // Up to size bytes as they come, waiting at most waitMs for the first: the count, 0 at the
    // end of the data, -1 on an error; nothing yet answers -1 with errno EAGAIN.
    qint64 read(char *into, qint64 size, int waitMs)
    {
        pollfd ready{m_fds[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, waitMs);
        if (polled == 0 || (polled < 0 && errno == EINTR)) {
            errno = EAGAIN;
            return -1;
        }
        if (polled < 0)
            return -1;
        for (;;) {
            const ssize_t got = ::read(m_fds[0], into, size_t(size));
            if (got >= 0 || errno != EINTR)
                return qint64(got);
        }
    }

private:
    int m_fds[2] = {-1, -1};
    int m_iBytes = 0;
};

// One Ghostscript run over pages first..last (0: to the end). A run that starts after page 1
// and finds no page has reached the end when noneIsEnd; otherwise no page is an error.
int renderRun(IfVexCallback *cb, const QString &input, OrbFormat format, const QString &workDir,
              double xDpi, double yDpi, int first, int last, const OrbStopQuery &stop,
              const OrbSizeCheck &check, const OrbPageSink &sink, bool noneIsEnd,
              std::vector<QSizeF> *pageSizes, const OrbRowSink *rows,
              const QStringList &colorArgs)
{
    const QString program = orbGhostscriptProgram();
    if (program.isEmpty()) {
        orbReportError(cb, ORB_ERR_GS_MISSING, QStringLiteral("gs"), __LINE__);
        return VEX_FAILED;
    }
    QDir().mkpath(workDir);
    // Ghostscript's own temporary files (its band lists) go here and with it.
    QTemporaryDir out(QDir(workDir).filePath(QStringLiteral("gs-XXXXXX")));
    if (!out.isValid()) {
        orbReportWriteError(cb, workDir, errno, __LINE__);
        return VEX_FAILED;
    }
    orbinput::PagePipe pipe;
    if (!pipe.isValid()) {
        orbReportError(cb, ORB_ERR_GS_FAILED, QString::fromLocal8Bit(std::strerror(errno)),
                       __LINE__);
        return VEX_FAILED;
    }
    const int limit = orbGhostscriptTimeLimitMs();
    QProcess gs;
    gs.setProgram(program);
    gs.setArguments(
        orbGhostscriptArgs(input, format, out.path(), xDpi, yDpi, first, last, colorArgs));
    gs.setWorkingDirectory(out.path());
    gs.setStandardInputFile(QProcess::nullDevice());
    // The pages come through the pipe above, read straight into each page; only the messages
    // come through the process's own channel.
    gs.setStandardOutputFile(QProcess::nullDevice());
    // -dSAFER lets Ghostscript write into its temporary folder: that is the throwaway folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"TMPDIR", "TEMP", "TMP"})
        environment.insert(QString::fromLatin1(name), out.path());
    gs.setProcessEnvironment(environment);
    gs.setReadChannel(QProcess::StandardError);
    orbinput::bindToParent(gs, limit, pipe.writeEnd());
    gs.start();
    pipe.closeWriteEnd();
    if (!gs.waitForStarted()) {
        orbReportError(cb, ORB_ERR_GS_MISSING, program, __LINE__);
        return VEX_FAILED;
    }

    orbinput::PamStream stream;
    stream.pRows = rows;
    stream.dScanDpi = xDpi;
    stream.dFeedDpi = yDpi;
    if (check)
        stream.fnCheck = [&check, first](int index, int width, int height) {
            return check(std::max(1, first) + index, width, height);
        };
    stream.fnPage = [&sink](OrbCmykImage &&image) {
        OrbPage page;
        page.cmyk = std::move(image);
        return sink(std::move(page));
    };

    QByteArray messages;
    orbinput::PageSizeLines sizeLines;
    std::vector<QSizeF> told;
    const auto readMessages = [&] {
        messages = (messages + sizeLines.take(gs.readAllStandardError(), &told))
                       .right(orbinput::GS_MESSAGE_KEEP);
    };
    QElapsedTimer clock;
    clock.start();
    qint64 asked = -orbinput::GS_POLL_MS;
    qint64 messagesRead = 0;
    int result = VEX_SUCCESS;
    char header[orbinput::GS_HEADER_READ];
    const auto timedOut = [&] {
        orbReportError(cb, ORB_ERR_GS_TIME,
                       QStringLiteral("%1 ms, %2").arg(limit).arg(QFileInfo(input).fileName()),
                       __LINE__);
        return int(VEX_FAILED);
    };
    for (;;) {
        // A page's dots go straight into the page; headers are taken apart as they come.
        qint64 room = 0;
        char *into = stream.dotsRoom(room);
        const qint64 got = into ? pipe.read(into, room, orbinput::GS_POLL_MS)
                                : pipe.read(header, qint64(sizeof header), orbinput::GS_POLL_MS);
        const int readError = got < 0 ? errno : 0;
        // The messages every few milliseconds, so Ghostscript never waits on them (not at every
        // read: a page takes thousands).
        if (got <= 0 || clock.elapsed() - messagesRead >= orbinput::GS_MESSAGES_MS) {
            messagesRead = clock.elapsed();
            gs.waitForReadyRead(0);
            readMessages();
        }
        if (got > 0) {
            result = into ? stream.dotsRead(got) : stream.feed(header, got);
            if (result != VEX_SUCCESS)
                break;
            // Ghostscript writes a few KiB at a time: read as they come, each write would wake
            // this side and both would take turns at the pipe. While more than a pipeful of the
            // page is still to come, a large pipe with little in it is left to fill for a moment
            // (Ghostscript goes on writing meanwhile); a small page, or a page's end, is read
            // as it comes.
            if (into && got < pipe.bytes() / 4 && stream.pageLeft() >= pipe.bytes()
                && pipe.bytes() >= orbinput::GS_PIPE_BYTES)
                ::usleep(orbinput::GS_FILL_US);
        } else if (got == 0) {
            // Ghostscript closed its output: it has ended or is about to (the wait answers
            // false for one already seen to end).
            if (gs.state() != QProcess::NotRunning
                && !gs.waitForFinished(std::max(0, limit - int(clock.elapsed()))))
                result = timedOut();
            break;
        } else if (readError != EAGAIN) {
            result = VEX_FAILED;
            orbReportError(cb, ORB_ERR_GS_FAILED, QString::fromLocal8Bit(std::strerror(readError)),
                           __LINE__);
            break;
        }
        // The caller's query may be slow (it may check the disk): asked at most every poll.
        if (stop && clock.elapsed() - asked >= orbinput::GS_POLL_MS) {
            asked = clock.elapsed();
            if (stop(stream.iPages)) {
                result = VEX_CANCEL;
                break;
            }
        }
        if (clock.elapsed() > limit) {
            result = timedOut();
            break;
        }
    }
    if (gs.state() != QProcess::NotRunning) {
        gs.kill();
        gs.waitForFinished(-1);
    }
    readMessages();
    // Each page's size is told before the page is output: the pages handed on have theirs.
    if (pageSizes)
        pageSizes->insert(pageSizes->end(), told.begin(),
                          told.begin() + std::min<qsizetype>(qsizetype(told.size()),
                                                             stream.iPages));
    // Told while Ghostscript's band lists still take their room.
    const bool full = result != VEX_SUCCESS && orbIsDriveFull(out.path());
    if (result == VEX_FAILED && !stream.sError.isEmpty()) {
        orbReportError(cb, ORB_ERR_GS_FAILED, stream.sError, __LINE__);
        if (full)
            orbReportWriteError(cb, out.path(), ENOSPC, __LINE__);
        return VEX_FAILED;
    }
    if (result != VEX_SUCCESS)
        return result;  // the temporary folder goes with everything in it
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0 || !stream.isWhole()) {
        orbReportError(cb, ORB_ERR_GS_FAILED, orbinput::lastLines(messages), __LINE__);
        if (orbIsDriveFull(out.path()))
            orbReportWriteError(cb, out.path(), ENOSPC, __LINE__);
        return VEX_FAILED;
    }
    if (stream.iPages == 0 && !(noneIsEnd && first > 1)) {
        orbReportError(cb, ORB_ERR_INPUT, QFileInfo(input).fileName(), __LINE__);
        return VEX_FAILED;
    }
    return VEX_SUCCESS;
}

} // namespace orbinput
} // namespace

int orbRenderPostScript(IfVexCallback *cb, const QString &input, OrbFormat format,
                        const QString &workDir, double xDpi, double yDpi, int first, int last,
                        const OrbStopQuery &stop, const OrbPageSink &sink)
{
    return orbinput::renderRun(cb, input, format, workDir, xDpi, yDpi, first, last, stop, nullptr,
                               sink, false, nullptr, nullptr, {});
}

int orbRenderPostScriptBounded(IfVexCallback *cb, const QString &input, OrbFormat format,
                               const QString &workDir, double xDpi, double yDpi, int first,
                               int last, int maxWidth, int maxHeight, const OrbStopQuery &stop,
                               const OrbPageSink &sink, std::vector<QSizeF> *pageSizes,
                               const OrbRowSink *rows, const QStringList &colorArgs)
{
    int from = std::max(1, first);
    // Pages done count over the whole document, across the runs.
    const OrbStopQuery counted = [&stop, &from, first](int done) {
        return stop && stop(done + from - std::max(1, first));
    };
    for (;;) {
        int large = 0;
        QSize largeSize;
        const OrbSizeCheck bound = [&](int page, int width, int height) {
            if (width <= maxWidth && height <= maxHeight)
                return int(VEX_SUCCESS);
            large = page;
            largeSize = QSize(width, height);
            return int(ORB_PAGE_TOO_LARGE);
        };
        const int result = orbinput::renderRun(cb, input, format, workDir, xDpi, yDpi, from, last,
                                               counted, bound, sink, true, pageSizes, rows,
                                               colorArgs);
        if (result != ORB_PAGE_TOO_LARGE)
            return result;
        // That page alone at the resolution that fits it (Ghostscript rounds its size, so a
        // dot over is let through; the caller fits the page anyway). Ghostscript sets up no
        // halftone below about 2 dpi: a page that still does not fit there is let through up to
        // a size that is cheap to hold and shrink.
        const double fit =
            std::max(std::min(double(maxWidth) / largeSize.width(),
                              double(maxHeight) / largeSize.height()),
                     orbinput::GS_MIN_DPI / std::min(xDpi, yDpi));
        const OrbSizeCheck near = [&](int page, int width, int height) {
            if ((width <= maxWidth + 2 && height <= maxHeight + 2)
                || qint64(width) * height <= orbinput::REFIT_DOTS_MAX)
                return int(VEX_SUCCESS);
            orbReportError(cb, ORB_ERR_PAGE_SIZE,
                           QStringLiteral("page %1: %2 x %3").arg(page).arg(width).arg(height),
                           __LINE__);
            return int(VEX_FAILED);
        };
        const int alone = orbinput::renderRun(cb, input, format, workDir, xDpi * fit, yDpi * fit,
                                              large, large, counted, near, sink, false,
                                              pageSizes, rows, colorArgs);
        if (alone != VEX_SUCCESS || (last > 0 && large >= last))
            return alone;
        from = large + 1;
    }
}

int orbReadPictures(IfVexCallback *cb, const QString &input, int index, std::vector<OrbPage> &pages)
{
    const bool cmykTiff = orbIsCmykTiff(input);
    if (cmykTiff && index <= 0) {
        // Uncompressed CMYK keeps its ink values; the image readers would turn it into RGB.
        if (std::optional<OrbCmykImage> stored = orbReadCmykTiff(input)) {
            OrbPage page;
            page.eKind = OrbPageKind::CmykPicture;
            page.cmyk = std::move(*stored);
            pages.push_back(std::move(page));
            return VEX_SUCCESS;
        }
    }
    QImageReader reader(input);
    reader.setAutoTransform(false);
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (index >= 0 && i != index)
            continue;
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage picture = reader.read();
        if (picture.isNull()) {
            orbReportError(cb, ORB_ERR_INPUT,
                           QFileInfo(input).fileName() + QStringLiteral(": ") + reader.errorString(),
                           __LINE__);
            return VEX_FAILED;
        }
        OrbPage page;
        page.eKind = cmykTiff             ? OrbPageKind::CmykPicture
            : picture.isGrayscale()       ? OrbPageKind::GrayPicture
                                          : OrbPageKind::RgbPicture;
        page.cmyk = OrbCmykImage::fromRgb(picture);
        page.rgb = picture.convertToFormat(QImage::Format_RGB32);
        pages.push_back(std::move(page));
    }
    if (pages.empty()) {
        orbReportError(cb, ORB_ERR_INPUT, QFileInfo(input).fileName(), __LINE__);
        return VEX_FAILED;
    }
    return VEX_SUCCESS;
}

} // namespace kelp::vex::orb
