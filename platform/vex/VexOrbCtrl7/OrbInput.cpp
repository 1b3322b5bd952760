#include "OrbEngine.h"

#include "vex/VexErrorId.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>

#include <algorithm>

namespace kelp::vex::orb {

const QString ORB_LIBRARY = QStringLiteral("VexOrbCtrl7");

namespace {
namespace orbinput {

// Ghostscript's own messages are kept up to this many bytes (the end, where the error is).
constexpr int GS_MESSAGE_KEEP = 2048;
constexpr int GS_POLL_MS = 50;

int countOutputs(const QString &dir)
{
    return int(QDir(dir).entryList({QStringLiteral("p*.pam")}, QDir::Files).size());
}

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
                               double xDpi, double yDpi, int first, int last)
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
    // The absolute input path never starts with '-', so it cannot be read as an option.
    args << QStringLiteral("-sOutputFile=") + QDir(outDir).filePath(QStringLiteral("p%05d.pam"))
         << QStringLiteral("-f") << QFileInfo(input).absoluteFilePath();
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

int orbRenderPostScript(IfVexCallback *cb, const QString &input, OrbFormat format,
                        const QString &workDir, double xDpi, double yDpi, int first, int last,
                        const OrbStopQuery &stop, const OrbPageSink &sink)
{
    const QString program = orbGhostscriptProgram();
    if (program.isEmpty()) {
        orbReportError(cb, ORB_ERR_GS_MISSING, QStringLiteral("gs"), __LINE__);
        return VEX_FAILED;
    }
    QDir().mkpath(workDir);
    QTemporaryDir out(QDir(workDir).filePath(QStringLiteral("gs-XXXXXX")));
    if (!out.isValid()) {
        orbReportError(cb, ORB_ERR_WRITE, workDir, __LINE__);
        return VEX_FAILED;
    }
    QProcess gs;
    gs.setProgram(program);
    gs.setArguments(orbGhostscriptArgs(input, format, out.path(), xDpi, yDpi, first, last));
    gs.setWorkingDirectory(out.path());
    gs.setStandardInputFile(QProcess::nullDevice());
    // -dSAFER lets Ghostscript write into its temporary folder: that is the throwaway folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"TMPDIR", "TEMP", "TMP"})
        environment.insert(QString::fromLatin1(name), out.path());
    gs.setProcessEnvironment(environment);
    gs.setStandardOutputFile(QProcess::nullDevice());
    gs.start();
    if (!gs.waitForStarted()) {
        orbReportError(cb, ORB_ERR_GS_MISSING, program, __LINE__);
        return VEX_FAILED;
    }

    // Ghostscript writes page n into p<n>.pam and closes it before it opens the next page's
    // file, so every page below the newest file is finished and can be taken.
    int taken = 0;
    QDir outDir(out.path());
    auto takePages = [&](int upTo) {
        for (; taken < upTo; ++taken) {
            const QString name = QStringLiteral("p%1.pam").arg(taken + 1, 5, 10, QLatin1Char('0'));
            std::optional<OrbCmykImage> image = orbReadPam(outDir.filePath(name));
            if (!image) {
                orbReportError(cb, ORB_ERR_GS_FAILED, name, __LINE__);
                return int(VEX_FAILED);
            }
            outDir.remove(name);
            image->dScanDpi = xDpi;
            image->dFeedDpi = yDpi;
            OrbPage page;
            page.cmyk = std::move(*image);
            const int accepted = sink(std::move(page));
            if (accepted != VEX_SUCCESS)
                return accepted;
        }
        return int(VEX_SUCCESS);
    };

    QByteArray messages;
    QElapsedTimer clock;
    clock.start();
    const int limit = orbGhostscriptTimeLimitMs();
    int result = VEX_SUCCESS;
    while (!gs.waitForFinished(orbinput::GS_POLL_MS)) {
        messages = (messages + gs.readAllStandardError()).right(orbinput::GS_MESSAGE_KEEP);
        if (gs.state() == QProcess::NotRunning)
            break;
        const int written = taken + orbinput::countOutputs(out.path());
        if (stop && stop(written)) {
            result = VEX_CANCEL;
            break;
        }
        if (clock.elapsed() > limit) {
            result = VEX_FAILED;
            orbReportError(cb, ORB_ERR_GS_TIME,
                           QStringLiteral("%1 ms, %2").arg(limit).arg(QFileInfo(input).fileName()),
                           __LINE__);
            break;
        }
        result = takePages(written - 1);
        if (result != VEX_SUCCESS)
            break;
    }
    if (gs.state() != QProcess::NotRunning) {
        gs.kill();
        gs.waitForFinished(-1);
    }
    if (result != VEX_SUCCESS)
        return result;  // the temporary folder goes with everything in it
    messages = (messages + gs.readAllStandardError()).right(orbinput::GS_MESSAGE_KEEP);
    if (gs.exitStatus() != QProcess::NormalExit || gs.exitCode() != 0) {
        orbReportError(cb, ORB_ERR_GS_FAILED, orbinput::lastLines(messages), __LINE__);
        return VEX_FAILED;
    }
    const int written = taken + orbinput::countOutputs(out.path());
    if (written == 0) {
        orbReportError(cb, ORB_ERR_INPUT, QFileInfo(input).fileName(), __LINE__);
        return VEX_FAILED;
    }
    return takePages(written);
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
