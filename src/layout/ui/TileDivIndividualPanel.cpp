/*
 * Shows and edits the size of one selected column and one selected row of a job's tile grid. The
 * two axes run through the same code with a scan flag, and each has its own selected index and its
 * own last step direction. A typed size passes from update to _updateInterval, which changes the
 * stored sizes or starts a grid and then reports to the mediator. An arrow button passes to _step,
 * which moves the index, shows the size found there and puts the focus in the spinner, from where
 * Enter leads back to a button through processEnter. A new job, or a grid changed from outside,
 * appears after forceDisp.
 */
#include "layout/ui/TileDivIndividualPanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace kelp::layout {

using editor::EditSpinnerUtil;
using jobmodel::XmlEdit;

namespace {

// Enter released in a spinner's field, counted only when the press happened there too.
class TileDivKeyAdapter final : public QObject {
public:
    // The panel is the parent and so deletes the adapter. Both text fields must exist already, as
    // they are compared by address.
    TileDivKeyAdapter(TileDivIndividualPanel *panel, QObject *scanField, QObject *feedField)
        : QObject(panel), i_pPanel(panel), i_pScan(scanField), i_pFeed(feedField)
    {
    }

    // A release whose press went to another widget finds i2_bValid false and is ignored. This
    // matters after _step, which moves the focus into the field: the release of a key that worked
    // the button would otherwise send the focus straight back.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            i2_bValid = true;
        } else if (event->type() == QEvent::KeyRelease && i2_bValid) {
            i2_bValid = false;
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                i_pPanel->processEnter(watched == i_pScan);
        }
        // The event is not consumed, so the field still handles the key itself.
        return false;
    }

private:
    TileDivIndividualPanel *i_pPanel;
    QObject *i_pScan;
    QObject *i_pFeed;
    bool i2_bValid = false;
};

// Returns a copy filled up with empty entries to MAX_TILE_DIV, so callers can write to an index
// beyond the stored list. Changes reach the job only when the list is set again.
QList<std::optional<double>> positionsOf(const XmlEdit &edit, bool scan)
{
    QList<std::optional<double>> list =
        (scan ? edit.getTileScanPositions() : edit.getTileFeedPositions())
            .value_or(QList<std::optional<double>>());
    while (list.size() < XmlEdit::MAX_TILE_DIV)
        list.append(std::nullopt);
    return list;
}

// A division that is not set counts as 0, which the panel treats as no grid on that axis.
int divisionOf(const XmlEdit &edit, bool scan)
{
    return (scan ? edit.getTileScanDivision() : edit.getTileFeedDivision()).value_or(0);
}

} // namespace

TileDivIndividualPanel::TileDivIndividualPanel(IfTileMediator *mediator, const QString &key,
                                               QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    // Buttons and spinners exist only after this call, and the rest of the constructor uses them.
    _buildPanel();
    // Compact arrow buttons; the localised direction stays as their tool tip.
    const struct {
        QPushButton *pButton;
        QStyle::StandardPixmap eArrow;
    } arrows[] = {{i_btnScanLeft, QStyle::SP_ArrowLeft},
                  {i_btnScanRight, QStyle::SP_ArrowRight},
                  {i_btnFeedTop, QStyle::SP_ArrowUp},
                  {i_btnFeedBottom, QStyle::SP_ArrowDown}};
    for (const auto &arrow : arrows) {
        // The tool tip is taken from the text, without its colon, and so has to be set before the
        // text is cleared. A tool tip that is already there stays.
        if (arrow.pButton->toolTip().isEmpty())
            arrow.pButton->setToolTip(arrow.pButton->text().remove(QLatin1Char(':')));
        arrow.pButton->setText(QString());
        arrow.pButton->setIcon(style()->standardIcon(arrow.eArrow));
    }
    i_lsnrKey = new TileDivKeyAdapter(this, i_spnScan->getTextField(), i_spnFeed->getTextField());
    i_spnScan->getTextField()->installEventFilter(i_lsnrKey);
    i_spnFeed->getTextField()->installEventFilter(i_lsnrKey);
    // With no job yet this leaves both spinners empty and everything disabled.
    forceDisp();
}

TileDivIndividualPanel::~TileDivIndividualPanel() = default;

void TileDivIndividualPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    auto buttons = gui::ButtonFactory::getInstance();
    i_lblScan = labels->create(QString::fromLatin1(LBL_SCAN));
    i_btnScanLeft = buttons->create(QString::fromLatin1(BTN_SCAN_LEFT), this);
    i_spnScan = lengths->create(QString::fromLatin1(SPI_SCAN), this, 2, 8);
    i_btnScanRight = buttons->create(QString::fromLatin1(BTN_SCAN_RIGHT), this);
    i_lblFeed = labels->create(QString::fromLatin1(LBL_FEED));
    i_btnFeedTop = buttons->create(QString::fromLatin1(BTN_FEED_TOP), this);
    i_spnFeed = lengths->create(QString::fromLatin1(SPI_FEED), this, 2, 8);
    i_btnFeedBottom = buttons->create(QString::fromLatin1(BTN_FEED_BOTTOM), this);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             i_lblScan, i_btnScanLeft, i_spnScan, i_btnScanRight, i_lblFeed, i_btnFeedTop,
             i_spnFeed, i_btnFeedBottom})
        i_mprCmp.addComponent(widget);
    // The lower limit is 0 and not the minimum tile size, since a stored size may be 0;
    // _updateInterval applies the minimum to typed sizes.
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnScan, i_spnFeed})
        EditSpinnerUtil::setLimit(*spinner, 0.0, 100000.0);
}

void TileDivIndividualPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(1);
    grid->addWidget(i_lblScan, 0, 0, west);
    grid->addWidget(i_btnScanLeft, 0, 1, west);
    grid->addWidget(i_spnScan, 0, 2, west);
    grid->addWidget(i_btnScanRight, 0, 3, west);
    grid->addWidget(i_lblFeed, 1, 0, west);
    grid->addWidget(i_btnFeedTop, 1, 1, west);
    grid->addWidget(i_spnFeed, 1, 2, west);
    grid->addWidget(i_btnFeedBottom, 1, 3, west);
    grid->setColumnStretch(4, 1);
}

QPushButton *TileDivIndividualPanel::getButton(int direction) const
{
    switch (direction) {
    case IDX_LEFT: return i_btnScanLeft;
    case IDX_RIGHT: return i_btnScanRight;
    case IDX_TOP: return i_btnFeedTop;
    default: return i_btnFeedBottom;
    }
}

// Takes a selection made elsewhere and does not report it, so the pane can pass an index on
// without getting it back. The same index again returns at once; when the grid changed under it,
// forceDisp is needed. The index is not checked here: _dispTileSize shows 0 for one outside the
// list.
void TileDivIndividualPanel::forceSetScanDivIndex(int index)
{
    if (index == i_idxScanDivPos)
        return;
    i_idxScanDivPos = index;
    _setScanButtonsEnabled();
    _dispTileSize(true);
}

void TileDivIndividualPanel::forceSetFeedDivIndex(int index)
{
    if (index == i_idxFeedDivPos)
        return;
    i_idxFeedDivPos = index;
    _setFeedButtonsEnabled();
    _dispTileSize(false);
}

void TileDivIndividualPanel::forceDisp()
{
    _dispTileSize(true);
    _dispTileSize(false);
    _setEnabled();
}

void TileDivIndividualPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (!source)
        return;
    try {
        const QString name = source->objectName();
        if (name == QLatin1String(SPI_SCAN))
            _updateInterval(true);
        else if (name == QLatin1String(SPI_FEED))
            _updateInterval(false);
        else if (name == QLatin1String(BTN_SCAN_LEFT))
            _step(IDX_LEFT);
        else if (name == QLatin1String(BTN_SCAN_RIGHT))
            _step(IDX_RIGHT);
        else if (name == QLatin1String(BTN_FEED_TOP))
            _step(IDX_TOP);
        else if (name == QLatin1String(BTN_FEED_BOTTOM))
            _step(IDX_BOTTOM);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileDivIndividualPanel::_updateInterval(bool scan)
{
    XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit)
        return;
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    const int n = divisionOf(*edit, scan);
    const int selected = scan ? i_idxScanDivPos : i_idxFeedDivPos;
    QList<std::optional<double>> positions = positionsOf(*edit, scan);
    // Only an existing grid can make the edit a repeat. Without one the typed size always goes on
    // and starts a grid.
    if (n > 0 && selected >= 0 && selected < positions.size() &&
        EditSpinnerUtil::showsLength(spinner, positions.at(selected).value_or(0.0)))
        return;
    double v = spinner.getLength();
    // With the initial minimum of 25.4, a typed 10 becomes 25.4. The corrected value is written
    // with the listener off, so that it does not arrive as a second edit.
    if (v < i_dMinTile) {
        v = i_dMinTile;
        spinner.stopListener();
        spinner.setLength(v);
        spinner.startListener();
    }
    const auto report = [this](bool scanAxis) {
        if (scanAxis)
            i_mdtrTile->reportChangeScanDivInterval();
        else
            i_mdtrTile->reportChangeFeedDivInterval();
    };
    if (n > 0) {
        if (selected < 0 || selected >= positions.size())
            return;
        // The size can equal the stored one again after the correction: with 25.4 stored, a typed
        // 10 ends here and nothing is reported.
        if (positions.at(selected).value_or(0.0) == v)
            return;
        positions[selected] = v;
        if (scan)
            edit->setTileScanPositions(positions);
        else
            edit->setTileFeedPositions(positions);
        // The width the last column gives up becomes a new column.
        if (n < XmlEdit::MAX_TILE_DIV && selected == n - 1) {
            // With 3 columns and index 2 selected the division becomes 4. Only the count changes
            // here; the entry of the new column keeps what the list held.
            if (scan)
                edit->setTileScanDivision(n + 1);
            else
                edit->setTileFeedDivision(n + 1);
        }
        report(scan);
        return;
    }
    // No grid yet: the typed size and the rest, over one row (column) of the whole work area.
    positions[0] = v;
    // Typing 300 stores the sizes 300 and 0 with a division of 2; the rest is not worked out here.
    // Both entries exist because positionsOf filled the list up.
    positions[1] = 0.0;
    if (scan) {
        edit->setTileScanDivision(2);
        edit->setTileScanPositions(positions);
    } else {
        edit->setTileFeedDivision(2);
        edit->setTileFeedPositions(positions);
    }
    // The other axis already has its division, which stays as it is, so only the typed axis is
    // reported.
    if (divisionOf(*edit, !scan) > 0) {
        report(scan);
        return;
    }
    const foundation::RectDouble work = edit->getTileWorkSize().value_or(foundation::RectDouble());
    QList<std::optional<double>> other = positionsOf(*edit, !scan);
    // The other axis gets the full extent of the work area: in one of 900 by 600, a column width
    // typed first gives a single row of 600.
    other[0] = scan ? work.getHeight() : work.getWidth();
    if (scan) {
        edit->setTileFeedDivision(1);
        edit->setTileFeedPositions(other);
    } else {
        edit->setTileScanDivision(1);
        edit->setTileScanPositions(other);
    }
    // Both axes are stored before the first report, so whoever handles it finds a complete grid.
    report(scan);
    report(!scan);
}

// Left and top add 1, right and bottom take 1 away. There is no range check: the button states
// keep the index within the grid. With 3 columns, left leads from 0 to 1 to 2 and is then
// disabled, as 2 is not below 3 - 1.
void TileDivIndividualPanel::_step(int direction)
{
    const bool scan = direction == IDX_LEFT || direction == IDX_RIGHT;
    if (scan) {
        i_idxScanDivPos += direction == IDX_LEFT ? 1 : -1;
        _setScanButtonsEnabled();
        _dispTileSize(true);
        // The index is already changed at this point, so a forceSetScanDivIndex with the same
        // value in answer to the report does nothing.
        i_mdtrTile->reportChangeScanDivIndex(i_idxScanDivPos);
        // Remembered for processEnter, which gives the focus back to this button.
        i_idxScanDiv = direction;
        i_spnScan->getTextField()->setFocus();
    } else {
        i_idxFeedDivPos += direction == IDX_TOP ? 1 : -1;
        _setFeedButtonsEnabled();
        _dispTileSize(false);
        i_mdtrTile->reportChangeFeedDivIndex(i_idxFeedDivPos);
        i_idxFeedDiv = direction;
        i_spnFeed->getTextField()->setFocus();
    }
}

// Gives the focus to the button of the last step, or to the opposite one when that is disabled.
// After a step left to the last of 3 columns, Enter goes to the right button, and that direction
// is kept for the next time. With both buttons disabled, as in a grid of one column, the focus
// stays in the field.
void TileDivIndividualPanel::processEnter(bool scan)
{
    if (scan) {
        if (!i_btnScanLeft->isEnabled() && !i_btnScanRight->isEnabled())
            return;
        if (i_idxScanDiv == IDX_RIGHT && !i_btnScanRight->isEnabled())
            i_idxScanDiv = IDX_LEFT;
        else if (i_idxScanDiv == IDX_LEFT && !i_btnScanLeft->isEnabled())
            i_idxScanDiv = IDX_RIGHT;
        getButton(i_idxScanDiv)->setFocus();
    } else {
        if (!i_btnFeedTop->isEnabled() && !i_btnFeedBottom->isEnabled())
            return;
        if (i_idxFeedDiv == IDX_BOTTOM && !i_btnFeedBottom->isEnabled())
            i_idxFeedDiv = IDX_TOP;
        else if (i_idxFeedDiv == IDX_TOP && !i_btnFeedTop->isEnabled())
            i_idxFeedDiv = IDX_BOTTOM;
        getButton(i_idxFeedDiv)->setFocus();
    }
}

// Without a job the spinner is empty; with a job but no grid, or an index outside the list, it
// shows 0. The listener is off so that the display is not taken for an edit.
void TileDivIndividualPanel::_dispTileSize(bool scan)
{
    gui::AbLengthSpinnerExPanel &spinner = scan ? *i_spnScan : *i_spnFeed;
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    spinner.stopListener();
    if (!edit) {
        spinner.setValue(std::nullopt);
    } else {
        const int selected = scan ? i_idxScanDivPos : i_idxFeedDivPos;
        const QList<std::optional<double>> positions = positionsOf(*edit, scan);
        const bool any = divisionOf(*edit, scan) > 0 && selected >= 0 && selected < positions.size();
        spinner.setLength(any ? positions.at(selected).value_or(0.0) : 0.0);
    }
    spinner.startListener();
}

void TileDivIndividualPanel::_setEnabled()
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit) {
        for (QPushButton *button : {i_btnScanLeft, i_btnScanRight, i_btnFeedTop, i_btnFeedBottom})
            button->setEnabled(false);
        i_spnScan->setEnabled(false);
        i_spnFeed->setEnabled(false);
        return;
    }
    // Without a grid on its axis a spinner needs a work area with both extents above 0, because
    // the first typed size also gives the other axis the whole extent. An existing division keeps
    // it enabled in any case.
    const foundation::RectDouble work = edit->getTileWorkSize().value_or(foundation::RectDouble());
    const bool workSet = work.getWidth() > 0.0 && work.getHeight() > 0.0;
    i_spnScan->setEnabled(divisionOf(*edit, true) > 0 || workSet);
    i_spnFeed->setEnabled(divisionOf(*edit, false) > 0 || workSet);
    _setScanButtonsEnabled();
    _setFeedButtonsEnabled();
}

void TileDivIndividualPanel::_setScanButtonsEnabled()
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    const int n = edit ? divisionOf(*edit, true) : 0;
    // With no division the test is 0 < -1, so the button is off.
    i_btnScanLeft->setEnabled(edit && i_idxScanDivPos < n - 1);
    // Tested against 0 alone, so an index left beyond a grid that became smaller can still be
    // stepped back into it.
    i_btnScanRight->setEnabled(edit && i_idxScanDivPos > 0);
}

void TileDivIndividualPanel::_setFeedButtonsEnabled()
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    const int n = edit ? divisionOf(*edit, false) : 0;
    // The same limits as for the columns, with top counting up and bottom counting down.
    i_btnFeedTop->setEnabled(edit && i_idxFeedDivPos < n - 1);
    i_btnFeedBottom->setEnabled(edit && i_idxFeedDivPos > 0);
}

} // namespace kelp::layout
