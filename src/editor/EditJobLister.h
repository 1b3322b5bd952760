// The jobs under edit of one editor window, in the order they were added (layout order at open,
// then appended jobs). The editor never removes a job while open; it flags it cleared from the
// group. GUI thread only; owned by the editor window.
#pragma once

#include <QtCore/QList>

#include <memory>

namespace kelp::editor {

class EditJobStructure;

class EditJobLister {
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;

    virtual ~EditJobLister() = default;

    virtual void removeJob(const std::shared_ptr<EditJobStructure> &job);
    // A new list of the jobs not cleared from the group, by ascending z-order of their layout
    // entries; equal z-orders keep the order of addition.
    virtual JobList getJobs() const;
    // A new list of the cleared jobs, in the order of addition.
    virtual JobList getClearGroupJobs() const;
    virtual JobList getAllJobs() const { return i_strctEditJob_l; }
    virtual void addJob(const std::shared_ptr<EditJobStructure> &job);

private:
    JobList i_strctEditJob_l;
};

} // namespace kelp::editor
