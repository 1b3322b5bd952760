/*
 * Writes and looks up texts in the inherited table, both methods forming the key alike, so 7
 * becomes "7".
 */
#include "foundation/lang/IndexedTextItems.h"

namespace kelp::foundation {

void IndexedTextItems::setText(int index, const QString &text)
{
    insert(QString::number(index), text);
}

std::optional<QString> IndexedTextItems::getText(int index) const
{
    const auto it = constFind(QString::number(index));
    if (it == constEnd())
        return std::nullopt;
    return *it;
}

} // namespace kelp::foundation
