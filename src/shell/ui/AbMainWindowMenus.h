// The main window's menus, built from its action set: the menu bar ("mb_______") with the file,
// edit and job menus, the job list popup ("pm______l") and the executing-job popup
// ("pm______e"). Items bound to actions are greyed by their checkers, asked quietly, each time
// their menu opens. Which conditional items exist is decided once, from the printers registered
// at start. GUI thread; owned by its main window.
#pragma once

#include "gui/ActionMapper.h"
#include "gui/ComponentMapper.h"
#include "gui/IfComponentObserver.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>

class QMenu;
class QMenuBar;
class QWidget;

namespace kelp::gui {
class ActionMapper;
}

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::shell {

class AbMainWindowMenus : public QObject, public gui::IfComponentObserver {
    Q_OBJECT

public:
    static constexpr const char *MBR_THIS = "mb_______";
    static constexpr const char *PMN_LIST = "pm______l";
    static constexpr const char *PMN_EXEC = "pm______e";

    ~AbMainWindowMenus() override;

    // The popups' notices; nothing to do.
    void update(QObject *source, const gui::ComponentEvent &event) override;

    const gui::ComponentMapper &getMenuBarMap() const { return i_mprBar; }
    // The bar; the main window takes it over when it installs it.
    QMenuBar *getMenuBar() const;
    QMenu *getListPopup() const;
    QMenu *getExecPopup() const;

    // Whether a registered printer's model table has the flag on.
    bool isSupportedProperty(const char *key) const;

protected:
    // popupParent: the window the popups belong to.
    AbMainWindowMenus(gui::ActionMapper *actions, QWidget *popupParent);

    // The edition's constructor calls it once: bar and popups.
    void _buildMenu();
    // Builds the common bar menus and files them; the edition adds its own and assembles the
    // bar.
    virtual void _buildMenuBar();
    // A menu named by its header action, with the items of the keys in order; an empty key is
    // a separator. The menu is filed in the bar registry.
    QMenu *_createMenu(const char *headerKey, const QStringList &itemKeys);
    // Assembles the bar from the filed menus, left to right, and localises the bar registry.
    void _assembleBar(const QStringList &menuKeys);
    gui::ActionMapper *_getActions() const { return i_mprAct; }

private:
    QMenu *_createPopup(const char *key, const QStringList &itemKeys, gui::ComponentMapper &map);
    QStringList _listPopupKeys() const;
    QStringList _execPopupKeys() const;

    gui::ComponentMapper i_mprBar;
    QList<std::shared_ptr<settings::AbPropModel>> i_propModel_s;
    gui::ComponentMapper i_mprListPop;
    gui::ComponentMapper i_mprExecPop;
    QPointer<gui::ActionMapper> i_mprAct;
    QPointer<QWidget> i_oPopupParent;
    QPointer<QMenuBar> i_mbrThis;
    QPointer<QMenu> i_popList;
    QPointer<QMenu> i_popExec;
};

} // namespace kelp::shell
