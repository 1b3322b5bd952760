// Performance settings of the engine.
// Constants only: the values are the profile database's and the libraries' own, added here as
// the code that uses them arrives.
#pragma once

namespace kelp::foundation {

class PerformanceLiteral {
};

} // namespace kelp::foundation
