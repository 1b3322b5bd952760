// Many clients at once: four writers drop 1,000 files into one watched hot folder, some of them
// slowly in pieces. Every file must become a job or be refused with a message; none may be lost,
// taken twice or handed on before its writer closed it.
#include "HotFolderTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <thread>

namespace kelp::jobstore {
namespace {

using hottest::HotFolderFixture;

constexpr int FLOOD_WRITERS = 4;
constexpr int FLOOD_FILES_EACH = 250;

// "<length>\n" then that many bytes, so a reader can tell a whole file from a part of one.
QByteArray floodContent(int index)
{
    const QByteArray body(200 + (index % 7) * 500, char('a' + index % 26));
    return QByteArray::number(body.size()) + '\n' + body;
}

bool floodWhole(const QByteArray &content)
{
    const qsizetype newline = content.indexOf('\n');
    return newline > 0 && content.mid(newline + 1).size() == content.left(newline).toLongLong();
}

void floodWrite(const QString &path, const QByteArray &content, bool slowly)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    // A slow client keeps the file open while its pieces arrive.
    const qsizetype piece = slowly ? content.size() / 4 + 1 : content.size();
    for (qsizetype at = 0; at < content.size(); at += piece) {
        const qsizetype size = std::min(piece, content.size() - at);
        if (::write(fd, content.constData() + at, size_t(size)) != ssize_t(size))
            break;
        if (slowly)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
}

class HotFolderFloodTest : public HotFolderFixture {};

TEST_F(HotFolderFloodTest, EveryFileBecomesAJobOnceOrIsRefusedWithAMessage)
{
    ASSERT_TRUE(controler().addFolder(1, 1, 0, QStringLiteral("Flood"), QStringLiteral("Flood")));
    // Every 40th file is refused, as the engine does a file it cannot take.
    i_oSpool.fnRefuse = [](const QString &path) { return path.endsWith(QLatin1String("0.refuse")); };
    const QString folder = hotDir("Flood");
    std::vector<std::thread> writers;
    for (int w = 0; w < FLOOD_WRITERS; ++w) {
        writers.emplace_back([w, folder] {
            for (int i = 0; i < FLOOD_FILES_EACH; ++i) {
                const int index = w * FLOOD_FILES_EACH + i;
                const QString suffix = index % 40 == 0 ? QStringLiteral(".refuse") : QStringLiteral(".ps");
                floodWrite(folder + QStringLiteral("/f%1%2").arg(index, 4, 10, QLatin1Char('0')).arg(suffix),
                           floodContent(index), index % 10 == 3);
            }
        });
    }
    for (std::thread &writer : writers)
        writer.join();
    const size_t total = FLOOD_WRITERS * FLOOD_FILES_EACH;
    ASSERT_TRUE(i_oSpool.waitForCalls(total))
        << i_oSpool.calls().size() << " of " << total << " handed on";

    std::map<QString, int> seen;
    for (const auto &call : i_oSpool.calls()) {
        ++seen[QFileInfo(call.sPath).fileName()];
        EXPECT_TRUE(floodWhole(call.oContent)) << call.sPath.toStdString() << " half-read";
    }
    EXPECT_EQ(seen.size(), total) << "a file was lost";
    for (const auto &[name, count] : seen)
        EXPECT_EQ(count, 1) << name.toStdString() << " taken more than once";
    const QStringList taken = QDir(takenDir()).entryList(QDir::Files);
    EXPECT_EQ(size_t(taken.size()), total - total / 40);
    EXPECT_EQ(i_oWindow.shown().filter(QStringLiteral("warning:")).size(), int(total / 40));

    controler().stopAllFolder();
    // The refused files stay with the stop; nothing else was left behind.
    const QStringList left = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(size_t(left.size()), total / 40);
    for (const QString &name : left)
        EXPECT_TRUE(name.endsWith(QLatin1String(".refuse"))) << name.toStdString();
}

} // namespace
} // namespace kelp::jobstore
