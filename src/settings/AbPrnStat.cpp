#include "settings/AbPrnStat.h"

namespace kelp::settings {

AbPrnStat::~AbPrnStat() = default;

} // namespace kelp::settings
