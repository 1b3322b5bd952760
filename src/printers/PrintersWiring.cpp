#include "printers/PrintersWiring.h"

namespace kelp::printers {

void PrintersWiring::install()
{
}

} // namespace kelp::printers
