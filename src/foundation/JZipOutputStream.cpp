#include "foundation/JZipOutputStream.h"

#include "foundation/FileOperation.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <future>
#include <stdexcept>
#include <thread>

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

// Deflate's window: a block primed with this much of the data before it compresses as well as
// one stream would, except for the sync-flush marker between blocks.
constexpr qsizetype DEFLATE_WINDOW = 32768;

// One block's result: its raw deflate output, the CRC and length of its input.
struct ZipBlock {
    QByteArray bOut;
    uLong iCrc = 0;
    qsizetype iIn = 0;
    bool bFailed = false;
};

ZipBlock deflateZipBlock(const QByteArray &input, const QByteArray &dictionary, bool last)
{
    ZipBlock block;
    block.iIn = input.size();
    block.iCrc = crc32_z(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(input.constData()),
                         size_t(input.size()));
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY)
        != Z_OK) {
        block.bFailed = true;
        return block;
    }
    if (!dictionary.isEmpty())
        deflateSetDictionary(&stream, reinterpret_cast<const Bytef *>(dictionary.constData()),
                             uInt(dictionary.size()));
    // The bound of one deflate call plus room for the flush markers.
    block.bOut.resize(qsizetype(deflateBound(&stream, uLong(input.size()))) + 64);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    qsizetype produced = 0;
    const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
    for (;;) {
        if (produced == block.bOut.size())
            block.bOut.resize(block.bOut.size() * 2);
        stream.next_out = reinterpret_cast<Bytef *>(block.bOut.data() + produced);
        stream.avail_out = uInt(block.bOut.size() - produced);
        const int rc = deflate(&stream, flush);
        produced = block.bOut.size() - qsizetype(stream.avail_out);
        if (rc == Z_STREAM_ERROR) {
            block.bFailed = true;
            break;
        }
        // Done: the final block ended the stream, or a flush left output room to spare.
        if (last ? rc == Z_STREAM_END : (stream.avail_in == 0 && stream.avail_out > 0))
            break;
    }
    deflateEnd(&stream);
    block.bOut.resize(produced);
    return block;
}

} // namespace

struct JZipOutputStream::Container {
    zipFile pZip = nullptr;
};

// The blocks of the current entry: the input still being collected, the tail of the block
// before (the next block's dictionary) and the blocks being deflated, oldest first.
struct JZipOutputStream::Blocks {
    QByteArray bInput;
    QByteArray bTail;
    std::deque<std::future<ZipBlock>> oPending;
    qsizetype iInFlight = 2;
    std::int64_t iTotalIn = 0;
};

JZipOutputStream::JZipOutputStream(const QString &archive)
    : i_sArchive(archive), i_oContainer(std::make_unique<Container>()),
      i_oBlocks(std::make_unique<Blocks>())
{
    // Two blocks per core keep every core busy while the oldest one is written.
    i_oBlocks->iInFlight = 2 * qsizetype(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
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
    // Waits for running workers; their output is dropped.
    i_oBlocks->oPending.clear();
    i_oBlocks->bInput.clear();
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
    i_oBlocks->bInput.clear();
    i_oBlocks->bTail.clear();
    i_oBlocks->iTotalIn = 0;
}

void JZipOutputStream::_dispatchBlock(bool last)
{
    Blocks &blocks = *i_oBlocks;
    QByteArray input;
    if (blocks.bInput.size() > MAX_DEFLATE_BUF) {
        input = blocks.bInput.left(MAX_DEFLATE_BUF);
        blocks.bInput.remove(0, MAX_DEFLATE_BUF);
    } else {
        input.swap(blocks.bInput);
    }
    QByteArray dictionary = blocks.bTail;
    blocks.bTail = input.right(DEFLATE_WINDOW);
    // A whole small entry is deflated here: a worker would only add its start-up.
    if (last && blocks.oPending.empty()) {
        std::promise<ZipBlock> done;
        done.set_value(deflateZipBlock(input, dictionary, true));
        blocks.oPending.push_back(done.get_future());
        return;
    }
    while (qsizetype(blocks.oPending.size()) >= blocks.iInFlight)
        _writeOldestBlock();
    blocks.oPending.push_back(std::async(std::launch::async, deflateZipBlock, std::move(input),
                                         std::move(dictionary), last));
}

void JZipOutputStream::_writeOldestBlock()
{
    Blocks &blocks = *i_oBlocks;
    const ZipBlock block = blocks.oPending.front().get();
    blocks.oPending.pop_front();
    if (block.bFailed)
        fail(QStringLiteral("Deflate failed."));
    i_iCrc = std::uint32_t(crc32_combine(uLong(i_iCrc), block.iCrc, z_off_t(block.iIn)));
    blocks.iTotalIn += block.iIn;
    if (!block.bOut.isEmpty()
        && zipWriteInFileInZip(i_oContainer->pZip, block.bOut.constData(),
                               unsigned(block.bOut.size()))
            != ZIP_OK)
        fail(QStringLiteral("cannot write %1").arg(i_sTemp));
}

void JZipOutputStream::write(const char *data, qsizetype length)
{
    if (!i_bEntryOpen)
        fail(QStringLiteral("no current zip entry"));
    qsizetype done = 0;
    while (done < length) {
        // A full block goes only once more data shows it is not the entry's last.
        if (i_oBlocks->bInput.size() >= MAX_DEFLATE_BUF)
            _dispatchBlock(false);
        const qsizetype slice =
            std::min<qsizetype>(length - done, MAX_DEFLATE_BUF - i_oBlocks->bInput.size());
        i_oBlocks->bInput.append(data + done, slice);
        done += slice;
    }
}

void JZipOutputStream::closeEntry()
{
    if (!i_bEntryOpen)
        return;
    try {
        _dispatchBlock(true);
        while (!i_oBlocks->oPending.empty())
            _writeOldestBlock();
    } catch (...) {
        // The entry is lost; a later closeEntry must not deflate it again.
        i_oBlocks->oPending.clear();
        i_oBlocks->bInput.clear();
        i_bEntryOpen = false;
        throw;
    }
    const std::int64_t total = i_oBlocks->iTotalIn;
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
