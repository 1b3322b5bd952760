/*
 * Shows five read-only facts of the device profile that the current print parameters name, one
 * captioned row each. The widgets are created first and then laid out, since the layout uses the
 * field pointers and looks the captions up by key. After that a target is set, and each display or
 * profile change reads the profile afresh by name, because no profile is kept between calls.
 */
#include "printcondition/ui/AbProfileInfoPanel.h"

#include "printcondition/PrintConditionContext.h"
#include "printcondition/ui/ConditionWidgets.h"

#include "gui/ui/TextFieldFactory.h"

#include "settings/DeviceProfile.h"

#include "jobmodel/XmlPrint.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/JavaDateFormat.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace kelp::printcondition {

AbProfileInfoPanel::AbProfileInfoPanel(AbConditionsPanel *mediator, const QString &key,
                                       QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrCnd(mediator)
{
    // Runs in the constructor body, after the member initialisers: filled any earlier, the field
    // pointers would be reset to null by their defaults.
    _buildPanel();
}

AbProfileInfoPanel::~AbProfileInfoPanel() = default;

void AbProfileInfoPanel::_createComponents()
{
    for (const char *key : {"lb___c218", "lb___c219", "lb___c217", "lb___w800", "lb___c220"})
        ConditionWidgets::label(i_mprCmp, QLatin1String(key));
    auto field = [this](const char *key) {
        QLineEdit *edit = gui::TextFieldFactory::getInstance()->create(QLatin1String(key));
        edit->setReadOnly(true);
        i_mprCmp.addComponent(edit);
        return edit;
    };
    i_xfInstall = field("xf____218");
    i_xfCreate = field("xf____219");
    i_xfName = field("xf____217");
    auto area = [this](const char *key) {
        auto *text = new QPlainTextEdit(this);
        text->setObjectName(QLatin1String(key));
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        text->setFrameShape(QFrame::Box);
        // Being read-only does not by itself change a text area's background, so the grey is set
        // through a changed copy of the palette.
        QPalette palette = text->palette();
        palette.setColor(QPalette::Base, QColor(235, 235, 228));
        text->setPalette(palette);
        i_mprCmp.addComponent(text);
        return text;
    };
    i_xfInfo = area("xf____800");
    i_xfComment = area("xf____200");
}

void AbProfileInfoPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    // The position in this list is the grid row, so its order is the order on screen.
    const QList<QPair<const char *, QWidget *>> rows{{"lb___c218", i_xfInstall},
                                                     {"lb___c219", i_xfCreate},
                                                     {"lb___c217", i_xfName},
                                                     {"lb___w800", i_xfInfo},
                                                     {"lb___c220", i_xfComment}};
    for (int r = 0; r < rows.size(); ++r) {
        QWidget *label = i_mprCmp.getComponentAs<QWidget>(QLatin1String(rows.at(r).first));
        grid->addWidget(label, r, 0, Qt::AlignTop | Qt::AlignLeft);
        grid->addWidget(rows.at(r).second, r, 1);
    }
    grid->setColumnStretch(1, 1);
    // Rows 3 and 4 are the two text areas, which share the spare height; these numbers must follow
    // any change to the list above.
    grid->setRowStretch(3, 1);
    grid->setRowStretch(4, 1);
}

void AbProfileInfoPanel::forceSetTarget(jobmodel::XmlPrint *print)
{
    // Only the pointer is kept and nothing is redrawn: the print must stay valid while it is the
    // target, and the fields change at the next display.
    i_prmPrint = print;
}

void AbProfileInfoPanel::forceDisp()
{
    _dispProperty();
}

void AbProfileInfoPanel::forceDeviceProfileChanged()
{
    _dispProperty();
}

void AbProfileInfoPanel::_dispProperty()
{
    // Without a target the fields keep what they last showed.
    if (!i_prmPrint)
        return;
    // The fields are filled one by one, so an exception at the creation date leaves a new install
    // date above the old name and texts.
    try {
        const QString name = i_prmPrint->getDeviceProfileName();
        std::shared_ptr<const settings::DeviceProfile> profile =
            PrintConditionContext::profile(name);
        if (!profile)
            foundation::ExceptionUtil::abnormalReturn(name);
        using foundation::JavaDateFormat;
        const JavaDateFormat format = JavaDateFormat::dateTimeInstance(
            JavaDateFormat::Style::Medium, JavaDateFormat::Style::Medium);
        i_xfInstall->setText(format.format(profile->getDate(QStringLiteral("InstallDate"))));
        i_xfCreate->setText(format.format(profile->getDate(QStringLiteral("CreateDate"))));
        i_xfName->setText(profile->getName());
        // Set as plain text, so any markup in the profile's strings appears literally.
        i_xfInfo->setPlainText(profile->getString(QStringLiteral("ProfileInfo")));
        i_xfComment->setPlainText(profile->getString(QStringLiteral("UserComment")));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::printcondition
