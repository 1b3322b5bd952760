#include "printers/ui/PortFilePanel.h"

#include "settings/PropPortFile.h"

#include "foundation/logging/OutPortLiteral.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kelp::printers {

namespace {

// Room for a folder path of this many average characters.
constexpr int DIR_FIELD_CHARS = 40;

} // namespace

PortFilePanel::PortFilePanel(QTabWidget *tabPane)
    : AbPortPanel(KEY, tabPane, foundation::OutPortLiteral::PORT_FILE)
{
    _buildPanel();
}

PortFilePanel::~PortFilePanel() = default;

void PortFilePanel::_createKindComponents()
{
    auto *label = new QLabel(i_pnlProp);
    label->setObjectName(LBL_DIR);
    i_txtDir = new QLineEdit(i_pnlProp);
    i_txtDir->setObjectName(TXT_DIR);
    i_txtDir->setReadOnly(true);
    i_txtDir->setMinimumWidth(i_txtDir->fontMetrics().averageCharWidth() * DIR_FIELD_CHARS);
    i_mprCmp.addComponent(label);
    i_mprCmp.addComponent(i_txtDir);
    i_grdProp->addWidget(label, i_idxRow, 0);
    i_grdProp->addWidget(i_txtDir, i_idxRow, 1, 1, 3);
    ++i_idxRow;
}

void PortFilePanel::_dispKind()
{
    const auto *file = dynamic_cast<const settings::PropPortFile *>(i_propPort.get());
    const QString folder = file ? file->queryVqxFileDir() : QString();
    i_txtDir->setText(folder);
    // A long path scrolls in the field; the whole of it stays readable as the tip.
    i_txtDir->setToolTip(folder);
    i_txtDir->setCursorPosition(0);
}

} // namespace kelp::printers
