/*
 * Shows a small fixed-size window that asks before an update and, on OK, runs the updater. The
 * constructor lays out the text and buttons in units measured from the dialog's own font, then
 * wires OK to onOK, Cancel to reject and the menu entry to onSysCommand. onOK closes the dialog
 * before the run starts and leaves the outcome in i_bFailed, to be read once the run is over. The
 * icon is painted in code and serves both as the window icon and as the picture drawn while the
 * dialog is minimised.
 */
#include "updater/ui/CUpdateDlg.h"

#include "updater/CUpdater.h"
#include "updater/ui/CAboutDlg.h"
#include "updater/ui/DialogUnits.h"
#include "updater/ui/WidgetUpdaterHost.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::updater {

namespace {

// Text of the About entry of the dialog's menu.
const QString c_sAboutEntry = QStringLiteral("Infometion Patchrun(&A)...");

QPixmap updIconImage(int side)
{
    QPixmap image(side, side);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 16 by 16 grid and scaled: at 48 pixels a unit is 3 pixels, so
    // the arrow's tip at (8, 11) lands on (24, 33).
    const qreal unit = side / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x5F, 0xA8));
    painter.drawRoundedRect(QRectF(0.5 * unit, 0.5 * unit, 15 * unit, 15 * unit), 3 * unit,
                            3 * unit);
    // A white arrow into a tray: files going into place.
    painter.setBrush(Qt::white);
    QPainterPath arrow;
    arrow.moveTo(6.5 * unit, 2.5 * unit);
    arrow.lineTo(9.5 * unit, 2.5 * unit);
    arrow.lineTo(9.5 * unit, 7 * unit);
    arrow.lineTo(12 * unit, 7 * unit);
    arrow.lineTo(8 * unit, 11 * unit);
    arrow.lineTo(4 * unit, 7 * unit);
    arrow.lineTo(6.5 * unit, 7 * unit);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    painter.drawRect(QRectF(3 * unit, 12 * unit, 10 * unit, 1.5 * unit));
    return image;
}

} // namespace

CUpdateDlg::CUpdateDlg(const UpdatePlaces &places, IfUpdaterHost *host, QWidget *parent)
    : QDialog(parent), i_oPlaces(places), i_oHost(host), i_oIcon(makeIcon())
{
    setObjectName(QStringLiteral("CUpdateDlg"));
    setWindowTitle(QStringLiteral("Update"));
    // The font comes first because the units are measured from font(); every size and position
    // below depends on it.
    setFont(DialogUnits::dialogFont(QStringLiteral("Tahoma"), 10));
    const DialogUnits units(font());
    setFixedSize(units.size(159, 57));

    auto *text = new QLabel(QStringLiteral("Update Lumora Stellar."), this);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setGeometry(units.rect(6, 14, 147, 9));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(units.rect(26, 38, 50, 12));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setGeometry(units.rect(92, 38, 50, 12));
    connect(ok, &QPushButton::clicked, this, &CUpdateDlg::onOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The About entry sits below a separator, as it does in a dialog's system menu.
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    i_oAbout = new QAction(c_sAboutEntry, this);
    addAction(i_oAbout);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(i_oAbout, &QAction::triggered, this, [this] { onSysCommand(IDM_ABOUTBOX); });

    setWindowIcon(i_oIcon);
}

CUpdateDlg::~CUpdateDlg() = default;

QIcon CUpdateDlg::makeIcon()
{
    QIcon icon;
    for (const int side : {16, 32, 48})
        icon.addPixmap(updIconImage(side));
    return icon;
}

QPoint CUpdateDlg::queryIconPos(const QSize &client, const QSize &icon)
{
    // Adding 1 before halving rounds an odd gap up: a width of 101 and an icon of 32 leave 69, and
    // (69 + 1) / 2 gives 35.
    return QPoint((client.width() - icon.width() + 1) / 2,
                  (client.height() - icon.height() + 1) / 2);
}

void CUpdateDlg::onOK()
{
    // The dialog closes first; the run's own windows and messages follow.
    accept();
    // Used when the constructor got no host. It outlives the updater and the closing message, both
    // of which may refer to it.
    WidgetUpdaterHost widgets;
    CUpdater updater(i_oHost ? *i_oHost : widgets, i_oPlaces);
    i_bFailed = !updater.runUpdate();
    if (!i_bFailed)
        (i_oHost ? *i_oHost : widgets).showInformation(
            QStringLiteral("Update completed successfully."));
}

void CUpdateDlg::onSysCommand(int id)
{
    // The low four bits of a system command are reserved by Windows, so they are masked off:
    // 0x0010 and 0x0013 both open the box.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CUpdateDlg::paintEvent(QPaintEvent *event)
{
    if (!isMinimized()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.eraseRect(rect());
    const QSize side(32, 32);
    painter.drawPixmap(queryIconPos(size(), side), i_oIcon.pixmap(side));
}

} // namespace kelp::updater
