// The "print only" command of the job list: sends raster data an earlier RIP made, once per
// selected layout, or a selected printer-command file, after checking what the print needs on
// disk (print plates of composed special colours included). GUI thread; one object per bound
// action, without state.
#pragma once

#include "gui/IfActionCommand.h"

#include <QtCore/QString>

namespace kelp::shell {

class CommandJobContext;
struct CommandSelection;

class CmdJobPrn final : public gui::IfActionCommand {
public:
    void exec(const std::optional<gui::ComponentEvent> &event) override;

    // Whether printing may go on as far as the composed plates go: every job of an untiled
    // layout, or each tile chosen for print of a tiled layout's first job, holds the special
    // and clear plates its edit settings compose (and, on a flat-bed model, their bin files).
    static bool _checkPrintPlate(const CommandJobContext &layout);
    static bool _checkTilePrintPlate(const CommandJobContext &layout);

private:
    void _execLayoutPrint(const CommandSelection &selection);
    void _execVqxPrint(const CommandSelection &selection);
    void _printLayout(int method, const QString &layoutName, int cycleCount);
};

} // namespace kelp::shell
