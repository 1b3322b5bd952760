// What the job editor window asks of its image edit pane (the first tab outside tile editing).
// The pane itself is made by the tab factory; these are the only operations the window calls.
// GUI thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <memory>

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::settings {
class IfPrnStatListener;
}

namespace kelp::editor {

class EditJobStructure;

class IfImageEditPane {
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;

    virtual ~IfImageEditPane() = default;
    virtual void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                const JobList &jobs) = 0;
    virtual void forceSetPrnStatListener(settings::IfPrnStatListener *listener) = 0;
    // Places the jobs just added (their folder names).
    virtual void forceArrangementAddJob(const QStringList &jobSubDirs) = 0;
    virtual void forceRearrangeJobs() = 0;
    // The selected jobs in selection order.
    virtual JobList forceGetEditingJobs() const = 0;
    virtual void forceDisp() = 0;
    virtual void forceDeviceProfileChanged() = 0;
    // Reads or writes the pane's settings in the editor window settings.
    virtual void loadProperty() = 0;
    virtual void updateProperty() = 0;
};

} // namespace kelp::editor
