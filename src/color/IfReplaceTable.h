// The table widget a replacement tabler drives: it shows one of the tabler's row tables at a
// time, with that table's column widths. The table panel implements it. GUI thread.
#pragma once

namespace kelp::color {

class ReplaceTableModel;

class IfReplaceTable {
public:
    virtual ~IfReplaceTable() = default;

    // Shows the rows of model (which outlives the view's use of it) and rebuilds the columns
    // with the widths stored for that table.
    virtual void setReplaceTableModel(ReplaceTableModel *model) = 0;
    // Rebuilds the columns of the shown table (the output inks changed).
    virtual void initTableColumns() = 0;
    virtual void repaintTable() = 0;
};

} // namespace kelp::color
