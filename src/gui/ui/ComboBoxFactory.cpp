/*
 * Builds non-editable combo boxes whose item listener is filtered down to selections. The short
 * create makes an empty, started box; the longer one takes that box, stops its listeners, fills it
 * and starts them again.
 */
#include "gui/ui/ComboBoxFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/StoppableComboBox.h"

namespace kelp::gui {

std::shared_ptr<ComboBoxFactory> ComboBoxFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ComboBoxFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

StoppableComboBox *ComboBoxFactory::create(const QString &key, IfComponentObserver *observer,
                                           int maxVisibleRows) const
{
    auto *combo = new StoppableComboBox();
    _setDesc(combo, key);
    combo->setEditable(false);
    combo->setMaxVisibleItems(maxVisibleRows);
    if (observer) {
        combo->addItemListener(
            std::make_shared<ForwardingListener>(observer, &ForwardingListener::onlySelected));
    }
    combo->startListener();
    return combo;
}

StoppableComboBox *ComboBoxFactory::create(const QString &key, IfComponentObserver *observer,
                                           int maxVisibleRows, const QStringList &items,
                                           int selectedIndex) const
{
    StoppableComboBox *combo = create(key, observer, maxVisibleRows);
    // The box comes back already started, so it is stopped before the filling changes its current
    // item.
    combo->stopListener();
    combo->addItems(items);
    // Must follow addItems: Qt selects the first item when an empty box is filled, so -1 has to
    // clear that selection afterwards.
    combo->setCurrentIndex(selectedIndex);
    combo->startListener();
    return combo;
}

} // namespace kelp::gui
