// Makes stoppable, non-editable combo boxes named by their key, whose operator selections reach
// the observer; filling them at creation fires nothing. Singleton; create on the GUI thread
// only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class StoppableComboBox;

class ComboBoxFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ComboBoxFactory> getInstance();
    static void disposeInstance();

    // The combo's item listener forwards only events of an item becoming selected.
    StoppableComboBox *create(const QString &key, IfComponentObserver *observer,
                              int maxVisibleRows) const;
    // items in order, selectedIndex selected (-1: none), all with the listeners stopped.
    StoppableComboBox *create(const QString &key, IfComponentObserver *observer, int maxVisibleRows,
                              const QStringList &items, int selectedIndex) const;

private:
    friend class AbComponentFactory;
    ComboBoxFactory() = default;

    static inline std::shared_ptr<ComboBoxFactory> c_snglThis;
};

} // namespace kelp::gui
