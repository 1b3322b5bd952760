// Builds a panel's keyed widgets through the kit's factories (so they are named, localised and
// observed as every panel's are) and files them in the panel's mapper. Stateless; GUI thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;

namespace kelp::gui {
class ComponentMapper;
class IfComponentObserver;
class ListPane;
class NumberSpinner;
class StoppableCheckBox;
class StoppableComboBox;
class StoppableList;
class StoppableRadioButton;
class StoppableSlider;
class StoppableTabbedPane;
class StrategicViewer;
} // namespace kelp::gui

namespace kelp::gui {

class KeyedWidgets {
public:
    static QLabel *label(gui::ComponentMapper &mapper, const QString &key);
    static gui::StoppableCheckBox *check(gui::ComponentMapper &mapper, const QString &key,
                                         gui::IfComponentObserver *observer);
    // One exclusive group; each button filed under its key.
    static QButtonGroup *radios(gui::ComponentMapper &mapper, const QStringList &keys,
                                gui::IfComponentObserver *observer, QWidget *owner);
    static gui::StoppableRadioButton *radio(const gui::ComponentMapper &mapper,
                                            const QString &key);
    // A spinner with its range set while its listeners are stopped.
    static gui::NumberSpinner *spinner(gui::ComponentMapper &mapper, const QString &key,
                                       gui::IfComponentObserver *observer, int decimals,
                                       int columns, double minimum, double maximum);
    static gui::StoppableComboBox *combo(gui::ComponentMapper &mapper, const QString &key,
                                         gui::IfComponentObserver *observer,
                                         const QStringList &items);
    static gui::ListPane *list(gui::ComponentMapper &mapper, const QString &key,
                               gui::IfComponentObserver *observer, int visibleRows);
    static QPushButton *button(gui::ComponentMapper &mapper, const QString &key,
                               gui::IfComponentObserver *observer);
    // Replaces a list's items with its listeners stopped; nothing is selected afterwards.
    static void setListItems(gui::StoppableList *list, const QStringList &items);
    static QStringList listItems(const gui::StoppableList *list);
    // Selects one row (-1: none); the list's listeners decide whether anyone hears it.
    static void selectListRow(gui::StoppableList *list, int row);
    // The localised title of a tab's key ("pl___p000" -> text of "p000").
    static QString tabTitle(const QString &key);
    // Titles every tab of the pane from its page's key.
    static void titleTabs(QTabWidget *tabs);
    static QString literal(const char *key);
    static gui::StoppableSlider *slider(gui::ComponentMapper &mapper, const QString &key,
                                        gui::IfComponentObserver *observer, int minimum,
                                        int maximum);
    static gui::StoppableTabbedPane *tabs(gui::ComponentMapper &mapper, const QString &key,
                                          gui::IfComponentObserver *observer);
    // A white canvas of that size.
    static gui::StrategicViewer *viewer(gui::ComponentMapper &mapper, const QString &key,
                                        int width, int height);
    // The selected rows in ascending order.
    static QList<int> selectedRows(const gui::StoppableList *list);
    // Selects exactly these rows (listeners decide whether anyone hears it).
    static void selectRows(gui::StoppableList *list, const QList<int> &rows);
    KeyedWidgets() = delete;
};

} // namespace kelp::gui
