// Nesting: jobs fill rows across the print-area width, a new row starting below the tallest job
// of the previous one. Stateless; GUI thread.
#pragma once

#include "editor/IfJobArrangement.h"

namespace kelp::editor {

class ArrangementNest final : public IfJobArrangement {
public:
    void rearrangement(const jobmodel::AbXmlArea &area, const foundation::DimDouble &margin,
                       const JobList &jobs) override;
    void arrangement(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea &area,
                     const foundation::DimDouble &margin, const JobList &jobs,
                     const QStringList &names) override;
};

} // namespace kelp::editor
