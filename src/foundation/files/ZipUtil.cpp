#include "foundation/files/ZipUtil.h"

#include "foundation/logging/AbExceptionHandler.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/files/IfExtractObserver.h"
#include "foundation/files/JZipOutputStream.h"
#include "foundation/values/LONG.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/monitors/MemStatControler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTemporaryFile>

#include <minizip/unzip.h>
#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelp::foundation {

namespace {

const QChar kEntrySeparator = QLatin1Char('\\');
// Members inflated and written at once by an extraction (at most one a processor), once the
// files to write hold this much: below it one thread does all, as threads would not pay.
constexpr size_t EXTRACT_THREADS = 4;
constexpr std::int64_t EXTRACT_SHARED_BYTES = 8 << 20;

[[noreturn]] void zipFail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// Closes the reader however the extraction ends.
class Reader {
public:
    explicit Reader(const QString &archive)
        : i_sPath(QFile::encodeName(archive)), i_pZip(unzOpen64(i_sPath.constData()))
    {
    }
    ~Reader()
    {
        if (i_pZip) {
            if (i_bEntryOpen)
                unzCloseCurrentFile(i_pZip);
            unzClose(i_pZip);
        }
        if (i_iFd >= 0)
            ::close(i_iFd);
    }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    unzFile get() const { return i_pZip; }
    // Makes the entry at pos the current one.
    void goTo(const unz64_file_pos &pos)
    {
        unz64_file_pos at = pos;
        if (unzGoToFilePos64(i_pZip, &at) != UNZ_OK)
            zipFail(QStringLiteral("cannot read the archive's directory"));
    }
    // Opens the current entry for its stored bytes as they are (deflated or not): the inflating
    // happens in EntryData, which holds the entry to the size the directory states.
    void openRawEntry()
    {
        int method = 0;
        int level = 0;
        if (unzOpenCurrentFile2(i_pZip, &method, &level, 1) != UNZ_OK)
            zipFail(QStringLiteral("cannot read entry"));
        i_bEntryOpen = true;
    }
    void closeEntry()
    {
        i_bEntryOpen = false;
        if (unzCloseCurrentFile(i_pZip) != UNZ_OK)
            zipFail(QStringLiteral("cannot read entry"));
    }
    // Where the open entry's stored bytes begin in the archive.
    std::int64_t entryDataOffset() const
    {
        return std::int64_t(unzGetCurrentFileZStreamPos64(i_pZip));
    }
    // Up to length stored bytes at offset, read straight from the archive in large blocks (the
    // zip library reads 16 KiB at a time, each read after a seek): 0 at the archive's end.
    qint64 readAt(char *out, qint64 length, std::int64_t offset)
    {
        if (i_iFd < 0) {
            i_iFd = ::open(i_sPath.constData(), O_RDONLY | O_CLOEXEC);
            if (i_iFd < 0)
                zipFail(QStringLiteral("cannot read the archive (%1)").arg(errno));
        }
        for (;;) {
            const ssize_t n = ::pread(i_iFd, out, size_t(length), off_t(offset));
            if (n >= 0)
                return qint64(n);
            if (errno != EINTR)
                zipFail(QStringLiteral("cannot read the archive (%1)").arg(errno));
        }
    }

private:
    QByteArray i_sPath;
    unzFile i_pZip;
    int i_iFd = -1;
    bool i_bEntryOpen = false;
};

struct EntryInfo {
    QString sName;
    std::int64_t iSize = 0;
    std::int64_t iStored = 0;
    QDateTime tmModified;
    std::uint32_t iCrc = 0;
    int iMethod = 0;
    bool bEncrypted = false;
    // Where the entry's directory record is, so another reader can go straight to it.
    unz64_file_pos oPos{};
};

// The current entry of the reader; throws when the directory cannot be read.
EntryInfo currentEntry(unzFile zip)
{
    unz_file_info64 info{};
    char name[65536];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        zipFail(QStringLiteral("cannot read the archive's directory"));
    EntryInfo entry;
    entry.sName = QString::fromUtf8(name, qsizetype(qstrnlen(name, sizeof name)));
    entry.iSize = std::int64_t(info.uncompressed_size);
    entry.iStored = std::int64_t(info.compressed_size);
    entry.iCrc = std::uint32_t(info.crc);
    entry.iMethod = int(info.compression_method);
    entry.bEncrypted = (info.flag & 1u) != 0;
    const QDate date(int(info.tmu_date.tm_year), int(info.tmu_date.tm_mon) + 1,
                     int(info.tmu_date.tm_mday));
    const QTime time(int(info.tmu_date.tm_hour), int(info.tmu_date.tm_min),
                     int(info.tmu_date.tm_sec));
    if (info.dosDate != 0 && date.isValid() && time.isValid())
        entry.tmModified = QDateTime(date, time);
    return entry;
}

// Calls visit for every entry in archive order.
template <class Visit>
void forEachEntry(Reader &reader, Visit visit)
{
    int rc = unzGoToFirstFile(reader.get());
    while (rc == UNZ_OK) {
        EntryInfo entry = currentEntry(reader.get());
        if (unzGetFilePos64(reader.get(), &entry.oPos) != UNZ_OK)
            zipFail(QStringLiteral("cannot read the archive's directory"));
        visit(entry);
        rc = unzGoToNextFile(reader.get());
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE)
        zipFail(QStringLiteral("cannot read the archive's directory"));
}

void reclaim()
{
    MemStatControler::getInstance().invokeGc();
}

bool isInside(const QString &canonicalBase, const QString &canonicalPath)
{
    return canonicalPath == canonicalBase
        || canonicalPath.startsWith(canonicalBase + QLatin1Char('/'))
        || canonicalBase == QLatin1String("/");
}


namespace zipextract {

// One entry to extract: its index in the archive, the folder (relative, "/" between
// components, possibly empty) to have and the file (relative) to write, empty for a folder entry.
struct Planned {
    int iEntry = 0;
    QString sFolder;
    QString sFile;
};

[[noreturn]] void refuse(const QString &text)
{
    ExceptionUtil::abnormalReturn(QStringLiteral("archive refused: ") + text);
}

// What is at base/relative now: nothing, a real folder, a link resolving inside base, or
// something that makes the entry unsafe (a link leading out, a file where a folder belongs).
void checkFolderOnDisk(const QString &base, const QString &relative)
{
    const QString path = base + QLatin1Char('/') + relative;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isSymLink()) {
        const QString real = info.canonicalFilePath();
        if (real.isEmpty() || !isInside(base, real) || !QFileInfo(real).isDir())
            refuse(QStringLiteral("link leads outside the folder: ") + path);
        return;
    }
    if (!info.isDir())
        refuse(QStringLiteral("a file is where a folder belongs: ") + path);
}

std::vector<Planned> planEntries(const std::vector<EntryInfo> &entries, const QString &base,
                                 const QStringList &excluded)
{
    std::vector<Planned> plan;
    QSet<QString> folders;
    QSet<QString> files;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString relative = ZipUtil::querySafeEntryPath(entries[i].sName);
        if (relative.isNull())
            refuse(QStringLiteral("unsafe entry name ") + entries[i].sName);
        const bool isFolder = relative.endsWith(QLatin1Char('/'));
        const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        Planned planned;
        planned.iEntry = int(i);
        if (!isFolder) {
            const QString fileName = parts.back();
            const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
            if (dot >= 0 && excluded.contains(fileName.mid(dot + 1)))
                continue;
            planned.sFile = parts.join(QLatin1Char('/'));
        }
        const qsizetype folderParts = isFolder ? parts.size() : parts.size() - 1;
        QString prefix;
        for (qsizetype k = 0; k < folderParts; ++k) {
            prefix += (k ? QStringLiteral("/") : QString()) + parts[k];
            if (files.contains(prefix))
                refuse(QStringLiteral("entry used as file and folder: ") + prefix);
            if (!folders.contains(prefix)) {
                checkFolderOnDisk(base, prefix);
                folders.insert(prefix);
            }
        }
        planned.sFolder = prefix;
        if (!planned.sFile.isEmpty()) {
            if (folders.contains(planned.sFile))
                refuse(QStringLiteral("entry used as file and folder: ") + planned.sFile);
            const QFileInfo target(base + QLatin1Char('/') + planned.sFile);
            // A link there is replaced itself; a folder cannot be.
            if (target.isDir() && !target.isSymLink())
                refuse(QStringLiteral("a folder is where a file belongs: ") + target.filePath());
            // The last of two entries of one name would silently win over the first.
            if (files.contains(planned.sFile))
                refuse(QStringLiteral("entry named twice: ") + planned.sFile);
            files.insert(planned.sFile);
        }
        plan.push_back(planned);
    }
    return plan;
}

// The data of one entry, inflated here rather than by minizip: minizip stops quietly at the size
// the directory states and skips its checksum when the data ends early, so an entry that runs on
// past its size (a bomb) or is cut short would pass. Here the data must end exactly at the stated
// size with the stated checksum, and nothing beyond that size is ever handed out.
class EntryData {
public:
    EntryData(Reader &reader, const EntryInfo &entry) : i_oReader(reader), i_oEntry(entry)
    {
        if (entry.bEncrypted)
            refuse(QStringLiteral("encrypted entry ") + entry.sName);
        if (entry.iMethod != 0 && entry.iMethod != Z_DEFLATED)
            refuse(QStringLiteral("unknown compression method of ") + entry.sName);
        if (entry.iSize < 0 || entry.iStored < 0)
            refuse(QStringLiteral("impossible size of ") + entry.sName);
        if (entry.iMethod == Z_DEFLATED) {
            if (inflateInit2(&i_oStream, -MAX_WBITS) != Z_OK)
                zipFail(QStringLiteral("cannot inflate ") + entry.sName);
            i_bInflating = true;
        }
        reader.openRawEntry();
        i_iInAt = reader.entryDataOffset();
        i_iInLeft = entry.iStored;
    }
    ~EntryData()
    {
        if (i_bInflating)
            inflateEnd(&i_oStream);
    }
    EntryData(const EntryData &) = delete;
    EntryData &operator=(const EntryData &) = delete;

    // Up to capacity bytes of the entry's data; 0 once it ended where and as the directory says.
    qint64 read(char *out, qint64 capacity)
    {
        if (i_bEnded) {
            if (i_iDone != i_oEntry.iSize)
                refuse(QStringLiteral("entry ends before its stated size: ") + i_oEntry.sName);
            if (i_iCrc != i_oEntry.iCrc)
                refuse(QStringLiteral("entry data damaged (CRC): ") + i_oEntry.sName);
            return 0;
        }
        // One byte beyond the stated size is enough to know the entry runs on.
        const std::int64_t left = i_oEntry.iSize - i_iDone;
        const qint64 wanted = left < capacity ? qint64(left + 1) : capacity;
        qint64 produced = 0;
        while (produced < wanted && !i_bEnded) {
            if (i_oStream.avail_in == 0 && !i_bInputEnded)
                _fill();
            if (!i_bInflating) {
                if (i_oStream.avail_in == 0) {
                    i_bEnded = i_bInputEnded;
                    continue;
                }
                const uInt n = uInt(std::min<qint64>(i_oStream.avail_in, wanted - produced));
                std::copy_n(reinterpret_cast<const char *>(i_oStream.next_in), n, out + produced);
                i_oStream.next_in += n;
                i_oStream.avail_in -= n;
                produced += n;
                continue;
            }
            const uInt room = uInt(wanted - produced);
            i_oStream.next_out = reinterpret_cast<Bytef *>(out + produced);
            i_oStream.avail_out = room;
            const int rc = inflate(&i_oStream, Z_NO_FLUSH);
            produced += room - i_oStream.avail_out;
            if (rc == Z_STREAM_END)
                i_bEnded = true;
            else if (rc == Z_BUF_ERROR && i_bInputEnded && i_oStream.avail_in == 0)
                refuse(QStringLiteral("entry data cut short: ") + i_oEntry.sName);
            else if (rc != Z_OK && rc != Z_BUF_ERROR)
                refuse(QStringLiteral("entry data damaged: ") + i_oEntry.sName);
        }
        if (i_iDone + produced > i_oEntry.iSize)
            refuse(QStringLiteral("entry holds more than its stated size: ") + i_oEntry.sName);
        i_iDone += produced;
        i_iCrc = std::uint32_t(crc32(i_iCrc, reinterpret_cast<const Bytef *>(out), uInt(produced)));
        return produced > 0 ? produced : read(out, capacity);
    }

private:
    // The next block of the stored bytes, never past the stored size the directory states.
    void _fill()
    {
        const qint64 n = i_iInLeft <= 0
            ? 0
            : i_oReader.readAt(i_cIn_l.data(), std::min<qint64>(i_iInLeft, qint64(i_cIn_l.size())),
                               i_iInAt);
        i_iInAt += n;
        i_iInLeft -= n;
        i_bInputEnded = n == 0;
        i_oStream.next_in = reinterpret_cast<Bytef *>(i_cIn_l.data());
        i_oStream.avail_in = uInt(n);
    }

    Reader &i_oReader;
    const EntryInfo &i_oEntry;
    std::vector<char> i_cIn_l = std::vector<char>(ZipUtil::READ_BUF_SIZE);
    std::int64_t i_iInAt = 0;
    std::int64_t i_iInLeft = 0;
    z_stream i_oStream{};
    bool i_bInflating = false;
    bool i_bInputEnded = false;
    bool i_bEnded = false;
    std::int64_t i_iDone = 0;
    std::uint32_t i_iCrc = 0;
};

// The writes of one extraction: folders it made and temporary files, all removed again unless
// commit() renamed the files into place. The files are written on several threads, each into
// the slot of its place in the plan, so they are renamed in the archive's order.
class Extraction {
public:
    explicit Extraction(size_t planned) : i_oWritten(planned) {}
    Extraction(const Extraction &) = delete;
    Extraction &operator=(const Extraction &) = delete;
    ~Extraction()
    {
        if (i_bCommitted)
            return;
        for (const auto &[temp, target] : i_oWritten)
            if (!temp.isEmpty())
                QFile::remove(temp);
        for (auto it = i_sMade_l.rbegin(); it != i_sMade_l.rend(); ++it)
            QDir().rmdir(*it);
    }

    void makeFolders(const QString &base, const QString &relative)
    {
        QString path = base;
        for (const QString &part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            path += QLatin1Char('/') + part;
            if (QFileInfo(path).isDir())
                continue;
            if (!QDir().mkdir(path))
                zipFail(QStringLiteral("cannot create the folder %1").arg(path));
            i_sMade_l.append(path);
        }
    }

    // A temporary beside target for the plan's slot; any thread. The caller closes it before
    // the extraction ends.
    std::unique_ptr<QTemporaryFile> openTemporary(size_t slot, const QString &target)
    {
        auto temp = std::make_unique<QTemporaryFile>(target + QStringLiteral(".XXXXXX"));
        temp->setAutoRemove(false);
        if (!temp->open())
            zipFail(QStringLiteral("cannot write %1: %2").arg(target, temp->errorString()));
        {
            std::scoped_lock guard(i_oLock);
            i_oWritten[slot] = {temp->fileName(), target};
        }
        // Where the name would be too long Qt falls back to a file without a name, which could
        // never be renamed into place.
        if (temp->fileName().isEmpty())
            zipFail(QStringLiteral("cannot write %1: name too long").arg(target));
        return temp;
    }

    // Gives the file the entry's time (on the open file, after its last write) and closes it.
    static void closeTemporary(QFile &file, const QDateTime &modified)
    {
        if (!file.flush())
            zipFail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
        if (modified.isValid())
            file.setFileTime(modified, QFileDevice::FileModificationTime);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                            | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        file.close();
        if (file.error() != QFileDevice::NoError)
            zipFail(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
    }

    // Renames every file into place. What stood at a target is first moved aside, so a rename
    // that fails puts back everything renamed before it: the folder is then as it was.
    void commit()
    {
        struct Placed {
            QString sTarget;
            QString sAside;  // empty: nothing stood there
        };
        std::vector<Placed> placed;
        try {
            for (const auto &[temp, target] : i_oWritten) {
                if (temp.isEmpty())
                    continue;
                Placed step{target, QString()};
                const QFileInfo existing(target);
                if (existing.exists() || existing.isSymLink()) {
                    step.sAside = _reserveAside(existing.absolutePath());
                    if (!_rename(target, step.sAside)) {
                        QFile::remove(step.sAside);
                        zipFail(QStringLiteral("cannot move %1 aside").arg(target));
                    }
                }
                if (!_rename(temp, target)) {
                    if (!step.sAside.isEmpty())
                        _rename(step.sAside, target);
                    zipFail(QStringLiteral("cannot move %1 to %2").arg(temp, target));
                }
                placed.push_back(step);
            }
        } catch (...) {
            for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
                if (it->sAside.isEmpty())
                    QFile::remove(it->sTarget);
                else
                    _rename(it->sAside, it->sTarget);
            }
            throw;
        }
        i_bCommitted = true;
        // A hard link elsewhere to a replaced file keeps its data: only this name goes.
        for (const Placed &step : placed) {
            if (!step.sAside.isEmpty())
                QFile::remove(step.sAside);
        }
    }

private:
    static bool _rename(const QString &from, const QString &to)
    {
        return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData())
            == 0;
    }

    // A fresh short name in folder to move a replaced file to (the target's own name plus a
    // suffix could pass the length limit of a name).
    static QString _reserveAside(const QString &folder)
    {
        QTemporaryFile reserved(folder + QStringLiteral("/.replaced.XXXXXX"));
        reserved.setAutoRemove(false);
        if (!reserved.open())
            zipFail(QStringLiteral("cannot write in %1: %2").arg(folder, reserved.errorString()));
        return reserved.fileName();
    }

    std::mutex i_oLock;
    std::vector<std::pair<QString, QString>> i_oWritten;
    QStringList i_sMade_l;
    bool i_bCommitted = false;
};

} // namespace zipextract

} // namespace

bool ZipUtil::isSkipped(const QString &fileName, std::int64_t length)
{
    const QString lower = fileName.toLower();
    return length <= 0 || lower.endsWith(QLatin1String(".lck")) || lower.endsWith(QLatin1String("bak"));
}

QString ZipUtil::queryEntryName(const QString &path, const QString &root)
{
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString cleanRoot = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot
                                                                : cleanRoot + QLatin1Char('/');
    if (!cleanPath.startsWith(prefix) || cleanPath.size() == prefix.size())
        return QString();
    QString name = cleanPath.mid(prefix.size());
    name.replace(QLatin1Char('/'), kEntrySeparator);
    return name;
}

QString ZipUtil::querySafeEntryPath(const QString &entryName)
{
    QString name = entryName;
    name.replace(kEntrySeparator, QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QString();
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return QString();
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QString();
    }
    const bool folder = name.endsWith(QLatin1Char('/'));
    QStringList kept;
    for (const QString &part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            kept.append(part);
    }
    if (kept.isEmpty())
        return QString();
    QString result = kept.join(QLatin1Char('/'));
    if (folder)
        result += QLatin1Char('/');
    return result;
}

bool ZipUtil::makeArchive(const QString &archive, const QString &path, const QString &root,
                          LONG &count, AbExceptionHandler &handler)
{
    bool result = false;
    std::unique_ptr<JZipOutputStream> writer;
    try {
        writer = openOutputStream(archive, handler);
        if (!writer)
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot open ") + archive);
        if (!addOutputStream(*writer, path, root, count, handler))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot add ") + path);
        result = closeOutputStream(*writer, handler);
    } catch (...) {
        // Dropping the writer removes its unfinished file; the old archive stays.
        writer.reset();
        result = handler.handleException(std::current_exception());
    }
    return result;
}

std::unique_ptr<JZipOutputStream> ZipUtil::openOutputStream(const QString &archive,
                                                            AbExceptionHandler &handler)
{
    std::unique_ptr<JZipOutputStream> result;
    try {
        result = std::make_unique<JZipOutputStream>(archive);
    } catch (...) {
        handler.handleException(std::current_exception());
        result.reset();
    }
    return result;
}

bool ZipUtil::addOutputStream(JZipOutputStream &writer, const QString &path, const QString &root,
                              LONG &count, AbExceptionHandler &handler)
{
    bool result = false;
    std::int64_t added = 0;
    count.setlong(0);
    try {
        _addPath(writer, path, root, added);
        count.setlong(added);
        result = true;
    } catch (...) {
        count.setlong(added);
        result = handler.handleException(std::current_exception());
    }
    return result;
}

bool ZipUtil::addOutputStreamEntry(JZipOutputStream &writer, const QString &file,
                                   const QString &entryName, LONG &count,
                                   AbExceptionHandler &handler)
{
    bool result = false;
    std::int64_t added = 0;
    count.setlong(0);
    try {
        const QFileInfo info(file);
        if (info.isFile() && !isSkipped(info.fileName(), info.size())) {
            QString name = entryName;
            name.replace(QLatin1Char('/'), kEntrySeparator);
            _addFile(writer, file, name, added);
        }
        count.setlong(added);
        result = true;
    } catch (...) {
        result = handler.handleException(std::current_exception());
    }
    try {
        writer.closeEntry();
    } catch (...) {
        result = handler.handleException(std::current_exception());
    }
    reclaim();
    return result;
}

void ZipUtil::_addPath(JZipOutputStream &writer, const QString &path, const QString &root,
                       std::int64_t &count)
{
    const QFileInfo info(path);
    if (info.isFile()) {
        if (!isSkipped(info.fileName(), info.size())) {
            const QString name = queryEntryName(path, root);
            if (name.isNull())
                zipFail(QStringLiteral("%1 is not inside %2").arg(path, root));
            _addFile(writer, path, name, count);
        }
    } else if (info.isDir() && !info.isSymLink()) {
        // A linked folder is not entered: a link back up the tree would never end.
        const QStringList names = QDir(path).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names) {
            std::int64_t child = 0;
            _addPath(writer, path + QLatin1Char('/') + name, root, child);
            count += child;
        }
    }
    writer.closeEntry();
    reclaim();
}

void ZipUtil::_addFile(JZipOutputStream &writer, const QString &file, const QString &entryName,
                       std::int64_t &count)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        zipFail(QStringLiteral("cannot read %1: %2").arg(file, input.errorString()));
    const QFileInfo info(file);
    writer.putNextEntry(entryName, input.size(), info.lastModified());
    std::vector<char> buffer(READ_BUF_SIZE);
    std::int64_t copied = 0;
    for (;;) {
        const qint64 read = input.read(buffer.data(), qint64(buffer.size()));
        if (read < 0)
            zipFail(QStringLiteral("cannot read %1: %2").arg(file, input.errorString()));
        if (read == 0)
            break;
        writer.write(buffer.data(), read);
        copied += read;
    }
    writer.closeEntry();
    count = copied;
}

bool ZipUtil::closeOutputStream(JZipOutputStream &writer, AbExceptionHandler &handler)
{
    bool result = false;
    try {
        writer.close(handler);
        result = true;
    } catch (...) {
        handler.handleException(std::current_exception());
        result = false;
    }
    IfMemoryReclaimer::getInstance().forceGc();
    return result;
}

bool ZipUtil::getArchiveInfo(const QString &archive, QStringList &names, LONG &total,
                             AbExceptionHandler &handler)
{
    bool result = false;
    try {
        Reader reader(archive);
        if (!reader.get())
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot open ") + archive);
        std::int64_t sum = 0;
        forEachEntry(reader, [&](const EntryInfo &entry) {
            names.append(entry.sName);
            sum += std::max<std::int64_t>(entry.iSize, 0);
        });
        total.setlong(sum);
        result = true;
    } catch (...) {
        result = handler.handleException(std::current_exception());
    }
    return result;
}

bool ZipUtil::extractArchive(const QString &archive, const QString &folder,
                             const QStringList &excluded, std::int64_t total,
                             IfExtractObserver *observer, AbExceptionHandler &handler)
{
    bool result = false;
    try {
        {
            Reader reader(archive);
            if (!reader.get())
                ExceptionUtil::abnormalReturn(QStringLiteral("cannot open ") + archive);
            std::vector<EntryInfo> entries;
            forEachEntry(reader, [&](const EntryInfo &entry) { entries.push_back(entry); });
            if (!QFileInfo(folder).isDir() && !FileOperation::makeDirsRetry(folder, handler))
                ExceptionUtil::abnormalReturn(QStringLiteral("no folder ") + folder);
            const QString base = QFileInfo(folder).canonicalFilePath();
            if (base.isEmpty())
                ExceptionUtil::abnormalReturn(QStringLiteral("no folder ") + folder);
            // Every entry is checked against the folder as it is, links included, before
            // anything is written, so a refused archive leaves no trace.
            const std::vector<zipextract::Planned> plan =
                zipextract::planEntries(entries, base, excluded);

            zipextract::Extraction extraction(plan.size());
            std::vector<size_t> files;
            for (size_t slot = 0; slot < plan.size(); ++slot) {
                extraction.makeFolders(base, plan[slot].sFolder);
                if (!plan[slot].sFile.isEmpty())
                    files.push_back(slot);
            }
            // Members are inflated and written side by side, each thread with a reader of its
            // own, once there is enough to share; this thread tells the progress as they go.
            std::int64_t planned = 0;
            for (const size_t slot : files)
                planned += entries[size_t(plan[slot].iEntry)].iSize;
            const size_t threads =
                planned < EXTRACT_SHARED_BYTES
                    ? 1
                    : std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(),
                                                          EXTRACT_THREADS),
                                         1, files.size());
            int lastPercent = -1;
            // Sizes a foreign archive does not state give no percentages until the end.
            const auto tell = [&](std::int64_t done) {
                if (!observer || total <= 0)
                    return;
                const int percent = int(std::min<std::int64_t>(done * 100 / total, 100));
                if (percent > lastPercent) {
                    lastPercent = percent;
                    observer->notifyPercentChanged(percent);
                }
            };
            std::atomic<size_t> next{0};
            std::atomic<bool> stopped{false};
            std::mutex lock;
            std::condition_variable progressed;
            std::int64_t running = 0;
            size_t ended = 0;
            std::exception_ptr error;
            const auto work = [&] {
                try {
                    Reader own(archive);
                    if (!own.get())
                        zipFail(QStringLiteral("cannot open ") + archive);
                    std::vector<char> buffer(WRITE_BUF_SIZE);
                    for (size_t k = next++; k < files.size() && !stopped; k = next++) {
                        const size_t slot = files[k];
                        const EntryInfo &entry = entries[size_t(plan[slot].iEntry)];
                        own.goTo(entry.oPos);
                        // A fresh file renamed into place: a hard link already there keeps its
                        // data.
                        const std::unique_ptr<QTemporaryFile> output = extraction.openTemporary(
                            slot, base + QLatin1Char('/') + plan[slot].sFile);
                        {
                            zipextract::EntryData data(own, entry);
                            for (;;) {
                                const qint64 read = data.read(buffer.data(), qint64(buffer.size()));
                                if (read == 0)
                                    break;
                                if (output->write(buffer.data(), read) != read)
                                    zipFail(QStringLiteral("cannot write %1: %2")
                                             .arg(output->fileName(), output->errorString()));
                                std::int64_t done = 0;
                                {
                                    std::scoped_lock guard(lock);
                                    done = running += read;
                                }
                                if (threads == 1)
                                    tell(done);
                                else
                                    progressed.notify_one();
                            }
                        }
                        own.closeEntry();
                        zipextract::Extraction::closeTemporary(*output, entry.tmModified);
                    }
                } catch (...) {
                    std::scoped_lock guard(lock);
                    if (!error)
                        error = std::current_exception();
                    stopped = true;
                }
                {
                    std::scoped_lock guard(lock);
                    ++ended;
                }
                progressed.notify_one();
            };
            if (threads == 1) {
                work();
            } else {
                std::vector<std::jthread> workers;
                for (size_t n = 0; n < threads; ++n)
                    workers.emplace_back(work);
                std::int64_t told = 0;
                std::unique_lock guard(lock);
                while (ended < threads) {
                    progressed.wait(guard, [&] { return ended == threads || running != told; });
                    told = running;
                    if (error)
                        continue;
                    guard.unlock();
                    tell(told);
                    guard.lock();
                }
            }
            if (error)
                std::rethrow_exception(error);
            // Only a completely read archive replaces anything.
            extraction.commit();
            if (observer && total <= 0)
                observer->notifyPercentChanged(100);
        }
        reclaim();
        result = true;
    } catch (...) {
        result = handler.handleException(std::current_exception());
    }
    IfMemoryReclaimer::getInstance().forceGc();
    return result;
}

} // namespace kelp::foundation

