/*
 * Shows a printer's executing jobs in a table, with a row-height slider beside it and the chosen
 * job's progress view in a scroll area below. A click or key release on a row leads from the row
 * to the job's key, then through a finder shared by the panels to the job's view, which is only
 * borrowed. The components must be created before they are laid out or the properties loaded. Row
 * height and divider position are kept in the main window's settings.
 */
#include "engine/ui/AbExecJobPanel.h"

#include "settings/PropMainWindow.h"

#include "gui/ActionMapper.h"
#include "gui/ComponentEvent.h"
#include "gui/ObservableAction.h"
#include "gui/ui/PanelFactory.h"
#include "gui/ui/ScrollPaneFactory.h"
#include "gui/ui/SliderFactory.h"
#include "gui/ui/SplitPaneFactory.h"
#include "gui/ui/StoppableSlider.h"
#include "gui/ui/TablePane.h"
#include "gui/ui/TablePaneFactory.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <mutex>

namespace kelp::engine {

namespace {

// The date column of an executing row holds its key; the model names its columns by key under
// the user role of its header.
constexpr const char *EXEC_PANEL_KEY_COLUMN = "c829";

// Guards the one finder that all panels share; it is read and replaced only under this lock.
std::mutex c_oExecPanelFinderLock;
AbExecJobPanel::ProgressViewFinder &execPanelFinder()
{
    static AbExecJobPanel::ProgressViewFinder c_fnFinder;
    return c_fnFinder;
}

// To be called from inside a catch block only, since elsewhere std::current_exception() is null.
void execPanelHandle()
{
    foundation::SimpleExceptionHandler::getInstance().handleException(std::current_exception());
}

QWidget *execPanelFind(qint64 key)
{
    AbExecJobPanel::ProgressViewFinder finder;
    {
        // The finder is copied under the lock but called after its release, so a slow finder, or
        // one that calls setProgressViewFinder(), cannot block on this lock.
        std::scoped_lock guard(c_oExecPanelFinderLock);
        finder = execPanelFinder();
    }
    return finder ? finder(key) : nullptr;
}

} // namespace

// Returns the finder that was set before, so a caller can put it back. With an empty finder no
// view is found.
AbExecJobPanel::ProgressViewFinder AbExecJobPanel::setProgressViewFinder(ProgressViewFinder finder)
{
    std::scoped_lock guard(c_oExecPanelFinderLock);
    return std::exchange(execPanelFinder(), std::move(finder));
}

AbExecJobPanel::AbExecJobPanel(const QString &key, QTabWidget *tabPane, int printerNo,
                               gui::ActionMapper *actions, QMenu *popup)
    : gui::AbTabablePanel(key, tabPane), i_nmPrn(printerNo), i_mprAction(actions), i_popExec(popup)
{
}

AbExecJobPanel::~AbExecJobPanel()
{
    // The view belongs to its job: take it out so the scroll area does not delete it.
    if (i_spnPrgs)
        i_spnPrgs->takeWidget();
}

void AbExecJobPanel::_createComponents()
{
    i_pnlExec = gui::PanelFactory::getInstance()->create(QString::fromLatin1(PNL_EXEC));
    i_mprCmp.addComponent(i_pnlExec);
    i_tblExec = gui::TablePaneFactory::getInstance()->create(QString::fromLatin1(TBL_EXEC), this,
                                                             i_popExec);
    i_mprCmp.addComponent(i_tblExec);
    // A double click is no press for the table's forwarder: it comes from the view itself.
    connect(i_tblExec->getTable(), &QTableView::doubleClicked, this, [this] {
        // Exceptions are stopped here because they must not pass out of a slot into Qt's event
        // loop.
        try {
            if (gui::ObservableAction *action =
                    i_mprAction ? i_mprAction->getAction(QString::fromLatin1(ACTION_PROPERTY))
                                : nullptr)
                action->forceAction();
        } catch (...) {
            execPanelHandle();
        }
    });
    QHeaderView *rows = i_tblExec->getTable()->verticalHeader();
    // The height for slider value 0 becomes the lower limit; otherwise the header's own minimum
    // could stop the smallest rows from being reached.
    rows->setMinimumSectionSize(queryRowHeight(0));
    // Fixed keeps the user from dragging single rows, so the slider alone sets the height.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    i_sdrList = gui::SliderFactory::getInstance()->create(QString::fromLatin1(SDR_LIST), this,
                                                          Qt::Vertical, 0, 100, 50);
    i_mprCmp.addComponent(i_sdrList);
    // Applies the slider's starting value at once, without waiting for the first slider event.
    _setRowHeight(i_sdrList->value());
    i_spnPrgs = gui::ScrollPaneFactory::getInstance()->create(
        QString::fromLatin1(SPN_PRGS), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    i_spnPrgs->setWidgetResizable(true);
    i_mprCmp.addComponent(i_spnPrgs);
}

QWidget *AbExecJobPanel::_getUpperComponent()
{
    return i_pnlExec;
}

// Relies on _createComponents() having made the panel, table, slider and scroll area.
void AbExecJobPanel::_layoutComponents()
{
    auto *inner = new QGridLayout(i_pnlExec);
    inner->setContentsMargins(1, 1, 1, 0);
    inner->setSpacing(0);
    inner->addWidget(i_tblExec, 0, 0);
    inner->addWidget(i_sdrList, 0, 1, Qt::AlignRight);
    inner->setColumnStretch(0, 1);
    inner->setRowStretch(0, 1);
    i_splVert = gui::SplitPaneFactory::getInstance()->create(
        QString::fromLatin1(SPL_VERT), this, Qt::Vertical, _getUpperComponent(), i_spnPrgs);
    i_mprCmp.addComponent(i_splVert);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->addWidget(i_splVert, 0, 0);
}

bool AbExecJobPanel::_isFirstPrinterTab() const
{
    const QTabWidget *tabs = getParentTab();
    // indexOf() gives -1 for a panel that is not in the tabs, so such a panel does not count as
    // the first one.
    return tabs && tabs->indexOf(const_cast<AbExecJobPanel *>(this)) == 1;
}

void AbExecJobPanel::_setTabTitle(const QString &title)
{
    if (QTabWidget *tabs = getParentTab()) {
        const int index = tabs->indexOf(this);
        if (index >= 0)
            tabs->setTabText(index, title);
    }
}

QTableView *AbExecJobPanel::getTable() const
{
    return i_tblExec ? i_tblExec->getTable() : nullptr;
}

QWidget *AbExecJobPanel::getProgressView() const
{
    return i_vwShown;
}

void AbExecJobPanel::setProgressView(qint64 execKey)
{
    try {
        // When no view is found the one on show stays; clearProgressView() is the way to empty the
        // area.
        if (QWidget *view = execPanelFind(execKey))
            _setProgressView(view);
    } catch (...) {
        execPanelHandle();
    }
}

void AbExecJobPanel::clearProgressView()
{
    _setProgressView(nullptr);
}

void AbExecJobPanel::_setProgressView(QWidget *view)
{
    // A view already on show is left alone, which also covers clearing an area that is empty.
    if (!i_spnPrgs || view == i_vwShown)
        return;
    // Taken out, not deleted: the previous view still belongs to its job.
    if (QWidget *previous = i_spnPrgs->takeWidget())
        previous->hide();
    i_vwShown = view;
    if (view) {
        // setWidget() deletes a widget the area still holds, so the previous view has to be taken
        // out before this. A view added while the area is visible also needs the explicit show().
        i_spnPrgs->setWidget(view);
        view->show();
    }
}

std::optional<qint64> AbExecJobPanel::_queryKey(int row) const
{
    const QAbstractItemModel *model = getTable() ? getTable()->model() : nullptr;
    // Row -1, which rowAt() gives for a click below the last row, ends here without a key.
    if (!model || row < 0 || row >= model->rowCount())
        return std::nullopt;
    // The key column is found by its header name, so the lookup holds wherever that column stands
    // in the model.
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal, Qt::UserRole).toString() !=
            QLatin1String(EXEC_PANEL_KEY_COLUMN))
            continue;
        const QVariant value = model->data(model->index(row, column), Qt::UserRole);
        // The key is the date in milliseconds since the epoch: 1.5 seconds after it gives 1500. A
        // cell holding no date gives no key.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toMSecsSinceEpoch();
    }
    return std::nullopt;
}

void AbExecJobPanel::_setRowHeight(int sliderValue)
{
    if (QTableView *table = getTable())
        table->verticalHeader()->setDefaultSectionSize(queryRowHeight(sliderValue));
}

void AbExecJobPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    // Events are told apart by the sender's object name; those from other components are ignored.
    try {
        const QString key = source ? source->objectName() : QString();
        if (key == QLatin1String(SDR_LIST)) {
            _setRowHeight(i_sdrList->value());
            return;
        }
        if (key != QLatin1String(TBL_EXEC))
            return;
        QTableView *table = getTable();
        if (event.eType == gui::ComponentEvent::Type::MousePressed && event.iClickCount == 1 &&
            event.eButton == Qt::LeftButton) {
            // The row comes from the press position, so the result does not depend on whether the
            // selection has already changed.
            if (const std::optional<qint64> execKey = _queryKey(table->rowAt(event.oPos.y())))
                setProgressView(*execKey);
        } else if (event.eType == gui::ComponentEvent::Type::KeyReleased) {
            // selectedRows() lists only rows selected in full; with several of them the first in
            // the list decides.
            const QModelIndexList selected = table->selectionModel()
                                                 ? table->selectionModel()->selectedRows()
                                                 : QModelIndexList();
            if (selected.isEmpty())
                return;
            if (const std::optional<qint64> execKey = _queryKey(selected.first().row())) {
                // The same view stays as it is.
                if (QWidget *view = execPanelFind(*execKey); view && view != i_vwShown)
                    _setProgressView(view);
            }
        }
    } catch (...) {
        execPanelHandle();
    }
}

void AbExecJobPanel::loadProperty()
{
    const settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
    const int rowValue = property.getInteger(QStringLiteral("ExecListRowH"));
    // A stored value outside the slider's range is pulled in, so 130 becomes 100 and -5 becomes 0.
    i_sdrList->setValue(std::clamp(rowValue, 0, 100));
    // Repeated here because setValue() signals nothing when the value stays the same.
    _setRowHeight(i_sdrList->value());
    const int divider = property.getInteger(QStringLiteral("ExecListSplitV"));
    // With a divider of 300 and a height of 800 the parts get 300 and 500; at a height of 200 the
    // lower part gets 1, not -100. A stored 0 leaves the splitter as it is.
    if (i_splVert && divider > 0)
        i_splVert->setSizes({divider, std::max(1, i_splVert->height() - divider)});
    gui::AbTabablePanel::loadProperty();
}

void AbExecJobPanel::updateProperty()
{
    // The settings keys are the same for every panel, so only the first printer's tab writes them;
    // otherwise the last panel saved would win. The base class still saves for each tab.
    if (_isFirstPrinterTab() && i_splVert) {
        settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
        property.set(QStringLiteral("ExecListSplitV"), i_splVert->sizes().value(0));
        property.set(QStringLiteral("ExecListRowH"), i_sdrList->value());
    }
    gui::AbTabablePanel::updateProperty();
}

} // namespace kelp::engine
