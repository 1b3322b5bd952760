/*
 * Keeps the process-wide pointer to the colour utilities and falls back to a default object while
 * none are installed; the default judges a pixel by its colour space alone.
 */
#include "jobstore/IfReplaceColorUtil.h"

#include "jobstore/BmfUtil.h"

#include <atomic>

namespace kelp::jobstore {

namespace {
namespace replacecolor {

class DefaultReplaceColorUtil final : public IfReplaceColorUtil {
public:
    bool isReplaceablePixel(bool, int colorSpace, std::int32_t, int) const override
    {
        return colorSpace == BmfUtil::CS_GRAY || colorSpace == BmfUtil::CS_CMYK;
    }
    int getRasterColorCode(std::int32_t) const override { return -1; }
};

std::atomic<IfReplaceColorUtil *> &installed()
{
    static std::atomic<IfReplaceColorUtil *> c_pInstalled{nullptr};
    return c_pInstalled;
}

} // namespace replacecolor
} // namespace

IfReplaceColorUtil &IfReplaceColorUtil::getInstance()
{
    static replacecolor::DefaultReplaceColorUtil c_oDefault;
    // Read once into a local, so a removal between the test and the return cannot turn it into a
    // null dereference.
    IfReplaceColorUtil *utilities = replacecolor::installed().load();
    return utilities ? *utilities : c_oDefault;
}

void IfReplaceColorUtil::setInstance(IfReplaceColorUtil *utilities)
{
    replacecolor::installed().store(utilities);
}

} // namespace kelp::jobstore
