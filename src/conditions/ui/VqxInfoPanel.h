// The only panel of a printer-command-file job: the command file, its size and date, the print
// time and the job folder. GUI thread only; owned by its tab.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropDirPanel.h"
#include "conditions/ui/IfPropVqxPanel.h"

namespace kelp::conditions {

class VqxInfoPanel : public AbPropertyInfoPanel, public IfPropVqxPanel, public IfPropDirPanel {
    Q_OBJECT

public:
    VqxInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~VqxInfoPanel() override;

    void forceSetProperty(jobmodel::XmlVqx *vqx) override { i_infVqx = vqx; }
    // A command-file job has no layout folder: only the job folder is kept.
    void forceSetProperty(jobstore::JobDir *job, jobstore::LayoutDir *layout) override;
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

    jobstore::JobDir *i_dirJob = nullptr;
    jobmodel::XmlVqx *i_infVqx = nullptr;
};

} // namespace kelp::conditions
