/*
 * Lays out a frameless window, takes the bar's range from the module list, centres itself and
 * shows at once, all in the constructor. After that the run only moves the bar and asks for
 * repaints.
 */
#include "updater/ui/CProgressDlg.h"

#include "updater/CModuleList.h"
#include "updater/ui/DialogUnits.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

namespace kelp::updater {

CProgressDlg::CProgressDlg(const QString &exeFolder, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CProgressDlg"));
    setFont(DialogUnits::dialogFont(QStringLiteral("MS Shell Dlg"), 8));
    const DialogUnits units(font());
    setFixedSize(units.size(239, 78));

    // Without a caption the window's edge is this frame.
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    // Needs the fixed size set above; made first, the frame lies beneath the label and the bar.
    frame->setGeometry(rect());
    auto *label = new QLabel(QStringLiteral("Updating..."), this);
    label->setGeometry(units.rect(14, 17, 120, 15));
    i_oProgress = new QProgressBar(this);
    i_oProgress->setObjectName(QStringLiteral("progress%1").arg(IDC_PROGRESS));
    i_oProgress->setGeometry(units.rect(7, 39, 225, 10));
    i_oProgress->setTextVisible(false);

    // The cast keeps the low 16 bits, so 70000 becomes 4464. A count of 0 gives the range 0 to 0,
    // which Qt shows as a busy indicator.
    int processCount = 0;
    CModuleList(exeFolder).readProcessCount(processCount);
    // The bar's range is 16 bits wide: a missing count (-1) becomes 65535.
    i_oProgress->setRange(0, static_cast<quint16>(processCount));
    i_oProgress->setValue(0);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect placed(QPoint(), size());
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
    show();
    repaint();
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::setPos(int position)
{
    // QProgressBar ignores a value outside its range, so a position past the end is clamped to
    // fill the bar.
    i_oProgress->setValue(qBound(i_oProgress->minimum(), position, i_oProgress->maximum()));
}

void CProgressDlg::repaintNow()
{
    repaint();
}

} // namespace kelp::updater
