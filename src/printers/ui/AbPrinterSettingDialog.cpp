/*
 * Lets the operator choose a printer's model, inner model, port, connected device and name. The
 * choices sit in members and lists until _processOk has checked them and the operator has
 * confirmed; then they are written to i_envPrn. Choosing a model refills the inner models, ports
 * and devices, and choosing a port refills the devices. List rows index parallel arrays such as
 * i_cdPort_a, so a list and its array must be filled together. The fill methods block the list's
 * signals and set the dependent members themselves.
 */
#include "printers/ui/AbPrinterSettingDialog.h"
#include "printers/PrinterRegistryAccess.h"

#include "printers/PortKindTable.h"
#include "printers/ui/AbPortDialog.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/values/INTEGER.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/PortRecords.h"
#include "foundation/native/PrnStatIo.h"
#include "foundation/native/PrnStatLiteral.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "gui/ResourceLoader.h"
#include "gui/ui/ButtonFactory.h"
#include "settings/AbPropModel.h"
#include "settings/AbPropOutPort.h"
#include "settings/ModelControler.h"
#include "settings/PortUtil.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPort1394.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace kelp::printers {

namespace {

using foundation::OutPortLiteral;

// The dialog's width in pixels.
constexpr int SETTING_DIALOG_WIDTH = 400;

// Fixes the height to show the given number of rows: with a font height of 16 and a frame of 1,
// ten rows take 10 * 20 + 2 + 2 = 204 pixels.
QListWidget *printerSettingList(const QString &key, int rows, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(key);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    const int row = list->fontMetrics().height() + 4;
    list->setFixedHeight(rows * row + 2 * list->frameWidth() + 2);
    return list;
}

} // namespace

AbPrinterSettingDialog::AbPrinterSettingDialog(QWidget *owner, bool registering)
    : gui::AbOkCancelDialog(owner, foundation::LiteralLocalizer::getString(QStringLiteral("w004"))),
      i_bNew(registering)
{
}

AbPrinterSettingDialog::~AbPrinterSettingDialog() = default;

// Prepares the data before any widget exists. initArg must hold exactly a shared_ptr to
// PrinterEnv, as any_cast throws for another type.
bool AbPrinterSettingDialog::_concreteInitialize(const std::any &initArg)
{
    i_procIo = std::make_unique<foundation::PrnStatIo>();
    i_envPrn = std::any_cast<std::shared_ptr<settings::PrinterEnv>>(initArg);
    i_ctlrModel = &PrinterRegistryAccess::get();
    i_itmModel_a = i_ctlrModel->getSupportedModels();
    // Later methods index i_itmModel_a with i_idxModel without checking for an empty list, so an
    // initialization that succeeds must guarantee at least one model, and an environment too.
    if (i_itmModel_a.isEmpty() || !i_envPrn) {
        foundation::IfEpilogue::getInstance().exit(false);
        return false;
    }
    i_idxModel = 0;
    for (int i = 0; i < i_itmModel_a.size(); ++i) {
        const settings::ModelItem &item = i_itmModel_a[i];
        i_sModel_a << item.getModel();
        // Code and sub-code must both match. If no model does, the first one stays chosen; if
        // several do, the last one wins.
        if (item.getCode() == i_envPrn->getCode() && item.getSubCode() == i_envPrn->getSubCode())
            i_idxModel = i;
    }
    i_idxInner = 0;
    return true;
}

void AbPrinterSettingDialog::_createContents()
{
    const auto label = [this](const QString &key) {
        auto *widget = new QLabel(this);
        widget->setObjectName(key);
        i_mprContents.addComponent(widget);
    };
    label(LBL_MODEL);
    label(LBL_INER);
    label(LBL_PORT);
    label(LBL_CNCT);
    label(LBL_NAME);
    i_lstModel = printerSettingList(LST_MODEL, 10, this);
    i_lstModel->addItems(i_sModel_a);
    i_lstInner = printerSettingList(LST_INER, 2, this);
    i_lstPort = printerSettingList(LST_PORT, 5, this);
    i_lstCnct = printerSettingList(LST_CNCT, 5, this);
    i_cmpImage = new QLabel(this);
    i_cmpImage->setObjectName(CMP_IMAGE);
    i_cmpImage->setAlignment(Qt::AlignCenter);
    i_txtName = new QLineEdit(this);
    i_txtName->setObjectName(TXT_NAME);
    for (QWidget *widget : {static_cast<QWidget *>(i_lstModel), static_cast<QWidget *>(i_lstInner),
                            static_cast<QWidget *>(i_lstPort), static_cast<QWidget *>(i_lstCnct),
                            static_cast<QWidget *>(i_cmpImage), static_cast<QWidget *>(i_txtName)})
        i_mprContents.addComponent(widget);
    for (const QString &key : {BTN_PORT, BTN_RFRH}) {
        QPushButton *button = gui::ButtonFactory::getInstance()->create(key, this);
        button->setParent(this);
        i_mprContents.addComponent(button);
    }
    // Row -1 means that no row is current, which isn't a choice of model.
    connect(i_lstModel, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            _selectModel(row);
    });
    // Keeps the code (text 0) and name (text 1) of the chosen inner model for _processOk. The row
    // is checked against the current model's inner models, since the list belongs to that model.
    connect(i_lstInner, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || i_idxModel >= i_itmModel_a.size())
            return;
        const auto &inners = i_itmModel_a[i_idxModel].getInners();
        if (row >= inners.size())
            return;
        i_idxInner = row;
        i_sInnerCode = inners[row].getText(0).value_or(QString());
        i_sInnerName = inners[row].getText(1).value_or(QString());
    });
    connect(i_lstPort, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0 || row >= i_cdPort_a.size())
            return;
        // The port has to be stored first, because _initConnectedPrinter lists devices for
        // i_cdPort.
        i_cdPort = i_cdPort_a[row];
        _initConnectedPrinter();
    });
}

// Widgets sharing a grid row use the same value of row, and the last one placed there advances it;
// the model list and the image stand side by side this way.
void AbPrinterSettingDialog::_layoutContents()
{
    auto *contents = new QWidget(this);
    auto *grid = new QGridLayout(contents);
    grid->setContentsMargins(6, 6, 6, 6);
    const auto at = [this](const QString &key) {
        return qobject_cast<QWidget *>(i_mprContents.getComponent(key));
    };
    int row = 0;
    grid->addWidget(at(LBL_MODEL), row++, 0, 1, 2);
    grid->addWidget(i_lstModel, row, 0);
    grid->addWidget(i_cmpImage, row++, 1);
    grid->addWidget(at(LBL_INER), row++, 0, 1, 2);
    grid->addWidget(i_lstInner, row++, 0, 1, 2);
    grid->addWidget(at(LBL_PORT), row++, 0, 1, 2);
    grid->addWidget(i_lstPort, row, 0);
    grid->addWidget(at(BTN_PORT), row++, 1, Qt::AlignTop);
    grid->addWidget(at(LBL_CNCT), row++, 0, 1, 2);
    grid->addWidget(i_lstCnct, row, 0);
    grid->addWidget(at(BTN_RFRH), row++, 1, Qt::AlignTop);
    grid->addWidget(at(LBL_NAME), row++, 0, 1, 2);
    grid->addWidget(i_txtName, row++, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    i_cmpContents = contents;
}

void AbPrinterSettingDialog::_buildContents()
{
    gui::AbOkCancelDialog::_buildContents();
    _enableComponents();
}

// Shows the initial state once the base class has built the dialog. The order matters: _initPort
// sets i_cdPort, which _initConnectedPrinter reads.
void AbPrinterSettingDialog::_buildDialog()
{
    gui::AbOkCancelDialog::_buildDialog();
    {
        // Unblocked, selecting the row would run _selectModel and fill the dependent lists, only
        // for the calls below to fill them again.
        const QSignalBlocker blocker(i_lstModel);
        i_lstModel->setCurrentRow(i_idxModel);
    }
    if (const auto image = gui::ResourceLoader::getInstance().getModelImage(
            i_itmModel_a[i_idxModel].getCode(), i_itmModel_a[i_idxModel].getSubCode()))
        i_cmpImage->setPixmap(QPixmap::fromImage(*image));
    _initInnerModel();
    _initPort();
    _initConnectedPrinter();
    _initPrinterName();
    // With the width fixed first, adjustSize settles just the height; centering comes last because
    // it depends on the final size.
    setFixedWidth(SETTING_DIALOG_WIDTH);
    adjustSize();
    _centering();
}

// Model and name can be chosen while registering a printer. For an existing one they are locked,
// while inner model, port and device stay open to change.
void AbPrinterSettingDialog::_enableComponents()
{
    i_lstModel->setEnabled(i_bNew);
    i_txtName->setEnabled(i_bNew);
}

// Follows a change of model by the operator. The printer name isn't touched, so text already typed
// survives.
void AbPrinterSettingDialog::_selectModel(int index)
{
    if (index < 0 || index >= i_itmModel_a.size())
        return;
    i_idxModel = index;
    if (const auto image = gui::ResourceLoader::getInstance().getModelImage(
            i_itmModel_a[index].getCode(), i_itmModel_a[index].getSubCode()))
        i_cmpImage->setPixmap(QPixmap::fromImage(*image));
    _initInnerModel();
    _initPort();
    _initConnectedPrinter();
}

void AbPrinterSettingDialog::_initInnerModel()
{
    // Clearing and reselecting would otherwise run the row handler halfway through the fill; the
    // members it would set are assigned at the end instead.
    const QSignalBlocker blocker(i_lstInner);
    i_lstInner->clear();
    const auto &inners = i_itmModel_a[i_idxModel].getInners();
    if (inners.isEmpty()) {
        // A model without inner models must not keep the code and name of the one chosen before
        // it, as _processOk stores both.
        i_idxInner = 0;
        i_sInnerCode.clear();
        i_sInnerName.clear();
        return;
    }
    // A model's only inner model is listed too, chosen: the list names what the printer table
    // shows for the printer, never nothing.
    int chosen = 0;
    for (int i = 0; i < inners.size(); ++i) {
        const QString name = inners[i].getText(1).value_or(QString());
        i_lstInner->addItem(name);
        // The stored inner model is matched by name. With two entries and the second one stored,
        // chosen becomes 1; without a match it stays 0.
        if (name == i_envPrn->getInnerModel())
            chosen = i;
    }
    i_lstInner->setCurrentRow(chosen);
    i_lstInner->scrollToItem(i_lstInner->item(chosen));
    i_idxInner = chosen;
    i_sInnerCode = inners[chosen].getText(0).value_or(QString());
    i_sInnerName = inners[chosen].getText(1).value_or(QString());
}

// Lists the ports that the chosen model supports and preselects the printer's stored port. If the
// model doesn't support that port, the first listed one is taken.
void AbPrinterSettingDialog::_initPort()
{
    const QSignalBlocker blocker(i_lstPort);
    const settings::ModelItem &item = i_itmModel_a[i_idxModel];
    const auto table = i_ctlrModel->getModelProperty(item.getCode(), item.getSubCode());
    if (!table) {
        foundation::IfEpilogue::getInstance().exit(false);
        return;
    }
    i_lstPort->clear();
    i_cdPort_a.clear();
    i_sPort_a.clear();
    int chosen = 0;
    for (const PortKindTable::Kind &kind : PortKindTable::getKinds()) {
        // Skipped kinds make list rows differ from positions in getKinds, which is why i_cdPort_a
        // records the code behind each row.
        if (!PortKindTable::isSupported(*table, kind))
            continue;
        // The size before the append is the row this kind is about to get: with two ports already
        // listed, it is 2.
        if (kind.iCode == i_envPrn->getPortCode())
            chosen = int(i_cdPort_a.size());
        i_cdPort_a << kind.iCode;
        i_sPort_a << OutPortLiteral::getOutPortName(kind.iCode);
    }
    i_lstPort->addItems(i_sPort_a);
    // Without any port, 0 replaces the code left from the previous model.
    if (i_cdPort_a.isEmpty()) {
        i_cdPort = 0;
        return;
    }
    i_lstPort->setCurrentRow(chosen);
    i_cdPort = i_cdPort_a[chosen];
}

// Lists the devices found on the chosen port and selects the one stored for the printer. It runs
// at opening, after a change of model or port, and on refresh, so it starts by emptying the list
// and both description arrays.
void AbPrinterSettingDialog::_initConnectedPrinter()
{
    const QSignalBlocker blocker(i_lstCnct);
    i_lstCnct->clear();
    i_s1394Desc_a.clear();
    i_sUsb2Desc_a.clear();
    try {
        if (!settings::PortUtil::checkPortProblem(i_cdPort))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("port problem"));
        // Just these two kinds have a device to pick; for the others the list stays empty, and
        // _processOk asks for no device.
        if (i_cdPort != OutPortLiteral::PORT_USB2 && i_cdPort != OutPortLiteral::PORT_1394)
            return;
        foundation::PortRecords records;
        if (!settings::PortUtil::enumPrinterPorts(records))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("port enumeration"));
        const QString portCodeKey = QStringLiteral("PortCode");
        int selected = -1;
        for (int i = 0; i < records.size(); ++i) {
            const foundation::PortRecord record = records.getRecord(i);
            // The enumeration isn't limited to the chosen port, so records with another port code
            // are passed over.
            if (record.getInteger(portCodeKey) != i_cdPort)
                continue;
            if (i_cdPort == OutPortLiteral::PORT_USB2) {
                const QString name = record.getString(QStringLiteral("PrinterName"));
                i_sUsb2Desc_a << name;
                i_lstCnct->addItem(name);
                const auto usb2 = i_envPrn->getPropUsb2();
                // The item is already in the list here, so its row is count() - 1. The IEEE 1394
                // branch adds its item later and uses count().
                if (usb2 && usb2->getString(QString::fromLatin1(settings::AbPropOutPort::KEY_PRINTER_NAME)) == name)
                    selected = i_lstCnct->count() - 1;
            } else {
                const QString portNo = record.getString(QStringLiteral("PortNo"));
                i_s1394Desc_a << portNo;
                QString text;
                const auto prop1394 = i_envPrn->getProp1394();
                if (prop1394) {
                    // The status query needs the device's port number in the settings. A clone
                    // takes it, so that asking about several devices doesn't alter the number
                    // stored for the printer.
                    const std::shared_ptr<settings::AbPropOutPort> probe = prop1394->cloneOutPort();
                    probe->set(QString::fromLatin1(settings::PropPort1394::KEY_DEVICE_PORT_NO), portNo);
                    foundation::STRING model;
                    foundation::INTEGER state;
                    // A result of 0 gives a text of model name and engine status in the form "name
                    // ( status )". Otherwise the text stays empty, but the row is still added to
                    // keep the list in step with i_s1394Desc_a.
                    if (i_procIo->getModelStatus(probe.get(), model, state) == 0)
                        text = foundation::JavaMessageFormat::format(
                            QStringLiteral("{0} ( {1} )"),
                            {model.getString(), foundation::PrnStatLiteral::getEngineStatus(state.getInteger().value_or(0))});
                    if (prop1394->getString(QString::fromLatin1(settings::PropPort1394::KEY_DEVICE_PORT_NO)) == portNo)
                        selected = i_lstCnct->count();
                }
                i_lstCnct->addItem(text);
            }
        }
        // When the stored device isn't among those found, no row is selected here, and _processOk
        // warns if it still meets row -1.
        if (selected >= 0)
            i_lstCnct->setCurrentRow(selected);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbPrinterSettingDialog::_initPrinterName()
{
    i_txtName->setText(i_envPrn->getPrinterName());
}

// Routes button events by object name. Refresh simply repeats the device search for the current
// port.
void AbPrinterSettingDialog::update(QObject *source, const gui::ComponentEvent &event)
{
    const QString key = source ? source->objectName() : QString();
    if (key == BTN_PORT)
        _processPortProperty();
    else if (key == BTN_RFRH)
        _initConnectedPrinter();
    else
        gui::AbOkCancelDialog::update(source, event);
}

// Opens the settings for the port chosen in the list, which may differ from the one stored in
// i_envPrn until OK. The result can be dropped because openForPort reports its own failures.
void AbPrinterSettingDialog::_processPortProperty()
{
    AbPortDialog::openForPort(i_cdPort, parentWidget() ? parentWidget() : this, i_envPrn);
}

void AbPrinterSettingDialog::_warn(const QString &text)
{
    foundation::MsgIssue::warning(this, text);
}

// The checks and the confirmation all come before the first write to i_envPrn, so a warning or a
// refusal leaves it unchanged and the dialog open for correction.
void AbPrinterSettingDialog::_processOk()
{
    try {
        const QString name = i_txtName->text();
        QString message;
        if (!i_ctlrModel->checkPortRedundance(*i_envPrn, i_cdPort, message)) {
            _warn(message);
            return;
        }
        const int row = i_lstCnct->currentRow();
        const bool usb2 = i_cdPort == OutPortLiteral::PORT_USB2;
        const bool ieee1394 = i_cdPort == OutPortLiteral::PORT_1394;
        QString device;
        if (usb2 || ieee1394) {
            // The row indexes the array filled for this kind of port: printer names for USB 2.0,
            // device port numbers for IEEE 1394. Row -1, meaning nothing selected, fails the check
            // before the array is read.
            const QStringList &desc = usb2 ? i_sUsb2Desc_a : i_s1394Desc_a;
            if (row < 0 || row >= desc.size()) {
                _warn(foundation::MsgLocalizer::getString(QStringLiteral("EJ0_ENV079_NOT_SPECIFY")));
                return;
            }
            device = desc[row];
            const bool free = usb2 ? i_ctlrModel->checkUsb2PortRedundance(*i_envPrn, device, message)
                                   : i_ctlrModel->check1394PortRedundance(*i_envPrn, device, message);
            if (!free) {
                _warn(message);
                return;
            }
        }
        if (_showRegisterConfirmDialog(name) != foundation::MsgIssue::YES_OPTION)
            return;
        // The device goes into the settings of its own port kind, and just when the environment
        // has such settings.
        if (usb2 && i_envPrn->getPropUsb2())
            i_envPrn->getPropUsb2()->set(QString::fromLatin1(settings::AbPropOutPort::KEY_PRINTER_NAME), device);
        if (ieee1394 && i_envPrn->getProp1394())
            i_envPrn->getProp1394()->set(QString::fromLatin1(settings::PropPort1394::KEY_DEVICE_PORT_NO), device);
        const settings::ModelItem &model = i_itmModel_a[i_idxModel];
        // The stored item combines the listed model's codes and name with the inner code and name
        // kept from the inner list.
        i_envPrn->setModelItem(settings::ModelItem(model.getCode(), model.getSubCode(), i_sInnerCode,
                                                   i_sModel_a[i_idxModel], i_sInnerName));
        i_envPrn->setPrinterName(name);
        i_envPrn->setPortCode(i_cdPort);
        accept();
    } catch (...) {
        // An exception raised before accept is reported, and the dialog stays open.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Model, inner model, port, device and name chosen here are dropped, since they reach i_envPrn in
// _processOk alone.
void AbPrinterSettingDialog::_processCancel()
{
    reject();
}

} // namespace kelp::printers
