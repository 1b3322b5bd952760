/*
 * Each builder gets a widget from its factory, adjusts it where needed, files it in the caller's
 * mapper and returns it, so the panel can use the pointer now or look the widget up by key later.
 * The other functions work on widgets that already exist: they fill lists, read and set selected
 * rows, and turn keys into localised texts. The list functions need a list that already has a
 * model.
 */
#include "gui/ui/KeyedWidgets.h"

#include "gui/ComponentMapper.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/ListPaneFactory.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/NumberSpinnerFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/SliderFactory.h"
#include "gui/ui/StoppableSlider.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/StrategicViewerFactory.h"
#include "gui/ui/TabbedPaneFactory.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QItemSelectionModel>

#include <algorithm>
#include <QtCore/QStringListModel>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace kelp::gui {

QLabel *KeyedWidgets::label(gui::ComponentMapper &mapper, const QString &key)
{
    QLabel *label = gui::LabelFactory::getInstance()->create(key);
    mapper.addComponent(label);
    return label;
}

gui::StoppableCheckBox *KeyedWidgets::check(gui::ComponentMapper &mapper, const QString &key,
                                                gui::IfComponentObserver *observer)
{
    gui::StoppableCheckBox *box = gui::CheckBoxFactory::getInstance()->create(key, observer);
    mapper.addComponent(box);
    return box;
}

// The group itself is not filed, only its buttons, so a caller that needs the group must keep the
// returned pointer.
QButtonGroup *KeyedWidgets::radios(gui::ComponentMapper &mapper, const QStringList &keys,
                                       gui::IfComponentObserver *observer, QWidget *owner)
{
    QButtonGroup *group = gui::RadioButtonGroupFactory::getInstance()->create(keys, observer);
    // A button group is no widget and no layout adopts it; the owner given here is what deletes
    // it. The group does not own its buttons, so the panel still has to place them.
    group->setParent(owner);
    for (QAbstractButton *button : group->buttons())
        mapper.addComponent(button);
    return group;
}

// Finds a button that radios() has filed in the same mapper, so it is of use only after that call.
gui::StoppableRadioButton *KeyedWidgets::radio(const gui::ComponentMapper &mapper,
                                                   const QString &key)
{
    return mapper.getComponentAs<gui::StoppableRadioButton>(key);
}

// The minimum width is the width of one digit times the columns plus two, plus 28 pixels. For 5
// columns and a digit 7 pixels wide that is 7 * 7 + 28 = 77.
gui::NumberSpinner *KeyedWidgets::spinner(gui::ComponentMapper &mapper, const QString &key,
                                              gui::IfComponentObserver *observer, int decimals,
                                              int columns, double minimum, double maximum)
{
    gui::NumberSpinner *spinner =
        gui::NumberSpinnerFactory::getInstance()->create(key, observer, decimals, columns);
    // A new limit can move the value, and the observer should not hear of that as if the user had
    // changed it.
    spinner->stopListener();
    spinner->setMinimum(minimum);
    spinner->setMaximum(maximum);
    spinner->startListener();
    // The spinner's own size hint can come out narrower than its arrows in a row layout:
    // keep room for the digits the columns ask for.
    spinner->setMinimumWidth(spinner->fontMetrics().horizontalAdvance(QLatin1Char('0'))
                                 * (columns + 2)
                             + 28);
    mapper.addComponent(spinner);
    return spinner;
}

gui::StoppableComboBox *KeyedWidgets::combo(gui::ComponentMapper &mapper, const QString &key,
                                                gui::IfComponentObserver *observer,
                                                const QStringList &items)
{
    gui::StoppableComboBox *box =
        gui::ComboBoxFactory::getInstance()->create(key, observer, 10, items, -1);
    // Entries come and go with the job and its profile: the box stays as wide as the longest.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    mapper.addComponent(box);
    return box;
}

gui::ListPane *KeyedWidgets::list(gui::ComponentMapper &mapper, const QString &key,
                                      gui::IfComponentObserver *observer, int visibleRows)
{
    gui::ListPane *pane = gui::ListPaneFactory::getInstance()->create(key, observer, visibleRows);
    // The mode belongs to the inner list, whereas the mapper is given the pane around it.
    pane->getList()->setSelectionMode(QAbstractItemView::SingleSelection);
    mapper.addComponent(pane);
    return pane;
}

QPushButton *KeyedWidgets::button(gui::ComponentMapper &mapper, const QString &key,
                                      gui::IfComponentObserver *observer)
{
    QPushButton *button = gui::ButtonFactory::getInstance()->create(key, observer);
    mapper.addComponent(button);
    return button;
}

void KeyedWidgets::setListItems(gui::StoppableList *list, const QStringList &items)
{
    // The listening state is remembered so that a caller who had already stopped the list does not
    // find it started again.
    const bool listening = list->isListening();
    list->stopListener();
    // With another kind of model the items stay as they are, but the selection is still cleared.
    if (auto *model = qobject_cast<QStringListModel *>(list->model()))
        model->setStringList(items);
    list->clearSelection();
    if (listening)
        list->startListener();
}

// Counterpart of setListItems; a list whose model is not a string list gives an empty result.
QStringList KeyedWidgets::listItems(const gui::StoppableList *list)
{
    if (auto *model = qobject_cast<QStringListModel *>(list->model()))
        return model->stringList();
    return {};
}

void KeyedWidgets::selectListRow(gui::StoppableList *list, int row)
{
    // A row past the end is treated like -1, so a remembered row may be passed after the list has
    // become shorter.
    if (row < 0 || row >= list->model()->rowCount()) {
        list->clearSelection();
        return;
    }
    const QModelIndex index = list->model()->index(row, 0);
    // This moves the current item along with the selection, so the arrow keys go on from this row.
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(index);
}

QString KeyedWidgets::tabTitle(const QString &key)
{
    // The text key is the four characters from index 5, so "pl___p000" gives "p000". A key shorter
    // than nine characters is returned unchanged as the title, and characters after the ninth are
    // ignored.
    const QString text = key.size() >= 9 ? key.mid(5, 4) : QString();
    return text.isEmpty() ? key : foundation::LiteralLocalizer::getString(text);
}

// The pages must have their object names before this runs; a page without one gets an empty title.
void KeyedWidgets::titleTabs(QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabText(i, tabTitle(tabs->widget(i)->objectName()));
}

QString KeyedWidgets::literal(const char *key)
{
    return foundation::LiteralLocalizer::getString(QString::fromLatin1(key));
}

gui::StoppableSlider *KeyedWidgets::slider(gui::ComponentMapper &mapper, const QString &key,
                                          gui::IfComponentObserver *observer, int minimum,
                                          int maximum)
{
    gui::StoppableSlider *slider = gui::SliderFactory::getInstance()->create(
        key, observer, Qt::Vertical, minimum, maximum, minimum);
    mapper.addComponent(slider);
    return slider;
}

gui::StoppableTabbedPane *KeyedWidgets::tabs(gui::ComponentMapper &mapper, const QString &key,
                                            gui::IfComponentObserver *observer)
{
    gui::StoppableTabbedPane *pane = gui::TabbedPaneFactory::getInstance()->create(key, observer);
    mapper.addComponent(pane);
    return pane;
}

gui::StrategicViewer *KeyedWidgets::viewer(gui::ComponentMapper &mapper, const QString &key,
                                          int width, int height)
{
    gui::StrategicViewer *viewer =
        gui::StrategicViewerFactory::getInstance()->create(key, width, height);
    viewer->getCanvas().setBackground(Qt::white);
    // The fixed size matches the one given to the factory and keeps a layout from stretching or
    // shrinking the viewer.
    viewer->setFixedSize(width, height);
    mapper.addComponent(viewer);
    return viewer;
}

QList<int> KeyedWidgets::selectedRows(const gui::StoppableList *list)
{
    QList<int> rows;
    for (const QModelIndex &index : list->selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection model promises no order for its indexes, so the rows are sorted here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Rows outside the model are skipped: {0, 7} on a list of three rows selects row 0 alone. An empty
// list of rows clears the selection.
void KeyedWidgets::selectRows(gui::StoppableList *list, const QList<int> &rows)
{
    QItemSelection selection;
    for (int row : rows) {
        if (row >= 0 && row < list->model()->rowCount())
            selection.select(list->model()->index(row, 0), list->model()->index(row, 0));
    }
    // The ranges are applied in one call, so listeners do not see the steps between. Unlike
    // selectListRow, this leaves the current item and the scroll position alone.
    list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

} // namespace kelp::gui
