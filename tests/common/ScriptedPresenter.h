// A message presenter for tests: answers every question with the scripted answer and records
// the texts of messages and questions.
#pragma once

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgIssue.h"

#include <QtCore/QStringList>

namespace kelp::test {

class ScriptedPresenter final : public foundation::IfMessagePresenter {
public:
    explicit ScriptedPresenter(int answer = foundation::MsgIssue::NO_OPTION) : iAnswer(answer) {}

    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        sMessage_l << text;
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        sQuestion_l << text;
        return iAnswer;
    }

    QStringList sMessage_l;
    QStringList sQuestion_l;
    int iAnswer;
};

} // namespace kelp::test
