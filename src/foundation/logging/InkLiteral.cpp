/*
 * Decides whether one ink set may stand in for another, comparing the ink types first and then the
 * sets.
 */
#include "foundation/logging/InkLiteral.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <algorithm>
#include <initializer_list>

namespace kelp::foundation {

namespace {

// The relation is one-way: (1, 8) is accepted, while (8, 1) reaches the default case and is
// refused.
bool isAccepted(int inkset, int otherInkset)
{
    auto among = [otherInkset](std::initializer_list<int> accepted) {
        return std::find(accepted.begin(), accepted.end(), otherInkset) != accepted.end();
    };
    switch (inkset) {
    case 1:
        return among({1, 2, 3, 8, 10});
    case 4:
        return among({4, 5});
    default:
        return inkset == otherInkset;
    }
}

} // namespace

bool InkLiteral::isSpecifiableInkset(int inkType, int otherInkType, int inkset, int otherInkset)
{
    // Stays false when anything in the try block throws, so a failure refuses the ink set.
    bool result = false;
    try {
        if (inkType != otherInkType)
            ExceptionUtil::skip();
        result = isAccepted(inkset, otherInkset);
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

} // namespace kelp::foundation
