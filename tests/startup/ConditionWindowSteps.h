// The print-condition window on the demo installation, reached as an operator reaches it: the
// job editor's Condition button on a spooled job, a new condition "Dark" (its jobs turned a
// quarter), its hot folder, the editor closed with Cancel (the window
// closes with it, the job stays as it was), then a PDF copied into "Hot/Dark" is spooled with
// the condition's settings. Run by the whole-program test inside its event loop.
#pragma once

#include "TestSupport.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/AbPropAppliablePanel.h"
#include "conditionwindow/ui/ConditionListPanel.h"
#include "conditionwindow/ui/ConditionPropGroup.h"
#include "conditionwindow/ui/PropHotPanel.h"

#include "conditions/AbEditableConditionControler.h"

#include "editor/AbJobEditorWindow.h"
#include "editor/EditorControler.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/logging/AppStat.h"
#include "foundation/ClassUtil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::startuptest {

struct ConditionWindowRun {
    // Opens the editor on the job of that input file (the main window's edit action).
    std::function<void(const QString &file)> fnEdit;
    // The job folder of that input file; empty when the list has none.
    std::function<QString(const QString &file)> fnSubDirOf;
    std::function<int()> fnRowCount;
    std::function<bool()> fnIdle;
    std::function<void(const char *, QWidget *)> fnSnap;
    std::function<QString()> fnSaid;
    QString sDemo;
    QString sPdf;
};

inline editor::AbJobEditor *conditionTestEditor()
{
    editor::IfJobEditorWindow *window = editor::EditorControler::getInstance().getJobEditor();
    return window ? dynamic_cast<editor::AbJobEditor *>(window->getWindow()) : nullptr;
}

inline QString conditionGuidance(const conditionwindow::AbConditionWindowFrame *window)
{
    QCoreApplication::processEvents();
    auto *pane = qobject_cast<QWidget *>(window->getGuidance());
    auto *text = pane ? pane->findChild<QTextEdit *>() : nullptr;
    return text ? text->toPlainText() : QString();
}

inline void conditionWindowSteps(const ConditionWindowRun &run, jobstore::AbDirControler &store)
{
    const QString poster = run.fnSubDirOf(QStringLiteral("poster.pdf"));
    ASSERT_FALSE(poster.isEmpty());
    run.fnEdit(QStringLiteral("poster.pdf"));
    ASSERT_TRUE(test::waitUntil([] { return conditionTestEditor() != nullptr; }))
        << test::str(run.fnSaid());
    editor::AbJobEditor *editorWindow = conditionTestEditor();
    auto *conditionButton =
        editorWindow->findChild<QAbstractButton *>(QString::fromLatin1(editor::EditorGeneralPanel::BTN_CONDITION));
    ASSERT_NE(conditionButton, nullptr);
    conditionButton->click();
    const int printerNo = editor::EditorControler::getInstance().getPrinterNo();
    auto *controler = dynamic_cast<conditions::AbEditableConditionControler *>(
        foundation::ClassUtil::getConditionControlerInstance(printerNo, 0));
    ASSERT_NE(controler, nullptr);
    auto *window = dynamic_cast<conditionwindow::AbConditionWindowFrame *>(
        controler->getConditionWindow());
    ASSERT_NE(window, nullptr) << test::str(run.fnSaid());
    EXPECT_TRUE(window->isVisible());

    // A new condition "Dark".
    window->findChild<QLineEdit *>(conditionwindow::ConditionListPanel::TXF_NAME)
        ->setText(QStringLiteral("Dark"));
    window->findChild<QPushButton *>(conditionwindow::ConditionListPanel::BTN_ADD)->click();
    ASSERT_TRUE(test::waitUntil(
        [] { return !foundation::AppStat::getInstance().isHotFolderChanging(); }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->getListPanel()->getSelectedCondition()) << test::str(run.fnSaid());
    EXPECT_EQ(test::str(window->getListPanel()->getSelectedCondition()->getName()), "Dark");

    // The condition's jobs turned a quarter. The editor's image and colour tabs, whose selected
    // job the condition tabs' updates read, are not part of this build yet: the condition's
    // document is changed and saved here in their place.
    std::shared_ptr<jobmodel::PropCondition> condition =
        controler->getProperty(QStringLiteral("Dark"));
    condition->getEditParam()->setRotate(90);
    ASSERT_TRUE(condition->saveEditParam());

    // Its hot folder: created, and the tab shows where it is.
    window->getListPanel()->forceDisp();
    window->getListPanel()->selectCondition(QStringLiteral("Dark"));
    conditionwindow::PropHotPanel *hot = window->getPropGroup()->getHotPanel();
    window->getPropGroup()->getTabbedPane()->setCurrentWidget(hot);
    hot->findChild<QPushButton *>(conditionwindow::PropHotPanel::BTN_CREATE)->click();
    ASSERT_TRUE(test::waitUntil(
        [] { return !foundation::AppStat::getInstance().isHotFolderChanging(); }));
    QCoreApplication::processEvents();
    const QString hotDir = run.sDemo + QStringLiteral("/Hot/Dark");
    EXPECT_TRUE(QDir(hotDir).exists()) << test::str(run.fnSaid());
    for (const char *field : {"xf201____", "xf202____", "xf203____", "xf204____"})
        EXPECT_FALSE(hot->getText(QString::fromLatin1(field)).isEmpty()) << field;
    EXPECT_TRUE(hot->findChild<QPushButton *>(conditionwindow::PropHotPanel::BTN_REMOVE)->isEnabled());
    run.fnSnap("7-condition-window", window);

    // Cancel: the job stays as it was and the condition window closes with the editor.
    editorWindow->reportCancelEdit();
    ASSERT_TRUE(test::waitUntil([] { return conditionTestEditor() == nullptr; }))
        << test::str(run.fnSaid());
    QCoreApplication::processEvents();
    EXPECT_FALSE(controler->isConditionWindowAlive());
    EXPECT_EQ(store.getJobDir(poster)->getEditParam()->getRotate().value_or(0) % 180, 0);

    // A PDF dropped into the condition's hot folder is spooled with the condition's settings.
    const int before = run.fnRowCount();
    ASSERT_TRUE(QFile::copy(run.sPdf, hotDir + QStringLiteral("/dark.pdf")));
    ASSERT_TRUE(test::waitUntil([&] { return run.fnIdle() && run.fnRowCount() == before + 1; }))
        << test::str(run.fnSaid());
    const QString dark = run.fnSubDirOf(QStringLiteral("dark.pdf"));
    ASSERT_FALSE(dark.isEmpty());
    EXPECT_EQ(store.getJobDir(dark)->getEditParam()->getRotate(), std::optional<int>(90));
}

} // namespace kelp::startuptest
