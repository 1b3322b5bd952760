// Preview settings of the job folders.
// Constants only: the values are the profile database's and the libraries' own, added here as
// the code that uses them arrives.
#pragma once

namespace kelp::foundation {

class PreviewLiteral {
};

} // namespace kelp::foundation
