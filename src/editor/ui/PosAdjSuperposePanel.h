// The superpose sub-panel of the colour image edit panes in composite mode: aligns every
// selected job with the first selected one, by their right-bottom corners or by their centres.
// Writes the moved jobs' positions in place and reports once to the pane. GUI thread only;
// owned by the pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QList>

#include <memory>

class QPushButton;

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::editor {

class EditJobStructure;
class IfPosAdjSuperposeMediator;
struct ImageEditState;

class PosAdjSuperposePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;

    static constexpr const char *KEY = "pl___e210pas";
    static constexpr const char *BTN_RB = "bt___o042";
    static constexpr const char *BTN_CENTER = "bt___o043";
    static constexpr int FLUSH_LEFT = 0, FLUSH_RIGHT = 1, FLUSH_TOP = 2, FLUSH_BOTTOM = 3,
                         FLUSH_CENTER = 4;

    PosAdjSuperposePanel(ImageEditState *state, IfPosAdjSuperposeMediator *mediator,
                         QWidget *parent = nullptr);
    ~PosAdjSuperposePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The selected jobs in selection order; the first one is the one the others align with.
    virtual void forceSetTarget(const jobmodel::XmlPrint *printParams,
                                const jobmodel::AbXmlArea *area, const JobList &jobs);
    virtual void forceDisp();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _pressFlush(int h, int v);

    ImageEditState *i_staImageEdit;
    IfPosAdjSuperposeMediator *i_mdtrSuperpose;
    const jobmodel::XmlPrint *i_prmPrint = nullptr;
    const jobmodel::AbXmlArea *i_prmArea = nullptr;
    JobList i_strctEditJob_l;

    QPushButton *i_btnRb = nullptr;
    QPushButton *i_btnCenter = nullptr;
};

} // namespace kelp::editor
