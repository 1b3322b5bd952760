// What a widget's forwarding listener tells its observer: the kind of notification and the few
// facts the owners dispatch on. A copyable value; made and read on the GUI thread.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/Qt>

namespace kelp::gui {

struct ComponentEvent {
    enum class Type {
        Action,         // a button pressed, Enter in a text field, an action performed
        ItemSelected,   // a check box, radio button, combo item or menu item became selected
        ItemDeselected, // ... became deselected
        StateChanged,   // a slider or tabbed pane changed its value or page
        ListSelection,  // a list's or table's selection changed
        FocusLost,      // a text field or area lost the keyboard focus
        PopupWillShow,  // a popup menu is about to become visible
        MousePressed,
        MouseReleased,
        MouseClicked,
        KeyReleased,
        FrameClosing, // an inner frame's close box was used
    };

    Type eType = Type::Action;
    // The item, row or tab index the event concerns; -1 when none.
    int iIndex = -1;
    // The text of the item concerned, or the action command of an action event.
    QString sCommand;
    // A list selection that is still being dragged.
    bool bAdjusting = false;
    // Mouse events: the button that changed, the buttons held, the position in the source's
    // coordinates, the click count and whether the platform treats it as a popup gesture.
    Qt::MouseButton eButton = Qt::NoButton;
    Qt::MouseButtons eButtons = Qt::NoButton;
    QPoint oPos;
    int iClickCount = 0;
    bool bPopupTrigger = false;
    // Key events: the key code.
    int iKey = 0;
    Qt::KeyboardModifiers eModifiers = Qt::NoModifier;

    static ComponentEvent of(Type type, int index = -1, const QString &command = QString())
    {
        ComponentEvent event;
        event.eType = type;
        event.iIndex = index;
        event.sCommand = command;
        return event;
    }

    bool operator==(const ComponentEvent &) const = default;
};

} // namespace kelp::gui
