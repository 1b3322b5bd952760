#include "foundation/logging/ui/DialogMessagePresenter.h"

#include "foundation/logging/MsgIssue.h"

#include <QtCore/QThread>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace kelp::foundation {

namespace {

QMessageBox::Icon iconOf(int kind)
{
    switch (kind) {
    case MsgIssue::KIND_ERROR:
        return QMessageBox::Critical;
    case MsgIssue::KIND_INFO:
        return QMessageBox::Information;
    case MsgIssue::KIND_WARNING:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon; // advice is a plain message
    }
}

bool canShowWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// Tells "closed" apart from "no": QMessageBox makes the only no-role button its escape button
// and reports the close box and Esc as a click on it.
class QuestionBox final : public QMessageBox {
public:
    QuestionBox(int kind, const QString &title, const QString &text, QWidget *parent)
        : QMessageBox(iconOf(kind), title, text, QMessageBox::Yes | QMessageBox::No, parent)
    {
    }

    bool isClosedWithoutAnswer() const { return i_bClosed; }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // A button press that closes the box has already set the clicked button.
        if (!clickedButton())
            i_bClosed = true;
        QMessageBox::closeEvent(event);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            i_bClosed = true;
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    bool i_bClosed = false;
};

} // namespace

DialogMessagePresenter &DialogMessagePresenter::getInstance()
{
    static DialogMessagePresenter c_oInstance;
    return c_oInstance;
}

void DialogMessagePresenter::showMessage(QObject *parent, const QString &text, const QString &title,
                                         int kind)
{
    if (!canShowWidgets())
        return;
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    QMessageBox box(iconOf(kind), title, text, QMessageBox::Ok, qobject_cast<QWidget *>(parent));
    box.exec();
}

int DialogMessagePresenter::showQuestion(QObject *parent, const QString &text, const QString &title,
                                         int kind)
{
    // No operator can answer without widgets; no ends the retry loops that ask.
    if (!canShowWidgets())
        return MsgIssue::NO_OPTION;
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    QuestionBox box(kind, title, text, qobject_cast<QWidget *>(parent));
    box.exec();
    if (box.isClosedWithoutAnswer())
        return MsgIssue::CLOSED_OPTION;
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == box.button(QMessageBox::Yes))
        return MsgIssue::YES_OPTION;
    if (clicked && clicked == box.button(QMessageBox::No))
        return MsgIssue::NO_OPTION;
    return MsgIssue::CLOSED_OPTION;
}

} // namespace kelp::foundation
