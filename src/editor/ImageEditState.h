// The image edit pane's summary of what is edited: how many jobs the layout holds, which special
// edit mode applies and how many jobs are selected; sub-panels and actions enable themselves
// from it. A plain record the pane reads and writes directly; GUI thread only.
#pragma once

namespace kelp::editor {

struct ImageEditState {
    static constexpr int JOB_NONE = 0, JOB_SINGLE = 1, JOB_MULTIPLE = 2, JOB_PAGES = 3;
    static constexpr int EDIT_NORMAL = 10, EDIT_DUPLICATE = 11, EDIT_PANEL = 12,
                         EDIT_PAGE_NEST = 13, EDIT_COMPOSITE_WHITE = 14;
    static constexpr int SELECT_NONE = 20, SELECT_SINGLE = 21, SELECT_MULTIPLE = 22,
                         SELECT_WHOLE = 23;

    int i_iJobState = JOB_NONE;
    int i_iEditMode = EDIT_NORMAL;
    int i_iSelectState = SELECT_NONE;
    bool i_bScanCentering = false;
};

} // namespace kelp::editor
