/*
 * Places or scales one job against points read from the printer, an origin typed by the operator,
 * or the print area. update maps a widget's name to an action, and the chosen target with the LED
 * state decides which controls _setEnabled shows and opens. An anchor button leads to a point or
 * area calculation, whose result _writePosition stores as the job's offset and reports. A fit
 * button changes the job's scale first and then runs the same area calculation for the left top
 * anchor.
 */
#include "editor/ui/PosAdjLedPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfPosAdjLedMediator.h"
#include "editor/IfPosAdjPrinter.h"
#include "editor/IfTableGeometry.h"
#include "editor/ImageEditState.h"
#include "editor/PosAdjGeometry.h"
#include "editor/ui/EditPictures.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/StoppableRadioButton.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QIcon>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;
using jobmodel::XmlEdit;

namespace {

// The length a cut line adds on one side. Job size, edge correction and fitting share this value
// and have to agree, or a fitted job would miss its area.
constexpr double LED_CUTLINE_SIDE_MM = 0.2;

struct LedAnchor {
    const char *name; // picture suffix
    int h, v;
    // Indexed by the numeric value of Group, so the order of the keys must match that enumeration.
    const char *keys[3]; // LED area, LED origin, print area layout
};

// The rows run left to right and then top to bottom. _layoutComponents turns the index into a grid
// cell and _updateScale takes entry 0 for left top, so the order cannot change freely.
constexpr LedAnchor c_aLedAnchors[] = {
    {"LT", PosAdjLedPanel::MOVE_LEFT, PosAdjLedPanel::MOVE_TOP, {"bt414____", "bt431____", "bt435____"}},
    {"CT", PosAdjLedPanel::MOVE_CENTER_SCAN, PosAdjLedPanel::MOVE_TOP, {"bt415____", "bt430____", "bt436____"}},
    {"RT", PosAdjLedPanel::MOVE_RIGHT, PosAdjLedPanel::MOVE_TOP, {"bt416____", "bt429____", "bt437____"}},
    {"LC", PosAdjLedPanel::MOVE_LEFT, PosAdjLedPanel::MOVE_CENTER_FEED, {"bt417____", "bt428____", "bt438____"}},
    {"CC", PosAdjLedPanel::MOVE_CENTER_SCAN, PosAdjLedPanel::MOVE_CENTER_FEED, {"bt418____", "bt427____", "bt439____"}},
    {"RC", PosAdjLedPanel::MOVE_RIGHT, PosAdjLedPanel::MOVE_CENTER_FEED, {"bt419____", "bt426____", "bt440____"}},
    {"LB", PosAdjLedPanel::MOVE_LEFT, PosAdjLedPanel::MOVE_BOTTOM, {"bt420____", "bt425____", "bt441____"}},
    {"CB", PosAdjLedPanel::MOVE_CENTER_SCAN, PosAdjLedPanel::MOVE_BOTTOM, {"bt421____", "bt424____", "bt442____"}},
    {"RB", PosAdjLedPanel::MOVE_RIGHT, PosAdjLedPanel::MOVE_BOTTOM, {"bt422____", "bt423____", "bt443____"}},
};

// Uses the same group index as the keys above and forms the first part of the picture name, as in
// LedAreaLayoutLT.png.
constexpr const char *c_aLedGroupPicture[] = {"LedAreaLayout", "LedOrgLayout", "PrintAreaLayout"};

// Left and top map to the far edge, right and bottom to the near one. Codes other than the four
// named here, not just right and bottom, end up as near.
PosAdjGeometry::Edge ledEdgeOf(int code)
{
    switch (code) {
    case PosAdjLedPanel::MOVE_LEFT:
    case PosAdjLedPanel::MOVE_TOP:
        return PosAdjGeometry::Edge::Far;
    case PosAdjLedPanel::MOVE_CENTER_SCAN:
    case PosAdjLedPanel::MOVE_CENTER_FEED:
        return PosAdjGeometry::Edge::Centre;
    default:
        return PosAdjGeometry::Edge::Near;
    }
}

// The side of the job's edge meeting the anchor: the far corner (x2, y2) for left and top, the
// middle, or the near corner (x1, y1) for right and bottom.
double ledAreaSide(int code, double near, double length)
{
    // For an area starting at 100 and 300 long, left gives 400, centre 250 and right 100.
    switch (ledEdgeOf(code)) {
    case PosAdjGeometry::Edge::Far:
        return near + length;
    case PosAdjGeometry::Edge::Centre:
        return near + length / 2.0;
    default:
        return near;
    }
}

} // namespace

// The widgets, kept here so that a change of the panel's layout recompiles this file only.
struct PosAdjLedPanel::Widgets {
    QButtonGroup *grpTarget = nullptr;
    gui::StoppableRadioButton *rdoLed = nullptr; // null without an LED pointer
    gui::StoppableRadioButton *rdoImageOrigin = nullptr;
    gui::StoppableRadioButton *rdoPrintArea = nullptr;
    QPushButton *btnGetPosition = nullptr; // null without an LED pointer
    QLabel *lblScan = nullptr;
    gui::AbLengthSpinnerExPanel *spnScan = nullptr;
    QLabel *lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *spnFeed = nullptr;
    QWidget *pnlLedAreaFit = nullptr;
    QWidget *pnlPrintAreaFit = nullptr;
    QList<QPushButton *> btnLedAreaFit;
    QList<QPushButton *> btnPrintAreaFit;
    // Per group: the sub-panel, its radio group, its nine anchors in table order and its hidden
    // radio.
    QWidget *pnlLayout[3] = {};
    QButtonGroup *grpLayout[3] = {};
    QList<gui::StoppableRadioButton *> rdoLayout[3];
    gui::StoppableRadioButton *rdoLayoutDummy[3] = {};
};

// Looks up the component key of an anchor button. A pair of codes that is not in the table gives
// null, so callers have to be ready for that.
const char *PosAdjLedPanel::anchorKey(Group group, int h, int v)
{
    for (const LedAnchor &anchor : c_aLedAnchors) {
        if (anchor.h == h && anchor.v == v)
            return anchor.keys[static_cast<int>(group)];
    }
    return nullptr;
}

// Takes the printer and the largest area from the running editor. Without a table geometry the
// area stays empty, and reading LED points then ends in the state for no reading.
PosAdjLedPanel::PosAdjLedPanel(ImageEditState *state, IfPosAdjLedMediator *mediator, QWidget *parent)
    : PosAdjLedPanel(state, mediator, IfPosAdjPrinter::editorPrinter(),
                     IfTableGeometry::getInstance() ? IfTableGeometry::getInstance()->queryMaxArea()
                                                    : std::nullopt,
                     parent)
{
}

// Members are initialised in the order the class declares them, not as listed here. The printer
// must precede i_bLedPointer, and that must precede the target and the LED state, since each is
// derived from the one before. The widget structure must exist before _buildPanel, which fills it.
PosAdjLedPanel::PosAdjLedPanel(ImageEditState *state, IfPosAdjLedMediator *mediator,
                               std::shared_ptr<IfPosAdjPrinter> printer,
                               std::optional<DimDouble> maxArea, QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrPosAdjLed(mediator), i_oPrinter(std::move(printer)), i_dmMaxArea(maxArea),
      i_bLedPointer(i_oPrinter && i_oPrinter->isSupport(QString::fromLatin1(KEY_S_LED_POINTER))),
      i_iPosAdjTarget(i_bLedPointer ? POS_ADJ_LED : POS_ADJ_IMAGE_ORIGIN),
      i_iLedState(i_bLedPointer ? LED_STATE_NONE : LED_STATE_IMG_ORG_PT),
      i_pWidgets(std::make_unique<Widgets>())
{
    _buildPanel();
    Widgets &w = *i_pWidgets;
    // The first target is checked silently; a running listener could call _selectTarget and report
    // to the mediator during construction.
    for (QAbstractButton *button : w.grpTarget->buttons())
        static_cast<gui::StoppableRadioButton *>(button)->stopListener();
    (i_iPosAdjTarget == POS_ADJ_LED ? w.rdoLed : w.rdoImageOrigin)->setChecked(true);
    for (QAbstractButton *button : w.grpTarget->buttons())
        static_cast<gui::StoppableRadioButton *>(button)->startListener();
    // Setting the zero origin is silenced as well, as it would otherwise be reported as a newly
    // entered point.
    w.spnScan->stopListener();
    w.spnFeed->stopListener();
    w.spnScan->setLength(0.0);
    w.spnFeed->setLength(0.0);
    w.spnScan->startListener();
    w.spnFeed->startListener();
    _clearBtnSelected();
    // Called directly instead of through forceDisp, so construction reports no LED state. There is
    // no job yet, hence the controls start disabled.
    _setEnabled();
}

PosAdjLedPanel::~PosAdjLedPanel() = default;

void PosAdjLedPanel::_createComponents()
{
    Widgets &w = *i_pWidgets;
    auto labels = gui::LabelFactory::getInstance();
    auto buttons = gui::ButtonFactory::getInstance();
    auto radios = gui::RadioButtonGroupFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();

    QStringList targetKeys;
    if (i_bLedPointer)
        targetKeys << QString::fromLatin1(RDO_LAYOUT_LED);
    targetKeys << QString::fromLatin1(RDO_LAYOUT_IMAGE_ORIGIN)
               << QString::fromLatin1(RDO_LAYOUT_PRINT_AREA);
    w.grpTarget = radios->create(targetKeys, this);
    w.grpTarget->setParent(this);
    const QList<QAbstractButton *> targets = w.grpTarget->buttons();
    // The running index absorbs the optional first button: the image origin is number 1 with an
    // LED pointer and number 0 without.
    int next = 0;
    if (i_bLedPointer)
        w.rdoLed = static_cast<gui::StoppableRadioButton *>(targets.value(next++));
    w.rdoImageOrigin = static_cast<gui::StoppableRadioButton *>(targets.value(next++));
    w.rdoPrintArea = static_cast<gui::StoppableRadioButton *>(targets.value(next++));
    for (QAbstractButton *button : targets)
        i_mprCmp.addComponent(button);
    if (i_bLedPointer) {
        w.btnGetPosition = buttons->create(QString::fromLatin1(BTN_GET_POSITION), this);
        i_mprCmp.addComponent(w.btnGetPosition);
    }
    w.lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    w.spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    w.lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    w.spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    for (QWidget *widget : std::initializer_list<QWidget *>{w.lblScan, w.spnScan, w.lblFeed, w.spnFeed})
        i_mprCmp.addComponent(widget);

    // Builds one row of fit buttons. The keys must come in the order scan, feed, both and number
    // no more than three, because the suffix is picked by position: the first LED key gets
    // LedAreaFitScan.png.
    const auto makeFit = [&](QList<QPushButton *> &list, std::initializer_list<const char *> keys,
                             const char *picture) {
        auto *panel = new QWidget(this);
        const char *suffix[] = {"Scan", "Feed", "Both"};
        int i = 0;
        for (const char *key : keys) {
            const QIcon icon = EditPictures::icon(QStringLiteral("%1Fit%2.png")
                                                      .arg(QLatin1String(picture), QLatin1String(suffix[i++])));
            QPushButton *button = buttons->create(QString::fromLatin1(key), this, icon);
            // Moving the button under the sub-panel lets _setEnabled show or hide the row as one
            // and find its buttons as children.
            button->setParent(panel);
            button->setIconSize(QSize(24, 24));
            list.append(button);
            i_mprCmp.addComponent(button);
        }
        return panel;
    };
    w.pnlLedAreaFit = makeFit(w.btnLedAreaFit,
                              {BTN_LED_AREA_FIT_SCAN, BTN_LED_AREA_FIT_FEED, BTN_LED_AREA_FIT_BOTH},
                              "LedArea");
    w.pnlPrintAreaFit = makeFit(w.btnPrintAreaFit,
                                {BTN_PRINT_AREA_FIT_SCAN, BTN_PRINT_AREA_FIT_FEED,
                                 BTN_PRINT_AREA_FIT_BOTH},
                                "PrintArea");

    const char *dummies[] = {RDO_LED_AREA_LAYOUT_DUMMY, RDO_LED_ORG_LAYOUT_DUMMY,
                             RDO_PRINT_AREA_LAYOUT_DUMMY};
    // The loop number is the Group value and selects the keys, the pictures, the hidden radio's
    // name and the slots in Widgets.
    for (int group = 0; group < 3; ++group) {
        QStringList keys;
        QList<QIcon> icons;
        for (const LedAnchor &anchor : c_aLedAnchors) {
            keys << QString::fromLatin1(anchor.keys[group]);
            icons << EditPictures::icon(QStringLiteral("%1%2.png").arg(
                QLatin1String(c_aLedGroupPicture[group]), QLatin1String(anchor.name)));
        }
        // Appended after the nine anchors, so the hidden radio has index 9 and the test for i
        // below 9 separates it. It has no picture of its own in the icon list.
        keys << QString::fromLatin1(dummies[group]);
        w.pnlLayout[group] = new QWidget(this);
        w.grpLayout[group] = radios->create(keys, this, icons);
        w.grpLayout[group]->setParent(this);
        const QList<QAbstractButton *> anchors = w.grpLayout[group]->buttons();
        for (int i = 0; i < anchors.size(); ++i) {
            auto *radio = static_cast<gui::StoppableRadioButton *>(anchors[i]);
            // The radio moves to the sub-panel for display, while its exclusive behaviour still
            // comes from the button group.
            radio->setParent(w.pnlLayout[group]);
            i_mprCmp.addComponent(radio);
            if (i < 9) {
                radio->setIconSize(QSize(20, 20));
                w.rdoLayout[group].append(radio);
            } else {
                radio->hide();
                w.rdoLayoutDummy[group] = radio;
            }
        }
    }
}

void PosAdjLedPanel::_layoutComponents()
{
    Widgets &w = *i_pWidgets;
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    for (int group = 0; group < 3; ++group) {
        auto *grid = new QGridLayout(w.pnlLayout[group]);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(2);
        // Index 5, the right centre anchor, lands in row 1 and column 2.
        for (int i = 0; i < 9; ++i)
            grid->addWidget(w.rdoLayout[group][i], i / 3, i % 3);
    }
    for (auto [panel, list] : {std::pair{w.pnlLedAreaFit, &w.btnLedAreaFit},
                               std::pair{w.pnlPrintAreaFit, &w.btnPrintAreaFit}}) {
        auto *row = new QGridLayout(panel);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        for (int i = 0; i < list->size(); ++i)
            row->addWidget(list->at(i), 0, i);
    }
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    // Rows are counted as they are used, so no gap stays without an LED pointer: the image origin
    // sits in row 2 below the LED button and its reading button, or else in row 0.
    int row = 0;
    if (w.rdoLed)
        grid->addWidget(w.rdoLed, row++, 0, 1, 3, west);
    if (w.btnGetPosition)
        grid->addWidget(w.btnGetPosition, row++, 1, 1, 2, west);
    grid->addWidget(w.rdoImageOrigin, row++, 0, 1, 3, west);
    grid->addWidget(w.lblScan, row, 1, west);
    grid->addWidget(w.spnScan, row++, 2, west);
    grid->addWidget(w.lblFeed, row, 1, west);
    grid->addWidget(w.spnFeed, row++, 2, west);
    grid->addWidget(w.rdoPrintArea, row++, 0, 1, 3, west);
    // The fit groups share one row and the layout groups another; only one of each shows.
    grid->addWidget(w.pnlLedAreaFit, row, 0, 1, 3, west);
    grid->addWidget(w.pnlPrintAreaFit, row++, 0, 1, 3, west);
    // The three layout groups go into the same cell, so this works only while _setEnabled keeps no
    // more than one of them visible.
    for (QWidget *panel : w.pnlLayout)
        grid->addWidget(panel, row, 0, 1, 3, west);
    ++row;
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);
}

void PosAdjLedPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    const bool selected = event.eType == gui::ComponentEvent::Type::ItemSelected;
    // A radio button counts only when it becomes selected; the one losing the check must not start
    // its action. Push buttons and spinners are let through with any event type.
    const bool radio = qobject_cast<gui::StoppableRadioButton *>(source) != nullptr;
    if (radio && !selected)
        return;
    try {
        if (name == QLatin1String(RDO_LAYOUT_LED))
            _selectTarget(POS_ADJ_LED);
        else if (name == QLatin1String(RDO_LAYOUT_IMAGE_ORIGIN))
            _selectTarget(POS_ADJ_IMAGE_ORIGIN);
        else if (name == QLatin1String(RDO_LAYOUT_PRINT_AREA))
            _selectTarget(POS_ADJ_PRINT_AREA);
        else if (name == QLatin1String(BTN_GET_POSITION))
            _setLedState();
        else if (name == QLatin1String(SPI_SCAN) || name == QLatin1String(SPI_FEED)) {
            // Either spinner sends the complete point. The anchors are cleared afterwards because
            // a checked one would refer to the previous origin.
            i_mdtrPosAdjLed->reportImageOriginPoint(i_pWidgets->spnScan->getLength(),
                                                    i_pWidgets->spnFeed->getLength());
            _clearBtnSelected();
        } else if (name == QLatin1String(BTN_LED_AREA_FIT_SCAN) ||
                   name == QLatin1String(BTN_PRINT_AREA_FIT_SCAN))
            _updateScale(true, false);
        else if (name == QLatin1String(BTN_LED_AREA_FIT_FEED) ||
                 name == QLatin1String(BTN_PRINT_AREA_FIT_FEED))
            _updateScale(false, true);
        else if (name == QLatin1String(BTN_LED_AREA_FIT_BOTH) ||
                 name == QLatin1String(BTN_PRINT_AREA_FIT_BOTH))
            _updateScale(true, true);
        else {
            // Keys of the first and third group place the job against an area, those of the second
            // against a point. Which area or point is used depends on the current target, not on
            // the button. The hidden radios are not in the table and cause no move.
            for (const LedAnchor &anchor : c_aLedAnchors) {
                if (name == QLatin1String(anchor.keys[0]) || name == QLatin1String(anchor.keys[2]))
                    _updateMoveArea(false, anchor.h, anchor.v);
                else if (name == QLatin1String(anchor.keys[1]))
                    _updateMovePoint(anchor.h, anchor.v);
            }
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// _setEnabled has to run before the report, since it rewrites the LED state for the new target.
// Going from a read LED area to the print area resets the state, so on returning to the LED target
// the points must be read again before the fit buttons open.
void PosAdjLedPanel::_selectTarget(int target)
{
    i_iPosAdjTarget = target;
    _setEnabled();
    i_mdtrPosAdjLed->reportLedState(i_iLedState);
    if (target != POS_ADJ_PRINT_AREA)
        _clearBtnSelected();
}

void PosAdjLedPanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job,
                                    const jobmodel::AbXmlArea *area)
{
    const std::shared_ptr<EditJobStructure> usable = job && job->getEditParam() ? job : nullptr;
    // Compares the job objects themselves. Setting the same job again keeps the checked anchor,
    // while another job or none clears it.
    if (usable != i_strctEditJob)
        _clearBtnSelected();
    i_strctEditJob = usable;
    // The area document is borrowed and must stay alive while it is the target. The controls are
    // not refreshed here; that is left to forceDisp.
    i_prmArea = area;
}

void PosAdjLedPanel::forceSetImageOriginLimit(double minScan, double maxScan, double minFeed,
                                              double maxFeed)
{
    EditSpinnerUtil::setLimit(*i_pWidgets->spnScan, minScan, maxScan);
    EditSpinnerUtil::setLimit(*i_pWidgets->spnFeed, minFeed, maxFeed);
}

void PosAdjLedPanel::forceDisp()
{
    // This step can change i_iLedState, so the report below has to come second.
    _setEnabled();
    i_mdtrPosAdjLed->reportLedState(i_iLedState);
}

void PosAdjLedPanel::fourceClearBtnSelected()
{
    _clearBtnSelected();
}

// Empty until a first reading succeeds. After that it holds the latest points read, even when
// _setLedState judged them wrong or a later attempt returned none, so the points alone do not tell
// whether the LED state is valid.
std::optional<std::pair<QPoint, QPoint>> PosAdjLedPanel::queryLedPoints() const
{
    return i_ptLed;
}

// Checks the hidden radio of each group, which takes the mark off the nine anchors. The listeners
// are stopped so that clearing does not pass for a selection.
void PosAdjLedPanel::_clearBtnSelected()
{
    Widgets &w = *i_pWidgets;
    for (int group = 0; group < 3; ++group) {
        w.rdoLayoutDummy[group]->stopListener();
        w.rdoLayoutDummy[group]->setChecked(true);
        w.rdoLayoutDummy[group]->startListener();
    }
}

// Reads the two points, judges them and passes the result on. The state is set before the controls
// are refreshed, and the mediator is told last, when i_ptLed and the state have been updated.
void PosAdjLedPanel::_setLedState()
{
    if (!i_dmMaxArea || !i_oPrinter) {
        i_iLedState = LED_STATE_NONE;
    } else if (const std::optional<IfPosAdjPrinter::Points> points = i_oPrinter->readPoints()) {
        const QPoint p1 = points->oP1, p2 = points->oP2;
        i_ptLed = std::pair{p1, p2};
        const double width = i_dmMaxArea->getWidth(), height = i_dmMaxArea->getHeight();
        // The limits are inclusive: with a width of 1000, x may be 0 or 1000, but neither -1 nor
        // 1001.
        const auto outside = [&](const QPoint &p) {
            return p.x() < 0 || p.y() < 0 || p.x() > width || p.y() > height;
        };
        // The order of the tests matters. Equal points share both coordinates, so they must be
        // recognised as an origin before the test for one shared coordinate. Within the limits,
        // (100, 50) twice is an origin, (100, 50) with (100, 400) has no width and is an error,
        // and (100, 50) with (400, 400) is an area.
        if (outside(p1) || outside(p2))
            i_iLedState = LED_STATE_ERR;
        else if (p1 == p2)
            i_iLedState = LED_STATE_ORG;
        else if (p1.x() == p2.x() || p1.y() == p2.y())
            i_iLedState = LED_STATE_ERR;
        else
            i_iLedState = LED_STATE_AREA;
    } else {
        i_iLedState = LED_STATE_NONE;
    }
    // The printer pointer needs no test here: without a printer the state is LED_STATE_NONE, which
    // matches neither branch.
    if (i_iLedState == LED_STATE_ERR)
        i_oPrinter->showError(foundation::MsgLocalizer::getString(QStringLiteral("EJ0_EDT101_LAYOUT_WRONG")));
    else if (i_iLedState == LED_STATE_AREA || i_iLedState == LED_STATE_ORG)
        i_oPrinter->showQuietInfo(foundation::MsgLocalizer::getString(QStringLiteral("IJ0_EDT102_LED_GOTTEN")));
    _setEnabled();
    i_mdtrPosAdjLed->reportGetLed();
    i_mdtrPosAdjLed->reportLedState(i_iLedState);
    _clearBtnSelected();
}

// Besides showing and enabling widgets, this settles i_iLedState for the current target. Callers
// that report the state therefore do so afterwards. It can also clear the anchors, when the panel
// is inactive.
void PosAdjLedPanel::_setEnabled()
{
    Widgets &w = *i_pWidgets;
    QWidget *ledAreaLayout = w.pnlLayout[static_cast<int>(Group::LedArea)];
    QWidget *ledOrgLayout = w.pnlLayout[static_cast<int>(Group::LedOrg)];
    QWidget *printAreaLayout = w.pnlLayout[static_cast<int>(Group::PrintArea)];
    const int mode = i_staImageEdit ? i_staImageEdit->i_iEditMode : ImageEditState::EDIT_NORMAL;
    // Positioning needs a usable job and an edit state, a selection other than pages, and normal
    // or composite white mode. Unlike the mode above, which falls back to normal, a missing state
    // makes the panel inactive.
    const bool active = i_strctEditJob && i_staImageEdit &&
                        i_staImageEdit->i_iJobState != ImageEditState::JOB_PAGES &&
                        (mode == ImageEditState::EDIT_NORMAL || mode == ImageEditState::EDIT_COMPOSITE_WHITE);
    // Hides every one of the five sub-panels that is not listed, so each call describes the whole
    // visible set.
    const auto show = [&](std::initializer_list<QWidget *> shown) {
        for (QWidget *panel : {w.pnlLedAreaFit, w.pnlPrintAreaFit, ledAreaLayout, ledOrgLayout,
                               printAreaLayout})
            panel->setVisible(std::find(shown.begin(), shown.end(), panel) != shown.end());
    };
    // Works on the children and leaves the sub-panel itself alone. The hidden radio is a child too
    // and changes with the anchors.
    const auto enable = [](QWidget *panel, bool flag) {
        for (QWidget *child : panel->findChildren<QWidget *>())
            child->setEnabled(flag);
    };
    for (QAbstractButton *button : w.grpTarget->buttons())
        button->setEnabled(active);
    if (!active) {
        _clearBtnSelected();
        if (w.btnGetPosition)
            w.btnGetPosition->setEnabled(false);
        w.spnScan->setEnabled(false);
        w.spnFeed->setEnabled(false);
        // An inactive panel keeps the arrangement of its target on view, though greyed out.
        if (i_iPosAdjTarget == POS_ADJ_PRINT_AREA)
            show({w.pnlPrintAreaFit, printAreaLayout});
        else if (i_iPosAdjTarget == POS_ADJ_IMAGE_ORIGIN)
            show({ledOrgLayout, w.pnlPrintAreaFit});
        else
            show({w.pnlLedAreaFit, ledAreaLayout});
        for (QWidget *panel : {w.pnlLedAreaFit, w.pnlPrintAreaFit, ledAreaLayout, ledOrgLayout,
                               printAreaLayout})
            enable(panel, false);
        // A reading does not survive inactivity. When the panel becomes active again with the LED
        // target, the area controls stay closed until the points are read anew.
        i_iLedState = LED_STATE_NONE;
        return;
    }
    switch (i_iPosAdjTarget) {
    case POS_ADJ_PRINT_AREA:
        show({w.pnlPrintAreaFit, printAreaLayout});
        enable(w.pnlPrintAreaFit, true);
        enable(printAreaLayout, true);
        w.spnScan->setEnabled(false);
        w.spnFeed->setEnabled(false);
        if (w.btnGetPosition)
            w.btnGetPosition->setEnabled(false);
        i_iLedState = LED_STATE_NONE;
        break;
    case POS_ADJ_IMAGE_ORIGIN:
        show({ledOrgLayout, w.pnlPrintAreaFit});
        enable(ledOrgLayout, true);
        // A single point has no width or height to fit a job to, so the fit buttons are visible
        // but closed.
        enable(w.pnlPrintAreaFit, false);
        w.spnScan->setEnabled(true);
        w.spnFeed->setEnabled(true);
        i_iLedState = LED_STATE_IMG_ORG_PT;
        break;
    default:
        // The reading button also depends on the printer's status at this moment, so a later
        // change of status shows only after another call.
        if (w.btnGetPosition)
            w.btnGetPosition->setEnabled(i_oPrinter && i_oPrinter->isStatusActive());
        if (i_iLedState == LED_STATE_AREA) {
            show({w.pnlLedAreaFit, ledAreaLayout});
            enable(w.pnlLedAreaFit, true);
            enable(ledAreaLayout, true);
        } else if (i_iLedState == LED_STATE_ORG) {
            // Both points coincide, so the anchors of the origin group are offered and fitting
            // stays closed.
            show({w.pnlLedAreaFit, ledOrgLayout});
            enable(ledOrgLayout, true);
            enable(w.pnlLedAreaFit, false);
        } else if (i_iLedState == LED_STATE_IMG_ORG_PT) {
            // Just switched from the image origin: the layout groups stay as they were.
            const bool areaShown = ledAreaLayout->isVisibleTo(this);
            const bool orgShown = ledOrgLayout->isVisibleTo(this);
            // show hides both layout groups, which is why their flags are read beforehand.
            // isVisibleTo answers for this panel even when the panel itself is not on screen.
            show({w.pnlLedAreaFit});
            ledAreaLayout->setVisible(areaShown);
            ledOrgLayout->setVisible(orgShown);
        } else {
            show({w.pnlLedAreaFit, ledAreaLayout});
            enable(w.pnlLedAreaFit, false);
            enable(ledAreaLayout, false);
        }
        break;
    }
}

// Gives the printed size including cut lines. A trimmed size of 100 x 50 with a cut line, a right
// edge of 3 and the other edges 0 becomes 100.2 x 50.4. The caller must have checked that there is
// a job.
DimDouble PosAdjLedPanel::_getJobSize() const
{
    const XmlEdit &edit = *i_strctEditJob->getEditParam();
    double width = edit.calcTrimedScanMm();
    double height = edit.calcTrimedFeedMm();
    if (edit.queryPrintCutline()) {
        // The cut line is drawn outside each side that is not extended.
        for (double edge : {edit.getEdgeLeft().value_or(0.0), edit.getEdgeRight().value_or(0.0)})
            width += edge == 0.0 ? LED_CUTLINE_SIDE_MM : 0.0;
        for (double edge : {edit.getEdgeTop().value_or(0.0), edit.getEdgeBottom().value_or(0.0)})
            height += edge == 0.0 ? LED_CUTLINE_SIDE_MM : 0.0;
    }
    return DimDouble(width, height);
}

// Takes the right and bottom extensions, with the cut line if there is one, off the calculated
// offset. A right edge of 5 with a cut line lowers x by 5.2, while an edge of 0 changes nothing.
// Like _getJobSize, it needs a job.
void PosAdjLedPanel::_correctForEdges(double &x, double &y) const
{
    const XmlEdit &edit = *i_strctEditJob->getEditParam();
    const double cutline = edit.queryPrintCutline() ? LED_CUTLINE_SIDE_MM : 0.0;
    if (const double right = edit.getEdgeRight().value_or(0.0); right > 0.0)
        x -= right + cutline;
    if (const double bottom = edit.getEdgeBottom().value_or(0.0); bottom > 0.0)
        y -= bottom + cutline;
}

// Calculates the offset that brings the chosen edges of the job onto one point: the first LED
// point for the LED target, otherwise the values in the spinners. No result means there is nothing
// to move, and the caller then writes nothing.
std::optional<PtDouble> PosAdjLedPanel::_getMovePointData(int h, int v) const
{
    if (!i_strctEditJob || !i_prmArea)
        return std::nullopt;
    PtDouble point;
    if (i_iPosAdjTarget == POS_ADJ_LED) {
        // No point before the first reading: nothing to move onto.
        if (!i_ptLed)
            return std::nullopt;
        point = PtDouble(i_ptLed->first.x(), i_ptLed->first.y());
    } else {
        point = PtDouble(i_pWidgets->spnScan->getLength(), i_pWidgets->spnFeed->getLength());
    }
    // Points are measured from the area's origin before placing. The placement policies of the
    // area and the job's size then turn the distance into an offset, with 0 where place gives no
    // value.
    const PtDouble origin = PosAdjGeometry::origin(*i_prmArea);
    const DimDouble size = _getJobSize();
    double x = PosAdjGeometry::place(point.getX() - origin.getX(), i_prmArea->queryPlacePolicyScan(),
                                     ledEdgeOf(h), size.getWidth())
                   .value_or(0.0);
    double y = PosAdjGeometry::place(point.getY() - origin.getY(), i_prmArea->queryPlacePolicyFeed(),
                                     ledEdgeOf(v), size.getHeight())
                   .value_or(0.0);
    _correctForEdges(x, y);
    return PtDouble(x, y);
}

// Chooses the rectangle by target. LED points (100, 50) and (400, 250) give an area at (100, 50)
// that is 300 wide and 200 high. The other targets use the print area, which may be absent.
std::optional<RectDouble> PosAdjLedPanel::_getArea() const
{
    if (i_iPosAdjTarget == POS_ADJ_LED) {
        if (!i_ptLed)
            return std::nullopt;
        const QPoint p1 = i_ptLed->first, p2 = i_ptLed->second;
        return RectDouble(p1.x(), p1.y(), p2.x() - p1.x(), p2.y() - p1.y());
    }
    return i_prmArea ? i_prmArea->queryPrintArea() : std::nullopt;
}

std::optional<PtDouble> PosAdjLedPanel::_getMoveAreaData(int h, int v) const
{
    if (!i_strctEditJob || !i_prmArea)
        return std::nullopt;
    const std::optional<RectDouble> area = _getArea();
    if (!area)
        return std::nullopt;
    const PtDouble origin = PosAdjGeometry::origin(*i_prmArea);
    const DimDouble size = _getJobSize();
    // The anchor selects both the side of the area and the edge of the job. With an area from 100
    // to 400 and an origin at 10, left passes 390 and the far edge to place.
    double x = PosAdjGeometry::place(ledAreaSide(h, area->getX(), area->getWidth()) - origin.getX(),
                                     i_prmArea->queryPlacePolicyScan(), ledEdgeOf(h), size.getWidth())
                   .value_or(0.0);
    double y = PosAdjGeometry::place(ledAreaSide(v, area->getY(), area->getHeight()) - origin.getY(),
                                     i_prmArea->queryPlacePolicyFeed(), ledEdgeOf(v), size.getHeight())
                   .value_or(0.0);
    _correctForEdges(x, y);
    return PtDouble(x, y);
}

// Stores the offset when there is none yet or when a coordinate differs exactly, and reports the
// change. With force set, an equal offset is reported as well, which _updateScale needs after
// changing only the size. A job without a position entry is neither written nor reported.
void PosAdjLedPanel::_writePosition(const PtDouble &position, bool force)
{
    const std::shared_ptr<jobmodel::PositionJob> entry = i_strctEditJob->getPositionJob();
    if (!entry)
        return;
    const std::optional<PtDouble> current = entry->getOffset();
    if (!current || current->getX() != position.getX() || current->getY() != position.getY()) {
        entry->setOffset(position);
        i_mdtrPosAdjLed->reportChangePosAdjLed();
    } else if (force) {
        i_mdtrPosAdjLed->reportChangePosAdjLed();
    }
}

void PosAdjLedPanel::_updateMovePoint(int h, int v)
{
    // Not forced: pressing an anchor where the job already lies causes no report.
    if (const std::optional<PtDouble> position = _getMovePointData(h, v))
        _writePosition(*position, false);
}

void PosAdjLedPanel::_updateMoveArea(bool force, int h, int v)
{
    if (const std::optional<PtDouble> position = _getMoveAreaData(h, v))
        _writePosition(*position, force);
}

// Fits the job to the area along one side or both. The sizes are calculated and checked first, the
// edit document is written next, and the job is finally moved to the left top. An early return
// before the writes leaves the document as it was.
void PosAdjLedPanel::_updateScale(bool scan, bool feed)
{
    if (!i_strctEditJob || !i_prmArea)
        return;
    const std::optional<RectDouble> area = _getArea();
    if (!area)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    // Without spool information the size is zero, which makes fit give no result and ends the
    // method.
    DimDouble full = i_strctEditJob->getSpoolInfo() ? i_strctEditJob->getSpoolInfo()->queryPaperSizeMm()
                                                    : DimDouble(0.0, 0.0);
    // The area is measured as the job lies on the media, so a quarter turn swaps the sides: 210 x
    // 297 is treated as 297 x 210.
    const int rotate = edit.getRotate().value_or(0);
    if (rotate == 90 || rotate == 270)
        full = DimDouble(full.getHeight(), full.getWidth());
    const DimDouble oldRatio = edit.getScaleRatio().value_or(DimDouble(100.0, 100.0));
    const DimDouble oldScale = edit.getScale().value_or(DimDouble(0.0, 0.0));
    const bool trimmed = edit.queryTriming();
    const bool cutline = edit.queryPrintCutline();

    struct Side {
        double out = 0.0; // the new scale along this side
        double k = 1.0;   // what the trims along this side are multiplied by
    };
    // The fitted length along one side; none where a zero would make the scale meaningless.
    const auto fit = [&](bool alongScan) -> std::optional<Side> {
        double length = alongScan ? area->getWidth() : area->getHeight();
        if (cutline) {
            const double a = (alongScan ? edit.getEdgeLeft() : edit.getEdgeTop()).value_or(0.0);
            const double b = (alongScan ? edit.getEdgeRight() : edit.getEdgeBottom()).value_or(0.0);
            // The cut line has to fit into the area too. A length of 300 with both edges 0 leaves
            // 299.6 for the job.
            length -= (a == 0.0 ? LED_CUTLINE_SIDE_MM : 0.0) + (b == 0.0 ? LED_CUTLINE_SIDE_MM : 0.0);
        }
        const double fullLength = alongScan ? full.getWidth() : full.getHeight();
        if (length <= 0.0 || fullLength <= 0.0)
            return std::nullopt;
        // Without trimming the whole image fills the available length and there are no trims to
        // multiply.
        if (!trimmed)
            return Side{length, 1.0};
        const double trimmedLength = alongScan ? edit.calcTrimedScanMm() : edit.calcTrimedFeedMm();
        if (trimmedLength <= 0.0)
            return std::nullopt;
        // The visible part has to fill the length, while the scale describes the whole image. For
        // a visible 300 with trims of 50 and 50 and an available 600, k is 2 and the whole becomes
        // 600 + 2 * 100 = 800.
        const double k = length / trimmedLength;
        const double trims = alongScan ? edit.getTrimLeft().value_or(0.0) + edit.getTrimRight().value_or(0.0)
                                       : edit.getTrimTop().value_or(0.0) + edit.getTrimBottom().value_or(0.0);
        return Side{length + k * trims, k};
    };
    // Both sides are worked out before the document is touched, because fit reads the trims that
    // are multiplied later. If either requested side fails, nothing is written.
    const std::optional<Side> across = scan ? fit(true) : std::nullopt;
    const std::optional<Side> along = feed ? fit(false) : std::nullopt;
    if ((scan && !across) || (feed && !along))
        return;
    // A single-side fit rescales the other side's trims by the ratio's change.
    if (trimmed && scan != feed && (scan ? oldRatio.getHeight() : oldRatio.getWidth()) == 0.0)
        return;

    // Remembers a change of the scaling flags. Such a change has to lead to a new placement and
    // report even when the scale itself comes out the same.
    bool switched = false;
    if (!edit.getScaling().value_or(false)) {
        edit.setScaling(true);
        switched = true;
    }
    const bool fixed = edit.getScaleFixedRatio().value_or(false);
    // A single side sets the percentage for both, so the ratio is fixed. Fitting both sides may
    // need two different percentages, so there the fixed ratio is switched off.
    if (scan != feed && !fixed) {
        edit.setScaleFixedRatio(true);
        switched = true;
    } else if (scan && feed && fixed) {
        edit.setScaleFixedRatio(false);
        switched = true;
    }
    // Trims are stored as lengths on the scaled image, so they must grow or shrink with it to cut
    // the same part.
    const auto multiply = [&edit](bool alongScan, double k) {
        if (alongScan) {
            edit.setTrimLeft(edit.getTrimLeft().value_or(0.0) * k);
            edit.setTrimRight(edit.getTrimRight().value_or(0.0) * k);
        } else {
            edit.setTrimTop(edit.getTrimTop().value_or(0.0) * k);
            edit.setTrimBottom(edit.getTrimBottom().value_or(0.0) * k);
        }
    };
    DimDouble ratio, scale;
    if (scan && feed) {
        if (trimmed) {
            multiply(true, across->k);
            multiply(false, along->k);
        }
        // Percentages refer to the full image: 800 on a full 400 is 200. fit has already refused
        // zero lengths, so the divisions are valid.
        ratio = DimDouble(across->out / full.getWidth() * 100.0, along->out / full.getHeight() * 100.0);
        scale = DimDouble(across->out, along->out);
    } else {
        const Side &side = scan ? *across : *along;
        const double fullLength = scan ? full.getWidth() : full.getHeight();
        const double percent = side.out / fullLength * 100.0;
        if (trimmed) {
            multiply(scan, side.k);
            // The side that was not fitted follows the change of its own ratio: from 100 to 200
            // percent its trims double. An old ratio of 0 was turned away before the writes began.
            multiply(!scan, percent / (scan ? oldRatio.getHeight() : oldRatio.getWidth()));
        }
        // The other side's length comes from the same percentage: at 200 percent a full height of
        // 300 becomes 600.
        ratio = DimDouble(percent, percent);
        scale = scan ? DimDouble(side.out, percent * full.getHeight() / 100.0)
                     : DimDouble(percent * full.getWidth() / 100.0, side.out);
    }
    // An unchanged scale with unchanged flags means that nothing needs to be placed or reported
    // again.
    if (scale.getWidth() != oldScale.getWidth() || scale.getHeight() != oldScale.getHeight()) {
        edit.setScaleRatio(ratio);
        edit.setScale(scale);
    } else if (!switched) {
        return;
    }
    // Comes after the new scale is stored, since the placement reads the job's size from the edit
    // document. It is forced because the offset may stay the same while the size has changed.
    _updateMoveArea(true, MOVE_LEFT, MOVE_TOP);
    const int group = static_cast<int>(i_iPosAdjTarget == POS_ADJ_LED ? Group::LedArea : Group::PrintArea);
    // Marks the anchor that matches the placement just made. The listener is stopped, as the
    // selection would otherwise run the same move a second time.
    gui::StoppableRadioButton *leftTop = i_pWidgets->rdoLayout[group].value(0);
    leftTop->stopListener();
    leftTop->setChecked(true);
    leftTop->startListener();
}

} // namespace kelp::editor
