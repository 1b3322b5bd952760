// The job-less layout previews: the media or table, the print area and the rulers only, in the
// display-only mode; every job operation does nothing, so jobs handed over are not shown. The
// preview factory never makes them. GUI thread; owned by their container.
#pragma once

#include "layout/ui/AbFlLayoutPreviewPanel.h"
#include "layout/ui/AbVrLayoutPreviewPanel.h"

namespace kelp::layout {

class VrLayPrevEmpty final : public AbVrLayoutPreviewPanel {
    Q_OBJECT
public:
    explicit VrLayPrevEmpty(const QString &key);

protected:
    void _createJobPainter() override;
    void _setupJobPainter() override;
};

class FlLayPrevEmpty final : public AbFlLayoutPreviewPanel {
    Q_OBJECT
public:
    explicit FlLayPrevEmpty(const QString &key);

protected:
    void _createJobPainter() override;
    void _setupJobPainter() override;
};

} // namespace kelp::layout
