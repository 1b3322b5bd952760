// Lookups in the text lists of combo boxes and list panes. Stateless; GUI thread (the models
// belong to it).
#pragma once

class QAbstractItemModel;
class QString;

namespace kelp::gui {

class ListModelUtil {
public:
    // The row of the first element whose text equals text ignoring case; -1 when none does
    // or the model is absent or empty. Elements that are no text never match.
    static int getIndexOfIgnoreCase(const QString &text, const QAbstractItemModel *model);

    ListModelUtil() = delete;
};

} // namespace kelp::gui
