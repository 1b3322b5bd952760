// A job placement strategy: computes the anchor offset of jobs on the print area and stores it in
// their layout entries (PositionJob::setOffset). Stateless; the image edit pane makes one per
// placement. GUI thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <memory>

namespace kelp::foundation {
class DimDouble;
}

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::editor {

class EditJobStructure;

class IfJobArrangement {
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;

    virtual ~IfJobArrangement() = default;
    // Places every job again from the start of the print area.
    virtual void rearrangement(const jobmodel::AbXmlArea &area, const foundation::DimDouble &margin,
                               const JobList &jobs) = 0;
    // Places the named jobs below the others, which keep their places; no names: nothing.
    virtual void arrangement(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea &area,
                             const foundation::DimDouble &margin, const JobList &jobs,
                             const QStringList &names) = 0;
};

} // namespace kelp::editor
