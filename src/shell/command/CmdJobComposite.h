// The "group" command of the job list: puts the selected jobs (with the whole groups they belong
// to) into one layout, on a thread of its own while the main window is disabled. Everything it
// needs is read and checked before the first job moves, so a refusal leaves every layout as it
// was. One object per bound action; two invocations run one after the other.
#pragma once

#include "gui/IfActionCommand.h"

#include <QtCore/QList>

#include <mutex>

namespace kelp::jobmodel {
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::shell {

class CmdJobComposite final : public gui::IfActionCommand {
public:
    static constexpr int MAX_JOBS = 30;

    // Starts the worker and returns at once.
    void exec(const std::optional<gui::ComponentEvent> &event) override;
    void _processComposite();

    // Brings a moved job's special colour settings in line with the target's special ink set.
    static void _checkSpecialColorsetParam(const jobmodel::XmlPrint &target,
                                           jobmodel::XmlEdit &edit);
    // A non-empty list of clear inks only; a list holding a clear ink.
    static bool _IsOnlyClear(const QList<int> &codes);
    static bool _IsContainClear(const QList<int> &codes);

private:
    void _composite();

    std::mutex i_oLock;
};

} // namespace kelp::shell
