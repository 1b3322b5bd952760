// The job-less layout previews: the media or table, the print area and the rulers only, in the
// display-only mode; every job operation does nothing. GUI thread; owned by their container.
#pragma once

#include "layout/ui/AbFlLayoutPreviewPanel.h"
#include "layout/ui/AbVrLayoutPreviewPanel.h"

namespace kelp::layout {

class VrLayPrevEmpty final : public AbVrLayoutPreviewPanel {
public:
    explicit VrLayPrevEmpty(const QString &key) : AbVrLayoutPreviewPanel(key, MODE_REFER) {}

protected:
    void _createJobPainter() override {}
    void _setupJobPainter() override {}
};

class FlLayPrevEmpty final : public AbFlLayoutPreviewPanel {
public:
    explicit FlLayPrevEmpty(const QString &key) : AbFlLayoutPreviewPanel(key, MODE_REFER) {}

protected:
    void _createJobPainter() override {}
    void _setupJobPainter() override {}
};

} // namespace kelp::layout
