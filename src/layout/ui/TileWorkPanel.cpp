#include "layout/ui/TileWorkPanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::layout {

using editor::EditSpinnerUtil;
using foundation::RectDouble;

namespace {

constexpr const char *c_aWorkSpinnerKeys[] = {TileWorkPanel::SPI_SCAN, TileWorkPanel::SPI_FEED,
                                              TileWorkPanel::SPI_SCAN_OFFSET,
                                              TileWorkPanel::SPI_FEED_OFFSET};

double workMember(const RectDouble &work, int member)
{
    switch (member) {
    case TileWorkPanel::WIDTH: return work.getWidth();
    case TileWorkPanel::HEIGHT: return work.getHeight();
    case TileWorkPanel::X: return work.getX();
    default: return work.getY();
    }
}

RectDouble withWorkMember(const RectDouble &work, int member, double v)
{
    RectDouble r = work;
    switch (member) {
    case TileWorkPanel::WIDTH: r = RectDouble(work.getX(), work.getY(), v, work.getHeight()); break;
    case TileWorkPanel::HEIGHT: r = RectDouble(work.getX(), work.getY(), work.getWidth(), v); break;
    case TileWorkPanel::X: r = RectDouble(v, work.getY(), work.getWidth(), work.getHeight()); break;
    default: r = RectDouble(work.getX(), v, work.getWidth(), work.getHeight()); break;
    }
    return r;
}

} // namespace

TileWorkPanel::TileWorkPanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
    forceDisp();
}

TileWorkPanel::~TileWorkPanel() = default;

void TileWorkPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    for (const char *key : {LBL_SIZE, LBL_SCAN, LBL_FEED, LBL_OFFSET, LBL_SCAN_OFFSET, LBL_FEED_OFFSET})
        i_mprCmp.addComponent(labels->create(QString::fromLatin1(key)));
    for (int i = 0; i < 4; ++i) {
        i_spn_a[i] = lengths->create(QString::fromLatin1(c_aWorkSpinnerKeys[i]), this, 2, 8);
        EditSpinnerUtil::setLimit(*i_spn_a[i], -100000.0, 100000.0);
        i_mprCmp.addComponent(i_spn_a[i]);
    }
    i_btnMax = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_MAX), this);
    i_mprCmp.addComponent(i_btnMax);
}

void TileWorkPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto w = [this](const char *key) { return i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key)); };
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(1);
    grid->addWidget(w(LBL_SIZE), 0, 0, west);
    grid->addWidget(w(LBL_SCAN), 0, 1, west);
    grid->addWidget(i_spn_a[WIDTH], 0, 2, west);
    grid->addWidget(w(LBL_FEED), 1, 1, west);
    grid->addWidget(i_spn_a[HEIGHT], 1, 2, west);
    grid->addWidget(w(LBL_OFFSET), 2, 0, west);
    grid->addWidget(w(LBL_SCAN_OFFSET), 2, 1, west);
    grid->addWidget(i_spn_a[X], 2, 2, west);
    grid->addWidget(w(LBL_FEED_OFFSET), 3, 1, west);
    grid->addWidget(i_spn_a[Y], 3, 2, west);
    grid->addWidget(i_btnMax, 4, 2, west);
    grid->setColumnStretch(3, 1);
}

void TileWorkPanel::forceDisp()
{
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    const RectDouble work = edit ? edit->getTileWorkSize().value_or(RectDouble()) : RectDouble();
    for (int i = 0; i < 4; ++i) {
        i_spn_a[i]->stopListener();
        EditSpinnerUtil::setLength(*i_spn_a[i], edit ? std::optional(workMember(work, i)) : std::nullopt);
        i_spn_a[i]->startListener();
        i_spn_a[i]->setEnabled(edit != nullptr);
    }
    i_btnMax->setEnabled(edit != nullptr);
}

void TileWorkPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (!source)
        return;
    try {
        const QString name = source->objectName();
        for (int i = 0; i < 4; ++i) {
            if (name == QLatin1String(c_aWorkSpinnerKeys[i])) {
                _updateWork(Member(i));
                return;
            }
        }
        if (name == QLatin1String(BTN_MAX))
            _pressTileWorkMax();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// The member is kept between 0 and what the job leaves beside the other member of its axis.
void TileWorkPanel::_updateWork(Member member)
{
    jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit)
        return;
    gui::AbLengthSpinnerExPanel &spinner = *i_spn_a[member];
    const RectDouble work = edit->getTileWorkSize().value_or(RectDouble());
    const double stored = workMember(work, member);
    if (EditSpinnerUtil::showsLength(spinner, stored))
        return;
    const foundation::DimDouble scale = edit->getScale().value_or(foundation::DimDouble());
    double limit = 0.0;
    switch (member) {
    case WIDTH: limit = scale.getWidth() - work.getX(); break;
    case HEIGHT: limit = scale.getHeight() - work.getY(); break;
    case X: limit = scale.getWidth() - work.getWidth(); break;
    case Y: limit = scale.getHeight() - work.getHeight(); break;
    }
    double v = spinner.getLength();
    if (v < 0.0 || v > limit) {
        v = v < 0.0 ? 0.0 : limit;
        spinner.stopListener();
        spinner.setLength(v);
        spinner.startListener();
    }
    if (v == stored)
        return;
    edit->setTileWorkSize(withWorkMember(work, member, v));
    if (member == WIDTH || member == HEIGHT)
        i_mdtrTile->reportChangeWorkSize();
    else
        i_mdtrTile->reportChangeWorkOffset();
}

void TileWorkPanel::_pressTileWorkMax()
{
    jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit)
        return;
    const foundation::DimDouble scale = edit->getScale().value_or(foundation::DimDouble());
    RectDouble work = edit->getTileWorkSize().value_or(RectDouble());
    const double target[4] = {scale.getWidth(), scale.getHeight(), 0.0, 0.0};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        if (workMember(work, i) == target[i])
            continue;
        work = withWorkMember(work, i, target[i]);
        i_spn_a[i]->stopListener();
        i_spn_a[i]->setLength(target[i]);
        i_spn_a[i]->startListener();
        changed = true;
    }
    if (!changed)
        return;
    edit->setTileWorkSize(work);
    i_mdtrTile->reportChangeWorkSize();
}

} // namespace kelp::layout
