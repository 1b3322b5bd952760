// The table of product-specific tool tips: the tool-tip keys of components that start with an
// upper-case letter. Its table name is given by the product code that makes
// it; until then there is none. Process-wide; lookups from any thread.
#pragma once

#include "foundation/logging/AbStrLocalizer.h"

#include <memory>

namespace kelp::foundation {

class ProductTipLocalizer final : public AbStrLocalizer {
public:
    // Reads the table of that name and makes it the instance (replacing one made before).
    static std::shared_ptr<ProductTipLocalizer> create(const QString &tableName);
    // The instance made last, or nullptr when none was made.
    static std::shared_ptr<ProductTipLocalizer> getInstance();
    // Drops the instance.
    static void disposeInstance();

private:
    explicit ProductTipLocalizer(const QString &tableName);
};

} // namespace kelp::foundation
