// The printer-management window: the registered printers' table with register, remove and
// properties, a guidance pane for every message of those steps, a close button and a progress
// bar. It is the only window of the printer-management start; closing it ends the program
// (status 0) unless a registration or removal is running. GUI thread only, except the
// registration and removal workers it starts, which only call the printer registry and post
// every display change back here.
#pragma once

#include "gui/ui/AbMappableFrame.h"

#include <memory>

class QSplitter;
class QProgressBar;

namespace kelp::gui {
class GuidancePane;
}
namespace kelp::settings {
class PrinterEnv;
}

namespace kelp::printers {

class PrinterPanel;
class PrinterTabler;

class PrnManageWindow : public gui::AbMappableFrame {
    Q_OBJECT
public:
    static inline const QString PNL_TOP = QStringLiteral("pl______t");
    static inline const QString PNL_PRN = QStringLiteral("pl______p");
    static inline const QString SPN_GUID = QStringLiteral("sp100____");
    static inline const QString SPL_VERT = QStringLiteral("pp______v");
    static inline const QString BTN_CLOS = QStringLiteral("bt820o030");
    static inline const QString PRB_PROC = QStringLiteral("pb100____");

    explicit PrnManageWindow(QWidget *parent = nullptr);
    ~PrnManageWindow() override;

    void startProgress();
    void stopProgress();
    // Disables the whole window while a registration or removal runs.
    void reportPrinterChanging(bool changing);
    void showInfo(const QString &text);
    void showQuietInfo(const QString &text);
    void showWarning(const QString &text);
    void showError(const QString &text);
    void showAdvice(const QString &text);
    PrinterTabler *getTabler() const { return i_tbrPrn.get(); }
    PrinterPanel *getPrinterPanel() const { return i_pnlPrn; }
    QProgressBar *getProgressBar() const;
    gui::GuidancePane *getGuidance() const { return i_pneGuide; }

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QMainWindow::update;
    // Stores bounds, divider and column widths and saves the settings file.
    bool updateProperty() override;

    // The registration and removal workers (the panel starts them).
    void startRegistration(std::shared_ptr<settings::PrinterEnv> record);
    void startRemoval(int printerNo);

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _loadProperty() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Runs on the GUI thread when a worker has begun or ended.
    void _beginChange();
    void _endChange();

    gui::GuidancePane *i_pneGuide = nullptr;
    PrinterPanel *i_pnlPrn = nullptr;
    std::unique_ptr<PrinterTabler> i_tbrPrn;
    QSplitter *i_splVert = nullptr;
    QWidget *i_pnlTop = nullptr;
};

} // namespace kelp::printers
