/*
 * Turns one index change of a combo box into a deselect and a select event. The signal names only
 * the new index, so the class remembers the last selection itself.
 */
#include "gui/ui/StoppableComboBox.h"

#include "gui/ComponentEvent.h"

namespace kelp::gui {

StoppableComboBox::StoppableComboBox(QWidget *parent) : QComboBox(parent) {}

void StoppableComboBox::addItemListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrItem_l.add(listener);
}

void StoppableComboBox::removeItemListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrItem_l.remove(listener);
}

void StoppableComboBox::stopListener()
{
    i_lstnrItem_l.stop();
}

void StoppableComboBox::startListener()
{
    if (isListening())
        return;
    // Taken before connecting: if code moved from 0 to 2 while stopped, a later pick of 3 reports
    // 2 as left, not 0.
    i_iPrevIndex = currentIndex();
    i_sPrevItem = currentText();
    i_lstnrItem_l.start([this] {
        return QList<QMetaObject::Connection>{connect(this, &QComboBox::currentIndexChanged, this,
                                                      [this](int index) { _fireChange(index); })};
    });
}

void StoppableComboBox::_fireChange(int index)
{
    const int previous = i_iPrevIndex;
    const QString previousItem = i_sPrevItem;
    // Updated before any listener runs, so a listener that changes the selection again starts from
    // the right previous item.
    i_iPrevIndex = index;
    i_sPrevItem = currentText();
    if (previous >= 0) {
        i_lstnrItem_l.fire(
            this, ComponentEvent::of(ComponentEvent::Type::ItemDeselected, previous, previousItem));
    }
    if (index >= 0) {
        i_lstnrItem_l.fire(
            this, ComponentEvent::of(ComponentEvent::Type::ItemSelected, index, i_sPrevItem));
    }
}

} // namespace kelp::gui
