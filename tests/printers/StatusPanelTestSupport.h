// The status panel fixture: the printer fixture of the settings tests (real registry, sample
// profile database, simulated printers) with the program's own text tables, printers
// registered by model on a port that reads status or on the File port, and the panels made the
// way the main window gets them from the printers' status controllers.
#pragma once

#include "../settings/PrinterTestSupport.h"

#include "printers/ui/AbPrnStatPanel.h"
#include "printers/ui/AbStatusPanel.h"
#include "printers/ui/StatusPanelFactory.h"

#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/PrinterEnv.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/logging/ToolTipLocalizer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <memory>
#include <vector>

namespace kelp::printers::paneltest {

using settings::AbPrnStatControler;
using settings::PrnStatControlers;

class StatusPanelFixture : public settings::printertest::PrinterFixture {
protected:
    StatusPanelFixture()
    {
        // The program's own texts after the fixture's few.
        for (const char *table : {"Literal", "ToolTip"}) {
            QFile source(test::sourcePath(QStringLiteral("install/Localize/%1.properties")
                                              .arg(QString::fromLatin1(table))));
            QFile target(i_oDir.path() + QStringLiteral("/Localize/%1.properties")
                                             .arg(QString::fromLatin1(table)));
            EXPECT_TRUE(source.open(QIODevice::ReadOnly));
            EXPECT_TRUE(target.open(QIODevice::Append));
            target.write("\r\n");
            target.write(source.readAll());
        }
        foundation::LiteralLocalizer::resetForTest();
    }
    ~StatusPanelFixture() override
    {
        i_oPanel_l.clear();
        QCoreApplication::processEvents();
        foundation::LiteralLocalizer::resetForTest();
    }

    // A port the model offers that reads status.
    int statusPortOf(const QString &model)
    {
        const auto table = i_oRegistry.getModelProperty(model.left(4), model.mid(4));
        using foundation::OutPortLiteral;
        using settings::AbPropModel;
        const std::pair<const char *, int> ports[] = {
            {AbPropModel::KEY_P_USB2, OutPortLiteral::PORT_USB2},
            {AbPropModel::KEY_P_1394, OutPortLiteral::PORT_1394},
            {AbPropModel::KEY_P_1284, OutPortLiteral::PORT_1284},
            {AbPropModel::KEY_P_USB_PARA, OutPortLiteral::PORT_USB_PARA},
        };
        for (const auto &[key, port] : ports)
            if (table && table->getBoolean(QString::fromLatin1(key)))
                return port;
        ADD_FAILURE() << "no status port for " << test::str(model);
        return OutPortLiteral::PORT_FILE;
    }

    // Registers printer no of the model; statusPort false: on the File port.
    void addPrinter(int printerNo, const char *model, bool statusPort,
                    const QJsonObject &sim = QJsonObject())
    {
        const QString key = QString::fromLatin1(model);
        writeRegistration(QStringLiteral("Printer_%1.properties").arg(printerNo, 2, 10, QLatin1Char('0')),
                          key, QStringLiteral("Printer %1").arg(printerNo),
                          statusPort ? statusPortOf(key) : foundation::OutPortLiteral::PORT_FILE);
        writeSim(printerNo, sim);
    }
    void loadPrinters() { ASSERT_TRUE(i_oRegistry.load(std::nullopt)); }

    AbPrnStatControler &status(int printerNo)
    {
        AbPrnStatControler *controler = PrnStatControlers::getInstance().getControler(printerNo);
        EXPECT_NE(controler, nullptr);
        return *controler;
    }

    // The printer's panel, as its status controller makes it for the main window.
    AbPrnStatPanel *panel(int printerNo)
    {
        AbPrnStatControler &controler = status(printerNo);
        auto *made = StatusPanelFactory::getInstance()->createStatusPanel(
            controler, QStringLiteral("pl____s%1").arg(printerNo, 2, 10, QLatin1Char('0')));
        EXPECT_NE(made, nullptr);
        if (made) {
            made->resize(520, 360);
            i_oPanel_l.emplace_back(made);
        }
        return made;
    }

    // Shows the tab filed under key and lets the queued display run.
    template <class T = AbStatusPanel> T *showTab(AbPrnStatPanel *owner, const char *key)
    {
        owner->changeCurrentTab(QString::fromLatin1(key));
        QCoreApplication::processEvents();
        return qobject_cast<T *>(owner->getTabPanel(QString::fromLatin1(key)));
    }

    // Presses refresh and waits until the button is back.
    void refresh(AbPrnStatPanel *owner)
    {
        owner->getRefreshButton()->click();
        EXPECT_FALSE(owner->getRefreshButton()->isEnabled());
        EXPECT_TRUE(test::waitUntil([owner] { return owner->getRefreshButton()->isEnabled(); }));
        QCoreApplication::processEvents();
    }

    std::shared_ptr<settings::AbPropPrnSetup> setupOf(int printerNo)
    {
        return status(printerNo).getSetupProperty();
    }

    std::vector<std::unique_ptr<AbPrnStatPanel>> i_oPanel_l;
};

} // namespace kelp::printers::paneltest
