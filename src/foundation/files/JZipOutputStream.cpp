#include "foundation/files/JZipOutputStream.h"

#include "foundation/files/FileOperation.h"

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

} // namespace

struct JZipOutputStream::Container {
    zipFile pZip = nullptr;
};

namespace jzipblocks {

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

// One entry on its way into the container: its header values, its blocks being deflated
// (oldest first), and what its written blocks added up to. Entries are written strictly in
// order, but the blocks of the next entries are already being deflated meanwhile.
struct JZipEntryJob {
    QByteArray bName;
    zip_fileinfo oInfo{};
    int iZip64 = 0;
    std::deque<std::future<ZipBlock>> oBlock;
    // All blocks handed out (the caller closed the entry).
    bool bComplete = false;
    // Started in the container.
    bool bOpened = false;
    std::uint32_t iCrc = 0;
    std::int64_t iTotalIn = 0;
};

} // namespace jzipblocks

// The input of the caller's current entry still being collected, the tail of the block before
// (the next block's dictionary), and the entries not yet written, oldest first.
struct JZipOutputStream::Blocks {
    QByteArray bInput;
    QByteArray bTail;
    std::deque<jzipblocks::JZipEntryJob> oEntry;
    qsizetype iPending = 0;
    qsizetype iInFlight = 2;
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
    const bool opened = !i_oBlocks->oEntry.empty() && i_oBlocks->oEntry.front().bOpened;
    i_oBlocks->oEntry.clear();
    i_oBlocks->iPending = 0;
    i_oBlocks->bInput.clear();
    if (i_oContainer && i_oContainer->pZip) {
        if (opened)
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
    jzipblocks::JZipEntryJob entry;
    entry.oInfo.tmz_date = toZipTime(time);
    entry.bName = name.toUtf8();
    entry.iZip64 = size >= ZIP64_THRESHOLD ? 1 : 0;
    entry.iCrc = std::uint32_t(crc32(0L, Z_NULL, 0));
    i_oBlocks->oEntry.push_back(std::move(entry));
    i_bEntryOpen = true;
    i_oBlocks->bInput.clear();
    i_oBlocks->bTail.clear();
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
    while (blocks.iPending >= blocks.iInFlight)
        _writeOldestBlock();
    jzipblocks::JZipEntryJob &entry = blocks.oEntry.back();
    // A whole small entry with nothing else in flight is deflated here: a worker would only
    // add its start-up.
    if (last && blocks.iPending == 0 && input.size() < MAX_DEFLATE_BUF) {
        std::promise<jzipblocks::ZipBlock> done;
        done.set_value(jzipblocks::deflateZipBlock(input, dictionary, true));
        entry.oBlock.push_back(done.get_future());
    } else {
        entry.oBlock.push_back(std::async(std::launch::async, jzipblocks::deflateZipBlock, std::move(input),
                                          std::move(dictionary), last));
    }
    ++blocks.iPending;
    entry.bComplete = last;
}

void JZipOutputStream::_writeOldestBlock()
{
    Blocks &blocks = *i_oBlocks;
    // One step: the oldest entry is started when its turn comes, then its oldest block written,
    // and once its last block is written the entry is ended.
    if (!blocks.oEntry.empty()) {
        jzipblocks::JZipEntryJob &entry = blocks.oEntry.front();
        if (!entry.bOpened) {
            const int rc = zipOpenNewFileInZip4_64(
                i_oContainer->pZip, entry.bName.constData(), &entry.oInfo, nullptr, 0, nullptr, 0,
                nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1 /* raw: our deflater */, -MAX_WBITS,
                8, Z_DEFAULT_STRATEGY, nullptr, 0, VERSION_MADE_BY, FLAG_UTF8_NAME, entry.iZip64);
            if (rc != ZIP_OK)
                fail(QStringLiteral("cannot start entry %1 (%2)")
                         .arg(QString::fromUtf8(entry.bName))
                         .arg(rc));
            entry.bOpened = true;
        }
        if (!entry.oBlock.empty()) {
            const jzipblocks::ZipBlock block = entry.oBlock.front().get();
            entry.oBlock.pop_front();
            --blocks.iPending;
            if (block.bFailed)
                fail(QStringLiteral("Deflate failed."));
            entry.iCrc =
                std::uint32_t(crc32_combine(uLong(entry.iCrc), block.iCrc, z_off_t(block.iIn)));
            entry.iTotalIn += block.iIn;
            if (!block.bOut.isEmpty()
                && zipWriteInFileInZip(i_oContainer->pZip, block.bOut.constData(),
                                       unsigned(block.bOut.size()))
                    != ZIP_OK)
                fail(QStringLiteral("cannot write %1").arg(i_sTemp));
            if (!entry.oBlock.empty() || !entry.bComplete)
                return;
        }
        if (!entry.bComplete)
            return;  // the caller is still writing it
        const int rc = zipCloseFileInZipRaw64(i_oContainer->pZip, ZPOS64_T(entry.iTotalIn),
                                              uLong(entry.iCrc));
        blocks.oEntry.pop_front();
        if (rc != ZIP_OK)
            fail(QStringLiteral("cannot close entry in %1").arg(i_sTemp));
    }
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
    // The entry's last block goes to the deflaters; the entry is written into the container
    // once the entries before it are, while the caller already reads the next file.
    i_bEntryOpen = false;
    try {
        _dispatchBlock(true);
    } catch (...) {
        // The archive is lost; nothing more is deflated for it.
        i_oBlocks->oEntry.clear();
        i_oBlocks->iPending = 0;
        i_oBlocks->bInput.clear();
        throw;
    }
}

void JZipOutputStream::close(AbExceptionHandler &handler)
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
            if (!FileOperation::removePathsRetry(i_sArchive, handler))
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
        while (!i_oBlocks->oEntry.empty())
            _writeOldestBlock();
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
