// The one service that tells the operator something: plays the kind's sound, logs the text and
// shows it, as a coloured line in a guidance pane when the parent is one, else as a modal
// dialog. Questions return the answer code. Callable from any thread: dialogs are shown on the
// GUI thread and the calling worker waits for the answer; no lock is held while a dialog is open.
// The dialogs themselves come from IfMessagePresenter.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

class QObject;

namespace kelp::foundation {

class Logger;

class MsgIssue {
public:
    // Message kinds; the value doubles as the dialog's icon type.
    static constexpr int KIND_ADVICE = -1;
    static constexpr int KIND_ERROR = 0;
    static constexpr int KIND_INFO = 1;
    static constexpr int KIND_WARNING = 2;

    // Line colours of the kinds in a guidance pane.
    static constexpr QColor COLOR_ADVICE{0, 0, 255};
    static constexpr QColor COLOR_ERR{255, 0, 0};
    static constexpr QColor COLOR_INFO{0, 0, 0};
    static constexpr QColor COLOR_WARN{225, 0, 0};

    // Answers of the yes/no questions.
    static constexpr int YES_OPTION = 0;
    static constexpr int NO_OPTION = 1;
    static constexpr int CANCEL_OPTION = 2;
    static constexpr int CLOSED_OPTION = -1;

    // A missing logger means the application logger; a missing parent means none.
    static void error(QObject *parent, const QString &text, Logger *logger);
    static void error(QObject *parent, const QString &text);
    static void error(const QString &text, Logger *logger);
    static void error(const QString &text);
    static void warning(QObject *parent, const QString &text, Logger *logger);
    static void warning(QObject *parent, const QString &text);
    static void warning(const QString &text, Logger *logger);
    static void warning(const QString &text);
    static void info(QObject *parent, const QString &text, Logger *logger);
    static void info(QObject *parent, const QString &text);
    static void info(const QString &text, Logger *logger);
    static void info(const QString &text);
    static void advice(QObject *parent, const QString &text, Logger *logger);
    static void advice(QObject *parent, const QString &text);
    static void advice(const QString &text, Logger *logger);
    static void advice(const QString &text);
    // info without a sound.
    static void quietInfo(QObject *parent, const QString &text, Logger *logger);
    static void quietInfo(QObject *parent, const QString &text);
    static void quietInfo(const QString &text, Logger *logger);
    static void quietInfo(const QString &text);

    static int errorYesNo(QObject *parent, const QString &text, Logger *logger);
    static int errorYesNo(QObject *parent, const QString &text);
    static int errorYesNo(const QString &text, Logger *logger);
    static int errorYesNo(const QString &text);
    static int warningYesNo(QObject *parent, const QString &text, Logger *logger);
    static int warningYesNo(QObject *parent, const QString &text);
    static int warningYesNo(const QString &text, Logger *logger);
    static int warningYesNo(const QString &text);
    static int infoYesNo(QObject *parent, const QString &text, Logger *logger);
    static int infoYesNo(QObject *parent, const QString &text);
    static int infoYesNo(const QString &text, Logger *logger);
    static int infoYesNo(const QString &text);

    // Texts joined by blanks ("{0} {1}") or by line feeds ("{0}\n{1}").
    static QString connect(const QString &a, const QString &b);
    static QString connect(const QString &a, const QString &b, const QString &c);
    static QString concat(const QString &a, const QString &b);
    static QString concat(const QString &a, const QString &b, const QString &c);
    static QString concat(const QString &a, const QString &b, const QString &c, const QString &d);

    // Makes the foundation's own error messages (IfOperatorMessage) dialogs of this service. The
    // program's start calls it once the application object exists; until then they go to the
    // standard error stream and the log.
    static void installAsOperatorMessage();

private:
    static void _message(QObject *parent, const QString &text, Logger *logger, int kind,
                         bool sound);
    static int _question(QObject *parent, const QString &text, Logger *logger, int kind);
};

} // namespace kelp::foundation
