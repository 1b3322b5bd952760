/*
 * Builds both previews in MODE_REFER and leaves the two job painter hooks empty, so neither one
 * makes or sets up job painters.
 */
#include "layout/ui/LayPrevEmpty.h"

namespace kelp::layout {

VrLayPrevEmpty::VrLayPrevEmpty(const QString &key) : AbVrLayoutPreviewPanel(key, MODE_REFER) {}

void VrLayPrevEmpty::_createJobPainter() {}

void VrLayPrevEmpty::_setupJobPainter() {}

FlLayPrevEmpty::FlLayPrevEmpty(const QString &key) : AbFlLayoutPreviewPanel(key, MODE_REFER) {}

void FlLayPrevEmpty::_createJobPainter() {}

void FlLayPrevEmpty::_setupJobPainter() {}

} // namespace kelp::layout
