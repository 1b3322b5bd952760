// The one place that picks a variant by print method, printer model, vendor edition or engine
// core: fixed singletons of the running core, and classes made by a name built from a pattern
// and looked up in ClassRegistry. Static; the create operations run on the GUI thread, the get
// operations on any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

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
class AbMainWindow;
class AbPsDriver;
class AbSpoolFileSelector;

class ClassUtil {
public:
    // Class-name patterns: {0}, {1}, {2} are filled as plain text.
    static constexpr const char *PTN_EDITOR = "rip.editor.{0}Editor{1}{2}";
    static constexpr const char *PTN_CONDITION_WINDOW = "rip.condition.{0}ConditionWindow";
    static constexpr const char *PTN_MAIN_WINDOW = "{0}.main.{1}MainWindow";
    static constexpr const char *PTN_SPOOL_FILE_SELECTOR = "{0}.spool.SpoolFileSelector";

    // The vendor editions a main window exists for.
    static constexpr const char *VENDOR_TALVOR = "Talvor";
    static constexpr const char *VENDOR_HOLLIN = "Hollin";

    // The singletons of the Orb core. A class nobody registered is reported and gives nullptr.
    static AbHotControler *getHotControlerInstance();
    static AbPsDriver *getPsDriverInstance();
    static AbJobBuilder *getJobBuilderInstance();

    // The singleton or the printer's controller of a method: nullptr for an undefined method
    // (no report); a class nobody registered is reported and gives nullptr.
    static IfDirControler *getDirControlerInstance(int method);
    static AbConditionControler *getConditionControlerInstance(int printerNo, int method);
    static IfColorAdjustControler *getColorAdjustControlerInstance(int printerNo, int method);
    static IfDeviceProfileControler *getDeviceProfileControlerInstance(int printerNo, int method);
    // The printer's colour controller when it has the profile installed, else its separation
    // controller (whether or not that one has it).
    static IfDeviceProfileControler *getDeviceProfileControlerInstance(int printerNo,
                                                                       const QString &profileName);
    // The same by profile code. Takes std::optional so that a plain int still means a method.
    static IfDeviceProfileControler *
    getDeviceProfileControlerInstance(int printerNo, std::optional<int> profileCode);

    // New objects of the class the pattern names. Any failure (no such class, no such
    // constructor, a constructor that throws or makes nothing, no such printer) is reported
    // through SimpleExceptionHandler and gives nullptr; the caller decides what follows.
    static std::unique_ptr<AbConditionWindow> createConditionWindowInstance(int printerNo,
                                                                            int method);
    static std::unique_ptr<AbJobEditor> createEditorInstance(int printerNo, int method,
                                                             const QString &layoutDir);
    static std::unique_ptr<AbJobEditor> createEditorInstance(int printerNo, int method,
                                                             const QString &layoutDir,
                                                             const QStringList &jobDirs);
    static std::unique_ptr<AbSpoolFileSelector> createSpoolFileSelectorInstance();
    // Shows the modal dialog registered under the class name over the owner window; false
    // (reported as for the others) when no such class exists or showing it failed.
    static bool showDialogInstance(const QString &className, QObject *owner);
    // As the others, but without a main window the program cannot go on: after the report the
    // abort sequence runs (IfEpilogue::exit(false)). A vendor that is not a known edition is
    // a main window that does not exist.
    static std::unique_ptr<AbMainWindow> createMainWindowInstance(const QString &vendor);

private:
    // The pattern with {0}, {1}, {2} replaced by the texts, in one pass; a null text reads
    // "null", which names no class.
    static QString _fillPattern(const QString &pattern, const QStringList &texts);
    static std::unique_ptr<AbJobEditor> _createEditor(int printerNo, int method,
                                                      const QString &layoutDir,
                                                      const QStringList *jobDirs);
    static QString _getEditorClassName(int printerNo, int method);
};

} // namespace kelp::foundation
