/*
 * Edits a set of arrangement parameters, a policy and a two-way margin, that belongs to someone
 * else. The combo box is filled once during construction and its index serves directly as the
 * policy value. forceSetTarget stores the pointer, forceDisp loads the controls from it, and the
 * update methods write back only values that differ. Rearrange button and spinner events pass
 * through the base class.
 */
#include "editor/ui/PlaceAlignParamPanel.h"

#include "editor/ImageEditState.h"
#include "editor/PlaceAlignParam.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/StoppableComboBox.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::editor {

PlaceAlignParamPanel::PlaceAlignParamPanel(ImageEditState *state, IfPlaceMediator *mediator,
                                           QWidget *parent)
    : AbPlaceAlignPanel(state, mediator, parent)
{
    _buildPanel();
    // The policies need to be in the combo box before parameters are displayed, because forceDisp
    // selects them by index.
    _initAlignPolicy();
    forceDisp();
}

PlaceAlignParamPanel::~PlaceAlignParamPanel() = default;

void PlaceAlignParamPanel::_createComponents()
{
    AbPlaceAlignPanel::_createComponents();
    // The label is created without a parent and receives the panel as one when it is added to the
    // grid.
    i_lblAlignPolicy = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_ALIGN_POLICY));
    i_cmbAlignPolicy = gui::ComboBoxFactory::getInstance()->create(
        QString::fromLatin1(CMB_ALIGN_POLICY), this, 2);
    i_mprCmp.addComponent(i_lblAlignPolicy);
    i_mprCmp.addComponent(i_cmbAlignPolicy);
}

void PlaceAlignParamPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_lblAlignPolicy, 0, 0, west);
    grid->addWidget(i_cmbAlignPolicy, 0, 1, west);
    grid->addWidget(i_lblScan, 1, 0, west);
    grid->addWidget(i_spnScan, 1, 1, west);
    grid->addWidget(i_lblFeed, 2, 0, west);
    grid->addWidget(i_spnFeed, 2, 1, west);
    grid->addWidget(i_btnRearrange, 3, 1, west);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
}

// The position in this list is the stored policy value: 0 for nest and 1 for sequential.
// Reordering the keys would change the meaning of existing parameters. The listener is stopped
// because a Qt combo box changes its current index when it is cleared and when it gets its first
// item.
void PlaceAlignParamPanel::_initAlignPolicy()
{
    i_cmbAlignPolicy->stopListener();
    i_cmbAlignPolicy->clear();
    for (const char *key : {POLICY_NEST, POLICY_SEQUENTIAL})
        i_cmbAlignPolicy->addItem(foundation::LiteralLocalizer::getString(QString::fromLatin1(key)));
    i_cmbAlignPolicy->startListener();
}

void PlaceAlignParamPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source != nullptr && source->objectName() == QLatin1String(CMB_ALIGN_POLICY)) {
        // Other combo box events end here and are not passed on to the base class.
        if (event.eType != gui::ComponentEvent::Type::ItemSelected)
            return;
        try {
            _updateAlignPolicy();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        return;
    }
    AbPlaceAlignPanel::update(source, event);
}

void PlaceAlignParamPanel::forceSetTarget(PlaceAlignParam *alignParam)
{
    // The pointer is borrowed. The parameters must outlive the panel or be replaced with another
    // target or null before they go away.
    i_prmAlign = alignParam;
}

void PlaceAlignParamPanel::forceDisp()
{
    // Keeps the values loaded below from being taken for input and written back.
    _stopListener();
    if (i_prmAlign) {
        i_cmbAlignPolicy->setCurrentIndex(i_prmAlign->getAlignPolicy());
        i_spnScan->setLength(i_prmAlign->getMargin().getWidth());
        i_spnFeed->setLength(i_prmAlign->getMargin().getHeight());
    } else {
        // Index -1 leaves the combo box without a selection, which _updateAlignPolicy in turn
        // refuses to store.
        i_cmbAlignPolicy->setCurrentIndex(-1);
        i_spnScan->setValue(std::nullopt);
        i_spnFeed->setValue(std::nullopt);
    }
    _startListener();
    _setEnabled();
}

void PlaceAlignParamPanel::_setEnabled()
{
    // The controls are locked together in duplicate and panel modes and whenever there are no
    // parameters. A missing state counts as normal mode.
    const int mode = i_staImageEdit ? i_staImageEdit->i_iEditMode : ImageEditState::EDIT_NORMAL;
    const bool enabled = i_prmAlign && mode != ImageEditState::EDIT_DUPLICATE &&
                         mode != ImageEditState::EDIT_PANEL;
    i_cmbAlignPolicy->setEnabled(enabled);
    i_spnScan->setEnabled(enabled);
    i_spnFeed->setEnabled(enabled);
    i_btnRearrange->setEnabled(enabled);
}

// The combo box belongs to this class, so the base call alone would leave it sending events during
// forceDisp.
void PlaceAlignParamPanel::_stopListener()
{
    AbPlaceAlignPanel::_stopListener();
    i_cmbAlignPolicy->stopListener();
}

void PlaceAlignParamPanel::_startListener()
{
    AbPlaceAlignPanel::_startListener();
    i_cmbAlignPolicy->startListener();
}

void PlaceAlignParamPanel::_updateAlignPolicy()
{
    const int policy = i_cmbAlignPolicy->currentIndex();
    // An empty selection or the policy already held stores nothing. With 0 stored, choosing the
    // second entry writes 1.
    if (!i_prmAlign || policy < 0 || policy == i_prmAlign->getAlignPolicy())
        return;
    i_prmAlign->setAlignPolicy(policy);
}

void PlaceAlignParamPanel::_updateMarginScan()
{
    if (!i_prmAlign)
        return;
    // This is a local copy that carries both margins. Changing its width and storing the whole
    // keeps the feed margin: (3, 5) with 4 entered for scan becomes (4, 5).
    foundation::DimDouble margin = i_prmAlign->getMargin();
    if (EditSpinnerUtil::showsLength(*i_spnScan, margin.getWidth()))
        return;
    margin.setWidth(i_spnScan->getLength());
    i_prmAlign->setMargin(margin);
}

void PlaceAlignParamPanel::_updateMarginFeed()
{
    if (!i_prmAlign)
        return;
    foundation::DimDouble margin = i_prmAlign->getMargin();
    if (EditSpinnerUtil::showsLength(*i_spnFeed, margin.getHeight()))
        return;
    margin.setHeight(i_spnFeed->getLength());
    // As with the scan margin, the copy has to be set back; changing it alone would leave the
    // parameters as they were.
    i_prmAlign->setMargin(margin);
}

} // namespace kelp::editor
