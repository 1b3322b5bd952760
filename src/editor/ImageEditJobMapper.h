// The selection model of the image edit pane and the layout previews: per job key (the job
// folder name, so key order is creation order) whether the job is selected and in which order.
// The selected jobs are numbered 1..k without gaps. GUI thread only; owned by the pane.
#pragma once

#include "editor/ImageEditJobState.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <memory>

namespace kelp::editor {

class EditJobStructure;

class ImageEditJobMapper {
public:
    // An unselected state for every job not yet known; known jobs keep theirs. Entries are
    // never removed.
    void addImageEditJobState(const QList<std::shared_ptr<EditJobStructure>> &jobs);
    // Selecting gives the job the count of selected jobs after the change (a job already
    // selected keeps its number); deselecting closes the gap. An unknown key changes nothing.
    void setSelected(const QString &key, bool flag);
    void setSelected(const QString &key);
    bool getSelected(const QString &key) const;
    int getSelNo(const QString &key) const;
    int getSelectedCount() const { return _getSelectedCount(); }
    int _getSelectedCount() const;
    int getSize() const { return static_cast<int>(i_oState_m.size()); }
    void clearSelected();
    // The keys of the selected jobs in ascending key order, taken at the call.
    QStringList getSelectedKeyIterator() const;

private:
    void _select(ImageEditJobState &state);
    void _deselect(ImageEditJobState &state);
    void _optimizeSelNo(int number);

    std::map<QString, ImageEditJobState> i_oState_m;
};

} // namespace kelp::editor
