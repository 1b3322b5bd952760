// The move sub-panel of the image edit pane: the first selected job's offset on the media; a
// change shifts every selected job by the same amount, narrowed so that none leaves the offset
// limits, and is reported once. GUI thread only.
#pragma once

#include "editor/ui/AbMovePanel.h"

#include <QtCore/QList>

#include <memory>

namespace kelp::editor {

class EditJobStructure;
class IfBasicMediator;
struct ImageEditState;

class BasicMovePanel : public AbMovePanel {
    Q_OBJECT
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;
    static constexpr const char *KEY = "pl___e040";

    BasicMovePanel(ImageEditState *state, IfBasicMediator *mediator, QWidget *parent = nullptr);
    ~BasicMovePanel() override;

    virtual void forceSetTarget(const JobList &jobs);
    void forceSetMoveScanLimit(double min, double max) override;
    void forceSetMoveFeedLimit(double min, double max) override;
    void forceDisp() override;

protected:
    void _updateMoveScan() override;
    void _updateMoveFeed() override;

private:
    void _updateMove(bool scan);
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfBasicMediator *i_mdtrBasic;
    JobList i_strctEditJob_l;
    double i_dMoveScanMin, i_dMoveScanMax, i_dMoveFeedMin, i_dMoveFeedMax;
};

} // namespace kelp::editor
