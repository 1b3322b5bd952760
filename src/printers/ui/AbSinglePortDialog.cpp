/*
 * Edits the settings of one port kind on a clone of the printer record. Initialization makes the
 * clone, _createContents() the panel, and _buildDialog() then points the panel at the clone's port
 * settings and fills it. OK commits in a fixed order, registry first, and closes the dialog once
 * every step has succeeded.
 */
#include "printers/ui/AbSinglePortDialog.h"

#include "printers/ui/AbPortPanel.h"
#include "printers/ui/DialogBounds.h"
#include "printers/ui/IfRegistryPortPanel.h"

#include "foundation/logging/SimpleExceptionHandler.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPortDialog.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace kelp::printers {

AbSinglePortDialog::AbSinglePortDialog(QWidget *owner, int portCode, const QString &panelKey)
    : AbPortDialog(owner), i_cdPort(portCode), i_sPanelKey(panelKey)
{
}

AbSinglePortDialog::~AbSinglePortDialog() = default;

bool AbSinglePortDialog::_concreteInitialize(const std::any &initArg)
{
    // The argument must hold exactly this shared pointer type, or any_cast throws; a null pointer
    // inside it makes initialization fail instead.
    i_envPrn = std::any_cast<std::shared_ptr<settings::PrinterEnv>>(initArg);
    if (!i_envPrn)
        return false;
    i_envClone = i_envPrn->clone();
    return true;
}

void AbSinglePortDialog::_createContents()
{
    i_tpPort = new QTabWidget(this);
    i_tpPort->setObjectName(TAB_PANE);
    i_mprContents.addComponent(i_tpPort);
    // A null panel is not filed, which leaves the tabbed pane empty.
    if (AbPortPanel *panel = _createPortPanel(i_sPanelKey, i_cdPort, i_tpPort))
        i_mprContents.addComponent(panel);
}

void AbSinglePortDialog::_layoutContents()
{
    auto *contents = new QWidget(this);
    auto *column = new QVBoxLayout(contents);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(i_tpPort);
    i_cmpContents = contents;
}

void AbSinglePortDialog::_buildDialog()
{
    AbPortDialog::_buildDialog();
    _initPanels();
    DialogBounds::apply(*this, settings::PropPortDialog::getInstance());
}

void AbSinglePortDialog::_initPanels()
{
    // Targets are set in a loop of their own, so no panel is displayed before it has the clone's
    // settings to show.
    const QList<AbPortPanel *> panels = _getPortPanels();
    for (AbPortPanel *panel : panels)
        panel->forceSetTarget(i_envClone->getPortProperty(i_cdPort));
    for (AbPortPanel *panel : panels)
        panel->forceDisp();
}

void AbSinglePortDialog::_processOk()
{
    try {
        const QList<AbPortPanel *> panels = _getPortPanels();
        // The registry values first: one that cannot be written keeps the dialog open with
        // nothing changed yet.
        for (AbPortPanel *panel : panels) {
            if (auto *registry = dynamic_cast<IfRegistryPortPanel *>(panel)) {
                if (!registry->forceUpdateRegistry())
                    return;
            }
        }
        i_envClone->copy(*i_envPrn);
        for (AbPortPanel *panel : panels)
            panel->forceSaveProperty();
        // Reached when nothing above threw; after an exception the dialog stays open.
        _close(QDialog::Accepted);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbSinglePortDialog::_processCancel()
{
    _close(QDialog::Rejected);
}

} // namespace kelp::printers
