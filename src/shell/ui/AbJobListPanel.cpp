#include "shell/ui/AbJobListPanel.h"

#include "shell/AbGroupJobTableModel.h"
#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/ui/AbMainWindow.h"
#include "shell/ui/EditableTableColumnModel.h"
#include "shell/ui/HotStatPanel.h"
#include "shell/ui/JobListDropTargetAdapter.h"
#include "shell/ui/VqxTableColumnModel.h"

#include "engine/ui/AbExecJobPanel.h"
#include "settings/AbPropModel.h"
#include "settings/PropAppValue.h"
#include "settings/PropMainWindow.h"

#include "gui/ActionMapper.h"
#include "gui/ComponentEvent.h"
#include "gui/ObservableAction.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/NumberTextField.h"
#include "gui/ui/NumberTextFieldFactory.h"
#include "gui/ui/PanelFactory.h"
#include "gui/ui/SliderFactory.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableSlider.h"
#include "gui/ui/TablePane.h"
#include "gui/ui/TablePaneFactory.h"

#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace kelp::shell {

namespace {

void jobListHandle()
{
    foundation::SimpleExceptionHandler::handleCurrent();
}

} // namespace

AbJobListPanel::AbJobListPanel(AbMainWindow *mainWindow, const QString &key, QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrRoot(mainWindow)
{
    i_idxMethod = settings::PropAppValue::getInstance().getInteger(QStringLiteral("Method"));
    i_propModel_s = AbMainWindow::queryRegisterModelProperties();
}

AbJobListPanel::~AbJobListPanel()
{
    // The models belong to the tabler, which may go first.
    if (QTableView *table = getTable())
        table->setModel(nullptr);
}

void AbJobListPanel::_createComponents()
{
    const auto labels = gui::LabelFactory::getInstance();
    i_pnlList = gui::PanelFactory::getInstance()->create(QString::fromLatin1(PNL_LIST));
    i_mprCmp.addComponent(i_pnlList);
    i_lblMthd = labels->create(QString::fromLatin1(LBL_MTHD));
    i_mprCmp.addComponent(i_lblMthd);
    i_cmbMthd = gui::ComboBoxFactory::getInstance()->create(QString::fromLatin1(CMB_MTHD), this, 4);
    i_mprCmp.addComponent(i_cmbMthd);
    i_numJob = gui::NumberTextFieldFactory::getInstance()->create(QString::fromLatin1(NUM_JOB), 0, 4);
    i_numJob->setReadOnly(true);
    i_numJob->setFocusPolicy(Qt::NoFocus);
    i_numJob->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i_mprCmp.addComponent(i_numJob);
    i_untJob = labels->create(QString::fromLatin1(UNT_JOB));
    i_mprCmp.addComponent(i_untJob);
    i_pnlHot = new HotStatPanel(QString::fromLatin1(PNL_HOT));
    i_mprCmp.addComponent(i_pnlHot);
    i_tblJobs = gui::TablePaneFactory::getInstance()->create(
        QString::fromLatin1(TBL_JOBS), this, i_mdtrRoot ? i_mdtrRoot->getListPopup() : nullptr);
    i_mprCmp.addComponent(i_tblJobs);
    QTableView *table = i_tblJobs->getTable();
    table->verticalHeader()->setMinimumSectionSize(queryRowHeight(0));
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row numbers are drawn again whole whenever the list moves or grows: a header that only
    // shifted what it had drawn could keep numbers of the rows that were in sight before.
    QWidget *numbers = table->verticalHeader()->viewport();
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, numbers,
            qOverload<>(&QWidget::update));
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, numbers,
            qOverload<>(&QWidget::update));
    table->horizontalHeader()->setSectionsClickable(true);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { _processTableHeaderClicked(column); });
    // A double click comes from the view itself, not from the pane's press forwarder.
    connect(table, &QTableView::doubleClicked, this, [this] {
        try {
            gui::ActionMapper *actions = i_mdtrRoot ? i_mdtrRoot->getActionMapper() : nullptr;
            if (gui::ObservableAction *action =
                    actions ? actions->getAction(QString::fromLatin1(ACTION_EDIT)) : nullptr)
                action->forceAction();
        } catch (...) {
            jobListHandle();
        }
    });
    i_sdrList = gui::SliderFactory::getInstance()->create(QString::fromLatin1(SDR_LIST), this,
                                                          Qt::Vertical, 0, 100, 50);
    i_mprCmp.addComponent(i_sdrList);
    _setRowHeight(i_sdrList->value());
}

void AbJobListPanel::_layoutComponents()
{
    auto *header = new QHBoxLayout(i_pnlList);
    header->setContentsMargins(4, 2, 4, 2);
    header->addWidget(i_lblMthd);
    header->addWidget(i_cmbMthd);
    header->addSpacing(12);
    header->addWidget(i_numJob);
    header->addWidget(i_untJob);
    header->addSpacing(12);
    header->addWidget(i_pnlHot);
    header->addStretch(1);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);
    grid->addWidget(i_pnlList, 0, 0, 1, 2);
    grid->addWidget(i_tblJobs, 1, 0);
    grid->addWidget(i_sdrList, 1, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
}

QSize AbJobListPanel::sizeHint() const
{
    QSize hint = gui::AbTabablePanel::sizeHint();
    const QTableView *table = getTable();
    if (!table || !i_sdrList)
        return hint;
    // Row numbers up to the 200 jobs a list holds.
    const QHeaderView *rows = table->verticalHeader();
    const int numbers =
        rows->isHidden()
            ? 0
            : std::max(rows->sizeHint().width(),
                       rows->fontMetrics().horizontalAdvance(QStringLiteral("200")) +
                           2 * rows->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, rows));
    const int scrollBar =
        table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
            ? 0
            : table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table);
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int spacing = layout() ? std::max(0, layout()->spacing()) : 0;
    const int columns = i_iColumnsWidth + numbers + scrollBar + 2 * table->frameWidth();
    hint.setWidth(std::max(hint.width(), margins.left() + columns + spacing +
                                             i_sdrList->sizeHint().width() + margins.right()));
    return hint;
}

int AbJobListPanel::queryRowHeight(int sliderValue)
{
    return engine::AbExecJobPanel::queryRowHeight(sliderValue);
}

QTableView *AbJobListPanel::getTable() const
{
    return i_tblJobs ? i_tblJobs->getTable() : nullptr;
}

bool AbJobListPanel::_isSeparationable() const
{
    for (const std::shared_ptr<settings::AbPropModel> &model : i_propModel_s)
        if (model && model->isSeparationable())
            return true;
    return false;
}

QList<int> AbJobListPanel::getOfferedMethods() const
{
    QList<int> methods{foundation::MethodLiteral::IDX_COLOR};
    if (_isSeparationable())
        methods << foundation::MethodLiteral::IDX_APP_SEP << foundation::MethodLiteral::IDX_RIP_SEP;
    methods << foundation::MethodLiteral::IDX_VQX;
    return methods;
}

void AbJobListPanel::forceInitTable()
{
    try {
        AbJobTabler *tabler = i_mdtrRoot ? i_mdtrRoot->getTabler() : nullptr;
        if (!tabler)
            return;
        i_clmEditable = std::make_unique<EditableTableColumnModel>(*tabler);
        i_clmVqx = std::make_unique<VqxTableColumnModel>(*tabler);
        if (!i_bListConnected) {
            connect(tabler, &AbJobTabler::listModelChanged, this,
                    [this](AbJobTableModel *model) { _showListModel(model); });
            i_bListConnected = true;
        }
        _initMethod();
    } catch (...) {
        jobListHandle();
    }
}

void AbJobListPanel::_initMethod()
{
    const int selected = i_idxMethod;
    i_lstMethod_m.clear();
    i_cmbMthd->stopListener();
    i_cmbMthd->clear();
    for (int method : getOfferedMethods()) {
        const QString name = foundation::MethodLiteral::getMethodName(method);
        i_lstMethod_m.insert(name, method);
        i_cmbMthd->addItem(name);
    }
    i_cmbMthd->setCurrentIndex(-1);
    i_cmbMthd->startListener();
    const int index = i_cmbMthd->findText(foundation::MethodLiteral::getMethodName(selected));
    // A saved method the printers no longer offer shows the first list.
    i_cmbMthd->setCurrentIndex(std::max(0, index));
}

void AbJobListPanel::_showListModel(AbJobTableModel *model)
{
    QTableView *table = getTable();
    AbJobTabler *tabler = i_mdtrRoot ? i_mdtrRoot->getTabler() : nullptr;
    if (!table || !model || !tabler)
        return;
    table->setModel(model);
    table->setSelectionModel(tabler->getSelectionModel(model));
    AbJobTableColumnModel *columns =
        i_idxMethod == foundation::MethodLiteral::IDX_VQX ? i_clmVqx.get() : i_clmEditable.get();
    if (columns)
        columns->initTableColumns(table);
    // The panel asks for room for the columns it now has.
    i_iColumnsWidth = table->horizontalHeader()->length();
    updateGeometry();
    _setRowHeight(i_sdrList->value());
    updateJobCount();
}

void AbJobListPanel::forceInitDropTarget()
{
    if (!i_dropThis)
        i_dropThis = new JobListDropTargetAdapter(i_mdtrRoot, this);
    if (!i_dropTbl && getTable())
        i_dropTbl = new JobListDropTargetAdapter(i_mdtrRoot, getTable()->viewport());
}

void AbJobListPanel::updateJobCount()
{
    try {
        AbJobTabler *tabler = i_mdtrRoot ? i_mdtrRoot->getTabler() : nullptr;
        const AbJobTableModel *model = tabler ? tabler->getActiveTableModel() : nullptr;
        // The count is of the list this panel shows, whichever table is active.
        if (tabler && (!model || model != tabler->getListModel(i_idxMethod)))
            model = tabler->getListModel(i_idxMethod);
        _dispJobCount(model ? model->getRowCount() : 0);
    } catch (...) {
        jobListHandle();
    }
}

void AbJobListPanel::_dispJobCount(int count)
{
    i_numJob->setValue(count);
}

void AbJobListPanel::_setRowHeight(int sliderValue)
{
    if (QTableView *table = getTable())
        table->verticalHeader()->setDefaultSectionSize(queryRowHeight(sliderValue));
}

void AbJobListPanel::commitCycleEdit()
{
    try {
        QTableView *table = getTable();
        AbJobTabler *tabler = i_mdtrRoot ? i_mdtrRoot->getTabler() : nullptr;
        if (!table || !tabler)
            return;
        for (auto *spinner : table->viewport()->findChildren<gui::NumberSpinner *>()) {
            if (!spinner->isVisible())
                continue;
            tabler->updateCycle(spinner->text(), table->currentIndex().row(),
                                static_cast<int>(spinner->getMinimum()),
                                static_cast<int>(spinner->getMaximum()));
            return;
        }
    } catch (...) {
        jobListHandle();
    }
}

void AbJobListPanel::_processTableHeaderClicked(int logicalColumn)
{
    try {
        QTableView *table = getTable();
        auto *model = table ? qobject_cast<AbJobTableModel *>(table->model()) : nullptr;
        if (!model || logicalColumn < 0)
            return;
        foundation::MemStatControler::getInstance().invokeGc();
        commitCycleEdit();
        if (QWidget *editor = table->indexWidget(table->currentIndex()))
            editor->close();
        table->setCurrentIndex(table->currentIndex());
        // The model keeps the selected jobs selected at their new rows.
        model->sort(logicalColumn);
        model->fireTableStatusChanged();
    } catch (...) {
        jobListHandle();
    }
}

void AbJobListPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    try {
        if (source == i_cmbMthd) {
            if (event.eType != gui::ComponentEvent::Type::ItemSelected)
                return;
            const auto found = i_lstMethod_m.find(i_cmbMthd->currentText());
            if (found == i_lstMethod_m.end())
                return;
            i_idxMethod = found.value();
            settings::PropAppValue &values = settings::PropAppValue::getInstance();
            // Written when it differs from the stored choice (the window's first choice at
            // start-up is most often the stored one); the choice holds for this session whatever
            // the write did (a failure was told).
            values.set(QStringLiteral("Method"), i_idxMethod);
            if (AbJobTabler *tabler = i_mdtrRoot ? i_mdtrRoot->getTabler() : nullptr)
                tabler->setListModel(i_idxMethod);
            updateJobCount();
            return;
        }
        if (source == i_sdrList) {
            _setRowHeight(i_sdrList->value());
            return;
        }
        const QString key = source ? source->objectName() : QString();
        if (key != QLatin1String(TBL_JOBS) ||
            event.eType != gui::ComponentEvent::Type::MousePressed)
            return;
        foundation::MemStatControler::getInstance().invokeGc();
        QTableView *table = getTable();
        AbJobTabler *tabler = i_mdtrRoot ? i_mdtrRoot->getTabler() : nullptr;
        if (event.iClickCount == 1 && tabler &&
            qobject_cast<AbGroupJobTableModel *>(table->model())) {
            const int row = table->rowAt(event.oPos.y());
            if (row >= 0)
                tabler->updateListGroupByRow(row);
        }
    } catch (...) {
        jobListHandle();
    }
}

void AbJobListPanel::loadProperty()
{
    const int value =
        settings::PropMainWindow::getInstance().getInteger(QStringLiteral("JobListRowH"));
    i_sdrList->setValue(std::clamp(value, 0, 100));
    _setRowHeight(i_sdrList->value());
    gui::AbTabablePanel::loadProperty();
}

void AbJobListPanel::updateProperty()
{
    settings::PropMainWindow::getInstance().set(QStringLiteral("JobListRowH"), i_sdrList->value());
    gui::AbTabablePanel::updateProperty();
}

} // namespace kelp::shell
