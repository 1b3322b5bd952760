// The OEM edition's main window: the application's window carrying its own vendor name (which
// selects the logo). Created by its class name ("kelp.main.HollinMainWindow"). GUI thread; one
// per process, owned by the start-up.
#pragma once

#include "shell/ui/TalvorMainWindow.h"

namespace kelp::shell {

class HollinMainWindow final : public TalvorMainWindow {
    Q_OBJECT

public:
    explicit HollinMainWindow(const QString &vendor);
};

} // namespace kelp::shell
