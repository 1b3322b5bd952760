/*
 * Builds a small fixed-size box in the constructor, placing its widgets in dialog units derived
 * from the dialog's font. The widgets are children of the dialog and are deleted with it.
 */
#include "updater/ui/CAboutDlg.h"

#include "updater/ui/CUpdateDlg.h"
#include "updater/ui/DialogUnits.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::updater {

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("Update"));
    setFont(DialogUnits::dialogFont(QStringLiteral("MS UI Gothic"), 9, true));
    // Must follow setFont(), as the units are made from the font in force here.
    const DialogUnits units(font());
    setFixedSize(units.size(235, 55));

    auto *icon = new QLabel(this);
    icon->setPixmap(CUpdateDlg::makeIcon().pixmap(32, 32));
    // Only the corner is taken from dialog units; the icon keeps its 32 by 32 pixels whatever the
    // font.
    const QRect iconPlace = units.rect(11, 17, 0, 0);
    icon->setGeometry(iconPlace.x(), iconPlace.y(), 32, 32);
    auto *name = new QLabel(QStringLiteral("Update.exe Version 1.0"), this);
    name->setGeometry(units.rect(40, 10, 119, 8));
    auto *line = new QLabel(QStringLiteral("For Lumora Stellar"), this);
    line->setGeometry(units.rect(40, 25, 119, 8));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(units.rect(178, 7, 50, 16));
    // Lets Enter press the button as well.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace kelp::updater
