/*
 * Supplies log settings per area until another source is installed. A logger asks getInstance()
 * for the source and then getLogProperty() for its area; the built-in source answers with constant
 * objects that differ in size limit, file count, level and file name. The log folder is not part
 * of them but is fetched from IfAppEnv whenever a path is asked for.
 */
#include "foundation/logging/IfLogPropertySource.h"

#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/IfLogProperty.h"

#include <atomic>

namespace kelp::foundation {

namespace {

// The values a log settings file gets when it is first written.
class DefaultLogProperty final : public IfLogProperty {
public:
    DefaultLogProperty(int fileSize, int fileCount, const char *level, const char *fileName)
        : i_iFileSize(fileSize), i_iFileCount(fileCount), i_sLevel(QString::fromLatin1(level)),
          i_sFileName(QString::fromLatin1(fileName))
    {
    }

    bool isConsoleOutput() const override { return false; }
    bool isFileOutput() const override { return true; }
    int getFileSize() const override { return i_iFileSize; }
    int getFileCount() const override { return i_iFileCount; }
    QString getLevel() const override { return i_sLevel; }
    QString getLogfilePath() const override
    {
        // Looked up on each call, so a path asked for after the environment is installed gets its
        // folder, while an earlier one is the bare name, relative to the working directory. The
        // folder ends in a separator: "/logs/" and "GC.log" give "/logs/GC.log".
        const IfAppEnv *env = IfAppEnv::get();
        return env ? env->queryAppLogDir_() + i_sFileName : i_sFileName;
    }

private:
    int i_iFileSize;
    int i_iFileCount;
    QString i_sLevel;
    QString i_sFileName;
};

class DefaultLogPropertySource final : public IfLogPropertySource {
public:
    const IfLogProperty &getLogProperty(Area area) const override
    {
        // Static because callers receive a reference, which must outlive this call. The size is
        // per file in bytes: 10485760 is 10 MiB, so two files hold about 20 MiB.
        static const DefaultLogProperty c_oApp(10485760, 2, "INFO", "APPLICATION.log");
        // The per-job settings name no file: the job or layout folder gives the path.
        static const DefaultLogProperty c_oPrint(10485760, 1, "INFO", "");
        static const DefaultLogProperty c_oProfileDb(5242880, 2, "ALL", "ProfileDB.log");
        static const DefaultLogProperty c_oPrnCmd(1048576, 2, "ALL", "PrinterCommand.log");
        static const DefaultLogProperty c_oPrnStat(5242880, 2, "INFO", "PrinterStatus.log");
        static const DefaultLogProperty c_oService(5242880, 2, "ALL", "Service.log");
        static const DefaultLogProperty c_oFileIo(5242880, 2, "ALL", "FileIo.log");
        static const DefaultLogProperty c_oProcess(5242880, 2, "ALL", "Process.log");
        static const DefaultLogProperty c_oGc(5242880, 2, "ALL", "GC.log");
        static const DefaultLogProperty c_oPrinterDriver(5242880, 2, "ALL", "PrinterDriver.log");
        static const DefaultLogProperty c_oJob(10485760, 1, "INFO", "");
        switch (area) {
        case Area::App: return c_oApp;
        case Area::Print: return c_oPrint;
        case Area::ProfileDb: return c_oProfileDb;
        case Area::PrnCmd: return c_oPrnCmd;
        case Area::PrnStat: return c_oPrnStat;
        case Area::Service: return c_oService;
        case Area::FileIo: return c_oFileIo;
        case Area::Process: return c_oProcess;
        case Area::Gc: return c_oGc;
        case Area::PrinterDriver: return c_oPrinterDriver;
        case Area::Job: return c_oJob;
        }
        // Reached only by a value outside the listed areas, which then gets the application log's
        // settings.
        return c_oApp;
    }
};

std::atomic<IfLogPropertySource *> c_oIfLogPropertySourceInstance{nullptr};

} // namespace

IfLogPropertySource &IfLogPropertySource::getInstance()
{
    static DefaultLogPropertySource c_oDefault;
    IfLogPropertySource *installed = c_oIfLogPropertySourceInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oDefault;
}

void IfLogPropertySource::setInstance(IfLogPropertySource *source)
{
    c_oIfLogPropertySourceInstance.store(source, std::memory_order_release);
}

} // namespace kelp::foundation
