/*
 * Offers four fixed angles in a combo box and translates between list index and degrees. A choice
 * goes from update through degreesOf to the subclass's hook, while forceSetRotate enters the same
 * hook with an angle given directly. The item order and the two translation methods depend on one
 * another and must be changed together.
 */
#include "editor/ui/AbRotatePanel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/StoppableComboBox.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::editor {

AbRotatePanel::AbRotatePanel(const QString &key, QWidget *parent) : gui::AbMappablePanel(key, parent)
{
}

AbRotatePanel::~AbRotatePanel() = default;

void AbRotatePanel::_createComponents()
{
    i_cmbRotate =
        gui::ComboBoxFactory::getInstance()->create(QString::fromLatin1(CMB_ROTATE), this, 4);
    i_mprCmp.addComponent(i_cmbRotate);
}

void AbRotatePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_cmbRotate, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    // QComboBox makes the first item added to an empty list current, which would otherwise be
    // reported as a choice of 0 degrees. The index is then set to -1, so nothing is selected at
    // the start.
    _stopListener();
    for (const char *key : {ROTATE_OFF, ROTATE_90, ROTATE_180, ROTATE_270})
        i_cmbRotate->addItem(foundation::LiteralLocalizer::getString(QString::fromLatin1(key)));
    i_cmbRotate->setCurrentIndex(-1);
    _startListener();
}

// An empty selection (-1) also gives 0, so the way back is not exact: indexOf(45) is -1, and
// degreesOf(-1) is 0.
int AbRotatePanel::degreesOf(int index)
{
    switch (index) {
    case 1:
        return 90;
    case 2:
        return 180;
    case 3:
        return 270;
    default:
        return 0;
    }
}

// Angles are not normalised: 360 and -90 both give -1.
int AbRotatePanel::indexOf(int degrees)
{
    switch (degrees) {
    case 0:
        return 0;
    case 90:
        return 1;
    case 180:
        return 2;
    case 270:
        return 3;
    default:
        return -1;
    }
}

void AbRotatePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == nullptr || source->objectName() != QLatin1String(CMB_ROTATE) ||
        event.eType != gui::ComponentEvent::Type::ItemSelected)
        return;
    try {
        _updateRotate(degreesOf(i_cmbRotate->currentIndex()));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Passes the angle on unchecked and, unlike update, lets exceptions from the hook reach the
// caller.
void AbRotatePanel::forceSetRotate(int degrees)
{
    _updateRotate(degrees);
}

void AbRotatePanel::_stopListener()
{
    i_cmbRotate->stopListener();
}

void AbRotatePanel::_startListener()
{
    i_cmbRotate->startListener();
}

} // namespace kelp::editor
