#include "settings/Bean.h"

namespace kelp::settings {

Bean::~Bean() = default;

} // namespace kelp::settings
