// Shows the message service's dialogs: a modal message and a modal yes/no question. The default
// is the toolkit's message box (DialogMessagePresenter); tests install a presenter that records
// and answers instead. Called on the GUI thread only; the installed object is process-wide.
#pragma once

#include <QtCore/QString>

class QObject;

namespace kelp::foundation {

class IfMessagePresenter {
public:
    virtual ~IfMessagePresenter() = default;

    // A modal message over parent (nullptr: centred on the screen) with the icon of the message
    // kind (MsgIssue::KIND_...); returns when the operator has closed it.
    virtual void showMessage(QObject *parent, const QString &text, const QString &title,
                             int kind) = 0;
    // A modal question with yes and no buttons: MsgIssue::YES_OPTION, NO_OPTION, or
    // CLOSED_OPTION when the operator closed it without an answer.
    virtual int showQuestion(QObject *parent, const QString &text, const QString &title,
                             int kind) = 0;

    // The installed object, or the message-box presenter while none is.
    static IfMessagePresenter &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static IfMessagePresenter *setInstance(IfMessagePresenter *instance);
};

} // namespace kelp::foundation
