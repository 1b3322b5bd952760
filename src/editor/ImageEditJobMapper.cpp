/*
 * Keeps the selection of the layout's jobs in an ordered map from job key to state. Both setters
 * look up the key and go through _select or _deselect: a new selection takes the next number, and
 * a deselection renumbers the others. The count is taken from the flags at each call, so no
 * separate counter has to be kept in step.
 */
#include "editor/ImageEditJobMapper.h"

#include "editor/EditJobStructure.h"

namespace kelp::editor {

void ImageEditJobMapper::addImageEditJobState(const QList<std::shared_ptr<EditJobStructure>> &jobs)
{
    for (const auto &job : jobs) {
        if (job)
            i_oState_m.try_emplace(job->getSubDir());
    }
}

void ImageEditJobMapper::setSelected(const QString &key, bool flag)
{
    const auto it = i_oState_m.find(key);
    if (it == i_oState_m.end())
        return;
    if (flag)
        _select(it->second);
    else
        _deselect(it->second);
}

void ImageEditJobMapper::setSelected(const QString &key)
{
    const auto it = i_oState_m.find(key);
    if (it == i_oState_m.end())
        return;
    if (it->second.getSelected())
        _deselect(it->second);
    else
        _select(it->second);
}

void ImageEditJobMapper::_select(ImageEditJobState &state)
{
    // Selecting a job that is already selected must not give it the count (which would leave
    // two jobs with the same number and a gap): it keeps its number.
    if (state.getSelected())
        return;
    // The flag goes first: a number is refused while the job is unselected, and the count must
    // already include this job. With two others selected it gets 3.
    state.setSelected(true);
    state.setSelNo(_getSelectedCount());
}

void ImageEditJobMapper::_deselect(ImageEditJobState &state)
{
    // Read before the flag is cleared, since clearing it zeroes the number.
    const int number = state.getSelNo();
    state.setSelected(false);
    _optimizeSelNo(number);
}

void ImageEditJobMapper::_optimizeSelNo(int number)
{
    // Deselecting number 2 of 1, 2 and 3 leaves 1 alone and turns 3 into 2.
    for (auto &entry : i_oState_m) {
        ImageEditJobState &state = entry.second;
        if (state.getSelected() && state.getSelNo() > number)
            state.setSelNo(state.getSelNo() - 1);
    }
}

bool ImageEditJobMapper::getSelected(const QString &key) const
{
    const auto it = i_oState_m.find(key);
    return it != i_oState_m.end() && it->second.getSelected();
}

int ImageEditJobMapper::getSelNo(const QString &key) const
{
    const auto it = i_oState_m.find(key);
    return it == i_oState_m.end() ? 0 : it->second.getSelNo();
}

int ImageEditJobMapper::_getSelectedCount() const
{
    int count = 0;
    for (const auto &entry : i_oState_m) {
        if (entry.second.getSelected())
            ++count;
    }
    return count;
}

void ImageEditJobMapper::clearSelected()
{
    for (auto &entry : i_oState_m)
        entry.second.setSelected(false);
}

QStringList ImageEditJobMapper::getSelectedKeyIterator() const
{
    QStringList keys;
    for (const auto &entry : i_oState_m) {
        if (entry.second.getSelected())
            keys.append(entry.first);
    }
    return keys;
}

} // namespace kelp::editor
