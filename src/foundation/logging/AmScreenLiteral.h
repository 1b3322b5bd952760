// The dot shapes of the AM halftone screen of RIP-separated jobs, indexed 0 to 9 in the order
// the shape list shows them. Static and stateless, any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class AmScreenLiteral {
public:
    static constexpr int SHAPE_FIRST = 0;
    static constexpr int SHAPE_LAST = 9;
    static constexpr int SHAPE_COUNT = SHAPE_LAST - SHAPE_FIRST + 1;

    // Literal name of a shape index: key "p3" + (index + 1) in two digits (p301 to p310).
    static QString getShapeName(int shape);
};

} // namespace kelp::foundation
