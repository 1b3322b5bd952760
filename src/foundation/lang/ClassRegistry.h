// The compiled table behind ClassUtil: each subsystem registers, at start, its variant classes
// under their full class names ("rip.editor.ClEditor010201", "kelp.main.TalvorMainWindow") and
// its engine- and method-bound singletons under their class names ("OrbHotControler",
// "ClDirControler"). A name nobody registered is a class that does not exist; nothing is ever
// found by a name built from outside text alone. Process-wide singleton; any thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

class QObject;

namespace kelp::foundation {

class IfColorAdjustControler;
class AbConditionControler;
class AbConditionWindow;
class IfDeviceProfileControler;
class IfDirControler;
class AbHotControler;
class AbJobBuilder;
class AbJobEditor;
class IfMainWindow;
class AbPsDriver;
class AbSpoolFileSelector;

class ClassRegistry {
public:
    // Constructors of the classes made by name; an empty function is a constructor the class
    // does not have.
    using JobEditorFactory = std::function<std::unique_ptr<AbJobEditor>(const QString &)>;
    using JobEditorListFactory =
        std::function<std::unique_ptr<AbJobEditor>(const QString &, const QStringList &)>;
    using ConditionWindowFactory = std::function<std::unique_ptr<AbConditionWindow>(int)>;
    using MainWindowFactory = std::function<std::unique_ptr<IfMainWindow>(const QString &)>;
    using SpoolFileSelectorFactory = std::function<std::unique_ptr<AbSpoolFileSelector>()>;
    // Shows a modal dialog of its own over the owner window (null: centred on the screen).
    using DialogFactory = std::function<void(QObject *owner)>;

    // Accessors of singletons, and of registries that hand out one controller per printer.
    using HotControlerAccessor = std::function<AbHotControler *()>;
    using PsDriverAccessor = std::function<AbPsDriver *()>;
    using JobBuilderAccessor = std::function<AbJobBuilder *()>;
    using DirControlerAccessor = std::function<IfDirControler *()>;
    using ConditionControlerAccessor = std::function<AbConditionControler *(int printerNo)>;
    using ColorAdjustControlerAccessor = std::function<IfColorAdjustControler *(int printerNo)>;
    using DeviceProfileControlerAccessor = std::function<IfDeviceProfileControler *(int printerNo)>;

    struct JobEditorClass {
        JobEditorFactory oText;
        JobEditorListFactory oTextList;
    };

    static ClassRegistry &getInstance();

    ClassRegistry(const ClassRegistry &) = delete;
    ClassRegistry &operator=(const ClassRegistry &) = delete;

    // Each registration answers false, and keeps the class registered first, when the name is
    // already taken by a class of any kind.
    bool registerJobEditor(const QString &className, JobEditorFactory text,
                           JobEditorListFactory textList);
    bool registerConditionWindow(const QString &className, ConditionWindowFactory factory);
    bool registerMainWindow(const QString &className, MainWindowFactory factory);
    bool registerSpoolFileSelector(const QString &className, SpoolFileSelectorFactory factory);
    bool registerDialog(const QString &className, DialogFactory factory);
    bool registerHotControler(const QString &className, HotControlerAccessor accessor);
    bool registerPsDriver(const QString &className, PsDriverAccessor accessor);
    bool registerJobBuilder(const QString &className, JobBuilderAccessor accessor);
    bool registerDirControler(const QString &className, DirControlerAccessor accessor);
    bool registerConditionControlers(const QString &className,
                                     ConditionControlerAccessor accessor);
    bool registerColorAdjustControlers(const QString &className,
                                       ColorAdjustControlerAccessor accessor);
    bool registerProfileControlers(const QString &className,
                                   DeviceProfileControlerAccessor accessor);

    // Registers T with whichever of the constructors (text) and (text, texts) it has.
    template <class T>
    bool registerJobEditorClass(const QString &className)
    {
        JobEditorFactory text;
        JobEditorListFactory textList;
        if constexpr (std::is_constructible_v<T, const QString &>)
            text = [](const QString &dir) { return std::make_unique<T>(dir); };
        if constexpr (std::is_constructible_v<T, const QString &, const QStringList &>) {
            textList = [](const QString &dir, const QStringList &dirs) {
                return std::make_unique<T>(dir, dirs);
            };
        }
        return registerJobEditor(className, std::move(text), std::move(textList));
    }
    template <class T>
    bool registerConditionWindowClass(const QString &className)
    {
        return registerConditionWindow(
            className, [](int printerNo) { return std::make_unique<T>(printerNo); });
    }
    template <class T>
    bool registerMainWindowClass(const QString &className)
    {
        return registerMainWindow(
            className, [](const QString &vendor) { return std::make_unique<T>(vendor); });
    }
    template <class T>
    bool registerSpoolFileSelectorClass(const QString &className)
    {
        return registerSpoolFileSelector(className, [] { return std::make_unique<T>(); });
    }

    // Classes of the libraries above this one, whose constructors this table cannot name: the
    // entry is what the registering library stores (its constructors as std::function values)
    // and findClass answers it only to a caller asking for that same type.
    bool registerClass(const QString &className, std::any entry);
    template <class Entry>
    Entry findClass(const QString &className) const
    {
        const std::any entry = _findAny(className);
        const Entry *found = std::any_cast<Entry>(&entry);
        return found ? *found : Entry();
    }

    // Removes the class of that name, of whatever kind; tests put the table back with it.
    void unregisterClass(const QString &className);

    // The registered entry, or nullopt/an empty function when no such class exists.
    std::optional<JobEditorClass> findJobEditor(const QString &className) const;
    ConditionWindowFactory findConditionWindow(const QString &className) const;
    MainWindowFactory findMainWindow(const QString &className) const;
    SpoolFileSelectorFactory findSpoolFileSelector(const QString &className) const;
    DialogFactory findDialog(const QString &className) const;
    HotControlerAccessor findHotControler(const QString &className) const;
    PsDriverAccessor findPsDriver(const QString &className) const;
    JobBuilderAccessor findJobBuilder(const QString &className) const;
    DirControlerAccessor findDirControler(const QString &className) const;
    ConditionControlerAccessor findConditionControlers(const QString &className) const;
    ColorAdjustControlerAccessor findColorAdjustControlers(const QString &className) const;
    DeviceProfileControlerAccessor findProfileControlers(const QString &className) const;

private:
    ClassRegistry() = default;

    template <class Entry>
    bool _register(QHash<QString, Entry> &table, const QString &className, Entry entry);
    template <class Entry>
    Entry _find(const QHash<QString, Entry> &table, const QString &className) const;
    bool _isTaken(const QString &className) const;
    std::any _findAny(const QString &className) const;

    mutable std::mutex i_oLock;
    QHash<QString, JobEditorClass> i_oJobEditor_m;
    QHash<QString, ConditionWindowFactory> i_oConditionWindow_m;
    QHash<QString, MainWindowFactory> i_oMainWindow_m;
    QHash<QString, SpoolFileSelectorFactory> i_oSpoolFileSelector_m;
    QHash<QString, DialogFactory> i_oDialog_m;
    QHash<QString, HotControlerAccessor> i_oHotControler_m;
    QHash<QString, PsDriverAccessor> i_oPsDriver_m;
    QHash<QString, JobBuilderAccessor> i_oJobBuilder_m;
    QHash<QString, DirControlerAccessor> i_oDirControler_m;
    QHash<QString, ConditionControlerAccessor> i_oConditionControlers_m;
    QHash<QString, ColorAdjustControlerAccessor> i_oColorAdjustControlers_m;
    QHash<QString, DeviceProfileControlerAccessor> i_oProfileControlers_m;
    QHash<QString, std::any> i_oClass_m;
};

} // namespace kelp::foundation
