// The register-mark position adjustment sub-panel of the flatbed image edit pane: reads the
// register mark the printer detected (one short status reading per press) and moves the one
// selected job so that its own mark, at the typed offset from its right-bottom reference
// corner, falls on it. Writes the job's position in place and reports to the pane. GUI thread
// only; owned by the pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
}

namespace kelp::jobmodel {
class AbXmlArea;
}

namespace kelp::editor {

class EditJobStructure;
class IfPosAdjPrinter;
class IfPosAdjRegisterMarkMediator;
struct ImageEditState;

class PosAdjRegisterMarkPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *KEY = "pl___e505";
    static constexpr const char *BTN_GET_POSITION = "bt444o039";
    static constexpr const char *BTN_ARRANGE = "bt445o040";
    static constexpr const char *LBL_JOB_REG_MARK = "lb___e504";
    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *SPI_SCAN = "sn400___s";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *SPI_FEED = "sn401___f";

    static constexpr int REG_MARK_STATE_NONE = 0, REG_MARK_STATE_ERR = 1,
                         REG_MARK_STATE_NORMAL = 2;
    // The printer reports the mark in tenths of a millimetre.
    static constexpr double REG_MARK_DIVISOR = 10.0;

    // For the editor's printer, with the installed table geometry.
    PosAdjRegisterMarkPanel(ImageEditState *state, IfPosAdjRegisterMarkMediator *mediator,
                            QWidget *parent = nullptr);
    // For that printer; maxArea: the table's max area (mm), none without table geometry.
    PosAdjRegisterMarkPanel(ImageEditState *state, IfPosAdjRegisterMarkMediator *mediator,
                            std::shared_ptr<IfPosAdjPrinter> printer,
                            std::optional<foundation::DimDouble> maxArea,
                            QWidget *parent = nullptr);
    ~PosAdjRegisterMarkPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // job: null unless exactly one job is selected; area: the layout's area document.
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job,
                                const jobmodel::AbXmlArea *area);
    virtual void forceSetJobRegMarkOffsetLimit(double min, double max);
    virtual void forceDisp();

    int getRegMarkState() const { return i_iRegMarkState; }
    // The mark (mm) of the last reading.
    foundation::PtDouble queryRegisterMark() const { return i_ptRegMark; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _setRegMarkState();
    void _updateArrangeRegMark();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfPosAdjRegisterMarkMediator *i_mdtrPosAdjRegMark;
    std::shared_ptr<IfPosAdjPrinter> i_oPrinter;
    std::optional<foundation::DimDouble> i_dmMaxArea;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    const jobmodel::AbXmlArea *i_prmArea = nullptr;
    int i_iRegMarkState = REG_MARK_STATE_NONE;
    foundation::PtDouble i_ptRegMark;

    QPushButton *i_btnGetPosition = nullptr;
    QPushButton *i_btnArrange = nullptr;
    QLabel *i_lblJobRegMark = nullptr;
    QLabel *i_lblScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
};

} // namespace kelp::editor
