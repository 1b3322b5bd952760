#include "foundation/JZipOutputStream.h"

#include "foundation/FileOperation.h"
#include "foundation/JZipDeflater.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdio>
#include <stdexcept>

namespace kelp::foundation {

namespace {

// Language encoding flag: the entry name is UTF-8.
constexpr uLong FLAG_UTF8_NAME = 0x800;
// Version made by 2.0 on host 0 (MS-DOS/FAT), as Java's writer records it: readers then take
// "\" in names as the separator without complaint.
constexpr uLong VERSION_MADE_BY = 20;
// Below this length even incompressible data stays under the 32-bit size fields after
// deflate's worst-case growth (5 bytes per stored block of 16 KiB), so no zip64 fields.
constexpr std::int64_t ZIP64_THRESHOLD = 0xFFFFFFFFLL - (0xFFFFFFFFLL / 8192) - 65536;

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

tm_zip toZipTime(const QDateTime &time)
{
    // Zip stores local time with two-second steps and cannot go before 1980.
    QDateTime local = time.isValid() ? time.toLocalTime() : QDateTime::currentDateTime();
    if (local.date().year() < 1980)
        local = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    tm_zip result{};
    result.tm_sec = uInt(local.time().second());
    result.tm_min = uInt(local.time().minute());
    result.tm_hour = uInt(local.time().hour());
    result.tm_mday = uInt(local.date().day());
    result.tm_mon = uInt(local.date().month() - 1);
    result.tm_year = uInt(local.date().year());
    return result;
}

} // namespace

struct JZipOutputStream::Container {
    zipFile pZip = nullptr;
};

JZipOutputStream::JZipOutputStream(const QString &archive)
    : i_sArchive(archive), i_oContainer(std::make_unique<Container>()),
      i_oDeflater(std::make_unique<JZipDeflater>(JZipDeflater::DEFAULT_COMPRESSION, true)),
      i_oBuf(std::make_unique<char[]>(MAX_DEFLATE_BUF))
{
    QTemporaryFile temp(archive + QStringLiteral(".XXXXXX"));
    temp.setAutoRemove(false);
    if (!temp.open())
        fail(QStringLiteral("cannot create %1: %2").arg(temp.fileTemplate(), temp.errorString()));
    i_sTemp = temp.fileName();
    temp.close();
    i_oContainer->pZip = zipOpen64(QFile::encodeName(i_sTemp).constData(), APPEND_STATUS_CREATE);
    if (!i_oContainer->pZip) {
        QFile::remove(i_sTemp);
        fail(QStringLiteral("cannot open %1 for writing").arg(i_sTemp));
    }
}

JZipOutputStream::~JZipOutputStream()
{
    if (!i_bClosed)
        _discard();
}

void JZipOutputStream::_discard()
{
    if (i_oContainer && i_oContainer->pZip) {
        if (i_bEntryOpen)
            zipCloseFileInZipRaw64(i_oContainer->pZip, 0, 0);
        zipClose(i_oContainer->pZip, nullptr);
        i_oContainer->pZip = nullptr;
    }
    i_bEntryOpen = false;
    if (!i_sTemp.isEmpty())
        QFile::remove(i_sTemp);
    i_bClosed = true;
}

void JZipOutputStream::putNextEntry(const QString &name, std::int64_t size, const QDateTime &time)
{
    if (i_bClosed || i_bFinished)
        fail(QStringLiteral("zip stream closed"));
    closeEntry();
    zip_fileinfo info{};
    info.tmz_date = toZipTime(time);
    const QByteArray utf8 = name.toUtf8();
    const int zip64 = size >= ZIP64_THRESHOLD ? 1 : 0;
    const int rc = zipOpenNewFileInZip4_64(
        i_oContainer->pZip, utf8.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
        Z_DEFAULT_COMPRESSION, 1 /* raw: our deflater */, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
        nullptr, 0, VERSION_MADE_BY, FLAG_UTF8_NAME, zip64);
    if (rc != ZIP_OK)
        fail(QStringLiteral("cannot start entry %1 (%2)").arg(name).arg(rc));
    i_bEntryOpen = true;
    i_iCrc = std::uint32_t(crc32(0L, Z_NULL, 0));
    i_oDeflater->reset();
}

void JZipOutputStream::_flushDeflater()
{
    const qsizetype produced = i_oDeflater->deflate(i_oBuf.get(), MAX_DEFLATE_BUF);
    if (produced < 0)
        fail(QStringLiteral("Deflate failed."));
    if (produced > 0
        && zipWriteInFileInZip(i_oContainer->pZip, i_oBuf.get(), unsigned(produced)) != ZIP_OK)
        fail(QStringLiteral("cannot write %1").arg(i_sTemp));
}

void JZipOutputStream::write(const char *data, qsizetype length)
{
    if (!i_bEntryOpen)
        fail(QStringLiteral("no current zip entry"));
    qsizetype done = 0;
    while (done < length) {
        // Fed in slices zlib's 32-bit counters can take.
        const qsizetype slice = std::min<qsizetype>(length - done, qsizetype(1) << 30);
        i_iCrc = std::uint32_t(crc32(i_iCrc, reinterpret_cast<const Bytef *>(data + done),
                                     uInt(slice)));
        i_oDeflater->setInput(data + done, slice);
        while (!i_oDeflater->needsInput())
            _flushDeflater();
        done += slice;
    }
}

void JZipOutputStream::closeEntry()
{
    if (!i_bEntryOpen)
        return;
    i_oDeflater->finish();
    while (!i_oDeflater->finished())
        _flushDeflater();
    const std::int64_t total = i_oDeflater->getTotalIn();
    i_bEntryOpen = false;
    if (zipCloseFileInZipRaw64(i_oContainer->pZip, ZPOS64_T(total), uLong(i_iCrc)) != ZIP_OK)
        fail(QStringLiteral("cannot close entry in %1").arg(i_sTemp));
}

void JZipOutputStream::close(AbExceptionHandler &h)
{
    if (i_bClosed)
        return;
    try {
        finish();
        QFile::setPermissions(i_sTemp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                           | QFile::ReadOther);
        const QByteArray temp = QFile::encodeName(i_sTemp);
        const QByteArray target = QFile::encodeName(i_sArchive);
        // rename() replaces an old archive in one step; when that is impossible (a folder of
        // that name, an undeletable file) the old one goes first, with the operator's retry.
        if (std::rename(temp.constData(), target.constData()) != 0) {
            if (!FileOperation::removePathsRetry(i_sArchive, h))
                fail(QStringLiteral("cannot replace %1").arg(i_sArchive));
            if (std::rename(temp.constData(), target.constData()) != 0)
                fail(QStringLiteral("cannot move %1 to %2").arg(i_sTemp, i_sArchive));
        }
        i_bClosed = true;
    } catch (...) {
        _discard();
        throw;
    }
}

void JZipOutputStream::finish()
{
    if (i_bClosed)
        fail(QStringLiteral("zip stream closed"));
    if (i_bFinished)
        return;
    try {
        closeEntry();
        const int rc = zipClose(i_oContainer->pZip, nullptr);
        i_oContainer->pZip = nullptr;
        if (rc != ZIP_OK)
            fail(QStringLiteral("cannot write the directory of %1").arg(i_sTemp));
        i_bFinished = true;
    } catch (...) {
        _discard();
        throw;
    }
}

bool JZipOutputStream::isClosed() const
{
    return i_bClosed;
}

} // namespace kelp::foundation
