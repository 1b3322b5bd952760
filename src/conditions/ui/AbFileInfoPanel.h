// The file-information panel of a job: input file and folder, spool format, size, pages,
// paper size, spool date and time, and the job and layout folders. Found by the kind-prefixed
// names "rip.info.ClFileInfoPanel" and "rip.info.SpFileInfoPanel", which lay out the same rows.
// GUI thread only; owned by its tab.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropDirPanel.h"
#include "conditions/ui/IfPropLayoutPanel.h"
#include "conditions/ui/IfPropSpoolPanel.h"

namespace kelp::conditions {

class AbFileInfoPanel : public AbPropertyInfoPanel,
                        public IfPropSpoolPanel,
                        public IfPropLayoutPanel,
                        public IfPropDirPanel {
    Q_OBJECT

public:
    ~AbFileInfoPanel() override;

    void forceSetProperty(jobmodel::XmlSpool *spool) override { i_infSpool = spool; }
    void forceSetProperty(jobmodel::XmlLayout *layout) override { i_prmLayout = layout; }
    void forceSetProperty(jobstore::JobDir *job, jobstore::LayoutDir *layout) override;
    void forceDisp() override;

protected:
    AbFileInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);

    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

    jobstore::JobDir *i_dirJob = nullptr;
    jobstore::LayoutDir *i_dirLay = nullptr;
    jobmodel::XmlSpool *i_infSpool = nullptr;
    jobmodel::XmlLayout *i_prmLayout = nullptr;
};

} // namespace kelp::conditions
