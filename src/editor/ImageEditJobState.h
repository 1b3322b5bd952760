// Whether one job of the layout is selected in the image edit pane and its place in the order
// of selection (from 1; 0 while unselected). A value held by the selection model; GUI thread.
#pragma once

namespace kelp::editor {

class ImageEditJobState {
public:
    // Clearing the flag also clears the number.
    void setSelected(bool flag)
    {
        i_bSelected = flag;
        if (!flag)
            i_iSelNo = 0;
    }
    // Toggles; returns the new flag.
    bool setSelected()
    {
        setSelected(!i_bSelected);
        return i_bSelected;
    }
    // Kept only while the job is selected.
    void setSelNo(int number)
    {
        if (i_bSelected)
            i_iSelNo = number;
    }
    bool getSelected() const { return i_bSelected; }
    int getSelNo() const { return i_iSelNo; }

private:
    int i_iSelNo = 0;
    bool i_bSelected = false;
};

} // namespace kelp::editor
