// Base of the output-port settings dialogs: a tabbed pane of port panels found by the port
// kind's word in a compiled table of the five kinds (USB 2.0, IEEE 1394, IEEE 1284,
// USB-to-parallel, file); null and print-server ports have none. Modal; GUI thread only.
#pragma once

#include "gui/ui/AbOkCancelDialog.h"

#include <memory>

class QTabWidget;

namespace kelp::settings {
class PrinterEnv;
}

namespace kelp::printers {

class AbPortPanel;

class AbPortDialog : public gui::AbOkCancelDialog {
    Q_OBJECT
public:
    static inline const QString TAB_PANE = QStringLiteral("tp_______");

    ~AbPortDialog() override;

    // Opens the settings dialog of the port kind of portCode on env (modal); false, reported to
    // the central handler, when the kind has no dialog.
    static bool openForPort(int portCode, QWidget *owner, std::shared_ptr<settings::PrinterEnv> env);

protected:
    explicit AbPortDialog(QWidget *owner);

    virtual void _initPanels() = 0;
    // The kind's panel as a tab of tabPane; nullptr (reported) for a kind without a panel.
    AbPortPanel *_createPortPanel(const QString &panelKey, int portCode, QTabWidget *tabPane);
    // The port panels of the contents, in key order.
    QList<AbPortPanel *> _getPortPanels() const;
    // Writes and saves the bounds, then closes with result.
    void _close(int result);
};

} // namespace kelp::printers
