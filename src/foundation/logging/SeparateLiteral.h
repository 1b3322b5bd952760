// Separation settings of the separated methods.
// Constants only: the values are the profile database's and the libraries' own, added here as
// the code that uses them arrives.
#pragma once

namespace kelp::foundation {

class SeparateLiteral {
};

} // namespace kelp::foundation
