// The "add files" command of the file menu: the edition's add-files dialog chooses files, a
// printer, a job kind and a condition; a worker of its own then spools each file, reporting the
// ones the job controller refuses. The dialog runs on the GUI thread; one object per bound action,
// without state.
#pragma once

#include "gui/IfActionCommand.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::shell {

class CmdFileOpen final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;
    // Starts the spooling worker and returns at once.
    void _processSpool(int printerNo, const QStringList &paths, int method,
                       const QString &conditionName, bool forceCopy);
};

} // namespace kelp::shell
