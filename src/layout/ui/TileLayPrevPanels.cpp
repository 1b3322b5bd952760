// The tile layout previews of roll and flatbed printers.
#include "layout/ui/AbFlTileLayPrevPanel.h"
#include "layout/ui/AbVrTileLayPrevPanel.h"

#include "layout/IfPreviewPrinter.h"
#include "layout/IfTileMediator.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/TileLayPrevEditing.h"

namespace kelp::layout {

// Roll.

AbVrTileLayPrevPanel::AbVrTileLayPrevPanel(IfTileLayoutMediator *mediator, const QString &key)
    : AbVrLayoutPreviewPanel(key, MODE_WORK),
      i_oEditing(std::make_unique<TileLayPrevEditing>(*this, *this, mediator, true))
{
    // The editing part gets this panel twice, as preview and as observer. Its setup asks the panel
    // for its mode and its scroll panel, so it must run after the base class has been constructed.
    i_oEditing->initialize();
}

AbVrTileLayPrevPanel::AbVrTileLayPrevPanel(const QString &key)
    : AbVrLayoutPreviewPanel(key, MODE_REFER),
      i_oEditing(std::make_unique<TileLayPrevEditing>(*this, *this, nullptr, true))
{
    // In the reference mode this only clears the selection: no adapters are created, so mouse and
    // keys have no effect through them.
    i_oEditing->initialize();
}

AbVrTileLayPrevPanel::~AbVrTileLayPrevPanel() = default;

void AbVrTileLayPrevPanel::forceSetSelectedTile(const std::optional<QPoint> &tile)
{
    i_oEditing->forceSetSelectedTile(tile);
}

void AbVrTileLayPrevPanel::forceSetFreeLocation(bool free)
{
    // The editing part checks the mode itself. In a reference preview the call only records the
    // flag.
    i_oEditing->forceSetFreeLocation(free);
}

void AbVrTileLayPrevPanel::showPopup(QWidget *component, int x, int y)
{
    i_oEditing->showPopup(component, x, y);
}

void AbVrTileLayPrevPanel::reportKeyPressed(int key)
{
    i_oEditing->reportKeyPressed(key);
}

void AbVrTileLayPrevPanel::reportFocusLost()
{
    // Focus reports bypass the editing part. The qualified call goes straight to
    // AbLayoutPreviewPanel, past any override in the class between.
    AbLayoutPreviewPanel::reportFocusLost();
}

void AbVrTileLayPrevPanel::reportFocusGet()
{
    AbLayoutPreviewPanel::reportFocusGet();
}

// The keyboard modifiers are dropped, so a click with Ctrl or Shift selects just like a plain one.
void AbVrTileLayPrevPanel::changeSelected(const QPoint &point, Qt::MouseButton button,
                                          Qt::KeyboardModifiers, gui::StrategicViewer *viewer)
{
    i_oEditing->changeSelected(point, button, viewer);
}

void AbVrTileLayPrevPanel::changeOffset(const QPoint &point, gui::StrategicViewer *viewer)
{
    i_oEditing->changeOffset(point, viewer);
}

void AbVrTileLayPrevPanel::changeEnd()
{
    i_oEditing->changeEnd();
}

void AbVrTileLayPrevPanel::_checkMoveLimit(foundation::PtDouble &offset) const
{
    // The limits are read from this panel at the moment of the call, so a change of them applies
    // to the next move.
    i_oEditing->_checkMoveLimit(offset);
}

void AbVrTileLayPrevPanel::_createJobPainter()
{
    // The base constructor builds no painters; the editing part exists from then on.
    if (i_oEditing)
        i_oEditing->createJobPainter();
}

// A valid scan width above zero stands for loaded media and leads to the normal display. For the
// passes lost, lost, loaded, lost, the status view is shown on the first, second and fourth, but
// the advice and the clearing happen only on the first and fourth.
void AbVrTileLayPrevPanel::_disp()
{
    const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
    if (printer->getValidScan() > 0.0) {
        // Lowered before the normal display, so the next loss of media runs the full clearing
        // again.
        i_bMadiaSizeError = false;
        AbVrLayoutPreviewPanel::_disp();
        return;
    }
    // No media: the printer's status view comes forward on every pass, the rest only the
    // first time until media are seen again.
    printer->showMediaStatusView();
    if (i_bMadiaSizeError)
        return;
    // Raised before the calls below, so a pass that they might set off would stop at the check
    // above.
    i_bMadiaSizeError = true;
    IfTileLayoutMediator *mediator = i_oEditing->getMediator();
    // A reference preview has no mediator and gives no advice, but its painters are cleared all
    // the same.
    if (i_iMode == MODE_WORK && mediator)
        mediator->reportShowAdvice(printer->getInvalidMediaMessage());
    i_pnlPreview->forceClearViewerPainter();
    i_pnlPreview->forceClearScaleVPainter();
    i_pnlPreview->forceClearScaleHPainter();
    // Only the working mode has a selection to withdraw from the pane.
    if (i_iMode == MODE_WORK)
        i_oEditing->clearSelectionForNoMedia();
    // Comes last so that the display shows the cleared state.
    i_pnlPreview->forceDisp();
}

// Flatbed.

AbFlTileLayPrevPanel::AbFlTileLayPrevPanel(IfTileLayoutMediator *mediator, const QString &key)
    : AbFlLayoutPreviewPanel(key, MODE_WORK),
      i_oEditing(std::make_unique<TileLayPrevEditing>(*this, *this, mediator, false))
{
    // Passing false as the last argument makes this a flatbed preview, where _isScanMovable is
    // true without looking at the area.
    i_oEditing->initialize();
}

AbFlTileLayPrevPanel::AbFlTileLayPrevPanel(const QString &key)
    : AbFlLayoutPreviewPanel(key, MODE_REFER),
      i_oEditing(std::make_unique<TileLayPrevEditing>(*this, *this, nullptr, false))
{
    // As there is no mediator here, the editing part sends no reports.
    i_oEditing->initialize();
}

AbFlTileLayPrevPanel::~AbFlTileLayPrevPanel() = default;

void AbFlTileLayPrevPanel::forceSetSelectedTile(const std::optional<QPoint> &tile)
{
    i_oEditing->forceSetSelectedTile(tile);
}

void AbFlTileLayPrevPanel::forceSetFreeLocation(bool free)
{
    i_oEditing->forceSetFreeLocation(free);
}

void AbFlTileLayPrevPanel::showPopup(QWidget *component, int x, int y)
{
    i_oEditing->showPopup(component, x, y);
}

void AbFlTileLayPrevPanel::reportKeyPressed(int key)
{
    i_oEditing->reportKeyPressed(key);
}

void AbFlTileLayPrevPanel::reportFocusLost()
{
    // Handled by the common preview base, as in the roll panel.
    AbLayoutPreviewPanel::reportFocusLost();
}

void AbFlTileLayPrevPanel::reportFocusGet()
{
    AbLayoutPreviewPanel::reportFocusGet();
}

void AbFlTileLayPrevPanel::changeSelected(const QPoint &point, Qt::MouseButton button,
                                          Qt::KeyboardModifiers, gui::StrategicViewer *viewer)
{
    // The viewer is passed on because the search for a tile needs its canvas; with a null viewer
    // the editing part only takes the focus.
    i_oEditing->changeSelected(point, button, viewer);
}

void AbFlTileLayPrevPanel::changeOffset(const QPoint &point, gui::StrategicViewer *viewer)
{
    i_oEditing->changeOffset(point, viewer);
}

void AbFlTileLayPrevPanel::changeEnd()
{
    i_oEditing->changeEnd();
}

void AbFlTileLayPrevPanel::_checkMoveLimit(foundation::PtDouble &offset) const
{
    i_oEditing->_checkMoveLimit(offset);
}

void AbFlTileLayPrevPanel::_createJobPainter()
{
    // Without an editing part the painters are left as they are.
    if (i_oEditing)
        i_oEditing->createJobPainter();
}

} // namespace kelp::layout
