/*
 * Behaves like a dialog the operator cancelled: show returns at once and getPaths stays nullopt,
 * so a caller that checks the paths first starts nothing.
 */
#include "foundation/AbSpoolFileSelector.h"

namespace kelp::foundation {

void AbSpoolFileSelector::show() {}

void AbSpoolFileSelector::setSelectedFiles(const QStringList &) {}

// The -1 means no printer was chosen.
int AbSpoolFileSelector::getPrinterNo() const
{
    return -1;
}

std::optional<QStringList> AbSpoolFileSelector::getPaths() const
{
    return std::nullopt;
}

int AbSpoolFileSelector::getMethod() const
{
    return -1;
}

bool AbSpoolFileSelector::getForceCopy() const
{
    return false;
}

std::optional<QString> AbSpoolFileSelector::getCondition() const
{
    return std::nullopt;
}

} // namespace kelp::foundation
