// The readers of "Module.list" and the paths they are allowed to name.
#include "updater/CModuleDirList.h"
#include "updater/CModuleList.h"
#include "updater/CShortcutList.h"
#include "updater/UpdatePath.h"

#include "UpdaterTestSupport.h"

namespace kelp::updater {
namespace {

// Checks the readers that turn "Module.list" into counts, texts and shortcut parameters, and the
// path rules that keep those parameters below the installation. The list tests write their text
// first, then build readers on the same folder and pass in variables that the reads fill. The
// returned bool and the filled value are checked separately, because a failed read can still store
// something. The path rules are also tested directly, without a list or the fixture.
class ModuleListTest : public updtest::UpdaterFixture {};

TEST_F(ModuleListTest, MissingListReadsAsAbsent)
{
    const CModuleList list(i_oPlaces.sExeFolder);
    // Both strings start non-empty, so the check below proves that a failed read clears them
    // rather than leaving old contents behind.
    QString min = QStringLiteral("x");
    QString max = QStringLiteral("x");
    EXPECT_FALSE(list.readOldVersionRange(min, max));
    EXPECT_TRUE(min.isEmpty() && max.isEmpty());
    int count = 0;
    // A missing count is -1, which the read calls a success: a loop up to it does nothing.
    EXPECT_TRUE(list.readCount(count));
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(list.readProcessCount(count));
    EXPECT_EQ(count, -1);
    QString param;
    // Texts differ from counts here: a missing text is a failure, while a missing count succeeds
    // with -1.
    EXPECT_FALSE(list.readExeParam(0, param));
    EXPECT_TRUE(CModuleDirList(i_oPlaces.sExeFolder).readDirCount(0, count));
    EXPECT_EQ(count, -1);
}

TEST_F(ModuleListTest, KeysAndWidths)
{
    // Several values are longer than their readers accept, to show where each is cut; the version
    // becomes 60 nines through the %1 placeholder. "[Dir.0]" has no "DirName" and "[Dir.1]" no
    // "InstName", for the failing reads further down.
    writeList(QStringLiteral(
        "[Setting]\nOldVersion.min=3.20.0000\nOldVersion.max=\nVersion=%1\nCount=0\n"
        "ProcessCount=7\n"
        "[Exe.0]\nExeParam=cpcpcpcpcpcp\nDirCount=2\nSKCount=3\n"
        "[Dir.0]\nLang=ABCDEFGHIJKLMNOPQRSTUVWXYZ\nMCompress=abcdefghijklmnopqrstuvwxyz\n"
        "[Dir.1]\nDirName=Bin\nLang=EN\nMCompress=yes\nMCount=2\nModule.0=a.dll\nModule.1=\n")
                  .arg(QString(60, QLatin1Char('9'))));
    const CModuleList list(i_oPlaces.sExeFolder);
    QString min;
    QString max;
    EXPECT_FALSE(list.readOldVersionRange(min, max));  // an empty bound is absent
    // The lower bound is handed out even though the read as a whole failed, so callers must go by
    // the returned bool.
    EXPECT_EQ(min, QStringLiteral("3.20.0000"));
    QString version;
    EXPECT_TRUE(list.readVersion(version));
    EXPECT_EQ(version.size(), 51);
    // Starting from -5 shows that the 0 is stored although the read returns false.
    int count = -5;
    EXPECT_FALSE(list.readCount(count));  // 0 reads as a failure
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(list.readProcessCount(count));
    EXPECT_EQ(count, 7);
    QString param;
    EXPECT_TRUE(list.readExeParam(0, param));
    // The list holds twelve characters, of which nine are kept.
    EXPECT_EQ(param, QStringLiteral("cpcpcpcpc"));

    const CModuleDirList dirs(i_oPlaces.sExeFolder);
    EXPECT_TRUE(dirs.readDirCount(0, count));
    EXPECT_EQ(count, 2);
    QString text;
    EXPECT_FALSE(dirs.readDirName(0, text));
    // "Lang" and "MCompress" keep at most 19 characters.
    EXPECT_TRUE(dirs.readLang(0, text));
    EXPECT_EQ(text, QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_TRUE(dirs.readMCompress(0, text));
    EXPECT_EQ(text, QStringLiteral("abcdefghijklmnopqrs"));
    EXPECT_TRUE(dirs.readDirName(1, text));
    EXPECT_FALSE(dirs.readInstName(1, text));
    EXPECT_TRUE(dirs.readLang(1, text));
    EXPECT_EQ(text, QStringLiteral("EN"));
    EXPECT_TRUE(dirs.readMCompress(1, text));
    EXPECT_EQ(text, QStringLiteral("yes"));
    EXPECT_TRUE(dirs.readMCount(1, count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(dirs.readModule(1, 0, text));
    EXPECT_EQ(text, QStringLiteral("a.dll"));
    // "Module.1" exists but is empty, which counts as a failure just like an absent name.
    EXPECT_FALSE(dirs.readModule(1, 1, text));
    EXPECT_TRUE(CShortcutList(i_oPlaces.sExeFolder).readSKCount(0, count));
    EXPECT_EQ(count, 3);
}

TEST_F(ModuleListTest, ShortcutParamsJoinTheInstallationAndStayInside)
{
    // The first entry sets everything but a description and the second sets a description alone.
    // The last three each break one rule: a path that climbs out, an absolute working folder, and
    // a new name that contains a path.
    writeList(QStringLiteral(
        "[SK.0]\nSKName=LMSTL_Pro\nSKParam.P=Bin\\kelp\nSKParam.A=-s:c\nSKParam.W=Bin\n"
        "SKParam.N=Kelp\n"
        "[SK.1]\nSKName=Work\nSKParam.D=only a description\n"
        "[SK.2]\nSKName=Work\nSKParam.P=..\\..\\x\n"
        "[SK.3]\nSKName=Work\nSKParam.W=/etc\n"
        "[SK.4]\nSKName=Work\nSKParam.N=..\\Other\n"));
    const CShortcutList list(i_oPlaces.sExeFolder);
    const QString root = QStringLiteral("/opt/kelp");
    const CShortcutList::Params full = list.readSKParams(0, root);
    EXPECT_FALSE(full.bRefused);
    // The path and working folder are joined to the root with backslashes turned into slashes,
    // while the arguments pass through as written. The new name gains the ".lnk" ending.
    EXPECT_EQ(full.oPath, QStringLiteral("/opt/kelp/Bin/kelp"));
    EXPECT_EQ(full.oArguments, QStringLiteral("-s:c"));
    EXPECT_EQ(full.oWorkingDir, QStringLiteral("/opt/kelp/Bin"));
    // An absent parameter is nullopt rather than an empty string, so a caller can tell "not given"
    // from a given value.
    EXPECT_EQ(full.oDescription, std::nullopt);
    EXPECT_EQ(full.oNewName, QStringLiteral("Kelp.lnk"));
    const CShortcutList::Params some = list.readSKParams(1, root);
    EXPECT_FALSE(some.bRefused);
    EXPECT_FALSE(some.oPath || some.oArguments || some.oWorkingDir || some.oNewName);
    EXPECT_EQ(some.oDescription, QStringLiteral("only a description"));
    for (int index : {2, 3, 4}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(list.readSKParams(index, root).bRefused);
    }
}

TEST(UpdatePathTest, RelativePathsStayBelowTheirBase)
{
    struct Case {
        const char *relative;
        const char *joined;  // nullptr: refused
    };
    // Empty and "." parts drop out, so ".\Bin\\x.dll" becomes "/b/Bin/x.dll". In "Bin\..\..\x" the
    // first ".." cancels "Bin" and the second would leave the base. "c:x" is refused although it
    // has no separator, and "." and "" because they would name the base itself.
    const Case cases[] = {
        {"Bin", "/b/Bin"},
        {"Sub\\Deep", "/b/Sub/Deep"},
        {"Sub/Deep/", "/b/Sub/Deep"},
        {".\\Bin\\\\x.dll", "/b/Bin/x.dll"},
        {"..\\..\\x", nullptr},
        {"Bin\\..\\..\\x", nullptr},
        {"\\Windows", nullptr},
        {"/etc/passwd", nullptr},
        {"C:\\x", nullptr},
        {"c:x", nullptr},
        {".", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.relative);
        const std::optional<QString> joined =
            UpdatePath::join(QStringLiteral("/b"), QString::fromLatin1(c.relative));
        // The refused case needs its own branch: fromLatin1(nullptr) gives a null string, and an
        // optional without a value never equals a string.
        if (c.joined)
            EXPECT_EQ(joined, QString::fromLatin1(c.joined));
        else
            EXPECT_EQ(joined, std::nullopt);
    }
    EXPECT_TRUE(UpdatePath::isSingleName(QStringLiteral("Kelp.lnk")));
    EXPECT_FALSE(UpdatePath::isSingleName(QStringLiteral("a\\b.lnk")));
    // ".." holds no separator, yet it is refused because it names the parent folder.
    EXPECT_FALSE(UpdatePath::isSingleName(QStringLiteral("..")));
}

} // namespace
} // namespace kelp::updater
