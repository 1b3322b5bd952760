// Makes the tabs of a printer's status panel, and the panel itself, by class name from a
// compiled table: the general, media, ink and heater tab classes are named by the kind and the
// printer's model key ("rip.printer.media.Media010501"), the panel by the model key
// ("kelp.printer.StatPanel010501"). A model whose class is not in the table gets no such tab
// (or no panel); the first miss of each class is logged. Singleton; GUI thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QTabWidget;

namespace kelp::settings {
class AbPrnStatControler;
class AbPropModel;
class PortControler;
class PrinterEnv;
} // namespace kelp::settings

namespace kelp::printers {

class AbGeneralPanel;
class AbHeaterPanel;
class AbInkPanel;
class AbMediaPanel;
class AbPrnStatPanel;
class IfStatusPanelParent;
class VersionPanel;

class StatusPanelFactory {
public:
    static constexpr const char *PANEL_CLASS = "kelp.printer.StatPanel";
    static constexpr const char *GENERAL_CLASS = "rip.printer.general.General";
    static constexpr const char *MEDIA_CLASS = "rip.printer.media.Media";
    static constexpr const char *INK_CLASS = "rip.printer.ink.Ink";
    static constexpr const char *HEATER_CLASS = "rip.printer.heater.Heater";

    static std::shared_ptr<StatusPanelFactory> getInstance();
    static void disposeInstance();

    // Each: the tab, already added to tabs, or nullptr when its class is missing or could not
    // be built (reported).
    struct TabRequest {
        QString sKey;
        IfStatusPanelParent *pParent = nullptr;
        QTabWidget *pTabs = nullptr;
        settings::AbPrnStatControler *pStatus = nullptr;
        settings::PortControler *pPort = nullptr;
        std::shared_ptr<const settings::PrinterEnv> pPrinter;
        std::shared_ptr<settings::AbPropModel> pModel;
    };
    AbGeneralPanel *createGeneralPanel(const TabRequest &request);
    AbMediaPanel *createMediaPanel(const TabRequest &request);
    AbInkPanel *createInkPanel(const TabRequest &request);
    AbHeaterPanel *createHeaterPanel(const TabRequest &request);
    VersionPanel *createVersionPanel(const TabRequest &request);

    // The printer's status panel for its status controller; nullptr (reported) for a model
    // without a panel class.
    AbPrnStatPanel *createStatusPanel(settings::AbPrnStatControler &status, const QString &key);

    // Whether the table holds the class ("rip.printer.heater.Heater010501").
    static bool isKnownClass(const QString &className);
    // The classes missed so far, each once.
    QStringList getMissedClasses() const;

private:
    struct Impl;
    StatusPanelFactory();
    std::unique_ptr<Impl> i_pImpl;

public:
    ~StatusPanelFactory();
};

} // namespace kelp::printers
