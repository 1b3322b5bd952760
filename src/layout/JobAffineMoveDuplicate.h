// Position of one copy (from 1) of a job printed several times. Owned by its painter; GUI
// thread.
#pragma once

#include "layout/JobAffineMove.h"

namespace kelp::layout {

class JobAffineMoveDuplicate final : public JobAffineMove {
public:
    JobAffineMoveDuplicate(JobPtr job, const jobmodel::AbXmlArea *area,
                           const jobmodel::XmlPrint *print);
    void setDuplicateNumber(int number) { i_iDuplicateNumber = number; }

    // The copy's offset inside the job (mm): column and row of the copy grid.
    static foundation::PtDouble duplicateOffset(const editor::EditJobStructure *job, int number);

protected:
    foundation::PtDouble _getUnitOffset() const override;

private:
    int i_iDuplicateNumber = 1;
};

} // namespace kelp::layout
