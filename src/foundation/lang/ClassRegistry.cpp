/*
 * Keeps a separate table for each kind of class, mapping a class name to its factory, accessor or
 * std::any, and lets a name stand in one table at a time. Registration goes through _register,
 * which checks the name and stores the entry in one locked step. Look-up copies the entry out
 * under the same lock, so the caller runs it unlocked. unregisterClass frees a name for a new
 * registration.
 */
#include "foundation/lang/ClassRegistry.h"

namespace kelp::foundation {

ClassRegistry &ClassRegistry::getInstance()
{
    // Built on the first call, once even when threads race, so a registration made during static
    // initialisation elsewhere finds a constructed registry.
    static ClassRegistry c_oClassRegistryInstance;
    return c_oClassRegistryInstance;
}

// Looks in every table, so a name registered as a dialog is also refused as a main window. Takes
// no lock itself: _register calls it with i_oLock held. A new table must be added here and in
// unregisterClass, or its names escape the uniqueness check.
bool ClassRegistry::_isTaken(const QString &className) const
{
    return i_oJobEditor_m.contains(className) || i_oConditionWindow_m.contains(className)
        || i_oMainWindow_m.contains(className) || i_oSpoolFileSelector_m.contains(className)
        || i_oDialog_m.contains(className)
        || i_oHotControler_m.contains(className) || i_oPsDriver_m.contains(className)
        || i_oJobBuilder_m.contains(className) || i_oDirControler_m.contains(className)
        || i_oConditionControlers_m.contains(className)
        || i_oColorAdjustControlers_m.contains(className)
        || i_oProfileControlers_m.contains(className) || i_oClass_m.contains(className);
}

template <class Entry>
bool ClassRegistry::_register(QHash<QString, Entry> &table, const QString &className, Entry entry)
{
    std::scoped_lock lock(i_oLock);
    // Test and insert share one lock, so of two threads registering the same new name only one
    // succeeds. A refusal keeps the earlier entry, which insert alone would overwrite.
    if (className.isEmpty() || _isTaken(className))
        return false;
    table.insert(className, std::move(entry));
    return true;
}

template <class Entry>
Entry ClassRegistry::_find(const QHash<QString, Entry> &table, const QString &className) const
{
    std::scoped_lock lock(i_oLock);
    // An unknown name yields a default-constructed Entry and adds nothing to the table. The copy
    // is complete before the lock is released, so a later unregisterClass does not affect it.
    return table.value(className);
}

bool ClassRegistry::registerJobEditor(const QString &className, JobEditorFactory text,
                                      JobEditorListFactory textList)
{
    // Both factories travel as one entry, so a name gets both or neither.
    return _register(i_oJobEditor_m, className,
                     JobEditorClass{std::move(text), std::move(textList)});
}

bool ClassRegistry::registerConditionWindow(const QString &className,
                                            ConditionWindowFactory factory)
{
    return _register(i_oConditionWindow_m, className, std::move(factory));
}

bool ClassRegistry::registerMainWindow(const QString &className, MainWindowFactory factory)
{
    return _register(i_oMainWindow_m, className, std::move(factory));
}

bool ClassRegistry::registerSpoolFileSelector(const QString &className,
                                              SpoolFileSelectorFactory factory)
{
    return _register(i_oSpoolFileSelector_m, className, std::move(factory));
}

bool ClassRegistry::registerDialog(const QString &className, DialogFactory factory)
{
    return _register(i_oDialog_m, className, std::move(factory));
}

// Stores the accessor without calling it, so registering does not reach the object behind it.
bool ClassRegistry::registerHotControler(const QString &className, HotControlerAccessor accessor)
{
    return _register(i_oHotControler_m, className, std::move(accessor));
}

bool ClassRegistry::registerPsDriver(const QString &className, PsDriverAccessor accessor)
{
    return _register(i_oPsDriver_m, className, std::move(accessor));
}

bool ClassRegistry::registerJobBuilder(const QString &className, JobBuilderAccessor accessor)
{
    return _register(i_oJobBuilder_m, className, std::move(accessor));
}

bool ClassRegistry::registerDirControler(const QString &className, DirControlerAccessor accessor)
{
    return _register(i_oDirControler_m, className, std::move(accessor));
}

bool ClassRegistry::registerConditionControlers(const QString &className,
                                                ConditionControlerAccessor accessor)
{
    return _register(i_oConditionControlers_m, className, std::move(accessor));
}

bool ClassRegistry::registerColorAdjustControlers(const QString &className,
                                                  ColorAdjustControlerAccessor accessor)
{
    return _register(i_oColorAdjustControlers_m, className, std::move(accessor));
}

bool ClassRegistry::registerProfileControlers(const QString &className,
                                              DeviceProfileControlerAccessor accessor)
{
    return _register(i_oProfileControlers_m, className, std::move(accessor));
}

// The caller does not say which kind the name is, so each table is tried; at most one holds it and
// the other removals do nothing. An unknown name changes nothing.
void ClassRegistry::unregisterClass(const QString &className)
{
    std::scoped_lock lock(i_oLock);
    i_oJobEditor_m.remove(className);
    i_oConditionWindow_m.remove(className);
    i_oMainWindow_m.remove(className);
    i_oSpoolFileSelector_m.remove(className);
    i_oDialog_m.remove(className);
    i_oHotControler_m.remove(className);
    i_oPsDriver_m.remove(className);
    i_oJobBuilder_m.remove(className);
    i_oDirControler_m.remove(className);
    i_oConditionControlers_m.remove(className);
    i_oColorAdjustControlers_m.remove(className);
    i_oProfileControlers_m.remove(className);
    i_oClass_m.remove(className);
}

bool ClassRegistry::registerClass(const QString &className, std::any entry)
{
    // An empty std::any is refused because _findAny answers an empty one for an unknown name, and
    // the two could not be told apart.
    return entry.has_value() && _register(i_oClass_m, className, std::move(entry));
}

std::any ClassRegistry::_findAny(const QString &className) const
{
    return _find(i_oClass_m, className);
}

std::optional<ClassRegistry::JobEditorClass>
ClassRegistry::findJobEditor(const QString &className) const
{
    // _find would answer a default-constructed entry for an unknown name, whereas this method
    // reports the miss as nullopt. The iterator is used only while the lock is held.
    std::scoped_lock lock(i_oLock);
    const auto found = i_oJobEditor_m.constFind(className);
    if (found == i_oJobEditor_m.constEnd())
        return std::nullopt;
    return found.value();
}

// A name registered in another table counts as unknown here and yields a default-constructed
// factory.
ClassRegistry::ConditionWindowFactory
ClassRegistry::findConditionWindow(const QString &className) const
{
    return _find(i_oConditionWindow_m, className);
}

ClassRegistry::MainWindowFactory ClassRegistry::findMainWindow(const QString &className) const
{
    return _find(i_oMainWindow_m, className);
}

ClassRegistry::SpoolFileSelectorFactory
ClassRegistry::findSpoolFileSelector(const QString &className) const
{
    return _find(i_oSpoolFileSelector_m, className);
}

ClassRegistry::DialogFactory ClassRegistry::findDialog(const QString &className) const
{
    return _find(i_oDialog_m, className);
}

ClassRegistry::HotControlerAccessor
ClassRegistry::findHotControler(const QString &className) const
{
    return _find(i_oHotControler_m, className);
}

ClassRegistry::PsDriverAccessor ClassRegistry::findPsDriver(const QString &className) const
{
    return _find(i_oPsDriver_m, className);
}

ClassRegistry::JobBuilderAccessor ClassRegistry::findJobBuilder(const QString &className) const
{
    return _find(i_oJobBuilder_m, className);
}

ClassRegistry::DirControlerAccessor
ClassRegistry::findDirControler(const QString &className) const
{
    return _find(i_oDirControler_m, className);
}

ClassRegistry::ConditionControlerAccessor
ClassRegistry::findConditionControlers(const QString &className) const
{
    return _find(i_oConditionControlers_m, className);
}

ClassRegistry::ColorAdjustControlerAccessor
ClassRegistry::findColorAdjustControlers(const QString &className) const
{
    return _find(i_oColorAdjustControlers_m, className);
}

ClassRegistry::DeviceProfileControlerAccessor
ClassRegistry::findProfileControlers(const QString &className) const
{
    return _find(i_oProfileControlers_m, className);
}

} // namespace kelp::foundation
