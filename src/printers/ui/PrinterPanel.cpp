/*
 * Turns the operator's actions on the table and buttons into changes of the printer registry.
 * Registering and editing follow one pattern: a modal dialog works on a clone, and comparing the
 * clone with its source tells whether there is anything to commit. Registration and removal are
 * handed to the window, which runs them on a worker; property changes are committed here on the
 * GUI thread before the table row is refreshed.
 */
#include "printers/ui/PrinterPanel.h"
#include "printers/PrinterRegistryAccess.h"

#include "printers/ui/PrinterPropertyDialog.h"
#include "printers/ui/PrinterRegisterDialog.h"
#include "printers/ui/PrinterTabler.h"
#include "printers/ui/PrnManageWindow.h"

#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "gui/ui/ButtonFactory.h"
#include "settings/AbPropOutPort.h"
#include "settings/ModelControler.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPrinter.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace kelp::printers {

// The widgets are built in this constructor, so the table exists when it returns. PrnManageWindow
// relies on that when it passes getTable() to its PrinterTabler.
PrinterPanel::PrinterPanel(PrnManageWindow *root, const QString &key)
    : gui::AbMappablePanel(key, root), i_mdtrRoot(root)
{
    _buildPanel();
}

PrinterPanel::~PrinterPanel() = default;

void PrinterPanel::_createComponents()
{
    i_tblPrn = new QTableView(this);
    i_tblPrn->setObjectName(TBL_PRN);
    i_mprCmp.addComponent(i_tblPrn);
    // A double click goes straight to processProperty(), whereas the buttons arrive through
    // update() and are told apart by object name.
    connect(i_tblPrn, &QTableView::doubleClicked, this, [this] { processProperty(); });
    for (const QString &key : {BTN_ADD, BTN_DEL, BTN_PORT}) {
        QPushButton *button = gui::ButtonFactory::getInstance()->create(key, this);
        button->setParent(this);
        i_mprCmp.addComponent(button);
    }
}

void PrinterPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->addWidget(i_tblPrn, 0, 0);
    auto *row = new QHBoxLayout();
    row->addWidget(i_mprCmp.getComponentAs<QPushButton>(BTN_ADD));
    row->addWidget(i_mprCmp.getComponentAs<QPushButton>(BTN_DEL));
    // The stretch keeps register and remove at the left and pushes properties to the right edge.
    row->addStretch(1);
    row->addWidget(i_mprCmp.getComponentAs<QPushButton>(BTN_PORT));
    grid->addLayout(row, 1, 0);
    grid->setRowStretch(0, 1);
}

void PrinterPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    Q_UNUSED(event);
    // A null source gives an empty key, which matches no button, so the event is dropped.
    const QString key = source ? source->objectName() : QString();
    if (key == BTN_ADD)
        processRegister();
    else if (key == BTN_DEL)
        processRemove();
    else if (key == BTN_PORT)
        processProperty();
}

void PrinterPanel::processRegister()
{
    // This runs from a GUI event, and an exception must not escape into the Qt event loop.
    try {
        settings::ModelControler &registry = PrinterRegistryAccess::get();
        // Checked before the dialog opens, so the operator does not fill in a form that cannot be
        // accepted. With a maximum of 8, the eighth printer still passes and the ninth is refused.
        if (registry.getPrinterCount() >= registry.getMaxPrinter()) {
            i_mdtrRoot->showAdvice(
                foundation::MsgLocalizer::getString(QStringLiteral("EJ0_ENV075_MAX_OVER")));
            return;
        }
        settings::PrinterEnv empty;
        // The default ports are created before cloning, so both records have them and they do not
        // count as an edit in the comparison below.
        empty.createDefaultPortProperties();
        std::shared_ptr<settings::PrinterEnv> clone = empty.clone();
        PrinterRegisterDialog dialog(i_mdtrRoot, clone);
        // The dialog has already closed here. A clone still equal to the blank record means there
        // is nothing to register.
        if (clone->equals(empty))
            return;
        i_mdtrRoot->startRegistration(std::move(clone));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void PrinterPanel::processRemove()
{
    PrinterTabler *tabler = i_mdtrRoot->getTabler();
    const int printerNo = tabler->getSelectedPrinterNo();
    if (printerNo < 0)
        return;
    const auto env = PrinterRegistryAccess::get().getPrinterEnv(printerNo);
    // A number without a record gives an empty name in the question instead of a null access.
    const QString name = env ? env->getPrinterName() : QString();
    using foundation::MsgLocalizer;
    const QString question = foundation::MsgIssue::concat(
        MsgLocalizer::getFormatString(QStringLiteral("IJ1_MSC007_REMOVE"), {name}),
        MsgLocalizer::getFormatString(QStringLiteral("IJ1_ENV082_JOB_DEL_TOO"), {name}),
        MsgLocalizer::getString(QStringLiteral("CJ0_MSC003_OK")));
    if (foundation::MsgIssue::warningYesNo(i_mdtrRoot, question) != foundation::MsgIssue::YES_OPTION)
        return;
    // The number is taken here, before the worker starts, so a later selection cannot change
    // which printer goes.
    i_mdtrRoot->startRemoval(printerNo);
}

void PrinterPanel::processProperty()
{
    try {
        settings::ModelControler &registry = PrinterRegistryAccess::get();
        const int printerNo = i_mdtrRoot->getTabler()->getSelectedPrinterNo();
        // No selection and a number unknown to the registry both end in a null record, and nothing
        // opens.
        const auto record = printerNo < 0 ? nullptr : registry.getPrinterEnv(printerNo);
        if (!record)
            return;
        std::shared_ptr<settings::PrinterEnv> clone = record->clone();
        PrinterPropertyDialog dialog(i_mdtrRoot, clone);
        // An unchanged clone ends here, so no file is written and no row is refreshed.
        if (clone->equals(*record))
            return;
        // The edited record is the registered one from here on, even when a file cannot be
        // written; the failure is reported in the guidance pane.
        if (!registry.changePrinter(printerNo, *clone)) {
            const auto file = registry.getPrinterProperty(printerNo);
            i_mdtrRoot->showError(foundation::MsgLocalizer::getFormatString(
                QStringLiteral("EJ1_FLE001_SAVE"), {file ? file->getPath() : clone->getPrinterName()}));
        }
        if (const auto port = clone->getCurrentPortProperty()) {
            // The port's properties have their own file, saved apart from the printer's; an empty
            // path means there is none to write. Both saves can fail in one pass, and each failure
            // is then reported.
            if (!port->getPath().isEmpty() && !port->saveProperty())
                i_mdtrRoot->showError(foundation::MsgLocalizer::getFormatString(
                    QStringLiteral("EJ1_FLE001_SAVE"), {port->getPath()}));
        }
        // Also reached after a failed save, because the row must match the record the registry now
        // holds.
        i_mdtrRoot->getTabler()->changePrinter(printerNo);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::printers
