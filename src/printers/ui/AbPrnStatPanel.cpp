/*
 * Chooses a printer's status tabs by its port and model, and decides when a tab redraws. The
 * constructor fetches the model, builds the components and fills the first tab; later redraws go
 * through i_curPnl, which tab changes and changeCurrentTab() move to the page shown. A refresh
 * reads the printer on another thread and comes back to the GUI thread by a queued call. The tabs
 * also hear the status controller directly until removeListeners() takes them off.
 */
#include "printers/ui/AbPrnStatPanel.h"

#include "printers/ui/AbGeneralPanel.h"
#include "printers/ui/AbHeaterPanel.h"
#include "printers/ui/AbInkPanel.h"
#include "printers/ui/AbMediaPanel.h"
#include "printers/ui/VersionPanel.h"
#include "printers/ui/StatusPanelFactory.h"

#include "shell/MainWindowHolder.h"

#include "settings/AbModelControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/PortControler.h"
#include "settings/PrinterEnv.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/TabbedPaneFactory.h"

#include "foundation/logging/ColorLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::printers {

AbPrnStatPanel::AbPrnStatPanel(const QString &key,
                               std::shared_ptr<const settings::PrinterEnv> printer,
                               settings::AbPrnStatControler *status,
                               std::shared_ptr<settings::PortControler> port)
    : gui::AbMappablePanel(key), i_envPrn(std::move(printer)), i_ctlrStat(status),
      i_ctlrPort(std::move(port))
{
    // The model has to be known before _buildPanel(), because _createComponents() picks tabs by
    // it. Without a printer or a model controller i_propModel stays null, and the media and heater
    // tabs are left out.
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    if (models && i_envPrn)
        i_propModel = models->getModelProperty(i_envPrn->getPrinterNo());
    // A child widget does not paint its own palette's window colour unless auto-fill is on.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, foundation::ColorLiteral::BACK_PANE);
    setPalette(colours);
    _buildPanel();
    // No tab change is awaited for the first tab, so it is filled here; an empty pane leaves
    // i_curPnl null.
    if (i_curPnl)
        i_curPnl->forceDisp();
}

AbPrnStatPanel::~AbPrnStatPanel() = default;

bool AbPrnStatPanel::_isStatusActive() const
{
    // A null port controller counts as a port without status, so the panel then gets a disabled
    // refresh button and no general, heater or version tab.
    return i_ctlrPort && i_ctlrPort->isStatusActive();
}

void AbPrnStatPanel::_createComponents()
{
    const std::shared_ptr<StatusPanelFactory> factory = StatusPanelFactory::getInstance();
    i_tabStat = gui::TabbedPaneFactory::getInstance()->create(QString::fromLatin1(TAB_STAT), this);
    i_mprCmp.addComponent(i_tabStat);
    // QTabWidget makes the first page added the current one and signals it, so listening is
    // stopped until the pages are in; otherwise a tab change could be handled on a half-built
    // panel.
    i_tabStat->stopListener();

    StatusPanelFactory::TabRequest request;
    request.pParent = this;
    request.pTabs = i_tabStat;
    request.pStatus = i_ctlrStat;
    request.pPort = i_ctlrPort.get();
    request.pPrinter = i_envPrn;
    request.pModel = i_propModel;
    const bool active = _isStatusActive();
    const auto add = [&](AbStatusPanel *tab) {
        if (!tab)
            return;
        i_mprCmp.addComponent(tab);
        // With the panel as context, events of a reading on another thread reach the tab on
        // the GUI thread.
        if (i_ctlrStat)
            i_ctlrStat->addPrnStatListener(tab, this);
        // Kept so that removeListeners() can take off exactly the tabs registered here; tabs the
        // factory declined to make were skipped above.
        i_lstnrStat_l.append(tab);
    };
    // Returns a copy of the shared request, so the calls below differ in nothing but the key.
    const auto keyed = [&](const char *key) {
        request.sKey = QString::fromLatin1(key);
        return request;
    };
    // For a vertical model with an adjustable heater, an active port asks for all five tabs, an
    // inactive one for media and ink alone. The ink tab depends on neither port nor model.
    if (active)
        add(factory->createGeneralPanel(keyed(PNL_GEN)));
    if (i_propModel && i_propModel->isVertical())
        add(factory->createMediaPanel(keyed(PNL_MDA)));
    add(factory->createInkPanel(keyed(PNL_INK)));
    if (active && i_propModel && i_propModel->isHeaterAdjustable())
        add(factory->createHeaterPanel(keyed(PNL_HTR)));
    if (active)
        add(factory->createVersionPanel(keyed(PNL_VER)));

    i_tabStat->startListener();
    // Selecting a page that is already current raises no signal, so i_curPnl is set by hand
    // instead of through _processTabChanged().
    if (i_tabStat->count() > 0) {
        i_tabStat->setCurrentIndex(0);
        i_curPnl = qobject_cast<AbStatusPanel *>(i_tabStat->widget(0));
    }
    i_btnRfrh = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_RFRH), this);
    i_btnRfrh->setEnabled(active);
    i_mprCmp.addComponent(i_btnRfrh);
    // A port that reads no status (the File port) has nothing to refresh: say so beside the
    // greyed button rather than leave the operator to guess.
    if (!active) {
        i_lblNoStatus =
            gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_NO_STATUS));
        i_lblNoStatus->setWordWrap(true);
        i_mprCmp.addComponent(i_lblNoStatus);
    }
}

void AbPrnStatPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);
    grid->addWidget(i_tabStat, 0, 0);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    // Made without a parent: adding it to the grid, which is installed on this panel, hands over
    // its ownership.
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(1, 1, 1, 1);
    // The label exists just for a port without status. It takes the spare width then; otherwise a
    // stretch does, which keeps the button at the right edge.
    if (i_lblNoStatus) {
        i_btnRfrh->setToolTip(i_lblNoStatus->text());
        row->addWidget(i_lblNoStatus, 1);
    }
    else
        row->addStretch(1);
    row->addWidget(i_btnRfrh, 0, Qt::AlignRight);
    grid->addWidget(strip, 1, 0);
}

QTabWidget *AbPrnStatPanel::getTabbedPane() const
{
    return i_tabStat;
}

QPushButton *AbPrnStatPanel::getRefreshButton() const
{
    return i_btnRfrh;
}

AbStatusPanel *AbPrnStatPanel::getTabPanel(const QString &key) const
{
    return i_mprCmp.getComponentAs<AbStatusPanel>(key);
}

QStringList AbPrnStatPanel::getTabKeys() const
{
    QStringList keys;
    // The keys are the pages' object names, read in tab order; the list is empty while there is no
    // pane.
    for (int i = 0; i_tabStat && i < i_tabStat->count(); ++i)
        keys << i_tabStat->widget(i)->objectName();
    return keys;
}

QObject *AbPrnStatPanel::getGuidance() const
{
    return shell::MainWindowHolder::getInstance().getGuidance();
}

void AbPrnStatPanel::showWarning(const QString &text)
{
    foundation::MsgIssue::warning(getGuidance(), text);
}

void AbPrnStatPanel::showQuietInfo(const QString &text)
{
    foundation::MsgIssue::quietInfo(getGuidance(), text);
}

void AbPrnStatPanel::showInfo(const QString &text)
{
    foundation::MsgIssue::info(getGuidance(), text);
}

void AbPrnStatPanel::showError(const QString &text)
{
    foundation::MsgIssue::error(getGuidance(), text);
}

void AbPrnStatPanel::showAdvice(const QString &text)
{
    foundation::MsgIssue::advice(getGuidance(), text);
}

void AbPrnStatPanel::reportMediaSetupChanged()
{
    if (i_ctlrStat)
        i_ctlrStat->fireMediaSetupChanged();
}

void AbPrnStatPanel::reportInkSetupChanged()
{
    if (i_ctlrStat)
        i_ctlrStat->fireInkSetupChanged();
}

// Has to be called while the controller still exists, since i_ctlrStat is a plain pointer.
void AbPrnStatPanel::removeListeners()
{
    if (!i_ctlrStat)
        return;
    for (AbStatusPanel *tab : std::as_const(i_lstnrStat_l))
        i_ctlrStat->removePrnStatListener(tab);
}

bool AbPrnStatPanel::isActivePanel(const AbStatusPanel *panel) const
{
    // The null test matters: with no current tab, a null panel would otherwise compare equal and
    // count as active.
    return panel && panel == i_curPnl.data();
}

void AbPrnStatPanel::changeCurrentTab(const QString &key)
{
    try {
        auto *tab = i_mprCmp.getComponentAs<QWidget>(key);
        if (!tab || !i_tabStat)
            return;
        i_tabStat->setCurrentWidget(tab);
        // Called directly because setCurrentWidget() signals nothing when the tab is already in
        // front; the tab is redrawn in that case too.
        _processTabChanged(i_tabStat);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbPrnStatPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    try {
        const QString key = source ? source->objectName() : QString();
        // Events from the tabbed pane are taken whatever their type, those from the button just as
        // an action.
        if (key == QLatin1String(TAB_STAT))
            _processTabChanged(source);
        else if (key == QLatin1String(BTN_RFRH) && event.eType == gui::ComponentEvent::Type::Action)
            _processRefreshActionPerformed(source);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbPrnStatPanel::_processTabChanged(QObject *source)
{
    auto *tabs = qobject_cast<QTabWidget *>(source);
    if (!tabs)
        return;
    // Becomes null for an empty pane or a page that is not a status panel; the queued call below
    // then does nothing.
    i_curPnl = qobject_cast<AbStatusPanel *>(tabs->currentWidget());
    // The values of the last reading, shown once the tab is up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            try {
                if (i_curPnl)
                    i_curPnl->forceDisp();
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
            }
        },
        Qt::QueuedConnection);
}

void AbPrnStatPanel::_processRefreshActionPerformed(QObject *source)
{
    auto *button = qobject_cast<QWidget *>(source);
    if (!button || !i_ctlrStat)
        return;
    // One reading per press; the button stays off until it has ended.
    button->setEnabled(false);
    // The panel and button may be gone before the reading ends, so they are held by QPointer and
    // looked at on the GUI thread alone. The controller is captured as a plain pointer and has to
    // outlive the reading.
    QPointer<AbPrnStatPanel> self(this);
    QPointer<QWidget> pressed(button);
    settings::AbPrnStatControler *status = i_ctlrStat;
    QObject *guidance = getGuidance();
    const auto finish = [self, pressed](bool read) {
        // The application object is the context, so the call runs on the GUI thread and does not
        // depend on this panel still existing.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, pressed, read] {
                // An exception from the redraw is caught here so that the button below is still
                // switched on again.
                try {
                    if (read && self && self->i_curPnl)
                        self->i_curPnl->forceDisp();
                } catch (...) {
                    foundation::SimpleExceptionHandler::handleCurrent();
                }
                if (pressed)
                    pressed->setEnabled(true);
            },
            Qt::QueuedConnection);
    };
    const bool started = foundation::ThreadOwner::getInstance().start(
        [status, guidance, finish](std::stop_token) {
            // Stays false when the reading throws. finish() runs regardless, so a failed reading
            // skips the redraw but still gives the button back.
            bool read = false;
            try {
                read = status->refreshStatus(guidance);
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
            }
            finish(read);
        });
    // When no thread was started, finish() will not be called, so the button is switched on here.
    if (!started)
        button->setEnabled(true);
}

} // namespace kelp::printers
