// What the whole-program tests share: the operator's answers to the dialogs, and the job editor
// and the job property dialog opened from the main window's job list.
#pragma once

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/ui/TalvorMainWindow.h"
#include "editor/AbJobEditorWindow.h"
#include "editor/EditorControler.h"
#include "editor/IfJobEditorWindow.h"
#include "jobinfo/ui/JobPropertyDialog.h"

#include "gui/ActionMapper.h"
#include "gui/ComponentEvent.h"
#include "gui/ui/WindowSizing.h"

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgIssue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>

namespace kelp::startuptest {

// The operator's answers: every question yes (no while a test's condition holds), every text
// kept for the failure messages.
class ScriptedPresenter final : public foundation::IfMessagePresenter {
public:
    ScriptedPresenter() : i_pPrevious(setInstance(this)) {}
    ~ScriptedPresenter() override { setInstance(i_pPrevious); }
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sText_l << text;
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sText_l << text;
        return i_fnNo && i_fnNo() ? foundation::MsgIssue::NO_OPTION
                                  : foundation::MsgIssue::YES_OPTION;
    }
    // Every question is answered no while no answers true.
    void answerNoWhile(std::function<bool()> no)
    {
        std::scoped_lock guard(i_oLock);
        i_fnNo = std::move(no);
    }
    QStringList texts() const
    {
        std::scoped_lock guard(i_oLock);
        return i_sText_l;
    }

private:
    IfMessagePresenter *i_pPrevious;
    mutable std::mutex i_oLock;
    QStringList i_sText_l;
    std::function<bool()> i_fnNo;
};

// The job editor as the main window's edit action opens it.
class EditorSteps {
public:
    EditorSteps(shell::TalvorMainWindow &window, shell::AbJobTableModel &list)
        : i_oWindow(window), i_oList(list)
    {
    }
    // An editor a failed step left open goes before the program ends.
    ~EditorSteps()
    {
        if (editor::AbJobEditor *open = openEditor()) {
            open->close();
            QCoreApplication::processEvents();
        }
    }

    // Selects the rows of the jobs (by input file name) and runs the edit action.
    void edit(const QStringList &files)
    {
        select(files);
        if (::testing::Test::HasFatalFailure())
            return;
        i_oWindow.getActionMapper()->forceCommand(QStringLiteral("ac006o129"), std::nullopt);
        QCoreApplication::processEvents();
    }
    // Selects the rows of the jobs (by input file name) alone.
    void select(const QStringList &files)
    {
        QItemSelectionModel *selection = i_oWindow.getTabler()->getActiveTable();
        ASSERT_NE(selection, nullptr);
        selection->clearSelection();
        for (const QString &file : files)
            selection->select(i_oList.index(rowOf(file), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Runs the job list's properties command on the selected job: look sees the job property
    // dialog once it shows (polled for ten seconds), then its OK closes it.
    void showProperties(const std::function<void(jobinfo::JobPropertyDialog &)> &look)
    {
        std::function<void(int)> poll = [&](int tries) {
            auto *dialog =
                qobject_cast<jobinfo::JobPropertyDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                if (tries > 0)
                    QTimer::singleShot(50, [&poll, tries] { poll(tries - 1); });
                return;
            }
            look(*dialog);
            if (auto *ok = dialog->findChild<QAbstractButton *>(QStringLiteral("bt___o000")))
                ok->click();
        };
        QTimer::singleShot(0, [&poll] { poll(200); });
        i_oWindow.getActionMapper()->forceCommand(QStringLiteral("ac005o122"), std::nullopt);
    }
    int rowOf(const QString &file) const
    {
        const int column = i_oList.findColumn(QString::fromLatin1(shell::JobInfo::FILE));
        for (int row = 0; row < i_oList.rowCount(); ++row)
            if (i_oList.getValueAt(row, column).toString() == file)
                return row;
        return -1;
    }
    QString subDirOf(const QString &file) const
    {
        const std::optional<shell::JobInfo> job = i_oList.getJob(rowOf(file));
        return job ? job->getSubDir() : QString();
    }
    static editor::AbJobEditor *openEditor()
    {
        editor::IfJobEditorWindow *window = editor::EditorControler::getInstance().getJobEditor();
        return window ? dynamic_cast<editor::AbJobEditor *>(window->getWindow()) : nullptr;
    }
    static QString guidanceOf(editor::AbJobEditor &window)
    {
        const auto *pane = window.findChild<QWidget *>(QStringLiteral("sp001____"));
        const auto *text = pane ? pane->findChild<QTextEdit *>() : nullptr;
        return text ? text->toPlainText() : QString();
    }
    // Shows every tab of the window's own tab panes in turn, and so every tab of the panes
    // inside them, as an operator clicks through them; at hears of each page once it is shown,
    // named by the window's name and the names of the panes and pages leading to it. Every pane
    // is left on its first tab.
    static void showEveryTab(QWidget &window, const QString &name,
                             const std::function<void(const QString &shown)> &at)
    {
        for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
            if (tabs->isVisibleTo(&window) && !gui::WindowSizing::isNestedTabPane(*tabs, window))
                showTabsOf(window, *tabs, name, at);
        }
    }
    // The index of the editor's tab of that key, -1 when it has none.
    static int tabIndexOf(editor::AbJobEditor &window, const char *key)
    {
        const auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tp_______"));
        for (int i = 0; tabs && i < tabs->count(); ++i)
            if (tabs->widget(i)->objectName() == QLatin1String(key))
                return i;
        return -1;
    }
    // The editor's tab of that key brought to the front, as a click on its title brings it (the
    // colour and conditions tabs are made when first shown): its page, null when there is none.
    static QWidget *showTab(editor::AbJobEditor &window, const char *key)
    {
        const int index = tabIndexOf(window, key);
        if (index < 0)
            return nullptr;
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tp_______"));
        tabs->setCurrentIndex(index);
        QCoreApplication::processEvents();
        return tabs->widget(index);
    }
    // Every text the window shows.
    static QString shownTexts(editor::AbJobEditor &window)
    {
        QStringList texts{window.windowTitle(), guidanceOf(window)};
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
            texts << button->text();
        if (const auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("tp_______")))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        return texts.join(u'\n');
    }

private:
    static void showTabsOf(QWidget &window, QTabWidget &tabs, const QString &name,
                           const std::function<void(const QString &shown)> &at)
    {
        for (int i = 0; i < tabs.count(); ++i) {
            tabs.setCurrentIndex(i);
            QCoreApplication::processEvents();
            QWidget *page = tabs.widget(i);
            const QString shown =
                QStringLiteral("%1-%2-%3").arg(name, tabs.objectName(), page->objectName());
            at(shown);
            for (QTabWidget *inner : page->findChildren<QTabWidget *>()) {
                if (inner->isVisibleTo(&window) && !gui::WindowSizing::isNestedTabPane(*inner, *page))
                    showTabsOf(window, *inner, shown, at);
            }
        }
        tabs.setCurrentIndex(0);
    }

    shell::TalvorMainWindow &i_oWindow;
    shell::AbJobTableModel &i_oList;
};

} // namespace kelp::startuptest
