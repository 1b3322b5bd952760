// Sequential placement: jobs one under the other along the feed, all at one scan offset.
// Stateless; GUI thread.
#pragma once

#include "editor/IfJobArrangement.h"

namespace kelp::editor {

class ArrangementSequential final : public IfJobArrangement {
public:
    void rearrangement(const jobmodel::AbXmlArea &area, const foundation::DimDouble &margin,
                       const JobList &jobs) override;
    void arrangement(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea &area,
                     const foundation::DimDouble &margin, const JobList &jobs,
                     const QStringList &names) override;
};

} // namespace kelp::editor
