// One readable and writable bean property: its name as written in the file (bean naming rule:
// "_VERSION", "ZOrder"), its value type and the accessors the codec calls. Immutable after set-up.
#pragma once

#include "settings/BeanType.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

namespace kelp::settings {

class Bean;

struct BeanProperty {
    QString name;
    BeanType type;
    std::function<QVariant(const Bean &)> get;
    std::function<void(Bean &, const QVariant &)> set;
};

} // namespace kelp::settings
