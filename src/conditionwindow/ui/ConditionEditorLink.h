// The job editor as the condition window's tabs reach it: the working documents of the jobs
// under edit, the selection of the editor's image and colour tabs, and the redisplay requests.
// The default object forwards to the editor controller; tests install an object of their own.
// GUI thread only; process-wide.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace kelp::jobmodel {
class AbXmlArea;
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::conditionwindow {

class ConditionEditorLink {
public:
    virtual ~ConditionEditorLink() = default;

    // The installed object, or the one forwarding to the editor controller.
    static ConditionEditorLink &getInstance();
    // Installs (nullptr: removes) an object and returns the one installed before.
    static ConditionEditorLink *setInstance(ConditionEditorLink *link);

    // The model properties of the printer being edited; null without an editor context.
    virtual std::shared_ptr<settings::AbPropModel> getModelProperty() const;
    virtual QList<jobmodel::XmlEdit *> getEditingAllEditParams() const;
    virtual QList<jobmodel::XmlEdit *> getEditingImageSelectedEditParams() const;
    virtual QList<jobmodel::XmlEdit *> getEditingColorSelectedEditParams() const;
    virtual jobmodel::XmlPrint *getEditingPrintParam() const;
    virtual jobmodel::AbXmlArea *getEditingAreaParam() const;
    virtual void rearrangeJobs();
    virtual void reportProfileChanged();
    virtual void refreshParamRelatedColleague(const void *document);
    // Shows the editor's own tab of that key (the condition tabs share their keys with it).
    virtual void changeCurrentColleague(const QString &key);
};

} // namespace kelp::conditionwindow
