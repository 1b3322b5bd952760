/*
 * Passes the vendor name to TalvorMainWindow and adds nothing else.
 */
#include "shell/ui/HollinMainWindow.h"

namespace kelp::shell {

HollinMainWindow::HollinMainWindow(const QString &vendor) : TalvorMainWindow(vendor) {}

} // namespace kelp::shell
