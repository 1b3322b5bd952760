/*
 * Binds four length spinners to the corner lengths in a job's edit parameters and draws a diagram
 * that follows the keyboard focus. The focus codes 1 to 4 hold it together: each stands for one
 * spinner, one stored length and one row of highlight rectangles, so arrays indexed by code minus
 * one must keep that order. forceSetTarget only stores the job; forceDisp then brings its lengths
 * and the enabled state to the screen. In the other direction update finds the edited spinner by
 * its object name, and _updateCorner stores the length and tells the mediator.
 */
#include "layout/ui/TileCornerPanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace kelp::layout {

using editor::EditSpinnerUtil;
using jobmodel::XmlEdit;

// The diagram: a tile with its four corner marks, the part of the focused length in red.
class TileCornerPanel::CornerImagePanel final : public QWidget {
public:
    // Reads the focus code from the owner at each paint and keeps no copy, so a repaint is enough
    // to bring the diagram up to date.
    explicit CornerImagePanel(const TileCornerPanel &owner) : i_pnlOwner(owner)
    {
        setObjectName(QString::fromLatin1(PNL_IMAGE));
        setFixedSize(70, 70);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        g.fillRect(rect(), QColor(255, 255, 255));
        g.setPen(QColor(0, 0, 0));
        // QPainter draws an outline one pixel past the given width and height, so the square is
        // cut by one to keep its right and bottom lines inside the widget.
        g.drawRect(rect().adjusted(0, 0, -1, -1));
        g.fillRect(QRect(15, 15, 40, 40), QColor(192, 192, 192));
        g.setPen(QColor(64, 64, 64));
        // By the same rule this outline runs from 15 to 55, which is why the far marks start at
        // 56, while the near ones, 4 thick from 11, end at 14.
        g.drawRect(QRect(15, 15, 40, 40));
        // Two bars cross at each corner. The upright one at the top left covers y 3 to 22: 12
        // pixels beyond the tile edge at 15 and 8 along it.
        static constexpr std::array<QRect, 8> marks = {
            QRect(11, 3, 4, 20),  QRect(3, 11, 20, 4),  QRect(56, 3, 4, 20),
            QRect(48, 11, 20, 4), QRect(11, 48, 4, 20), QRect(3, 56, 20, 4),
            QRect(56, 48, 4, 20), QRect(48, 56, 20, 4)};
        for (const QRect &mark : marks)
            g.fillRect(mark, QColor(0, 0, 255));
        // One row per focus code, one part per corner. At the top left the outward feed part
        // covers y 3 to 14 and the inward one y 11 to 22, so they share the 4 pixels where the
        // bars cross.
        static constexpr std::array<std::array<QRect, 4>, 4> highlights = {{
            {QRect(11, 3, 4, 12), QRect(56, 3, 4, 12), QRect(11, 56, 4, 12), QRect(56, 56, 4, 12)},
            {QRect(3, 11, 12, 4), QRect(56, 11, 12, 4), QRect(3, 56, 12, 4), QRect(56, 56, 12, 4)},
            {QRect(11, 11, 4, 12), QRect(56, 11, 4, 12), QRect(11, 48, 4, 12),
             QRect(56, 48, 4, 12)},
            {QRect(11, 11, 12, 4), QRect(48, 11, 12, 4), QRect(11, 56, 12, 4),
             QRect(48, 56, 12, 4)},
        }};
        const int focus = i_pnlOwner.getFocusCode();
        // FOCUS_NONE leaves the marks blue and must not get through, as its index would be -1.
        if (focus >= FOCUS_FEED_OUT && focus <= FOCUS_SCAN_IN) {
            for (const QRect &part : highlights[std::size_t(focus - 1)])
                g.fillRect(part, QColor(255, 0, 0));
        }
    }

private:
    const TileCornerPanel &i_pnlOwner;
};

TileCornerPanel::TileCornerPanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    // The spinner pointers are null until the panel is built, so the filters, the limits and the
    // first display have to follow.
    _buildPanel();
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnFeedOut, i_spnScanOut, i_spnFeedIn, i_spnScanIn}) {
        spinner->getTextField()->installEventFilter(this);
    }
    forceSetCornerLimit(0.0, 100.0);
    forceDisp();
}

TileCornerPanel::~TileCornerPanel() = default;

QWidget *TileCornerPanel::getCornerImage() const
{
    return i_pnlCornerImage;
}

void TileCornerPanel::_createComponents()
{
    // Created without a parent; it gets one when _layoutComponents adds it to the grid.
    i_pnlCornerImage = new CornerImagePanel(*this);
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    i_spnFeedOut = lengths->create(QString::fromLatin1(SPI_FEED_OUT), this, 2, 8);
    i_spnScanOut = lengths->create(QString::fromLatin1(SPI_SCAN_OUT), this, 2, 8);
    i_spnFeedIn = lengths->create(QString::fromLatin1(SPI_FEED_IN), this, 2, 8);
    i_spnScanIn = lengths->create(QString::fromLatin1(SPI_SCAN_IN), this, 2, 8);
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnFeedOut, i_spnScanOut, i_spnFeedIn, i_spnScanIn})
        i_mprCmp.addComponent(spinner);
}

void TileCornerPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(10);
    grid->addWidget(i_pnlCornerImage, 0, 0, west);
    auto *spinners = new QWidget(this);
    auto *column = new QVBoxLayout(spinners);
    column->setContentsMargins(0, 0, 0, 0);
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnFeedOut, i_spnScanOut, i_spnFeedIn, i_spnScanIn})
        column->addWidget(spinner, 0, west);
    grid->addWidget(spinners, 0, 1, west);
    // The empty third column takes the spare width and keeps the diagram and the spinners together
    // at the left.
    grid->setColumnStretch(2, 1);
}

// A job without edit parameters is stored as null, so _updateCorner and _setEnabled test only the
// job before they dereference its parameters. Call forceDisp afterwards to show the new job.
void TileCornerPanel::forceSetTarget(const JobPtr &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void TileCornerPanel::forceSetCornerLimit(double min, double max)
{
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnFeedOut, i_spnScanOut, i_spnFeedIn, i_spnScanIn})
        EditSpinnerUtil::setLimit(*spinner, min, max);
}

void TileCornerPanel::forceDisp()
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    // Without a job the values are empty; with one, a length that is not set shows as 0. The order
    // must be that of the focus codes.
    const std::array<std::optional<double>, 4> values = {
        edit ? std::optional(edit->getTileCornerFeedOut().value_or(0.0)) : std::nullopt,
        edit ? std::optional(edit->getTileCornerScanOut().value_or(0.0)) : std::nullopt,
        edit ? std::optional(edit->getTileCornerFeedIn().value_or(0.0)) : std::nullopt,
        edit ? std::optional(edit->getTileCornerScanIn().value_or(0.0)) : std::nullopt};
    for (int focus = FOCUS_FEED_OUT; focus <= FOCUS_SCAN_IN; ++focus) {
        gui::AbLengthSpinnerExPanel *spinner = _spinnerOf(focus);
        // The listener is off while the value is written, so that showing a stored length is not
        // taken for an edit.
        spinner->stopListener();
        EditSpinnerUtil::setLength(*spinner, values[std::size_t(focus - 1)]);
        spinner->startListener();
    }
    _setEnabled();
}

void TileCornerPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        for (int focus = FOCUS_FEED_OUT; focus <= FOCUS_SCAN_IN; ++focus) {
            if (name == _spinnerOf(focus)->objectName()) {
                _updateCorner(focus);
                return;
            }
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Watches the four text fields. When the focus moves between two of them, Qt sends the FocusOut
// first, so the code drops to FOCUS_NONE and then takes the new field's value. The event is passed
// on to the base class, not consumed here.
bool TileCornerPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        int focus = FOCUS_NONE;
        if (event->type() == QEvent::FocusIn) {
            for (int code = FOCUS_FEED_OUT; code <= FOCUS_SCAN_IN; ++code) {
                if (watched == _spinnerOf(code)->getTextField())
                    focus = code;
            }
        }
        i_iFocus = focus;
        i_pnlCornerImage->update();
    }
    return gui::AbMappablePanel::eventFilter(watched, event);
}

void TileCornerPanel::_updateCorner(int focus)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    gui::AbLengthSpinnerExPanel &spinner = *_spinnerOf(focus);
    double stored = 0.0;
    switch (focus) {
    case FOCUS_FEED_OUT: stored = edit.getTileCornerFeedOut().value_or(0.0); break;
    case FOCUS_SCAN_OUT: stored = edit.getTileCornerScanOut().value_or(0.0); break;
    case FOCUS_FEED_IN: stored = edit.getTileCornerFeedIn().value_or(0.0); break;
    default: stored = edit.getTileCornerScanIn().value_or(0.0); break;
    }
    // A spinner that still shows the stored length ends the call, so nothing is written or
    // reported without a change.
    if (EditSpinnerUtil::showsLength(spinner, stored))
        return;
    const double length = spinner.getLength();
    switch (focus) {
    case FOCUS_FEED_OUT: edit.setTileCornerFeedOut(length); break;
    case FOCUS_SCAN_OUT: edit.setTileCornerScanOut(length); break;
    case FOCUS_FEED_IN: edit.setTileCornerFeedIn(length); break;
    default: edit.setTileCornerScanIn(length); break;
    }
    i_mdtrTile->reportChangeCorner();
}

void TileCornerPanel::_setEnabled()
{
    bool enabled = false;
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        // An overlap of 5 with only the left side set enables all four spinners; with no side set,
        // or with an overlap that is 0 or not set, they are disabled. The state is worked out only
        // in forceDisp, so a changed overlap needs that call.
        enabled = edit.getTileOverlap().value_or(0.0) > 0.0 &&
                  (edit.getTileOverlapTop().value_or(false) ||
                   edit.getTileOverlapBottom().value_or(false) ||
                   edit.getTileOverlapLeft().value_or(false) ||
                   edit.getTileOverlapRight().value_or(false));
    }
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnFeedOut, i_spnScanOut, i_spnFeedIn, i_spnScanIn})
        spinner->setEnabled(enabled);
}

// Any code other than the first three gives the scan-in spinner, FOCUS_NONE included, so callers
// pass 1 to 4 only.
gui::AbLengthSpinnerExPanel *TileCornerPanel::_spinnerOf(int focus) const
{
    switch (focus) {
    case FOCUS_FEED_OUT: return i_spnFeedOut;
    case FOCUS_SCAN_OUT: return i_spnScanOut;
    case FOCUS_FEED_IN: return i_spnFeedIn;
    default: return i_spnScanIn;
    }
}

} // namespace kelp::layout
