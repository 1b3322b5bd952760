// Looking changes nothing: on the demo installations of a roll, a flatbed and a white-ink
// printer, the job property dialog, the job editor with every tab (tabs inside tabs too) and the
// condition window it opens are shown and closed. The job's and its layout's documents stay byte
// for byte as they were, Cancel closes the editor without asking, and OK after the same visit
// writes back the same bytes and removes nothing.
#include "DemoProgramTest.h"

#include "conditions/AbEditableConditionControler.h"
#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "settings/XmlEnv.h"

#include "foundation/ClassUtil.h"
#include "foundation/logging/MsgLocalizer.h"

#include <QtCore/QDirIterator>

#include <map>

namespace kelp::startuptest {
namespace {

// Every file below the folder with its bytes, by its path inside the folder.
std::map<QString, QByteArray> filesBelow(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator at(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (at.hasNext()) {
        const QString path = at.next();
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

class LookingStartTest : public DemoProgramTest,
                         public ::testing::WithParamInterface<const char *> {
protected:
    LookingStartTest() : i_oModel("KELP_DEMO_MODEL", QString::fromLatin1(GetParam())) {}

    // The stored jobs and layouts, every file with its bytes; not the engine's logs, which the
    // editor's preview writes, nor their lock files, which a log closing late removes.
    std::map<QString, QByteArray> stored() const
    {
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        std::map<QString, QByteArray> files;
        if (!env)
            return files;
        for (const QString &root : {env->getOrgRootDir(), env->getLayoutRootDir()})
            for (auto &[path, bytes] : filesBelow(root))
                if (!path.endsWith(QLatin1String(".log"))
                    && !path.endsWith(QLatin1String(".log.lck")))
                    files[QDir(root).dirName() + QLatin1Char('/') + path] = std::move(bytes);
        return files;
    }

    // What changed since before, one line a file.
    static std::string changes(const std::map<QString, QByteArray> &before,
                               const std::map<QString, QByteArray> &after)
    {
        QStringList lines;
        for (const auto &[path, bytes] : before) {
            const auto now = after.find(path);
            if (now == after.end())
                lines << path + QStringLiteral(" removed");
            else if (now->second != bytes)
                lines << path + QStringLiteral(" changed:\n") + QString::fromUtf8(now->second);
        }
        for (const auto &[path, bytes] : after)
            if (!before.count(path))
                lines << path + QStringLiteral(" added");
        return test::str(lines.join(u'\n'));
    }

    // The editor opened on the job, every one of its tabs shown, then the condition window it
    // opens with every tab of its own.
    editor::AbJobEditor *lookThroughEditor(EditorSteps &steps)
    {
        steps.edit({QStringLiteral("poster.pdf")});
        EXPECT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        editor::AbJobEditor *editor = EditorSteps::openEditor();
        if (!editor)
            return nullptr;
        QStringList seen;
        EditorSteps::showEveryTab(*editor, QStringLiteral("editor"),
                                  [&seen](const QString &shown) { seen << shown; });
        // The colour tab and its sub-tabs, the print conditions tab among them.
        EXPECT_GE(seen.size(), 4) << test::str(seen.join(u' '));
        auto *conditionButton = editor->findChild<QAbstractButton *>(
            QString::fromLatin1(editor::EditorGeneralPanel::BTN_CONDITION));
        EXPECT_NE(conditionButton, nullptr);
        if (conditionButton) {
            conditionButton->click();
            QCoreApplication::processEvents();
            auto *controler = dynamic_cast<conditions::AbEditableConditionControler *>(
                foundation::ClassUtil::getConditionControlerInstance(
                    editor::EditorControler::getInstance().getPrinterNo(), 0));
            auto *conditions = controler ? dynamic_cast<conditionwindow::AbConditionWindowFrame *>(
                                               controler->getConditionWindow())
                                         : nullptr;
            EXPECT_NE(conditions, nullptr);
            if (conditions)
                EditorSteps::showEveryTab(*conditions, QStringLiteral("conditions"),
                                          [](const QString &) {});
        }
        return editor;
    }

    void look()
    {
        started();
        if (HasFatalFailure())
            return;
        spool(QStringLiteral("poster.pdf"));
        if (HasFatalFailure())
            return;
        EditorSteps steps(*i_pWindow, *i_pList);
        const std::map<QString, QByteArray> before = stored();
        ASSERT_FALSE(before.empty());

        // The job property dialog, each of its tabs shown.
        steps.select({QStringLiteral("poster.pdf")});
        bool shown = false;
        steps.showProperties([&shown](jobinfo::JobPropertyDialog &dialog) {
            shown = true;
            EditorSteps::showEveryTab(dialog, QStringLiteral("properties"), [](const QString &) {});
        });
        EXPECT_TRUE(shown);
        ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        EXPECT_EQ(changes(before, stored()), "") << "after the job property dialog";

        // The editor looked through, then cancelled: nothing to ask about.
        editor::AbJobEditor *editor = lookThroughEditor(steps);
        ASSERT_NE(editor, nullptr);
        const QString question =
            foundation::MsgLocalizer::getString(QStringLiteral("CJ0_EDT001_CANCEL"))
                .section(QStringLiteral("{0}"), -1);
        ASSERT_FALSE(question.trimmed().isEmpty());
        const qsizetype saidBefore = said().size();
        editor->reportCancelEdit();
        ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
            << test::str(said());
        EXPECT_FALSE(said().mid(saidBefore).contains(question)) << test::str(said().mid(saidBefore));
        EXPECT_EQ(changes(before, stored()), "") << "after Cancel";

        // Looked through once more, then OK: the same bytes are written back and nothing is
        // removed.
        editor = lookThroughEditor(steps);
        ASSERT_NE(editor, nullptr);
        editor->reportUpdateParam();
        ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
            << test::str(said());
        EXPECT_EQ(changes(before, stored()), "") << "after OK";
    }

    test::ScopedEnv i_oModel;
};

TEST_P(LookingStartTest, ShowingEveryTabChangesNoDocument)
{
    runProgram([this] { look(); });
}

// A roll printer, a flatbed and a flatbed with white ink.
INSTANTIATE_TEST_SUITE_P(Models, LookingStartTest, ::testing::Values("010501", "060101", "040202"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace kelp::startuptest
