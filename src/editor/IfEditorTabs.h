// What the job editor window asks of its other tabs: the tile pane (tile editing), the colour
// tab, the conditions tab and the flatbed print-area tab. Each tab is a widget made by the tab
// factory (EditorTabFactory) and implements the one interface of its kind. GUI thread.
#pragma once

#include <QtCore/QList>

#include <memory>

namespace kelp::jobmodel {
class AbXmlArea;
class XmlAreaF;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::settings {
class IfPrnStatListener;
}

namespace kelp::editor {

class EditJobStructure;

class IfTileEditPane {
public:
    virtual ~IfTileEditPane() = default;
    virtual void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                const std::shared_ptr<EditJobStructure> &job) = 0;
    virtual void forceSetPrnStatListener(settings::IfPrnStatListener *listener) = 0;
    // The jobs whose tiles are selected.
    virtual QList<std::shared_ptr<EditJobStructure>> forceGetEditingJobs() const = 0;
    virtual void loadProperty() = 0;
    virtual void updateProperty() = 0;
};

class IfColorEditTab {
public:
    virtual ~IfColorEditTab() = default;
    virtual void forceSetTarget(const QList<std::shared_ptr<EditJobStructure>> &jobs,
                                jobmodel::XmlPrint *print) = 0;
    // The job the tab shows; null when none.
    virtual std::shared_ptr<EditJobStructure> forceGetEditingJob() const = 0;
};

class IfConditionsTab {
public:
    virtual ~IfConditionsTab() = default;
    virtual void forceSetTarget(jobmodel::XmlPrint *print) = 0;
};

class IfPrintAreaTab {
public:
    virtual ~IfPrintAreaTab() = default;
    virtual void forceSetTarget(jobmodel::XmlAreaF *area) = 0;
    // The tab's dividers from and into the editor-window settings.
    virtual void loadProperty() {}
    virtual void updateProperty() {}
};

} // namespace kelp::editor
