// Makes the print-area tab of the editor's flatbed printer by class name ("PrintArea" and the
// six-digit model key, as in "PrintArea060101"); models that share a tab share its class. An
// unknown key (a roll model) yields none and is logged. Process-wide singleton; GUI thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QTabWidget;

namespace kelp::editor {
class AbJobEditor;
}

namespace kelp::layout {

class AbPrintAreaPanel;

class PrintAreaFactory {
public:
    static PrintAreaFactory &getInstance();
    static void disposeInstance() {}

    // The tab of the editor controller's printer, added to tab under key; none on failure.
    AbPrintAreaPanel *create(editor::AbJobEditor *editor, const QString &key, QTabWidget *tab) const;
    // The tab of that model key.
    static AbPrintAreaPanel *create(const QString &modelKey, editor::AbJobEditor *editor,
                                    const QString &key, QTabWidget *tab);
    static QStringList getClassNames();

private:
    PrintAreaFactory() = default;
};

} // namespace kelp::layout
