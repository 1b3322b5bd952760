// The toolkit dialogs of the message service, driven as an operator would: which answer each
// way of leaving a question gives (closing is no answer, not "no"), and the box's icon and title.
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/ui/DialogMessagePresenter.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::foundation {
namespace {

struct SeenBox {
    QString sTitle;
    QString sText;
    QMessageBox::Icon eIcon = QMessageBox::NoIcon;
    bool bParented = false;
};

// Waits (on the dialog's own event loop) for the box to appear, notes what it shows and then
// acts on it. The bound only matters when no box ever opens, which the caller then reports.
void actOnNextBox(SeenBox &seen, std::function<void(QMessageBox *)> act)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, &seen, act] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (box && box->isVisible()) {
                timer->stop();
                timer->deleteLater();
                seen = {box->windowTitle(), box->text(), box->icon(),
                        box->parentWidget() != nullptr};
                act(box);
                return;
            }
        }
        if (++*ticks > 1000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(1);
}

struct AnswerCase {
    const char *name;
    std::function<void(QMessageBox *)> act;
    int expected;
};

TEST(DialogMessagePresenter, QuestionAnswersByTheWayTheBoxWasLeft)
{
    const AnswerCase cases[] = {
        {"Yes", [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); },
         MsgIssue::YES_OPTION},
        {"No", [](QMessageBox *box) { box->button(QMessageBox::No)->click(); },
         MsgIssue::NO_OPTION},
        {"CloseBox", [](QMessageBox *box) { box->close(); }, MsgIssue::CLOSED_OPTION},
        {"Escape", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); },
         MsgIssue::CLOSED_OPTION},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        actOnNextBox(seen, c.act);
        const int answer = DialogMessagePresenter::getInstance().showQuestion(
            nullptr, QStringLiteral("Retry?"), QStringLiteral("Warning"), MsgIssue::KIND_WARNING);
        EXPECT_EQ(answer, c.expected);
        EXPECT_EQ(seen.sTitle, QStringLiteral("Warning"));
        EXPECT_EQ(seen.sText, QStringLiteral("Retry?"));
        EXPECT_EQ(seen.eIcon, QMessageBox::Warning);
    }
}

TEST(DialogMessagePresenter, MessageShowsTheIconOfItsKindOverItsParent)
{
    struct Case {
        int kind;
        QMessageBox::Icon icon;
    };
    QWidget window;
    for (const Case &c : {Case{MsgIssue::KIND_ADVICE, QMessageBox::NoIcon},
                          Case{MsgIssue::KIND_ERROR, QMessageBox::Critical},
                          Case{MsgIssue::KIND_INFO, QMessageBox::Information},
                          Case{MsgIssue::KIND_WARNING, QMessageBox::Warning}}) {
        SCOPED_TRACE(c.kind);
        SeenBox seen;
        actOnNextBox(seen, [](QMessageBox *box) { box->button(QMessageBox::Ok)->click(); });
        DialogMessagePresenter::getInstance().showMessage(&window, QStringLiteral("Done."),
                                                          QStringLiteral("Title"), c.kind);
        EXPECT_EQ(seen.eIcon, c.icon);
        EXPECT_EQ(seen.sText, QStringLiteral("Done."));
        EXPECT_TRUE(seen.bParented);
    }
}

} // namespace
} // namespace kelp::foundation
