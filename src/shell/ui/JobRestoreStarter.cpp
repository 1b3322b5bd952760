#include "shell/ui/JobRestoreStarter.h"

namespace kelp::shell {

void JobRestoreStarter::start(QWidget *, const QStringList &)
{
}

} // namespace kelp::shell
