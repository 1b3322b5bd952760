// Offered by documents that hold colour-profile codes which a newer profile set may rename:
// the loader asks them to bring the codes up to date. Called on the loading thread.
#pragma once

namespace kelp::settings {

class IfProfileCodeConverter {
public:
    virtual ~IfProfileCodeConverter() = default;
    // Rewrites outdated codes; true when anything changed (the loader then saves the document).
    virtual bool convertProfileCode() = 0;
};

} // namespace kelp::settings
