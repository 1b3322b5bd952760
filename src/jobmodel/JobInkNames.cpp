/*
 * Finds the device profile named in a job's print parameters and derives the ink names from it,
 * falling back to default names on failure.
 */
#include "jobmodel/JobInkNames.h"

#include "jobmodel/IfPrintProfiles.h"
#include "jobmodel/XmlPrint.h"

#include "settings/DeviceProfile.h"

#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::jobmodel {

settings::InkNames jobInkNames(const XmlPrint &print)
{
    try {
        const QString name = print.getDeviceProfileName();
        if (name.isEmpty())
            return {};
        // The shared pointer keeps the record alive while ofProfile() reads it through the raw
        // pointer.
        const std::shared_ptr<const settings::DeviceProfile> profile =
            IfPrintProfiles::getInstance().getProfileByName(print.getPrinterNo(), name);
        return settings::InkNames::ofProfile(profile.get(), print.getSpecialColorset());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return {};
}

} // namespace kelp::jobmodel
