// The names a job's inks have in every window: those its device profile and special ink set
// give (settings::InkNames), looked up from the job's print parameters.
#pragma once

#include "settings/InkNames.h"

namespace kelp::jobmodel {

class XmlPrint;

// Empty (every ink by the Literal name of its code) without a profile the printer knows.
settings::InkNames jobInkNames(const XmlPrint &print);

} // namespace kelp::jobmodel
