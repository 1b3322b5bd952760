#include "layout/ui/TilePrintPanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/EditPictures.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/KeyedWidgets.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/StoppableRadioButton.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QIcon>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

namespace kelp::layout {

using jobmodel::XmlEdit;

TilePrintPanel::TilePrintPanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
    forceDisp();
}

TilePrintPanel::~TilePrintPanel() = default;

void TilePrintPanel::_createComponents()
{
    const QStringList keys = {QString::fromLatin1(RDO_TILE_DUMMY), QString::fromLatin1(RDO_TILE_RB_LT),
                              QString::fromLatin1(RDO_TILE_LB_RT), QString::fromLatin1(RDO_TILE_RT_LB),
                              QString::fromLatin1(RDO_TILE_LT_RB), QString::fromLatin1(RDO_TILE_SPECIFY)};
    const auto picture = [](const char *name) {
        return editor::EditPictures::icon(QString::fromLatin1(name));
    };
    const QList<QIcon> icons = {QIcon(), picture("PrintOrderRBLT.png"), picture("PrintOrderLBRT.png"),
                                picture("PrintOrderRTLB.png"), picture("PrintOrderLTRB.png")};
    const QList<QIcon> selected = {QIcon(), picture("PrintOrderRBLTSel.png"),
                                   picture("PrintOrderLBRTSel.png"), picture("PrintOrderRTLBSel.png"),
                                   picture("PrintOrderLTRBSel.png")};
    i_grpOrder = gui::RadioButtonGroupFactory::getInstance()->create(keys, this, icons, selected);
    i_grpOrder->setParent(this);
    const auto buttonAt = [this](int index) {
        return static_cast<gui::StoppableRadioButton *>(i_grpOrder->buttons().value(index));
    };
    i_rdoDummy = buttonAt(0);
    i_rdoRbLt = buttonAt(1);
    i_rdoLbRt = buttonAt(2);
    i_rdoRtLb = buttonAt(3);
    i_rdoLtRb = buttonAt(4);
    i_rdoSpecify = buttonAt(5);
    for (gui::StoppableRadioButton *button : {i_rdoRbLt, i_rdoLbRt, i_rdoRtLb, i_rdoLtRb})
        button->setIconSize(QSize(40, 30));
    for (QAbstractButton *button : i_grpOrder->buttons())
        i_mprCmp.addComponent(button);
    i_rdoDummy->setParent(this);
    i_rdoDummy->hide();
    i_btnClear = gui::KeyedWidgets::button(i_mprCmp, QString::fromLatin1(BTN_SPECIFY_CLEAR), this);
}

void TilePrintPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    auto *corners = new QWidget(this);
    auto *row = new QHBoxLayout(corners);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    for (gui::StoppableRadioButton *button : {i_rdoRbLt, i_rdoLbRt, i_rdoRtLb, i_rdoLtRb})
        row->addWidget(button);
    grid->addWidget(corners, 0, 0, 1, 2, Qt::AlignCenter);
    i_rdoSpecify->setContentsMargins(0, 1, 0, 0);
    i_btnClear->setContentsMargins(1, 1, 0, 0);
    grid->addWidget(i_rdoSpecify, 1, 0, west);
    grid->addWidget(i_btnClear, 1, 1, west);
    grid->setColumnStretch(2, 1);
}

QList<gui::StoppableRadioButton *> TilePrintPanel::_orderButtons() const
{
    return {i_rdoRbLt, i_rdoLbRt, i_rdoRtLb, i_rdoLtRb, i_rdoSpecify};
}

void TilePrintPanel::forceSetTarget(const JobPtr &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void TilePrintPanel::forceDisp()
{
    const QList<gui::StoppableRadioButton *> buttons = _orderButtons();
    for (gui::StoppableRadioButton *button : buttons)
        button->stopListener();
    i_rdoDummy->stopListener();
    const int order = i_strctEditJob ? i_strctEditJob->getEditParam()->getTilePrintOrder().value_or(-1) : -1;
    (order >= 0 && order < buttons.size() ? buttons[order] : i_rdoDummy)->setChecked(true);
    for (gui::StoppableRadioButton *button : buttons)
        button->startListener();
    i_rdoDummy->startListener();
    _setEnabled();
}

void TilePrintPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(BTN_SPECIFY_CLEAR)) {
            _pressTilePrintOrderClear();
            return;
        }
        if (event.eType != gui::ComponentEvent::Type::ItemSelected)
            return;
        static const std::pair<const char *, int> orders[] = {
            {RDO_TILE_RB_LT, XmlEdit::IDX_TILE_PRINT_RB_LT},
            {RDO_TILE_LB_RT, XmlEdit::IDX_TILE_PRINT_LB_RT},
            {RDO_TILE_RT_LB, XmlEdit::IDX_TILE_PRINT_RT_LB},
            {RDO_TILE_LT_RB, XmlEdit::IDX_TILE_PRINT_LT_RB},
            {RDO_TILE_SPECIFY, XmlEdit::IDX_TILE_PRINT_SPECIFY}};
        for (const auto &[key, order] : orders) {
            if (name == QLatin1String(key)) {
                _updatePrintOrder(order);
                return;
            }
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TilePrintPanel::_updatePrintOrder(int order)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (edit.getTilePrintOrder() == order)
        return;
    edit.setTilePrintOrder(order);
    i_mdtrTile->reportChangePrintOrder();
    _setEnabled();
}

void TilePrintPanel::_pressTilePrintOrderClear()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (!edit.getTilePrintTile())
        return;
    edit.setTilePrintTile(QList<QPoint>());
    i_mdtrTile->reportPressPrintOrderClear();
}

void TilePrintPanel::_setEnabled()
{
    const bool job = i_strctEditJob != nullptr;
    for (gui::StoppableRadioButton *button : _orderButtons())
        button->setEnabled(job);
    i_btnClear->setEnabled(job && i_rdoSpecify->isChecked());
}

} // namespace kelp::layout
