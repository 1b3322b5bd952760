// The printer of the open job editor, read from its controller at each call: capability table,
// model key, printer set-up and status. GUI thread.
#pragma once

#include "layout/IfPreviewPrinter.h"

namespace kelp::layout {

class EditorPreviewPrinter final : public IfPreviewPrinter {
public:
    bool isRoll() const override;
    bool isSupport(const QString &key) const override;
    double getModelDouble(const QString &key) const override;
    QString getModelKey() const override;
    double getValidScan() const override;
    bool isAutoMediaWidth() const override;
    Media getMedia() const override;
    std::optional<AreaPoints> getAreaPoints() const override;
    QString getInvalidMediaMessage() const override;
    void showMediaStatusView() override;
};

} // namespace kelp::layout
