// The message service's dialogs as the toolkit's message boxes: the kind's icon, an OK button
// for messages, yes and no for questions. GUI thread only; one process-wide instance, the
// default of IfMessagePresenter.
#pragma once

#include "foundation/logging/IfMessagePresenter.h"

namespace kelp::foundation {

class DialogMessagePresenter final : public IfMessagePresenter {
public:
    static DialogMessagePresenter &getInstance();

    // Without a widget application (a console tool) nothing is shown.
    void showMessage(QObject *parent, const QString &text, const QString &title, int kind) override;
    // Closing the box (close button or Esc) is no answer, MsgIssue::CLOSED_OPTION. The message
    // box alone would report it as "no", which the callers' retry loops read as "give up".
    // Without a widget application nobody can answer: NO_OPTION.
    int showQuestion(QObject *parent, const QString &text, const QString &title, int kind) override;

private:
    DialogMessagePresenter() = default;
};

} // namespace kelp::foundation
