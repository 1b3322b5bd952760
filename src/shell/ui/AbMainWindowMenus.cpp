/*
 * Builds the main window's menu bar and its two popups from an action mapper that must already be
 * filled, since a key without an action yields no item. _buildMenu() lets the virtual
 * _buildMenuBar() create the menus, then makes each popup from its own key list. _createMenu()
 * files items and menus in the bar registry, from which _assembleBar() later puts the bar
 * together. Each popup has a registry of its own, because the same action keys recur in several
 * menus. Printer models and a debug setting decide which optional items appear.
 */
#include "shell/ui/AbMainWindowMenus.h"

#include "shell/ui/AbMainWindow.h"
#include "shell/ui/AbMainWindowActions.h"

#include "settings/AbPropModel.h"
#include "settings/PropDebug.h"

#include "gui/ActionMapper.h"
#include "gui/ObservableAction.h"
#include "gui/ui/MenuBarFactory.h"
#include "gui/ui/MenuFactory.h"
#include "gui/ui/MenuItemFactory.h"
#include "gui/ui/PopupMenuFactory.h"

#include <QtCore/QVariant>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace kelp::shell {

namespace {

using MenuActs = AbMainWindowActions;

// Turns a key constant into the QString that the mappers and factories take; it serves item,
// header, bar and popup keys alike.
QString mainMenuKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

AbMainWindowMenus::AbMainWindowMenus(gui::ActionMapper *actions, QWidget *popupParent)
    : QObject(nullptr), i_mprAct(actions), i_oPopupParent(popupParent)
{
    // The list is taken once, before any menu is built. Its shared pointers keep the models alive
    // as long as this object.
    i_propModel_s = AbMainWindow::queryRegisterModelProperties();
}

// The guarded pointer reads null if the bar was destroyed elsewhere, and a bar with a parent is
// left to that parent, so it is not deleted twice.
AbMainWindowMenus::~AbMainWindowMenus()
{
    // A bar nobody installed is still ours.
    if (i_mbrThis && !i_mbrThis->parent())
        delete i_mbrThis.data();
}

void AbMainWindowMenus::update(QObject *, const gui::ComponentEvent &) {}

QMenuBar *AbMainWindowMenus::getMenuBar() const
{
    return i_mbrThis;
}

QMenu *AbMainWindowMenus::getListPopup() const
{
    return i_popList;
}

QMenu *AbMainWindowMenus::getExecPopup() const
{
    return i_popExec;
}

// One model with the flag on is enough, whichever printer it belongs to. Null entries are skipped,
// and with no printers registered the answer is false, which leaves the optional items out.
bool AbMainWindowMenus::isSupportedProperty(const char *key) const
{
    for (const std::shared_ptr<settings::AbPropModel> &model : i_propModel_s)
        if (model && model->getBoolean(QString::fromLatin1(key)))
            return true;
    return false;
}

// Called from the derived constructor because _buildMenuBar() is virtual: from this class's own
// constructor the derived override would not run.
void AbMainWindowMenus::_buildMenu()
{
    _buildMenuBar();
    i_popList = _createPopup(PMN_LIST, _listPopupKeys(), i_mprListPop);
    i_popExec = _createPopup(PMN_EXEC, _execPopupKeys(), i_mprExecPop);
}

// Files three menus under their header keys but does not assemble the bar. _assembleBar() has to
// follow with those keys, for example "ac___o100" for the file menu.
void AbMainWindowMenus::_buildMenuBar()
{
    const bool backup = settings::PropDebug::getInstance().isJobBackuppable();
    // With backup off the file menu holds open and exit; with it on, restore stands between them.
    // The same setting governs ACT_BACKUP in the job menu and the list popup.
    QStringList file{mainMenuKey(MenuActs::ACT_OPEN)};
    if (backup)
        file << mainMenuKey(MenuActs::ACT_RESTORE);
    file << mainMenuKey(MenuActs::ACT_EXIT);
    _createMenu(MenuActs::ACT_FILE, file);
    _createMenu(MenuActs::ACT_EDIT, {mainMenuKey(MenuActs::ACT_SELALL), mainMenuKey(MenuActs::ACT_UNSELALL)});
    QStringList job{mainMenuKey(MenuActs::ACT_PROP), mainMenuKey(MenuActs::ACT_EDITOR)};
    if (isSupportedProperty(settings::AbPropModel::KEY_F_COMPOSITION))
        job << mainMenuKey(MenuActs::ACT_COMPOSITE);
    // The list popup offers most of these commands in a different order from its own list in
    // _listPopupKeys(), so a new job command has to be added in both places.
    for (const char *key : {MenuActs::ACT_RIPNPRN, MenuActs::ACT_RIP_PRN, MenuActs::ACT_RIP, MenuActs::ACT_PRN,
                            MenuActs::ACT_DUP, MenuActs::ACT_DELRIP, MenuActs::ACT_DELALL, MenuActs::ACT_UNGROUP,
                            MenuActs::ACT_STOP})
        job << mainMenuKey(key);
    if (backup)
        job << mainMenuKey(MenuActs::ACT_BACKUP);
    if (isSupportedProperty(settings::AbPropModel::KEY_F_AUTO_POWER_OFF))
        job << mainMenuKey(MenuActs::ACT_POWEROFF);
    // The edit and job menus stay open to the operator: each time one opens, its items ask
    // their checkers quietly, as the tables' popups do, so they offer what the selection allows.
    _createMenu(MenuActs::ACT_JOB, job);
}

QMenu *AbMainWindowMenus::_createMenu(const char *headerKey, const QStringList &itemKeys)
{
    QVariantList entries;
    for (const QString &key : itemKeys) {
        gui::ObservableAction *action = i_mprAct ? i_mprAct->getAction(key) : nullptr;
        // An empty key becomes an invalid QVariant, which stands for a separator; a key without an
        // action is dropped silently. Three keys A, empty and B, where B has no action, give two
        // entries: the item for A and a separator.
        if (key.isEmpty() || !action) {
            if (key.isEmpty())
                entries << QVariant();
            continue;
        }
        QAction *item = gui::MenuItemFactory::getInstance()->create(
            key, QVariant::fromValue<QObject *>(action));
        i_mprBar.addComponent(item);
        entries << QVariant::fromValue<QObject *>(item);
    }
    // The menu takes the key of its header action, so _assembleBar() can later find both the menu
    // and its title text with the same string.
    QAction *header = i_mprAct ? i_mprAct->getAction(mainMenuKey(headerKey)) : nullptr;
    QMenu *menu = gui::MenuFactory::getInstance()->create(mainMenuKey(headerKey), header, entries);
    i_mprBar.addComponent(menu);
    return menu;
}

// Call it after all menus are filed. A key with no filed menu is passed over, and a menu filed but
// not named here stays off the bar.
void AbMainWindowMenus::_assembleBar(const QStringList &menuKeys)
{
    QList<QMenu *> menus;
    for (const QString &key : menuKeys)
        if (auto *menu = i_mprBar.getComponentAs<QMenu>(key))
            menus << menu;
    i_mbrThis = gui::MenuBarFactory::getInstance()->create(mainMenuKey(MBR_THIS), menus);
    i_mprBar.addComponent(i_mbrThis);
    i_mprBar.localize();
    // Localising the items gave them the literal of their key; the actions' own texts (with
    // their accelerators) are the ones to show.
    for (const QString &key : i_mprBar.getKeyIterator()) {
        // The registry mixes items, menus and the bar itself, so each key is tried as an action
        // and then as a menu. The bar is neither and passes through unchanged.
        auto *item = i_mprBar.getComponentAs<QAction>(key);
        QAction *bound = gui::MenuItemFactory::getBoundAction(item);
        if (item && bound)
            item->setText(bound->text());
        if (auto *menu = i_mprBar.getComponentAs<QMenu>(key); menu && i_mprAct)
            if (QAction *header = i_mprAct->getAction(key))
                menu->setTitle(header->text());
    }
}

// Works like _createMenu() and the text step of _assembleBar() together, but has no separator
// case: a key without an action, empty or not, is skipped.
QMenu *AbMainWindowMenus::_createPopup(const char *key, const QStringList &itemKeys,
                                       gui::ComponentMapper &map)
{
    QVariantList entries;
    for (const QString &itemKey : itemKeys) {
        gui::ObservableAction *action = i_mprAct ? i_mprAct->getAction(itemKey) : nullptr;
        if (!action)
            continue;
        QAction *item = gui::MenuItemFactory::getInstance()->create(
            itemKey, QVariant::fromValue<QObject *>(action));
        map.addComponent(item);
        entries << QVariant::fromValue<QObject *>(item);
    }
    QMenu *popup = gui::PopupMenuFactory::getInstance()->create(mainMenuKey(key), this, entries);
    // The flags are passed on because setParent() with the parent alone resets the window type,
    // which would turn the popup into a child widget embedded in the window.
    if (i_oPopupParent)
        popup->setParent(i_oPopupParent, popup->windowFlags());
    map.addComponent(popup);
    map.localize();
    // Runs after localize(), which would otherwise overwrite the texts copied from the bound
    // actions.
    for (const QString &itemKey : map.getKeyIterator()) {
        auto *item = map.getComponentAs<QAction>(itemKey);
        if (QAction *bound = gui::MenuItemFactory::getBoundAction(item))
            item->setText(bound->text());
    }
    return popup;
}

QStringList AbMainWindowMenus::_listPopupKeys() const
{
    QStringList keys{mainMenuKey(MenuActs::ACT_PROP), mainMenuKey(MenuActs::ACT_EDITOR)};
    if (isSupportedProperty(settings::AbPropModel::KEY_F_COMPOSITION))
        keys << mainMenuKey(MenuActs::ACT_COMPOSITE);
    for (const char *key : {MenuActs::ACT_UNGROUP, MenuActs::ACT_RIPNPRN, MenuActs::ACT_RIP_PRN, MenuActs::ACT_RIP,
                            MenuActs::ACT_PRN, MenuActs::ACT_DUP})
        keys << mainMenuKey(key);
    if (settings::PropDebug::getInstance().isJobBackuppable())
        keys << mainMenuKey(MenuActs::ACT_BACKUP);
    for (const char *key : {MenuActs::ACT_DELRIP, MenuActs::ACT_DELALL, MenuActs::ACT_SELALL,
                            MenuActs::ACT_UNSELALL})
        keys << mainMenuKey(key);
    return keys;
}

// Without the power-off flag this gives four keys, with it five. The select and unselect keys are
// the same ones the edit menu and the list popup use.
QStringList AbMainWindowMenus::_execPopupKeys() const
{
    QStringList keys{mainMenuKey(MenuActs::ACT_PROP), mainMenuKey(MenuActs::ACT_STOP),
                     mainMenuKey(MenuActs::ACT_SELALL), mainMenuKey(MenuActs::ACT_UNSELALL)};
    if (isSupportedProperty(settings::AbPropModel::KEY_F_AUTO_POWER_OFF))
        keys << mainMenuKey(MenuActs::ACT_POWEROFF);
    return keys;
}

} // namespace kelp::shell
