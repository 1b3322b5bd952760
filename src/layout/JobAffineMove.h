// Position of a whole plain job in the layout preview. Owned by its painter; GUI thread.
#pragma once

#include "layout/AbJobAffineMove.h"

namespace kelp::layout {

class JobAffineMove : public AbJobAffineMove {
public:
    JobAffineMove(JobPtr job, const jobmodel::AbXmlArea *area, const jobmodel::XmlPrint *print);

protected:
    foundation::DimDouble _getUnitSize() const override;
    foundation::DimDouble _getPolicySize() const override;

    const jobmodel::XmlPrint *i_prmPrint;
};

} // namespace kelp::layout
