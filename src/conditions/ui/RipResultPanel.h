// The RIP result of a job without tiling: its ripped pages, ink use scaled by copies, panels
// and layers, times and data size. GUI thread only; owned by the RIP-result tab.
#pragma once

#include "conditions/ui/AbResultPanel.h"

namespace kelp::conditions {

class RipResultPanel : public AbResultPanel {
    Q_OBJECT

public:
    RipResultPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model,
                   int method);
    ~RipResultPanel() override;

protected:
    QString _titleLabelKey() const override { return QStringLiteral("lb___c416"); }
    QString _titleFieldKey() const override { return QStringLiteral("xf____416"); }
    void _dispTitle() override;
    double _inkFactor() const override;
    void _dispCmdPrnTime() override;
};

} // namespace kelp::conditions
