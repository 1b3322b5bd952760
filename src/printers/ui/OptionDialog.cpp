/*
 * Runs the options dialog on a private clone of the live settings, from opening to OK or Cancel.
 * _concreteInitialize makes the clone and fetches the registered models, which _createContents
 * needs to choose the tabs; _buildDialog then points the tabs at the clone and fills them. OK
 * saves the clone and copies it into the live settings, while Cancel leaves both the file and the
 * live settings alone. Both ways out pass through _close.
 */
#include "printers/ui/OptionDialog.h"
#include "printers/PrinterRegistryAccess.h"

#include "printers/ui/AbOptionPanel.h"
#include "printers/ui/DialogBounds.h"
#include "printers/ui/DiskOptionPanel.h"
#include "printers/ui/DispOptionPanel.h"
#include "printers/ui/HotOptionPanel.h"
#include "printers/ui/JobOptionPanel.h"
#include "printers/ui/PerformanceOptionPanel.h"
#include "printers/ui/PrinterOptionPanel.h"

#include "foundation/lang/ClassRegistry.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "settings/AbPropModel.h"
#include "settings/ModelControler.h"
#include "settings/PropOptionDialog.h"
#include "settings/XmlEnv.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace kelp::printers {

OptionDialog::OptionDialog(QWidget *owner)
    : gui::AbOkCancelDialog(owner, foundation::LiteralLocalizer::getString(QStringLiteral("c813")))
{
    _openDialog(std::any());
}

OptionDialog::~OptionDialog() = default;

void OptionDialog::registerClass()
{
    // The dialog does all its work inside its constructor, so the local object can be destroyed,
    // along with its working copy, as soon as the lambda ends.
    foundation::ClassRegistry::getInstance().registerDialog(
        QStringLiteral("OptionDialog"),
        [](QObject *owner) { OptionDialog dialog(qobject_cast<QWidget *>(owner)); });
}

bool OptionDialog::_concreteInitialize(const std::any &)
{
    const settings::XmlEnv *live = settings::XmlEnv::getInstance();
    if (!live)
        return false;
    // release() hands ownership from the clone's pointer to i_propEnv. The static cast is
    // unchecked and relies on clone() producing an XmlEnv.
    i_propEnv.reset(static_cast<settings::XmlEnv *>(live->clone().release()));
    // The working copy gets a set of its own, so the hot-folder tab never touches the live one.
    const auto words = live->getIgnoreHotDetectionWords();
    i_propEnv->setIgnoreHotDetectionWords(
        std::make_shared<settings::XmlEnv::WordSet>(words ? *words : settings::XmlEnv::WordSet()));
    i_propModel_s = PrinterRegistryAccess::get().getRegisterModelProperties();
    return true;
}

bool OptionDialog::_isSupportedProperty(const QString &key) const
{
    if (!i_propModel_s)
        return false;
    for (const std::shared_ptr<settings::AbPropModel> &model : *i_propModel_s) {
        // containsKey comes first so that getBoolean is asked only of models that have the key.
        // One model with a true value is enough.
        if (model && model->containsKey(key) && model->getBoolean(key))
            return true;
    }
    return false;
}

void OptionDialog::_createContents()
{
    i_tpOption = new QTabWidget(this);
    i_tpOption->setObjectName(TAB_PANE);
    i_mprContents.addComponent(i_tpOption);
    QList<AbOptionPanel *> tabs{new JobOptionPanel(this, i_tpOption),
                                new PerformanceOptionPanel(this, i_tpOption),
                                new DispOptionPanel(this, i_tpOption),
                                new HotOptionPanel(this, i_tpOption),
                                new DiskOptionPanel(this, i_tpOption)};
    // This tab depends on the registered models, so i_propModel_s must be filled before the
    // contents are created.
    if (_isSupportedProperty(QStringLiteral("F_AutoPowerOff")))
        tabs << new PrinterOptionPanel(this, i_tpOption);
    for (AbOptionPanel *tab : tabs)
        i_mprContents.addComponent(tab);
}

void OptionDialog::_layoutContents()
{
    auto *contents = new QWidget(this);
    auto *column = new QVBoxLayout(contents);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(i_tpOption);
    i_cmpContents = contents;
}

void OptionDialog::_buildDialog()
{
    gui::AbOkCancelDialog::_buildDialog();
    for (const QString &key : i_mprContents.getKeyIterator()) {
        // The mapper also holds the QTabWidget, which the cast filters out. The tabs receive a
        // plain pointer; the dialog keeps ownership of the working copy. The target is set before
        // forceDisp so that there are values to show.
        if (auto *tab = qobject_cast<AbOptionPanel *>(i_mprContents.getComponent(key))) {
            tab->forceSetTarget(i_propEnv.get());
            tab->forceDisp();
        }
    }
    DialogBounds::apply(*this, settings::PropOptionDialog::getInstance());
}

void OptionDialog::_processOk()
{
    try {
        // The working copy is written first; the live settings take it only once the file
        // holds it. A failed write has told the operator why, and the dialog stays open with
        // the values entered.
        settings::XmlEnv *live = settings::XmlEnv::getInstance();
        if (live) {
            if (!i_propEnv->saveProperty(live->getXmlPath()))
                return;
            i_propEnv->copy(live);
        }
        // Listeners are told after the copy, so those that read the live settings find the new
        // values. An exception earlier in the block skips _close and leaves the dialog open.
        foundation::DiskStatControler::getInstance().fireCapacityStatusChanged();
        _close(QDialog::Accepted);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void OptionDialog::_processCancel()
{
    _close(QDialog::Rejected);
}

void OptionDialog::_close(int result)
{
    try {
        // Storing the bounds has its own try block, so a failure there is reported and done()
        // still ends the dialog with the requested result.
        DialogBounds::store(*this, settings::PropOptionDialog::getInstance());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    done(result);
}

} // namespace kelp::printers
