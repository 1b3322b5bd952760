/*
 * Base of the status panels: a single row with a title, a capacity text, a percentage bar and, for
 * some panels, two labels for the free amount. _createComponents() must run before
 * _layoutComponents(), _show() and _setCapacity(), which use the widgets without testing them. A
 * request to refresh goes through _postDispStatus(), which queues a call of _dispStatus() on the
 * panel's own thread and merges requests that arrive before it runs. createPanels() picks the
 * panels to show.
 */
#include "shell/ui/AbMonitorStatPanel.h"

#include "shell/ui/CpuStatPanel.h"
#include "shell/ui/DiskStatPanel.h"
#include "shell/ui/HeapStatPanel.h"
#include "shell/ui/PhysicalMemoryStatPanel.h"
#include "shell/ui/VirtualMemoryStatPanel.h"

#include "gui/ui/LabelFactory.h"
#include "gui/ui/ProgressBarFactory.h"
#include "gui/ui/SafetyProgressBar.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace kelp::shell {

// Keeps the keys, the colour and the free-label choice for later; the widgets themselves are made
// in _createComponents().
AbMonitorStatPanel::AbMonitorStatPanel(const QString &key, const char *titleKey,
                                       const char *capacityKey, bool withFree,
                                       const QColor &foreground, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_sTitleKey(QString::fromLatin1(titleKey)),
      i_sCapacityKey(QString::fromLatin1(capacityKey)), i_bFree(withFree), i_colFg(foreground)
{
}

AbMonitorStatPanel::~AbMonitorStatPanel() = default;

// The disk panel comes first and does not depend on a setting. With heap and CPU switched on and
// both memory settings off, the result is disk, heap, CPU, in that order.
QList<AbMonitorStatPanel *> AbMonitorStatPanel::createPanels(QWidget *parent)
{
    const foundation::AppStat &state = foundation::AppStat::getInstance();
    QList<AbMonitorStatPanel *> panels{new DiskStatPanel(parent)};
    if (state.isDispHeapStatus())
        panels.append(new HeapStatPanel(parent));
    if (state.isDispPhysicalMemoryStatus())
        panels.append(new PhysicalMemoryStatPanel(parent));
    if (state.isDispVirtualMemoryStatus())
        panels.append(new VirtualMemoryStatPanel(parent));
    if (state.isDispCpuStatus())
        panels.append(new CpuStatPanel(parent));
    return panels;
}

void AbMonitorStatPanel::_createComponents()
{
    const auto labels = gui::LabelFactory::getInstance();
    i_lblTitle = labels->create(i_sTitleKey);
    i_mprCmp.addComponent(i_lblTitle);
    i_lblCapacity = labels->create(i_sCapacityKey);
    i_mprCmp.addComponent(i_lblCapacity);
    i_prbProc =
        gui::ProgressBarFactory::getInstance()->create(QString::fromLatin1(PRB_PROC), i_colFg);
    // Works on a copy of the bar's palette, so the roles not set here keep their values. Base and
    // Window get the same colour, so the background matches whichever of the two the style paints.
    QPalette palette = i_prbProc->palette();
    palette.setColor(QPalette::Base, queryBackground());
    palette.setColor(QPalette::Window, queryBackground());
    i_prbProc->setPalette(palette);
    i_mprCmp.addComponent(i_prbProc);
    // Panels without a free amount leave both pointers unset, which _show() and getFreeText() test
    // for.
    if (i_bFree) {
        i_lblFree = labels->create(QString::fromLatin1(LBL_FREE));
        i_mprCmp.addComponent(i_lblFree);
        i_lblAvail = labels->create(QString::fromLatin1(LBL_AVAIL));
        i_mprCmp.addComponent(i_lblAvail);
    }
}

void AbMonitorStatPanel::_layoutComponents()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setHorizontalSpacing(0);
    const auto place = [&](QWidget *widget, int column, int left, int right) {
        widget->setContentsMargins(left, 0, right, 0);
        layout->addWidget(widget, 0, column, Qt::AlignLeft | Qt::AlignVCenter);
    };
    place(i_lblTitle, 0, 1, 0);
    place(i_lblCapacity, 1, 2, 0);
    // Added without an alignment so that the bar fills its cell; the labels are aligned and keep
    // their own size. Column 2 has the sole stretch factor and takes the spare width.
    layout->addWidget(i_prbProc, 0, 2);
    i_prbProc->setContentsMargins(5, 0, 0, 0);
    layout->setColumnStretch(2, 1);
    if (i_bFree) {
        place(i_lblFree, 3, 5, 0);
        place(i_lblAvail, 4, 3, 1);
    }
}

void AbMonitorStatPanel::_postDispStatus()
{
    // exchange() returns the previous value, so only the caller that finds the flag down posts.
    // Five requests before the event loop gets there lead to one refresh.
    if (i_bPosted.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lowered before the refresh, so a request that arrives while _dispStatus() is reading
            // its values queues another run. Lowered afterwards, that request would be lost. An
            // exception cannot leave the flag up either.
            i_bPosted = false;
            try {
                _dispStatus();
            } catch (...) {
                // The exception must not leave this function, because Qt does not support
                // exceptions passing through its event loop.
                foundation::SimpleExceptionHandler::getInstance().handleException(
                    std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

void AbMonitorStatPanel::_show(int percent, const QString &freeText)
{
    // Values outside the range are pulled to its ends: 137 shows as 100 and -1 as 0.
    i_prbProc->setValue(std::clamp(percent, 0, 100));
    if (i_lblFree)
        i_lblFree->setText(freeText);
}

void AbMonitorStatPanel::_setCapacity(const QString &text)
{
    i_lblCapacity->setText(text);
}

// Gives the bar's value after clamping, not the number passed to _show(). Before the bar exists it
// gives 0, which looks the same as a real 0 percent.
int AbMonitorStatPanel::getPercent() const
{
    return i_prbProc ? i_prbProc->value() : 0;
}

QString AbMonitorStatPanel::getCapacityText() const
{
    return i_lblCapacity ? i_lblCapacity->text() : QString();
}

// Empty for a panel built without free labels, and also before _createComponents() has run.
QString AbMonitorStatPanel::getFreeText() const
{
    return i_lblFree ? i_lblFree->text() : QString();
}

} // namespace kelp::shell
