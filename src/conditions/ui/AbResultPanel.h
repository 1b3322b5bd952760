// Base of the RIP-result panels: the pages or tile, the ink used per ink (scaled by what the
// job prints) with its total, the RIP, print and RIP-and-print times and the RIP data size.
// The ink rows are made at the first display, once the RIP information is known. GUI thread
// only; owned by its tab.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropEditPanel.h"
#include "conditions/ui/IfPropLayoutPanel.h"
#include "conditions/ui/IfPropPrintPanel.h"
#include "conditions/ui/IfPropRipPanel.h"

#include <QtCore/QList>

#include <map>

namespace kelp::conditions {

class AbResultPanel : public AbPropertyInfoPanel,
                      public IfPropRipPanel,
                      public IfPropPrintPanel,
                      public IfPropLayoutPanel,
                      public IfPropEditPanel {
    Q_OBJECT

public:
    ~AbResultPanel() override;

    void forceSetProperty(jobmodel::XmlRip *rip) override { i_infRip = rip; }
    void forceSetProperty(jobmodel::XmlPrint *print) override { i_prmPrint = print; }
    void forceSetProperty(jobmodel::XmlLayout *layout) override { i_prmLayout = layout; }
    void forceSetProperty(jobmodel::XmlEdit *edit) override { i_prmEdit = edit; }
    void forceDisp() override;

    static QString _getInkTextDesc(int ink);
    static QString _getInkLabelDesc(int ink);
    // A time in milliseconds; empty when missing or 0.
    static QString _timeText(std::optional<qint64> ms);

protected:
    AbResultPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model,
                  int method);

    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

    // The panel's own title row (pages or tile) at row 0; the title keys.
    virtual QString _titleLabelKey() const = 0;
    virtual QString _titleFieldKey() const = 0;
    virtual void _dispTitle() = 0;
    virtual double _inkFactor() const = 0;
    virtual void _dispCmdPrnTime() = 0;

    bool _isSupportInkUsed() const;
    bool _isExistInkUsed() const;
    void _createInkComponents();
    void _dispInkUsed();

    std::map<int, int> i_vlInk_m;
    QList<int> i_cdInkRow_l; // the inks whose rows exist, ascending
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    jobmodel::XmlRip *i_infRip = nullptr;
    jobmodel::XmlLayout *i_prmLayout = nullptr;
    int i_idxMethod;
};

} // namespace kelp::conditions
