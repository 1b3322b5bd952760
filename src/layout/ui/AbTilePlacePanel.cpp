/*
 * Shows and edits the tile placement of one job. forceSetTarget only stores the job and the
 * placement parameters, so forceDisp must follow to bring them into the widgets, which it does
 * with the listeners stopped. In the other direction update picks a handler by the name of the
 * widget, and the handlers of the boxes, the policy and the margins write only when the widget
 * differs from the stored value. The two check boxes also report their change to the mediator,
 * while the rearrange button does nothing but report.
 */
#include "layout/ui/AbTilePlacePanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/TilePlaceParam.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/KeyedWidgets.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::layout {

using editor::EditSpinnerUtil;
using jobmodel::XmlEdit;

AbTilePlacePanel::AbTilePlacePanel(const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent)
{
}

AbTilePlacePanel::~AbTilePlacePanel() = default;

void AbTilePlacePanel::_createComponents()
{
    // update tells the widgets apart by objectName, so the key passed here must end up as the
    // widget's object name.
    i_chkEvenReverse = gui::KeyedWidgets::check(i_mprCmp, QString::fromLatin1(CHK_EVEN_REVERSE), this);
    i_chkFreeLocation = gui::KeyedWidgets::check(i_mprCmp, QString::fromLatin1(CHK_FREE_LOCATION), this);
    i_lblAlignPolicy = gui::KeyedWidgets::label(i_mprCmp, QString::fromLatin1(LBL_ALIGN_POLICY));
    i_cmbAlignPolicy = gui::KeyedWidgets::combo(i_mprCmp, QString::fromLatin1(CMB_ALIGN_POLICY), this, {});
    i_cmbAlignPolicy->setMaxVisibleItems(4);
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    i_lblScan = gui::KeyedWidgets::label(i_mprCmp, QString::fromLatin1(LBL_SCAN));
    // The length factory is not given i_mprCmp, so its spinners are added to it by hand.
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_mprCmp.addComponent(i_spnScan);
    i_lblFeed = gui::KeyedWidgets::label(i_mprCmp, QString::fromLatin1(LBL_FEED));
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    i_mprCmp.addComponent(i_spnFeed);
    i_btnRearrange = gui::KeyedWidgets::button(i_mprCmp, QString::fromLatin1(BTN_REARRANGE), this);
}

void AbTilePlacePanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_chkEvenReverse, 0, 0, 1, 2, west);
    grid->addWidget(i_chkFreeLocation, 1, 0, 1, 2, west);
    const std::pair<QLabel *, QWidget *> rows[] = {
        {i_lblAlignPolicy, i_cmbAlignPolicy}, {i_lblScan, i_spnScan}, {i_lblFeed, i_spnFeed}};
    // The check boxes take rows 0 and 1, so the three pairs land on rows 2, 3 and 4. The button is
    // fixed at row 5, so a further pair needs that number moved as well.
    int row = 2;
    for (const auto &[label, value] : rows) {
        value->setContentsMargins(1, 0, 0, 0);
        grid->addWidget(label, row, 0, west);
        grid->addWidget(value, row++, 1, west);
    }
    grid->addWidget(i_btnRearrange, 5, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(2, 1);
}

// The item order is the stored value: nest is index 0 and sequential index 1, passed to and from
// TilePlaceParam without conversion. Qt makes the first item added to an empty combo box current,
// so the index is put back to -1 while the listener is still stopped.
void AbTilePlacePanel::_fillPolicies()
{
    i_cmbAlignPolicy->stopListener();
    i_cmbAlignPolicy->clear();
    i_cmbAlignPolicy->addItem(gui::KeyedWidgets::literal(ITEM_NEST));
    i_cmbAlignPolicy->addItem(gui::KeyedWidgets::literal(ITEM_SEQUENTIAL));
    i_cmbAlignPolicy->setCurrentIndex(-1);
    i_cmbAlignPolicy->startListener();
}

void AbTilePlacePanel::forceSetTarget(const JobPtr &job, editor::TilePlaceParam *place)
{
    // A job without edit parameters is stored as no job, so the other methods test i_strctEditJob
    // alone before they dereference getEditParam().
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
    i_prmPlace = place;
}

void AbTilePlacePanel::forceSetMarginScanLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnScan, min, max);
}

void AbTilePlacePanel::forceSetMarginFeedLimit(double min, double max)
{
    EditSpinnerUtil::setLimit(*i_spnFeed, min, max);
}

void AbTilePlacePanel::forceDisp()
{
    // With listeners running, the setters below could come back through update as if the operator
    // had made the changes.
    _stopListener();
    const int policy = i_prmPlace ? i_prmPlace->getAlignPolicy() : -1;
    // A stored policy may have no matching item: with two items, 0 and 1 are shown, while 2 or -1
    // leaves nothing selected.
    i_cmbAlignPolicy->setCurrentIndex(policy >= 0 && policy < i_cmbAlignPolicy->count() ? policy : -1);
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        // An unset flag counts as false here, in the handlers and in _setEnabled. These must
        // agree, or an untouched box would pass for a change.
        i_chkEvenReverse->setChecked(edit.getTileReverseEvenColumn().value_or(false));
        i_chkFreeLocation->setChecked(edit.getTileFreeLocation().value_or(false));
        const foundation::DimDouble margin =
            i_prmPlace ? i_prmPlace->getMargin() : foundation::DimDouble(0.0, 0.0);
        i_spnScan->setLength(margin.getWidth());
        i_spnFeed->setLength(margin.getHeight());
    } else {
        i_chkEvenReverse->setChecked(false);
        i_chkFreeLocation->setChecked(false);
        i_spnScan->setValue(std::nullopt);
        i_spnFeed->setValue(std::nullopt);
    }
    // Variants fill their widgets between stop and start, so their overrides of _stopListener and
    // _startListener cover this step too.
    _dispMore();
    _startListener();
    _setEnabled();
}

void AbTilePlacePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(CHK_EVEN_REVERSE))
            _updateEvenReverse();
        else if (name == QLatin1String(CHK_FREE_LOCATION))
            _updateFreeLocation();
        else if (name == QLatin1String(CMB_ALIGN_POLICY)) {
            // Combo box events of other types are ignored.
            if (event.eType == gui::ComponentEvent::Type::ItemSelected)
                _updateAlignPolicy();
        } else if (name == QLatin1String(SPI_SCAN))
            _updateMargin(true);
        else if (name == QLatin1String(SPI_FEED))
            _updateMargin(false);
        else if (name == QLatin1String(BTN_REARRANGE))
            _pressRearrange();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbTilePlacePanel::_updateEvenReverse()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (i_chkEvenReverse->isChecked() == edit.getTileReverseEvenColumn().value_or(false))
        return;
    edit.setTileReverseEvenColumn(i_chkEvenReverse->isChecked());
    // Reported after the flag is stored, so a mediator that reads the job in response finds the
    // new value.
    _placeMediator()->reportChangeEvenReverse();
}

void AbTilePlacePanel::_updateFreeLocation()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (i_chkFreeLocation->isChecked() == edit.getTileFreeLocation().value_or(false))
        return;
    edit.setTileFreeLocation(i_chkFreeLocation->isChecked());
    _placeMediator()->reportChangeFreeLocation();
    // Free location decides whether policy, margins and rearranging are available, so the enabled
    // states are worked out again.
    _setEnabled();
}

void AbTilePlacePanel::_updateAlignPolicy()
{
    const int index = i_cmbAlignPolicy->currentIndex();
    if (!i_prmPlace || index < 0 || index == i_prmPlace->getAlignPolicy())
        return;
    i_prmPlace->setAlignPolicy(index);
}

// Scan is the width of the margin and feed its height, and only the edited half is replaced: from
// (2, 3), a scan entry of 5 gives (5, 3) and a feed entry of 5 gives (2, 5).
void AbTilePlacePanel::_updateMargin(bool scan)
{
    if (!i_prmPlace || !i_strctEditJob)
        return;
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    foundation::DimDouble margin = i_prmPlace->getMargin();
    if (EditSpinnerUtil::showsLength(spinner, scan ? margin.getWidth() : margin.getHeight()))
        return;
    const double length = spinner.getLength();
    margin = scan ? foundation::DimDouble(length, margin.getHeight())
                  : foundation::DimDouble(margin.getWidth(), length);
    i_prmPlace->setMargin(margin);
}

void AbTilePlacePanel::_pressRearrange()
{
    _placeMediator()->reportPressRearrange();
}

// Without a job all of these widgets are disabled; with one the two boxes are enabled, and the
// rest only under free location. The flag is read from the job, not from the box, so a handler
// must store it before calling this.
void AbTilePlacePanel::_setEnabled()
{
    const bool job = i_strctEditJob != nullptr;
    const bool free = job && i_strctEditJob->getEditParam()->getTileFreeLocation().value_or(false);
    i_chkEvenReverse->setEnabled(job);
    i_chkFreeLocation->setEnabled(job);
    i_cmbAlignPolicy->setEnabled(free);
    i_spnScan->setEnabled(free);
    i_spnFeed->setEnabled(free);
    i_btnRearrange->setEnabled(free);
}

// An override has to call this version as well, or the base's widgets keep reporting while
// forceDisp fills them.
void AbTilePlacePanel::_stopListener()
{
    i_chkEvenReverse->stopListener();
    i_chkFreeLocation->stopListener();
    i_cmbAlignPolicy->stopListener();
    i_spnScan->stopListener();
    i_spnFeed->stopListener();
}

void AbTilePlacePanel::_startListener()
{
    i_chkEvenReverse->startListener();
    i_chkFreeLocation->startListener();
    i_cmbAlignPolicy->startListener();
    i_spnScan->startListener();
    i_spnFeed->startListener();
}

} // namespace kelp::layout
