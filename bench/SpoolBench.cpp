// Spooling 50 one-page PostScript files end to end through the job controller (intake, pre-RIP,
// analysis, preview inspection, documents saved) next to the RIP engine stand-in's bare pre-RIP
// of the same 50 files. Both report files per second; their ratio is the engine's own cost:
//     build/bench/bench_spool --benchmark_filter='Spool|BarePreRip'
// And the spool of a 40-page A4 PDF whose pages each hold one photograph (a JPEG of about
// 630 KB, 25 MB in all), end to end as above, next to Ghostscript alone rendering the same pages
// at 72 dpi to CMYK on this machine (its pages read from a pipe and thrown away), in pairs whose
// order turns each time; the summary line gives the median of the pairs' ratios, and the
// counter stored_mb what the job folder holds once spooled (the input's copy included):
//     build/bench/bench_spool --benchmark_filter=LargePdf
#include "BenchGhostscript.h"
#include "BenchJobInstallation.h"
#include "BenchSummary.h"

#include "engine/JobControler.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlSpool.h"

#include "foundation/MethodLiteral.h"
#include "foundation/OrbRip.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int c_spoolFiles = 50;
constexpr const char *c_onePagePs =
    "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n"
    "0 0 1 0 setcmykcolor 100 100 200 200 rectfill showpage\n";

// A temporary installation with one registered printer, a saved condition and 50 inputs.
class SpoolInstallation : public kelp::bench::BenchJobInstallation {
public:
    SpoolInstallation()
    {
        for (int n = 0; n < c_spoolFiles; ++n) {
            const QString path = this->path() + QStringLiteral("/In/Page%1.ps").arg(n);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(c_onePagePs);
            i_sInput_l.append(path);
        }
    }

    const QStringList &inputs() const { return i_sInput_l; }

    // The 40-page PDF, made on first use (outside every measurement); empty when it could not be
    // written.
    QString largePdf();
    qint64 largePdfPictureBytes() const { return i_zPictures; }

private:
    QStringList i_sInput_l;
    QString i_sLargePdf;
    qint64 i_zPictures = 0;
};

constexpr int c_largePdfPages = 40;
constexpr int c_pictureWidth = 2000;
constexpr int c_pictureHeight = 1400;

// A photograph-like picture: broad soft shapes and fine grain, different on every page.
QByteArray photographJpeg(int page)
{
    QImage image(c_pictureWidth, c_pictureHeight, QImage::Format_RGB32);
    quint32 seed = 0x9E3779B9u * quint32(page + 1);
    const double phase = page * 0.7;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 27) - 16;
            const double u = x / 180.0, v = y / 140.0;
            const int r = int(128 + 90 * std::sin(u + phase) * std::cos(v * 0.8)) + grain;
            const int g = int(120 + 80 * std::sin(u * 0.6 + v + phase)) + grain;
            const int b = int(110 + 70 * std::cos(u * 1.3 - v * 0.5 + phase)) + grain;
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return jpeg;
}

// One A4 page a picture, drawn 500 x 350 points near the top, and a cyan band below it.
QString SpoolInstallation::largePdf()
{
    if (!i_sLargePdf.isEmpty())
        return i_sLargePdf;
    const QString path = this->path() + QStringLiteral("/In/Large.pdf");
    QByteArray pdf("%PDF-1.4\n");
    std::vector<qint64> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qint64(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Objects: 1 catalogue, 2 page tree, then page, contents and picture of each page.
    QByteArray kids;
    for (int n = 0; n < c_largePdfPages; ++n)
        kids += QByteArray::number(3 + 3 * n) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Count " + QByteArray::number(c_largePdfPages) + " /Kids [" + kids
           + "] >>");
    const QByteArray contents = "q 500 0 0 350 47.5 440 cm /Im0 Do Q 1 0 0 0 k 47.5 120 500 200 re f";
    qint64 pictures = 0;
    for (int n = 0; n < c_largePdfPages; ++n) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents "
               + QByteArray::number(4 + 3 * n) + " 0 R /Resources << /XObject << /Im0 "
               + QByteArray::number(5 + 3 * n) + " 0 R >> >> >>");
        object("<< /Length " + QByteArray::number(contents.size()) + " >>\nstream\n" + contents
               + "\nendstream");
        const QByteArray jpeg = photographJpeg(n);
        pictures += jpeg.size();
        object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(c_pictureWidth)
               + " /Height " + QByteArray::number(c_pictureHeight)
               + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length "
               + QByteArray::number(jpeg.size()) + " >>\nstream\n" + jpeg + "\nendstream");
    }
    const qint64 xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(qint64(offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (qint64 at : offsets)
        pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qint64(offsets.size()) + 1)
        + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        return QString();
    i_zPictures = pictures;
    i_sLargePdf = path;
    return path;
}

SpoolInstallation &installation()
{
    static SpoolInstallation c_oInstallation;
    return c_oInstallation;
}

void BM_SpoolFiftyOnePageFiles(benchmark::State &state)
{
    state.SetLabel(kelp::bench::WIRED_LABEL);
    SpoolInstallation &root = installation();
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    kelp::engine::JobControler &controler = kelp::engine::JobControler::getInstance();
    int spooled = 0;
    for (auto _ : state) {
        for (const QString &input : root.inputs())
            controler.startSpool(1, input, kelp::foundation::MethodLiteral::IDX_COLOR,
                                 QStringLiteral("Bench"), true);
        while (controler.getExecutingJobCount() > 0)
            QThread::msleep(2);
        state.PauseTiming();
        spooled = 0;
        // The jobs go again, so the method's job limit is never reached.
        for (const QString &key : cl.getJobKeySet()) {
            spooled += cl.getJobStatus(key) == 20 ? 1 : 0;
            cl.removeJob(key);
        }
        state.ResumeTiming();
    }
    if (spooled != c_spoolFiles)
        state.SkipWithError("not every file was spooled");
    state.counters["files/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * c_spoolFiles, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpoolFiftyOnePageFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Never asks the disk monitor: both sides do the same engine work.
class SpoolBenchOrbRip final : public kelp::foundation::OrbRip {
public:
    using OrbRip::OrbRip;

protected:
    bool _checkWorkSpace() override { return true; }
};

void BM_BarePreRipFiftyOnePageFiles(benchmark::State &state)
{
    state.SetLabel("RIP stand-in's pre-RIP alone: no job, no disk check");
    SpoolInstallation &root = installation();
    const struct : kelp::vex::IfVexEnv {
    } env;
    int done = 0;
    for (auto _ : state) {
        done = 0;
        for (const QString &input : root.inputs()) {
            QTemporaryDir job;
            QDir(job.path()).mkpath(QStringLiteral("wrk"));
            kelp::jobmodel::XmlSpool spool;
            spool.setDefaults();
            SpoolBenchOrbRip orb(input, job.path(), job.path() + QStringLiteral("/wrk"), nullptr,
                                 0);
            orb.startProgress();
            done += orb.preRip(env, spool) == 0 ? 1 : 0;
        }
    }
    if (done != c_spoolFiles)
        state.SkipWithError("pre-RIP failed");
    state.counters["files/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * c_spoolFiles, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BarePreRipFiftyOnePageFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// What a folder holds, its sub-folders included.
qint64 folderBytes(const QString &folder)
{
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += files.nextFileInfo().size();
    return bytes;
}

void BM_SpoolLargePdfNextToGhostscript(benchmark::State &state)
{
    SpoolInstallation &root = installation();
    const QString pdf = root.largePdf();
    if (pdf.isEmpty()) {
        state.SkipWithError("the 40-page PDF could not be written");
        return;
    }
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) + "; pictures "
                   + QString::number(root.largePdfPictureBytes() / 1e6, 'f', 1).toStdString()
                   + " MB");
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    kelp::engine::JobControler &controler = kelp::engine::JobControler::getInstance();
    const QStringList gsArgs{QStringLiteral("-dSAFER"),   QStringLiteral("-dBATCH"),
                             QStringLiteral("-dNOPAUSE"), QStringLiteral("-dNOPROMPT"),
                             QStringLiteral("-dQUIET"),   QStringLiteral("-sDEVICE=pamcmyk32"),
                             QStringLiteral("-r72x72"),   QStringLiteral("-f"),
                             pdf};
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration spent) {
        return std::chrono::duration<double>(spent).count();
    };
    std::vector<double> ratios;
    kelp::bench::LoadSpan load;
    QString fault;
    double spoolWall = 0, gsWall = 0, stored = 0;
    bool gsFirst = false;
    for (auto _ : state) {
        load.take();
        double spoolTime = 0, gsTime = 0;
        bool gsDone = false;
        const auto runGs = [&] {
            const Clock::time_point begun = Clock::now();
            gsDone = kelp::bench::ghostscriptToPipe(gsArgs);
            gsTime = seconds(Clock::now() - begun);
        };
        const auto runSpool = [&] {
            const Clock::time_point begun = Clock::now();
            controler.startSpool(1, pdf, kelp::foundation::MethodLiteral::IDX_COLOR,
                                 QStringLiteral("Bench"), true);
            while (controler.getExecutingJobCount() > 0)
                QThread::msleep(2);
            spoolTime = seconds(Clock::now() - begun);
        };
        if (gsFirst) {
            runGs();
            runSpool();
        } else {
            runSpool();
            runGs();
        }
        gsFirst = !gsFirst;
        state.PauseTiming();
        load.take();
        const QStringList keys = cl.getJobKeySet();
        if (!gsDone && fault.isEmpty())
            fault = QStringLiteral("gs failed");
        for (const QString &key : keys) {
            const std::shared_ptr<kelp::jobstore::JobDir> job = cl.getJobDir(key);
            const auto *spool = job ? job->getSpoolInfo() : nullptr;
            if ((cl.getJobStatus(key) != 20 || !spool || spool->queryPages() != c_largePdfPages)
                && fault.isEmpty())
                fault = QStringLiteral("the PDF was not spooled whole");
            if (job)
                stored = double(folderBytes(job->getThisDir()));
            cl.removeJob(key);
        }
        if (keys.size() != 1 && fault.isEmpty())
            fault = QStringLiteral("the spool left no job or more than one");
        ratios.push_back(gsTime > 0 ? spoolTime / gsTime : 0);
        spoolWall += spoolTime;
        gsWall += gsTime;
        state.ResumeTiming();
    }
    if (!fault.isEmpty()) {
        state.SkipWithError(fault.toStdString().c_str());
        return;
    }
    const double runs = double(state.iterations());
    state.counters["spool_s"] = spoolWall / runs;
    state.counters["gs_s"] = gsWall / runs;
    state.counters["stored_mb"] = stored / 1e6;
    kelp::bench::summarize(state, "spool of a 40-page PDF", "gs at 72 dpi", ratios, load,
                           QStringLiteral("spool %1 s, gs %2 s a pair on average; %3 MB stored")
                               .arg(spoolWall / runs, 0, 'f', 2)
                               .arg(gsWall / runs, 0, 'f', 2)
                               .arg(stored / 1e6, 0, 'f', 0)
                               .toStdString());
}
// Ten pairs a run, each pair one spool and one Ghostscript run.
BENCHMARK(BM_SpoolLargePdfNextToGhostscript)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace
