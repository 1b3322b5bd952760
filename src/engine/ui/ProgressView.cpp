/*
 * Shows the progress of a job as rows of widgets in a grid and keeps them in step with their
 * contents. addContents makes a Row for each content, builds the widgets its look asks for and
 * then attaches the row as the content's display. From then on a change travels from the content
 * through showProgress, which moves it to the GUI thread if needed, to _apply, which updates the
 * widgets that changed. The panels own the widgets, the view owns the rows, and the contents are
 * shared with their other holders. The getters find a row by its content and hand out its widgets.
 */
#include "engine/ui/ProgressView.h"

#include "engine/AbProgressContent.h"

#include "gui/ui/PageCountPanel.h"
#include "gui/ui/PassedTimePanel.h"
#include "gui/ui/ProgressBarFactory.h"
#include "gui/ui/RemainTimePanel.h"
#include "gui/ui/SafetyProgressBar.h"
#include "gui/ui/TileNumberPanel.h"
#include "gui/ui/TimesCountPanel.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtGui/QColor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <optional>

namespace kelp::engine {

// The widgets of one content and the state they show now. Lives on the GUI thread; the
// content's writer reaches it through showProgress, which posts the state here.
class ProgressView::Row final : public QObject, public IfProgressDisplay {
public:
    Row(std::shared_ptr<AbProgressContent> content, QObject *parent)
        : QObject(parent), i_pContent(std::move(content))
    {
    }
    // Detaching here keeps the content from holding a pointer to a deleted row, however the row
    // comes to be deleted.
    ~Row() override { detach(); }

    void attach() { i_pContent->setDisplay(this); }
    // After this no update of the content reaches the row; posted ones die with it.
    void detach()
    {
        if (i_pContent)
            i_pContent->setDisplay(nullptr);
    }

    void showProgress(const AbProgressContent::Shown &shown) override
    {
        // On the row's own thread the state is applied at once, so the widgets are up to date when
        // the call returns.
        if (QThread::currentThread() == thread()) {
            _apply(shown);
            return;
        }
        // The state is captured by value because the caller's reference may be gone by the time
        // the GUI thread runs this.
        QMetaObject::invokeMethod(
            this, [this, shown] { _apply(shown); }, Qt::QueuedConnection);
    }

    const AbProgressContent *content() const { return i_pContent.get(); }

    // The widgets belong to the inner panel and not to the row, so they can be deleted first; a
    // QPointer then turns null and _apply skips it. Those the look does not ask for stay null from
    // the start.
    QPointer<QLabel> i_lblProc;
    QPointer<QLineEdit> i_txtFile;
    // Not touched by _apply: the tile number is fixed when the panel is made.
    QPointer<gui::TileNumberPanel> i_pnlTile;
    QPointer<gui::SafetyProgressBar> i_prbProc;
    QPointer<gui::PassedTimePanel> i_pnlPassed;
    QPointer<gui::RemainTimePanel> i_pnlRemain;
    QPointer<gui::PageCountPanel> i_pnlPage;
    QPointer<gui::TimesCountPanel> i_pnlTimes;

private:
    // Touches a widget only where the shown value changed.
    void _apply(const AbProgressContent::Shown &shown)
    {
        // Empty before the first update, so that every value then counts as changed and all
        // widgets are filled.
        const std::optional<AbProgressContent::Shown> last = i_oApplied;
        auto changed = [&last, &shown](auto member) {
            return !last || (*last).*member != shown.*member;
        };
        if (i_prbProc) {
            // Qt draws a bar with the range 0 to 0 as busy, without a definite position.
            if (changed(&AbProgressContent::Shown::bIndeterminate))
                i_prbProc->setRange(0, shown.bIndeterminate ? 0 : 100);
            // A change of range needs the value set again even if the percentage is the same:
            // going busy at 40 makes Qt reset the bar, because 40 lies outside 0 to 0.
            if (changed(&AbProgressContent::Shown::iPercent) ||
                changed(&AbProgressContent::Shown::bIndeterminate)) {
                i_prbProc->setValue(shown.iPercent);
                i_prbProc->setFormat(QStringLiteral("%1%").arg(shown.iPercent));
            }
        }
        if (i_pnlPassed && changed(&AbProgressContent::Shown::oPassedMs))
            i_pnlPassed->setTime(shown.oPassedMs);
        if (i_pnlRemain && changed(&AbProgressContent::Shown::oRemainMs))
            i_pnlRemain->setTime(shown.oRemainMs);
        // Page and total are sent together when either changes, so the panel gets both from the
        // same state.
        if (i_pnlPage && (changed(&AbProgressContent::Shown::oPage) ||
                          changed(&AbProgressContent::Shown::oTotalPages))) {
            i_pnlPage->setTotal(shown.oTotalPages);
            i_pnlPage->setPage(shown.oPage);
        }
        if (i_pnlTimes && (changed(&AbProgressContent::Shown::oTimes) ||
                           changed(&AbProgressContent::Shown::oTotalTimes))) {
            i_pnlTimes->setTotal(shown.oTotalTimes);
            i_pnlTimes->setTimes(shown.oTimes);
        }
        if (i_txtFile && changed(&AbProgressContent::Shown::sFileName))
            i_txtFile->setText(shown.sFileName);
        // The whole state is recorded, including values whose widget is missing. A widget added to
        // the row later would therefore not receive them until they change again.
        i_oApplied = shown;
    }

    // Shared ownership keeps the content alive as long as the row, so detach and the address
    // comparison in _findRow can rely on it.
    std::shared_ptr<AbProgressContent> i_pContent;
    std::optional<AbProgressContent::Shown> i_oApplied;
};

ProgressView::ProgressView(QWidget *parent) : QWidget(parent)
{
    i_oLayout = new QGridLayout(this);
    i_oLayout->setContentsMargins(0, 0, 0, 0);
    i_oLayout->setSpacing(0);
    // There is an inner panel from the start, so addContents can take the last one without
    // checking for an empty list.
    _addInnerPanel();
}

// The rows are children of the view, which Qt deletes only after this body, so the pointers are
// still valid here.
ProgressView::~ProgressView()
{
    // The contents may outlive the view (their structure holds them): cut the rows off first.
    for (Row *row : i_oRow_l)
        row->detach();
}

QWidget *ProgressView::_addInnerPanel()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Column 2 holds the progress bars and takes the spare width; counter, caption and times keep
    // their own widths.
    grid->setColumnStretch(2, 1);
    // The panel fills its cell; its rows stay at its top.
    grid->setAlignment(Qt::AlignTop);
    // i_nInnerPnl is both the number of panels and the grid row of the next one, so it must grow
    // together with i_pnlInner_l.
    i_oLayout->addWidget(panel, i_nInnerPnl, 0);
    i_oLayout->setRowStretch(i_nInnerPnl, 1);
    i_oLayout->setColumnStretch(0, 1);
    i_pnlInner_l.push_back(panel);
    ++i_nInnerPnl;
    return panel;
}

void ProgressView::addContents(const std::vector<std::shared_ptr<AbProgressContent>> &contents)
{
    // Checked once per call, so the contents of one call stay in one panel. At 500 rows, three
    // more one-line contents still go in and make 503; the next call opens a new panel and counts
    // from 0 again.
    if (i_nProgress > MAX_PROGRESS) {
        _addInnerPanel();
        i_nProgress = 0;
    }
    QWidget *panel = i_pnlInner_l.back();
    auto *grid = static_cast<QGridLayout *>(panel->layout());
    for (const std::shared_ptr<AbProgressContent> &content : contents) {
        if (!content)
            continue;
        const AbProgressContent::Look &look = content->getLook();
        auto *row = new Row(content, this);
        i_oRow_l.push_back(row);
        // Contents that follow without a separator are indented 10 pixels further, so they read as
        // belonging to the one above.
        const int inset = content->isSeparate() ? 10 : 20;
        if (content->isSeparate()) {
            auto *separator = new QFrame(panel);
            separator->setFrameShape(QFrame::HLine);
            separator->setFixedHeight(5);
            separator->setContentsMargins(10, 5, 10, 5);
            grid->addWidget(separator, i_nProgress, 0, 1, 5);
            // The separator takes a grid row of its own and counts towards the panel's limit.
            ++i_nProgress;
        }
        // A file name or tile number gets a line to itself: counter, caption, bar and times are
        // left out even if the look has them. If both are set, the file name wins.
        if (look.bFileName || look.oTile) {
            QWidget *alone = nullptr;
            if (look.bFileName) {
                auto *field = new QLineEdit(panel);
                field->setReadOnly(true);
                row->i_txtFile = field;
                alone = field;
            } else {
                auto *tile = new gui::TileNumberPanel(*look.oTile, 3, panel);
                row->i_pnlTile = tile;
                alone = tile;
            }
            alone->setContentsMargins(10, 1, 10, 0);
            grid->addWidget(alone, i_nProgress, 0, 1, 3, Qt::AlignLeft);
            ++i_nProgress;
            row->attach();
            continue;
        }
        QWidget *counter = nullptr;
        if (look.eCounter == AbProgressContent::Counter::PAGES)
            counter = row->i_pnlPage = new gui::PageCountPanel(3, panel);
        else if (look.eCounter == AbProgressContent::Counter::TIMES)
            counter = row->i_pnlTimes = new gui::TimesCountPanel(3, panel);
        else
            counter = new QWidget(panel);
        counter->setContentsMargins(inset, 1, 10, 0);
        grid->addWidget(counter, i_nProgress, 0, Qt::AlignLeft);
        if (!look.sCaptionKey.isEmpty()) {
            row->i_lblProc =
                new QLabel(foundation::LiteralLocalizer::getString(look.sCaptionKey), panel);
            row->i_lblProc->setContentsMargins(10, 1, 10, 0);
            grid->addWidget(row->i_lblProc, i_nProgress, 1);
        }
        if (look.oColor) {
            gui::SafetyProgressBar *bar = gui::ProgressBarFactory::getInstance()->create(
                QString::fromLatin1(AbProgressContent::PRB_PROC), QColor::fromRgb(*look.oColor));
            // The factory is given no parent, so the bar is handed to the panel here, which then
            // deletes it with its other children.
            bar->setParent(panel);
            bar->setTextVisible(true);
            row->i_prbProc = bar;
            grid->addWidget(bar, i_nProgress, 2);
        }
        if (look.bTimes) {
            row->i_pnlPassed = new gui::PassedTimePanel(5, panel);
            row->i_pnlRemain = new gui::RemainTimePanel(5, panel);
            // Ten pixels right of each time, so "elapsed" stands apart from the remaining time.
            row->i_pnlPassed->setContentsMargins(0, 1, 10, 0);
            row->i_pnlRemain->setContentsMargins(0, 1, 10, 0);
            grid->addWidget(row->i_pnlPassed, i_nProgress, 3);
            grid->addWidget(row->i_pnlRemain, i_nProgress, 4);
        }
        ++i_nProgress;
        // Attached last, once the widgets exist: _apply skips missing widgets but still records
        // the state, so an update arriving earlier would be lost to them.
        row->attach();
    }
}

// Separators count too, and the number restarts with each new panel, so it is not the number of
// contents.
int ProgressView::getProgressCount() const
{
    return i_nProgress;
}

int ProgressView::getInnerPanelCount() const
{
    return i_nInnerPnl;
}

QWidget *ProgressView::getInnerPanel(int index) const
{
    return index >= 0 && index < int(i_pnlInner_l.size()) ? i_pnlInner_l[std::size_t(index)]
                                                          : nullptr;
}

// Compares addresses, not values, and searches from the oldest row. A content added twice yields
// its first row.
ProgressView::Row *ProgressView::_findRow(const AbProgressContent &content) const
{
    for (Row *row : i_oRow_l)
        if (row->content() == &content)
            return row;
    return nullptr;
}

QProgressBar *ProgressView::getProgressComponent(const AbProgressContent &content) const
{
    const Row *row = _findRow(content);
    return row ? row->i_prbProc.data() : nullptr;
}

QLabel *ProgressView::getProcessComponent(const AbProgressContent &content) const
{
    const Row *row = _findRow(content);
    return row ? row->i_lblProc.data() : nullptr;
}

gui::AbTimePanel *ProgressView::getPassedComponent(const AbProgressContent &content) const
{
    const Row *row = _findRow(content);
    return row ? row->i_pnlPassed.data() : nullptr;
}

gui::AbTimePanel *ProgressView::getRemainComponent(const AbProgressContent &content) const
{
    const Row *row = _findRow(content);
    return row ? row->i_pnlRemain.data() : nullptr;
}

// A look names one counter kind, so for a given row at most one of this and getTimesComponent is
// non-null.
gui::AbCountPanel *ProgressView::getPageComponent(const AbProgressContent &content) const
{
    const Row *row = _findRow(content);
    return row ? row->i_pnlPage.data() : nullptr;
}

gui::AbCountPanel *ProgressView::getTimesComponent(const AbProgressContent &content) const
{
    const Row *row = _findRow(content);
    return row ? row->i_pnlTimes.data() : nullptr;
}

QLineEdit *ProgressView::getFileNameComponent(const AbProgressContent &content) const
{
    const Row *row = _findRow(content);
    return row ? row->i_txtFile.data() : nullptr;
}

// Also null for a content whose look has both a tile and a file name, since the file name took the
// line.
gui::TileNumberPanel *ProgressView::getTileNumberComponent(const AbProgressContent &content) const
{
    const Row *row = _findRow(content);
    return row ? row->i_pnlTile.data() : nullptr;
}

} // namespace kelp::engine
