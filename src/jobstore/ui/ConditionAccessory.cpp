/*
 * Fills the printer, method and condition lists, each from the choice made in the one before.
 * Selecting an entry raises an event that update handles: a printer sets the printer number and
 * model and refills the methods, a method refills the conditions and the dialog's filters, and a
 * condition is stored. Building the panel uses the same path, since _initPrinter selects a printer
 * and the rest follows. That works only while the lists' listeners run during the selection. The
 * method and the conditions go to the application values, the printer name only into a static
 * shared by the panels.
 */
#include "jobstore/ui/ConditionAccessory.h"

#include "foundation/AbConditionControler.h"
#include "foundation/ClassUtil.h"
#include "foundation/native/IfPrinterEnv.h"
#include "foundation/logging/MethodLiteral.h"
#include "gui/ComponentEvent.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/StoppableComboBox.h"
#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/PropAppValue.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace kelp::jobstore {

namespace {

namespace conditionaccessory {

constexpr int VISIBLE_ROWS = 10;

// Shared by every panel of the run; read and written on the GUI thread only.
QString &lastPrinterName()
{
    // Returned by reference so that callers can assign to it; null until a printer is chosen or
    // after a reset, and then _initPrinter falls back to the first printer.
    static QString c_sPrinterName;
    return c_sPrinterName;
}

// Refills a list with its listeners stopped, so clearing and filling raise nothing, and
// leaves it with no selection and its listeners running, so the selection made next is heard.
void refill(gui::StoppableComboBox *list, const QStringList &names)
{
    list->stopListener();
    list->clear();
    list->addItems(names);
    // Qt selects row 0 when an empty list is filled. Without this reset, choosing row 0 afterwards
    // would change nothing and raise no event, and the lists that depend on it would stay as they
    // were.
    list->setCurrentIndex(-1);
    list->startListener();
}

} // namespace conditionaccessory

} // namespace

// Both steps are virtual and run here because a call from the base constructor would not reach
// this class's overrides.
ConditionAccessory::ConditionAccessory(QFileDialog *dialog, QWidget *parent)
    : AbConditionAccessory(dialog, parent)
{
    _initConcrete();
    _buildPanel();
}

ConditionAccessory::~ConditionAccessory() = default;

QString ConditionAccessory::getLastPrinterName()
{
    return conditionaccessory::lastPrinterName();
}

void ConditionAccessory::resetLastPrinterName()
{
    conditionaccessory::lastPrinterName() = QString();
}

void ConditionAccessory::_initConcrete()
{
    i_sPrn_m.clear();
}

void ConditionAccessory::_createComponents()
{
    // The base adds the method and condition labels and the copy box. The order of creation does
    // not matter, since _layoutComponents finds each component by key.
    AbConditionAccessory::_createComponents();
    const std::shared_ptr<gui::ComboBoxFactory> lists = gui::ComboBoxFactory::getInstance();
    i_mprCmp.addComponent(
        gui::LabelFactory::getInstance()->create(QString::fromLatin1(KEY_PRINTER_LABEL)));
    for (const char *key : {KEY_PRINTER_LIST, KEY_METHOD_LIST, KEY_CONDITION_LIST})
        i_mprCmp.addComponent(
            lists->create(QString::fromLatin1(key), this, conditionaccessory::VISIBLE_ROWS));
}

void ConditionAccessory::_layoutComponents()
{
    auto *column = new QVBoxLayout(this);
    for (const char *key : {KEY_PRINTER_LABEL, KEY_PRINTER_LIST, KEY_METHOD_LABEL, KEY_METHOD_LIST,
                            KEY_CONDITION_LABEL, KEY_CONDITION_LIST, KEY_FORCE_COPY}) {
        if (auto *widget = i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key))) {
            widget->setParent(this);
            column->addWidget(widget);
        }
    }
    // Takes up the spare height, so the rows stay together at the top.
    column->addStretch(1);
}

void ConditionAccessory::_buildPanel()
{
    gui::AbMappablePanel::_buildPanel();
    // Needs the lists that the base call has just created. Its selection normally fills the other
    // two lists through update.
    _initPrinter();
    // Needed when no printer could be selected, because then no method event has set the filters.
    _initFileFilter();
    _initForceCopy();
}

void ConditionAccessory::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString key = source->objectName();
    // Handled before the type check below, because the copy box also needs its deselections.
    if (key == QLatin1String(KEY_FORCE_COPY)) {
        AbConditionAccessory::update(source, event);
        return;
    }
    // The entry being left may report a deselection; only the new entry counts.
    if (event.eType != gui::ComponentEvent::Type::ItemSelected)
        return;
    if (key == QLatin1String(KEY_PRINTER_LIST)) {
        conditionaccessory::lastPrinterName() = event.sCommand;
        // Number and model must be set before _initMethod, which asks the model for its methods
        // and leads on to _initCondition, which uses the number. Without a controller they become
        // -1 and null.
        i_nmPrn = i_ctlrModel ? i_ctlrModel->getPrinterNo(event.sCommand) : -1;
        i_propModel = i_ctlrModel ? i_ctlrModel->getModelProperty(i_nmPrn) : nullptr;
        _initMethod();
    } else if (key == QLatin1String(KEY_METHOD_LIST)) {
        // A name missing from the map keeps the current method. The new index has to be in place
        // before the two calls below, which both work from it.
        i_idxMethod = i_lstMethod_m.value(event.sCommand, i_idxMethod);
        settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_METHOD), i_idxMethod);
        _initCondition();
        _initFileFilter();
    } else if (key == QLatin1String(KEY_CONDITION_LIST)) {
        _updateCurrentCondition();
    }
}

void ConditionAccessory::_initPrinter()
{
    try {
        auto *list =
            i_mprCmp.getComponentAs<gui::StoppableComboBox>(QString::fromLatin1(KEY_PRINTER_LIST));
        i_sPrn_m.clear();
        QStringList names;
        if (i_ctlrModel) {
            for (const int printerNo : i_ctlrModel->getPrinterNoIterator()) {
                const std::shared_ptr<const foundation::IfPrinterEnv> printer =
                    i_ctlrModel->getPrinter(printerNo);
                if (!printer)
                    continue;
                i_sPrn_m.insert(printer->getPrinterName(), printerNo);
                names << printer->getPrinterName();
            }
        }
        conditionaccessory::refill(list, names);
        // The printer used last may no longer be registered; findText then gives -1 and the first
        // printer takes its place. With no printer at all the exception goes to the handler, and
        // the method and condition lists are not filled.
        int index = list->findText(conditionaccessory::lastPrinterName());
        if (index < 0) {
            if (names.isEmpty())
                throw std::out_of_range("add-files dialog: no registered printer to choose");
            conditionaccessory::lastPrinterName() = names.first();
            index = 0;
        }
        // Raises the event that makes update load the model and fill the method list.
        list->setCurrentIndex(index);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Offers two methods, or four if the printer's model can separate. A null model counts as one that
// cannot.
void ConditionAccessory::_initMethod()
{
    try {
        auto *list =
            i_mprCmp.getComponentAs<gui::StoppableComboBox>(QString::fromLatin1(KEY_METHOD_LIST));
        i_lstMethod_m.clear();
        QStringList names;
        const auto add = [this, &names](int method) {
            const QString name = foundation::MethodLiteral::getMethodName(method);
            i_lstMethod_m.insert(name, method);
            names << name;
        };
        add(foundation::MethodLiteral::IDX_COLOR);
        if (i_propModel && i_propModel->isSeparationable()) {
            add(foundation::MethodLiteral::IDX_APP_SEP);
            add(foundation::MethodLiteral::IDX_RIP_SEP);
        }
        add(foundation::MethodLiteral::IDX_VQX);
        conditionaccessory::refill(list, names);
        const int index = names.indexOf(foundation::MethodLiteral::getMethodName(i_idxMethod));
        // If IDX_RIP_SEP was remembered but the new printer offers only two methods, indexOf gives
        // -1 and row 0, IDX_COLOR, is selected. The event that follows makes it the current and
        // the remembered method.
        list->setCurrentIndex(index < 0 ? 0 : index);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void ConditionAccessory::_initCondition()
{
    try {
        auto *list = i_mprCmp.getComponentAs<gui::StoppableComboBox>(
            QString::fromLatin1(KEY_CONDITION_LIST));
        const QString appKey = _conditionKey(i_idxMethod);
        // A method without a key, such as IDX_VQX, gets an empty list, and the application values
        // are left alone.
        if (appKey.isNull()) {
            conditionaccessory::refill(list, {});
            return;
        }
        QStringList names;
        // Without a condition controller the names stay empty, which ends in the exception below.
        if (foundation::AbConditionControler *conditions =
                foundation::ClassUtil::getConditionControlerInstance(i_nmPrn, i_idxMethod))
            names = conditions->enumAllCondition();
        i_sCondition = settings::PropAppValue::getInstance().getString(appKey);
        conditionaccessory::refill(list, names);
        if (names.isEmpty())
            throw std::out_of_range("add-files dialog: the print method has no condition");
        // The remembered condition may not exist for this printer; the first one then replaces it.
        if (!names.contains(*i_sCondition))
            i_sCondition = names.first();
        list->setCurrentIndex(names.indexOf(*i_sCondition));
        // Called directly so that the condition is taken over and stored without relying on the
        // selection's event.
        _updateCurrentCondition();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void ConditionAccessory::_updateCurrentCondition()
{
    auto *list =
        i_mprCmp.getComponentAs<gui::StoppableComboBox>(QString::fromLatin1(KEY_CONDITION_LIST));
    if (!list)
        return;
    // An index of -1 means no selection and gives no condition, rather than an empty name.
    i_sCondition =
        list->currentIndex() >= 0 ? std::optional<QString>(list->currentText()) : std::nullopt;
    const QString appKey = _conditionKey(i_idxMethod);
    // Each method with a key remembers its own condition, so changing the method and back restores
    // it. Without a selection the stored value is kept.
    if (!appKey.isNull() && i_sCondition)
        settings::PropAppValue::getInstance().set(appKey, *i_sCondition);
}

} // namespace kelp::jobstore
