/*
 * Shows a modal window with the product picture, a core text and a scrollable list of versions.
 * The constructor starts the whole sequence; contents are created and registered by object name,
 * then fetched by those names for layout. The version list is filled just before the dialog is
 * sized, because its size depends on the rows.
 */
#include "printers/ui/VersionDialog.h"

#include "printers/ui/VersionInfoPanel.h"

#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"
#include "gui/ResourceLoader.h"
#include "settings/PropVersion.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>

namespace kelp::printers {

namespace {

constexpr int VERSION_TEXT_POINTS = 11;
constexpr int VERSION_INSET = 3;

} // namespace

// Opening starts in this constructor's body, not in the base constructor, because virtual calls
// reach the overrides of this class only once the base part is complete.
VersionDialog::VersionDialog(QWidget *owner) : gui::AbOkDialog(owner, QString())
{
    _openDialog(std::any());
}

VersionDialog::~VersionDialog() = default;

// The registered function needs nothing but the constructor: the dialog is a local object that has
// run its course and is destroyed when the function returns. An owner that is not a widget becomes
// a null parent.
void VersionDialog::registerClass()
{
    foundation::ClassRegistry::getInstance().registerDialog(
        QStringLiteral("VersionDialog"),
        [](QObject *owner) { VersionDialog dialog(qobject_cast<QWidget *>(owner)); });
}

bool VersionDialog::_concreteInitialize(const std::any &)
{
    return true;
}

// Object names are set before addComponent(), since _layoutContents() finds the widgets by them.
// If there is no picture for the vendor, the label stays empty but still takes its place in the
// grid.
void VersionDialog::_createContents()
{
    const settings::PropVersion &record = settings::PropVersion::getInstance();
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pl____ver"));
    i_mprContents.addComponent(panel);
    auto *picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("lb____img"));
    if (const auto image = gui::ResourceLoader::getInstance().getVersionImage(
            foundation::AppStat::getInstance().getVendor()))
        picture->setPixmap(QPixmap::fromImage(*image));
    i_mprContents.addComponent(picture);
    auto *text = new QPlainTextEdit(panel);
    text->setObjectName(QStringLiteral("xa____inf"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font = text->font();
    font.setPointSize(VERSION_TEXT_POINTS);
    text->setFont(font);
    text->setPlainText(foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ1_VER000_CORE"),
                                                                 {record.getProductName()}));
    i_mprContents.addComponent(text);
    auto *scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("sp____dtl"));
    scroll->setWidgetResizable(true);
    i_mprContents.addComponent(scroll);
    // The panel is also kept in a member so that _buildDialog() can fill and measure it.
    // setWidget() hands its ownership to the scroll area.
    i_pnlInfo = new VersionInfoPanel(scroll, record);
    scroll->setWidget(i_pnlInfo);
    i_mprContents.addComponent(i_pnlInfo);

    // The localized title is itself a pattern taking the product name. Outside document mode the
    // version follows in brackets: a title "About X" and version "1.2" give "About X  [1.2]".
    const QString title = foundation::LiteralLocalizer::getString(QStringLiteral("w011"));
    const QString named = foundation::JavaMessageFormat::format(title, {record.getProductName()});
    setWindowTitle(foundation::AppStat::getInstance().isDocumentMode()
                       ? named
                       : foundation::JavaMessageFormat::format(QStringLiteral("{0}  [{1}]"),
                                                               {named, record.getAppVersionString()}));
}

void VersionDialog::_layoutContents()
{
    auto *panel = i_mprContents.getComponentAs<QWidget>(QStringLiteral("pl____ver"));
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(VERSION_INSET, VERSION_INSET, VERSION_INSET, VERSION_INSET);
    grid->addWidget(i_mprContents.getComponentAs<QWidget>(QStringLiteral("lb____img")), 0, 0,
                    Qt::AlignTop | Qt::AlignLeft);
    auto *text = i_mprContents.getComponentAs<QPlainTextEdit>(QStringLiteral("xa____inf"));
    // Five text lines at the current font: a line spacing of 17 pixels gives a height of 85. The
    // font must be set before this.
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 5);
    grid->addWidget(text, 0, 1);
    grid->addWidget(i_mprContents.getComponentAs<QWidget>(QStringLiteral("sp____dtl")), 1, 0, 1, 2);
    // Spare height goes to the version list in row 1 and spare width to the text column, so the
    // picture keeps its size.
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);
    i_cmpContents = panel;
}

// The rows must exist before sizeHint() is read, so forceDisp() comes first. For a hint of 300 by
// 200 and a frame width of 1, the minimum becomes 322 by 202.
void VersionDialog::_buildDialog()
{
    i_pnlInfo->forceDisp();
    auto *scroll = i_mprContents.getComponentAs<QScrollArea>(QStringLiteral("sp____dtl"));
    const QSize whole = i_pnlInfo->sizeHint();
    scroll->setMinimumSize(whole.width() + 2 * scroll->frameWidth() + 20,
                           whole.height() + 2 * scroll->frameWidth());
    gui::AbOkDialog::_buildDialog();
    _centering();
}

void VersionDialog::_addListeners()
{
    gui::AbOkDialog::_addListeners();
    _addWindowClosingListener([this] { _processOk(); });
}

// Serves both the OK button and the close box, so updateProperty() runs before the dialog is
// accepted either way.
void VersionDialog::_processOk()
{
    updateProperty();
    accept();
}

} // namespace kelp::printers
