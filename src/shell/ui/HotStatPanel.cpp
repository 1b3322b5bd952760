/*
 * Switches the hot-folder watch from a pair of radio buttons. The buttons take their first state
 * from the controller; after that, update() receives the selections and drives the controller.
 * Without a controller the panel shows "stop" and selections have no effect.
 */
#include "shell/ui/HotStatPanel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"

#include "foundation/AbHotControler.h"
#include "foundation/ClassUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

namespace kelp::shell {

HotStatPanel::HotStatPanel(const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_ctlrHot(foundation::ClassUtil::getHotControlerInstance())
{
    // Runs after i_ctlrHot is set, since _createComponents() reads the watch state from it.
    _buildPanel();
}

void HotStatPanel::_createComponents()
{
    i_lblHot = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_HOT));
    i_mprCmp.addComponent(i_lblHot);
    QButtonGroup *group = gui::RadioButtonGroupFactory::getInstance()->create(
        {QString::fromLatin1(RDB_START), QString::fromLatin1(RDB_STOP)}, this);
    group->setParent(this);
    // The buttons are told apart by position, so the order of the keys passed to the factory
    // matters.
    i_rdbStart = group->buttons().value(0);
    i_rdbStop = group->buttons().value(1);
    i_mprCmp.addComponent(i_rdbStart);
    i_mprCmp.addComponent(i_rdbStop);
    // Selecting here is no operator's press: the group's listener hears operator changes only.
    const bool watching = i_ctlrHot && i_ctlrHot->isMonitoring();
    (watching ? i_rdbStart : i_rdbStop)->setChecked(true);
}

void HotStatPanel::_layoutComponents()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(i_lblHot);
    layout->addWidget(i_rdbStart);
    layout->addWidget(i_rdbStop);
}

void HotStatPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    try {
        if (!i_ctlrHot || event.eType != gui::ComponentEvent::Type::ItemSelected)
            return;
        if (source == i_rdbStart) {
            // Selecting the state that already holds must not start the folders a second time.
            if (i_ctlrHot->isMonitoring())
                return;
            // The opposite button is locked during the switch, so the operator cannot reverse it
            // halfway.
            i_rdbStop->setEnabled(false);
            i_ctlrHot->setMonitoring(true);
            i_ctlrHot->startAllFolder();
            i_rdbStop->setEnabled(true);
        } else if (source == i_rdbStop) {
            if (!i_ctlrHot->isMonitoring())
                return;
            i_rdbStart->setEnabled(false);
            // Mirrors the start order: the monitoring flag is set before the folders start and
            // cleared after they stop.
            i_ctlrHot->stopAllFolder();
            i_ctlrHot->setMonitoring(false);
            i_rdbStart->setEnabled(true);
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::shell
