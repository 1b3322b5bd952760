// The executing-job key: the millisecond time (since the epoch) at which the job controller
// started the job. Unique among executing jobs; the order of keys is the order of starts and
// so each printer's print order.
#pragma once

#include <cstdint>

namespace kelp::engine {

using JobKey = std::int64_t;

} // namespace kelp::engine
