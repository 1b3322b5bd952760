// A text table addressed by number: the key is the decimal text of the index, so the table reads
// and writes like any text-property table. A plain value; the owner decides the thread.
#pragma once

#include "foundation/lang/PropertiesCodec.h"

#include <QtCore/QString>

#include <optional>

namespace kelp::foundation {

class IndexedTextItems : public PropertiesCodec::Table {
public:
    using PropertiesCodec::Table::Table;

    void setText(int index, const QString &text);
    // nullopt when nothing is stored under the index.
    std::optional<QString> getText(int index) const;
};

} // namespace kelp::foundation
