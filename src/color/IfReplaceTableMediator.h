// What a colour replacement table panel reports to its tab (the multi-colour or gradation tab):
// a row chosen by the operator, the selected colour changing, Escape, and the display mode.
// GUI thread.
#pragma once

#include <QtCore/QPoint>

#include <optional>

namespace kelp::color {

class IfReplaceTableMediator {
public:
    virtual ~IfReplaceTableMediator() = default;

    // The operator chose a row: the group stops following the mouse over the preview.
    virtual void reportSelecteReplaceInfo() = 0;
    // The table's colour changed; fromTable when the operator chose it in this table.
    virtual void reportSelecteReplaceInfoChanged(std::optional<int> spot, std::optional<int> kcmy,
                                                 bool fromTable) = 0;
    // Escape in the table (no point).
    virtual void reportCancelSetup(const std::optional<QPoint> &point) = 0;
    // 1 the colours on the page, 2 the preset's entries not on the page.
    virtual void reportChangeDisplayMode(int mode) = 0;
};

} // namespace kelp::color
