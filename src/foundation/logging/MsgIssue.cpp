/*
 * Shorter overloads fill in a null parent and the application logger until they reach the
 * three-argument form, which hands its kind to _message or _question. Both look that kind up in
 * one constant table for its sound, log level, title key and, for pane lines, colour. Messages are
 * logged before they are shown, questions after the answer, because the log line carries it.
 * Dialogs run through runOnGuiThread, which blocks the caller, while pane lines from another
 * thread are only queued.
 */
#include "foundation/logging/MsgIssue.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/IfGuidancePane.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/IfOperatorMessage.h"
#include "foundation/logging/GuiThreadCall.h"
#include "foundation/logging/IgnoreExceptionHandler.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/SoundIssue.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QVariant>

#include <functional>
#include <mutex>
#include <optional>

namespace kelp::foundation {

namespace {

// Holds what varies with a kind, so that _message and _question need no branch for each one.
// Titles are stored as keys and looked up at every call.
struct Kind {
    int iKind;
    LogLevel oLevel;
    const char *pMessageTitle; // Literal keys
    // Differs from pMessageTitle only for KIND_INFO, which uses "w803" for a question and "w800"
    // for a message.
    const char *pQuestionTitle;
    QColor oColor;
    void (*fnSound)();
};

constexpr Kind c_aKind[] = {
    {MsgIssue::KIND_ADVICE, LogLevel::INFO, "w804", "w804", MsgIssue::COLOR_ADVICE,
     &SoundIssue::advice},
    {MsgIssue::KIND_ERROR, LogLevel::SEVERE, "w801", "w801", MsgIssue::COLOR_ERR,
     &SoundIssue::error},
    {MsgIssue::KIND_INFO, LogLevel::INFO, "w800", "w803", MsgIssue::COLOR_INFO, &SoundIssue::info},
    {MsgIssue::KIND_WARNING, LogLevel::WARNING, "w802", "w802", MsgIssue::COLOR_WARN,
     &SoundIssue::warning},
};

// Searches by value because the kinds start at -1 and the rows are not in value order, so a kind
// cannot serve as an index. The result points into the constant table and stays valid. For an
// unknown kind it is nullptr, which the callers take as no sound, no log line and an empty title.
const Kind *findKind(int kind)
{
    for (const Kind &entry : c_aKind) {
        if (entry.iKind == kind)
            return &entry;
    }
    return nullptr;
}

// Suffix for the logged question: YES_OPTION turns "Retry?" into "Retry? --> [YES]". An unlisted
// answer adds nothing, so the log then shows the question alone.
QString answerMark(int answer)
{
    switch (answer) {
    case MsgIssue::YES_OPTION:
        return QStringLiteral(" --> [YES]");
    case MsgIssue::NO_OPTION:
        return QStringLiteral(" --> [NO]");
    case MsgIssue::CANCEL_OPTION:
        return QStringLiteral(" --> [CANCEL]");
    case MsgIssue::CLOSED_OPTION:
        return QStringLiteral(" --> [CLOSE]");
    default:
        return {};
    }
}

// A log line is one line, whatever the dialog shows.
void logOneLine(Logger *logger, const LogLevel &level, QString text)
{
    // The text was taken by value, so the dialog or pane still gets its line feeds; "A\nB" is
    // logged as "A B".
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    logger->log(level, text);
}

// Runs work on the GUI thread and waits for it (see GuiThreadCall).
void runOnGuiThread(const std::function<void()> &work)
{
    GuiThreadCall::run(work);
}

// Lines from a worker are posted to the pane's thread without waiting: a line needs no answer,
// and a worker must not wait on the GUI thread for every progress line. The pane is the
// context object, so a line posted to a pane that is gone is dropped.
void addToPane(QObject *parent, IfGuidancePane *pane, const QString &text, const QColor &color)
{
    // Everything is captured by value because a queued call runs after addToPane has returned,
    // when references to its arguments could dangle.
    auto add = [pane, text, color] {
        try {
            std::scoped_lock lock(pane->getPaneLock());
            pane->addMessage(text, color);
        } catch (...) {
            // A queued call is run by Qt's event loop, which exceptions must not pass through, so
            // they end here.
            IgnoreExceptionHandler::getInstance().handleException(std::current_exception());
        }
    };
    // On the pane's own thread the line is added before this returns. It can therefore appear
    // ahead of worker lines that are still waiting in the event queue.
    if (QThread::currentThread() == parent->thread())
        add();
    else
        QMetaObject::invokeMethod(parent, add, Qt::QueuedConnection);
}

// The "enabled" property of a widget, read through the meta-object so this file needs no
// widget code; nullopt for a parent without one.
std::optional<bool> enabledOf(QObject *parent)
{
    if (!parent)
        return std::nullopt;
    const QVariant enabled = parent->property("enabled");
    // QObject::property returns an invalid QVariant for an unknown name; without this test toBool
    // would report such a parent as disabled.
    if (!enabled.isValid())
        return std::nullopt;
    return enabled.toBool();
}

// Adapter that lets code knowing only IfOperatorMessage reach MsgIssue. Its errors have no parent,
// so they become dialogs and go to the application logger.
class OperatorMessage final : public IfOperatorMessage {
public:
    void error(const QString &text) override { MsgIssue::error(text); }
};

} // namespace

// Order is sound, log, display, so the log line is written even while the dialog is still open.
// With a pane as parent, KIND_WARNING plays the warning sound, logs at WARNING and adds a line in
// COLOR_WARN. An unknown kind is still shown, but silently, unlogged and without a title.
void MsgIssue::_message(QObject *parent, const QString &text, Logger *logger, int kind, bool sound)
{
    const Kind *entry = findKind(kind);
    if (sound && entry)
        entry->fnSound();
    if (logger && entry)
        logOneLine(logger, entry->oLevel, text);
    // The cast goes sideways from QObject to an interface, so it needs the runtime type. It gives
    // nullptr for a null parent too, which then leads to the dialog.
    if (IfGuidancePane *pane = dynamic_cast<IfGuidancePane *>(parent)) {
        addToPane(parent, pane, text, entry ? entry->oColor : QColor());
        return;
    }
    const QString title =
        entry ? LiteralLocalizer::getString(QLatin1String(entry->pMessageTitle)) : QString();
    // QPointer turns null when the object is destroyed, which can happen on the GUI thread while a
    // worker waits here.
    QPointer<QObject> owner(parent);
    // Capturing by reference relies on runOnGuiThread waiting for the work; a merely posted call
    // would outlive these locals.
    runOnGuiThread([&] {
        // A parent deleted while the call waited in the queue is no parent any more.
        IfMessagePresenter::getInstance().showMessage(owner.data(), text, title, kind);
    });
}

// Unlike _message this has no pane branch: a pane line cannot return an answer, so a pane parent
// gets a dialog as well. The sound always plays for a known kind.
int MsgIssue::_question(QObject *parent, const QString &text, Logger *logger, int kind)
{
    const Kind *entry = findKind(kind);
    if (entry)
        entry->fnSound();
    const QString title =
        entry ? LiteralLocalizer::getString(QLatin1String(entry->pQuestionTitle)) : QString();
    // Without an operator (no application object: tests, command-line modes) nobody can answer;
    // "closed" would make every retry loop ask again for ever, so the answer is no (and logged).
    int answer = NO_OPTION;
    QPointer<QObject> owner(parent);
    runOnGuiThread([&] {
        QObject *target = owner.data();
        // A disabled window (during a long command) would refuse the dialog's input.
        const bool reenable = enabledOf(target) == false;
        // An empty optional does not equal false, so only a parent that has the property and is
        // switched off gets enabled here. A null target never comes this far.
        if (reenable)
            target->setProperty("enabled", true);
        answer = IfMessagePresenter::getInstance().showQuestion(target, text, title, kind);
        // The parent may have been deleted while the dialog was open, so owner is tested again and
        // the raw target is not used. A parent that was enabled beforehand is left alone.
        if (reenable && owner)
            owner->setProperty("enabled", false);
    });
    // Logged only now so that question and answer share a line: "Paper out\nRetry?" answered with
    // NO_OPTION becomes "Paper out Retry? --> [NO]". A null logger skips the line but not the
    // question.
    if (logger && entry)
        logOneLine(logger, entry->oLevel, text + answerMark(answer));
    return answer;
}

// An explicit null logger reaches _message unchanged and suppresses the log line; only the
// overloads without a logger parameter substitute the application logger.
void MsgIssue::error(QObject *parent, const QString &text, Logger *logger)
{
    _message(parent, text, logger, KIND_ERROR, true);
}

void MsgIssue::error(QObject *parent, const QString &text)
{
    error(parent, text, AppLogger::getLogger());
}

// Without a parent there is no pane to write to, so this form ends in a dialog.
void MsgIssue::error(const QString &text, Logger *logger)
{
    error(nullptr, text, logger);
}

void MsgIssue::error(const QString &text)
{
    error(nullptr, text, AppLogger::getLogger());
}

void MsgIssue::warning(QObject *parent, const QString &text, Logger *logger)
{
    _message(parent, text, logger, KIND_WARNING, true);
}

void MsgIssue::warning(QObject *parent, const QString &text)
{
    warning(parent, text, AppLogger::getLogger());
}

void MsgIssue::warning(const QString &text, Logger *logger)
{
    warning(nullptr, text, logger);
}

void MsgIssue::warning(const QString &text)
{
    warning(nullptr, text, AppLogger::getLogger());
}

void MsgIssue::info(QObject *parent, const QString &text, Logger *logger)
{
    _message(parent, text, logger, KIND_INFO, true);
}

void MsgIssue::info(QObject *parent, const QString &text)
{
    info(parent, text, AppLogger::getLogger());
}

void MsgIssue::info(const QString &text, Logger *logger)
{
    info(nullptr, text, logger);
}

void MsgIssue::info(const QString &text)
{
    info(nullptr, text, AppLogger::getLogger());
}

// Logged at INFO just like info; sound, title and colour are what set the two apart.
void MsgIssue::advice(QObject *parent, const QString &text, Logger *logger)
{
    _message(parent, text, logger, KIND_ADVICE, true);
}

void MsgIssue::advice(QObject *parent, const QString &text)
{
    advice(parent, text, AppLogger::getLogger());
}

void MsgIssue::advice(const QString &text, Logger *logger)
{
    advice(nullptr, text, logger);
}

void MsgIssue::advice(const QString &text)
{
    advice(nullptr, text, AppLogger::getLogger());
}

// Keeps the level, title and colour of info, since only the sound flag differs.
void MsgIssue::quietInfo(QObject *parent, const QString &text, Logger *logger)
{
    _message(parent, text, logger, KIND_INFO, false);
}

void MsgIssue::quietInfo(QObject *parent, const QString &text)
{
    quietInfo(parent, text, AppLogger::getLogger());
}

void MsgIssue::quietInfo(const QString &text, Logger *logger)
{
    quietInfo(nullptr, text, logger);
}

void MsgIssue::quietInfo(const QString &text)
{
    quietInfo(nullptr, text, AppLogger::getLogger());
}

// Compare the result with the option constants and do not use it as a bool: YES_OPTION is 0 and
// would read as false, while CLOSED_OPTION is -1 and would read as true.
int MsgIssue::errorYesNo(QObject *parent, const QString &text, Logger *logger)
{
    return _question(parent, text, logger, KIND_ERROR);
}

int MsgIssue::errorYesNo(QObject *parent, const QString &text)
{
    return errorYesNo(parent, text, AppLogger::getLogger());
}

int MsgIssue::errorYesNo(const QString &text, Logger *logger)
{
    return errorYesNo(nullptr, text, logger);
}

int MsgIssue::errorYesNo(const QString &text)
{
    return errorYesNo(nullptr, text, AppLogger::getLogger());
}

int MsgIssue::warningYesNo(QObject *parent, const QString &text, Logger *logger)
{
    return _question(parent, text, logger, KIND_WARNING);
}

int MsgIssue::warningYesNo(QObject *parent, const QString &text)
{
    return warningYesNo(parent, text, AppLogger::getLogger());
}

int MsgIssue::warningYesNo(const QString &text, Logger *logger)
{
    return warningYesNo(nullptr, text, logger);
}

int MsgIssue::warningYesNo(const QString &text)
{
    return warningYesNo(nullptr, text, AppLogger::getLogger());
}

int MsgIssue::infoYesNo(QObject *parent, const QString &text, Logger *logger)
{
    return _question(parent, text, logger, KIND_INFO);
}

int MsgIssue::infoYesNo(QObject *parent, const QString &text)
{
    return infoYesNo(parent, text, AppLogger::getLogger());
}

int MsgIssue::infoYesNo(const QString &text, Logger *logger)
{
    return infoYesNo(nullptr, text, logger);
}

int MsgIssue::infoYesNo(const QString &text)
{
    return infoYesNo(nullptr, text, AppLogger::getLogger());
}

// The separator is added even for an empty part, so connect("A", "") gives "A" with a trailing
// blank.
QString MsgIssue::connect(const QString &a, const QString &b)
{
    return a + QLatin1Char(' ') + b;
}

QString MsgIssue::connect(const QString &a, const QString &b, const QString &c)
{
    return a + QLatin1Char(' ') + b + QLatin1Char(' ') + c;
}

QString MsgIssue::concat(const QString &a, const QString &b)
{
    return a + QLatin1Char('\n') + b;
}

// "A", "B" and "C" give three lines in a dialog; logOneLine turns the same text into "A B C".
QString MsgIssue::concat(const QString &a, const QString &b, const QString &c)
{
    return a + QLatin1Char('\n') + b + QLatin1Char('\n') + c;
}

QString MsgIssue::concat(const QString &a, const QString &b, const QString &c, const QString &d)
{
    return a + QLatin1Char('\n') + b + QLatin1Char('\n') + c + QLatin1Char('\n') + d;
}

void MsgIssue::installAsOperatorMessage()
{
    // The static object lives until the process ends, so the registered pointer does not dangle. A
    // repeated call registers the same object again.
    static OperatorMessage c_oOperatorMessage;
    IfOperatorMessage::setInstance(&c_oOperatorMessage);
}

} // namespace kelp::foundation
