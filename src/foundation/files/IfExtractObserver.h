// Hears the progress of an archive extraction (ZipUtil::extractArchive): whole percentages, each
// greater than the one before. Called on the extracting thread; the implementer hops to the GUI
// thread itself when it shows the number.
#pragma once

namespace kelp::foundation {

class IfExtractObserver {
public:
    virtual ~IfExtractObserver() = default;
    virtual void notifyPercentChanged(int percent) = 0;
};

} // namespace kelp::foundation
