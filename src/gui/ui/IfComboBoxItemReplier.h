// Supplies the choices of a combo-box table cell: the cell editor asks it each time a cell
// starts editing. Implemented by the panel that owns the table; GUI thread only.
#pragma once

#include <QtCore/QStringList>

class QComboBox;

namespace kelp::gui {

class IfComboBoxItemReplier {
public:
    virtual ~IfComboBoxItemReplier() = default;

    // The items to offer, in order, for a cell whose current value is value.
    virtual QStringList getComboBoxItems(QComboBox *comboBox, const QString &value) = 0;
};

} // namespace kelp::gui
