/*
 * Shows and edits the settings of one output port, converting between stored units and displayed
 * ones: bytes to KB, milliseconds to seconds. Spinner handlers write operator changes straight
 * into i_propPort, while the display methods block signals so that showing a value doesn't write
 * it back. The buffer row comes first, then a subclass adds its rows through _createKindComponents
 * and fills them in _dispKind. forceSetTarget must come before forceDisp, which otherwise does
 * nothing.
 */
#include "printers/ui/AbPortPanel.h"

#include "foundation/logging/OutPortLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "gui/ui/ButtonFactory.h"
#include "settings/AbPropOutPort.h"
#include "settings/SortedProperties.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace kelp::printers {

namespace {

constexpr int BYTES_PER_KB = 1024;

} // namespace

AbPortPanel::AbPortPanel(const QString &key, QTabWidget *tabPane, int portCode)
    : gui::AbTabablePanel(key, tabPane), i_cdPort(portCode)
{
}

AbPortPanel::~AbPortPanel() = default;

// Appends one row to the grid: label, spinner and, if unitKey isn't empty, a unit label. The
// shared counter i_idxRow moves on by one each time, so the order of calls is the order on screen.
QSpinBox *AbPortPanel::_addSpinnerRow(const QString &labelKey, const QString &spinKey,
                                      const QString &unitKey)
{
    auto *label = new QLabel(i_pnlProp);
    label->setObjectName(labelKey);
    auto *spin = new QSpinBox(i_pnlProp);
    spin->setObjectName(spinKey);
    spin->setMinimumWidth(90);
    i_mprCmp.addComponent(label);
    i_mprCmp.addComponent(spin);
    i_grdProp->addWidget(label, i_idxRow, 0);
    i_grdProp->addWidget(spin, i_idxRow, 1);
    if (!unitKey.isEmpty()) {
        auto *unit = new QLabel(i_pnlProp);
        unit->setObjectName(unitKey);
        i_mprCmp.addComponent(unit);
        i_grdProp->addWidget(unit, i_idxRow, 2);
    }
    ++i_idxRow;
    return spin;
}

void AbPortPanel::_createWriteTimeout()
{
    i_snTmOut = _addSpinnerRow(QStringLiteral("lb___a123"), QStringLiteral("sn811____"),
                               QStringLiteral("lb___u053"));
    // Set before the connect: raising the spinner from its initial 0 to 1 changes the value, and
    // no handler should take that for an edit.
    i_snTmOut->setRange(1, 3600);
    connect(i_snTmOut, &QSpinBox::valueChanged, this, [this](int seconds) {
        if (i_propPort)
            i_propPort->set(_key(settings::AbPropOutPort::KEY_WRITE_TM_OUT), seconds * 1000);
    });
}

void AbPortPanel::_dispWriteTimeout()
{
    // Without the blocker, a stored 1500 ms, shown as 1 s, would be written back as 1000.
    const QSignalBlocker blocker(i_snTmOut);
    i_snTmOut->setValue(i_propPort->getInteger(_key(settings::AbPropOutPort::KEY_WRITE_TM_OUT)) / 1000);
}

void AbPortPanel::_createPortNo()
{
    i_snPortNo = _addSpinnerRow(QStringLiteral("lb___a127"), QStringLiteral("sn812____"), QString());
    connect(i_snPortNo, &QSpinBox::valueChanged, this, [this](int portNo) {
        if (i_propPort)
            i_propPort->set(_key(settings::AbPropOutPort::KEY_PORT_NO), portNo);
        // Called after the new number is stored, so an override that reads i_propPort finds it
        // there.
        _portNoChanged();
    });
}

void AbPortPanel::_dispPortNo()
{
    const QSignalBlocker blocker(i_snPortNo);
    // The range must precede the value, as setValue clamps to the range in force at that moment.
    i_snPortNo->setRange(i_propPort->getInteger(_key(settings::AbPropOutPort::KEY_PORT_NO_MIN)),
                         i_propPort->getInteger(_key(settings::AbPropOutPort::KEY_PORT_NO_MAX)));
    i_snPortNo->setValue(i_propPort->getInteger(_key(settings::AbPropOutPort::KEY_PORT_NO)));
}

void AbPortPanel::_createComponents()
{
    i_pnlProp = new QWidget(this);
    i_grdProp = new QGridLayout(i_pnlProp);
    i_grdProp->setContentsMargins(0, 0, 0, 0);
    i_snBuf = _addSpinnerRow(LBL_BUF, SPN_BUF, UNT_BUF);
    connect(i_snBuf, &QSpinBox::valueChanged, this, [this](int kb) {
        if (i_propPort)
            i_propPort->set(_key(settings::AbPropOutPort::KEY_OUT_BUF_SIZE), kb * BYTES_PER_KB);
    });
    _createKindComponents();
    QPushButton *button = gui::ButtonFactory::getInstance()->create(BTN_DEFAULT, this);
    button->setParent(this);
    i_mprCmp.addComponent(button);
}

void AbPortPanel::_layoutComponents()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    // Rows fill columns 0 to 2; the empty column 3 takes the spare width and keeps them to the
    // left.
    i_grdProp->setColumnStretch(3, 1);
    column->addWidget(i_pnlProp);
    column->addStretch(1);
    column->addWidget(i_mprCmp.getComponentAs<QPushButton>(BTN_DEFAULT), 0, Qt::AlignRight);
}

void AbPortPanel::forceSetTarget(std::shared_ptr<settings::AbPropOutPort> port)
{
    i_propPort = std::move(port);
}

bool AbPortPanel::forceSaveProperty()
{
    // Settings without a path have no file to write, which counts as success.
    if (!i_propPort || i_propPort->getPath().isEmpty())
        return true;
    return i_propPort->saveProperty();
}

void AbPortPanel::forceDisp()
{
    _dispProperty();
}

void AbPortPanel::_dispProperty()
{
    if (!i_propPort)
        return;
    {
        // The block ends the signal blocking before _dispKind runs. The limits are shown in whole
        // KB, 65536 bytes as 64, and when both come out equal there is nothing to choose, so the
        // spinner is disabled.
        const QSignalBlocker blocker(i_snBuf);
        const int minimum = i_propPort->queryOutBufMin() / BYTES_PER_KB;
        const int maximum = i_propPort->queryOutBufMax() / BYTES_PER_KB;
        i_snBuf->setRange(minimum, maximum);
        i_snBuf->setValue(i_propPort->queryOutBufSize() / BYTES_PER_KB);
        i_snBuf->setEnabled(minimum != maximum);
    }
    _dispKind();
}

void AbPortPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    // The Default button is recognised by its object name; other events go on to the base class.
    if (source && source->objectName() == BTN_DEFAULT) {
        try {
            _processDefaultActionPerformed();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        return;
    }
    gui::AbTabablePanel::update(source, event);
}

void AbPortPanel::_processDefaultActionPerformed()
{
    if (!i_propPort)
        return;
    // The defaults come from a fresh settings object of the kind, copied key by key: restoring
    // them writes nothing anywhere (no file, no registry) until the dialog's OK.
    const std::shared_ptr<settings::AbPropOutPort> fresh = settings::AbPropOutPort::createByName(
        QString::fromLatin1(settings::AbPropOutPort::CLASS_PREFIX)
            + foundation::OutPortLiteral::getOutPortDesc(i_propPort->queryPortCode()),
        QString());
    // Clearing first drops keys that the defaults don't contain. The fresh object already exists
    // at this point, so an exception while creating it leaves the current settings untouched.
    i_propPort->clear();
    const QStringList keys = fresh->getProperty().keys();
    for (const QString &key : keys)
        i_propPort->set(key, fresh->getString(key));
    _dispProperty();
}

} // namespace kelp::printers
