// Position of one copy (from 1) of one page (from 1, counted among the printed pages) of a
// job of several pages. Owned by its painter; GUI thread.
#pragma once

#include "layout/JobAffineMove.h"

namespace kelp::layout {

class JobAffineMovePages final : public JobAffineMove {
public:
    JobAffineMovePages(JobPtr job, const jobmodel::AbXmlArea *area,
                       const jobmodel::XmlPrint *print);
    void setPageNumber(int page) { i_iPageNumber = page; }
    void setDuplicateNumber(int number) { i_iDuplicateNumber = number; }

    // The page copy's offset inside the job (mm).
    static foundation::PtDouble pageOffset(const editor::EditJobStructure *job,
                                           const jobmodel::XmlPrint *print, int page,
                                           int duplicate);

protected:
    foundation::PtDouble _getUnitOffset() const override;

private:
    int i_iPageNumber = 1;
    int i_iDuplicateNumber = 1;
};

} // namespace kelp::layout
