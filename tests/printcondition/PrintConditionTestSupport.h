// Fixture of the print-condition tab tests: the printer test installation (sample profile
// database, real printer registry, simulated printers) with the program's own text tables, one
// registered printer of the model under test as the editor's printer, and a print parameter
// document naming one of its profiles.
#pragma once

#include "../settings/PrinterTestSupport.h"
#include "../common/ScriptedPresenter.h"

#include "editor/EditorControler.h"

#include "printsettings/DeviceAdjustControlers.h"

#include "settings/PropEditorWindow.h"

#include "jobmodel/XmlPrint.h"

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QWidget>

namespace kelp::printcondition::conditiontest {


class ConditionFixture : public settings::printertest::PrinterFixture {
protected:
    ConditionFixture()
    {
        // The program's own texts, so pictures and messages read as an operator sees them.
        kelp::test::copyProgramTexts(i_oDir.path());
        foundation::MsgLocalizer::resetForTest();
        foundation::LiteralLocalizer::resetForTest();
        i_pPrevPresenter = foundation::IfMessagePresenter::setInstance(&i_oPresenter);
        printsettings::DeviceAdjustControlers::disposeInstance();
        settings::PropEditorWindow::disposeInstance();
        editor::EditorControler::disposeInstance();
    }
    ~ConditionFixture() override
    {
        editor::EditorControler::disposeInstance();
        printsettings::DeviceAdjustControlers::disposeInstance();
        settings::PropEditorWindow::disposeInstance();
        foundation::IfMessagePresenter::setInstance(i_pPrevPresenter);
    }

    // A new printer of the model ("050101") becomes the editor's printer for the method; the
    // document names profile.
    void usePrinter(const QString &model, int method, const QString &profile)
    {
        ++i_iPrinterNo;
        writeRegistration(QStringLiteral("Printer_%1.properties").arg(i_iPrinterNo, 2, 10, QLatin1Char('0')),
                          model, QStringLiteral("Sim %1").arg(i_iPrinterNo),
                          foundation::OutPortLiteral::PORT_FILE);
        ASSERT_TRUE(i_oRegistry.load(std::nullopt));
        editor::EditorControler &editor = editor::EditorControler::getInstance();
        editor.setMethod(method);
        editor.setPrinterNo(i_iPrinterNo);
        i_oPrint.setDefaults();
        i_oPrint.setDeviceProfileName(profile);
    }

    test::ScriptedPresenter i_oPresenter;
    foundation::IfMessagePresenter *i_pPrevPresenter = nullptr;
    jobmodel::XmlPrint i_oPrint;
    int i_iPrinterNo = 0;
};

} // namespace kelp::printcondition::conditiontest
