// The print mode tab of the job editor in inches, end to end on `make run`'s demo installation:
// the operator's length unit switched to inches, the editor opened on a spooled job, the before
// margin typed as 2 (inches) in the conditions tab, the editor's Update; the job's print
// parameters then hold 50.8 mm, and the editor opened again shows the margin as 2 inches.
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "TestSupport.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/XmlPrint.h"

#include "settings/XmlEnv.h"

#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

namespace kelp::startuptest {
namespace {

class PrintModeInchStartTest : public DemoProgramTest {
protected:
    void steps();
    // The before-margin spinner of the open editor's print mode tab, its tab brought forward.
    static gui::AbLengthSpinnerExPanel *beforeMargin(editor::AbJobEditor &window)
    {
        // The print mode tab lies in the conditions tab, made when first shown.
        EditorSteps::showTab(window, editor::AbJobEditor::PNL_CONDITIONS);
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->findChild<gui::AbLengthSpinnerExPanel *>(
                        QStringLiteral("xf600____")))
                    tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        return window.findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("xf600____"));
    }
    double storedBeforeMargin(const QString &key) const
    {
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(i_pStore);
        const auto job = store ? store->getJobDir(key) : nullptr;
        const auto layout = job ? store->getLayoutDir(job->getLayoutDir()) : nullptr;
        const jobmodel::XmlPrint *print = layout ? layout->getPrintParam() : nullptr;
        return print ? print->getBeforeMargin().value_or(-1.0) : -2.0;
    }
};

void PrintModeInchStartTest::steps()
{
    started();
    if (HasFatalFailure())
        return;
    EditorSteps editing(*i_pWindow, *i_pList);
    // What the options dialog stores when the operator chooses inches.
    settings::XmlEnv::getInstance()->setLengthUnit(settings::XmlEnv::IDX_UNIT_LEN_INCH);

    const QString file = QStringLiteral("margin.pdf");
    spool(file);
    if (HasFatalFailure())
        return;
    const QString key = editing.subDirOf(file);
    ASSERT_FALSE(key.isEmpty());

    editing.edit({file});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> editor = EditorSteps::openEditor();
    gui::AbLengthSpinnerExPanel *margin = beforeMargin(*editor);
    ASSERT_NE(margin, nullptr) << test::str(EditorSteps::shownTexts(*editor));
    EXPECT_EQ(margin->getUnitLabel()->text(), QStringLiteral("inch"));
    margin->getTextField()->setText(QLocale().toString(2));
    margin->getSpinner()->commitEdit();
    snapWindow(editor, QStringLiteral("print-mode-inch"));

    editor->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] {
        return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
    })) << test::str(said()) << test::str(editor ? EditorSteps::guidanceOf(*editor) : QString());
    EXPECT_NEAR(storedBeforeMargin(key), 50.8, 1e-9);

    // Opened again, the tab shows what the operator typed.
    editing.edit({file});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    editor = EditorSteps::openEditor();
    margin = beforeMargin(*editor);
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->getTextField()->text(), QLocale().toString(2.0, 'f', 2));
    editor->close();
    ASSERT_TRUE(test::waitUntil([] {
        return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
    })) << test::str(said());
    EXPECT_NEAR(storedBeforeMargin(key), 50.8, 1e-9);
    settings::XmlEnv::getInstance()->setLengthUnit(settings::XmlEnv::IDX_UNIT_LEN_MM);
}

TEST_F(PrintModeInchStartTest, AMarginTypedInInchesIsStoredInMillimetres)
{
    runProgram([this] { steps(); });
}

} // namespace
} // namespace kelp::startuptest
