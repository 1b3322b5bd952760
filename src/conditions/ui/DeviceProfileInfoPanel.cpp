/*
 * Shows a title and six rows describing the device profile that the print parameters name. The
 * parameters hold just the profile's name; the details come from the profile controller chosen in
 * the constructor by printer number and method. Each forceDisp() looks the name up again and
 * either fills the six fields from the profile found or blanks them. Creating, placing and
 * blanking the fields share one list of field names.
 */
#include "conditions/ui/DeviceProfileInfoPanel.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"

#include "foundation/ClassUtil.h"
#include "foundation/lang/JavaMessageFormat.h"

#include "gui/ui/WindowSizing.h"

#include <QtWidgets/QLineEdit>

namespace kelp::conditions {

namespace {

// The order matters: _layoutComponents() pairs these by index with its own list of labels, so a
// field added or moved here needs the same change there.
const char *const PROFILE_FIELDS[] = {"xf____ink", "xf____mda", "xf____res", "xf____ver",
                                      "xf____oth", "xf____fle"};

} // namespace

DeviceProfileInfoPanel::DeviceProfileInfoPanel(const QString &key, int printerNo,
                                               std::shared_ptr<const settings::AbPropModel> model,
                                               int method)
    : AbPropertyInfoPanel(key, std::move(model))
{
    // This comes first because the _get() below needs the fields to exist.
    _buildPanel();
    // The cast gives null for a controller of another type; _getProfileInfo() then finds no
    // profile and the fields stay blank. The panel does not delete the controller.
    i_ctlrProf = dynamic_cast<settings::AbDeviceProfileControler *>(
        foundation::ClassUtil::getDeviceProfileControlerInstance(printerNo, method));
    // The profile name field has room for the longest name of the printer's profiles, so the
    // window it opens in shows whichever profile a condition names whole.
    auto *name = qobject_cast<QLineEdit *>(_get(QStringLiteral("xf____fle")));
    if (i_ctlrProf && name) {
        for (const int code : i_ctlrProf->getKeyIterator())
            gui::WindowSizing::giveTextRoom(*name, i_ctlrProf->getProfileName(code));
    }
}

DeviceProfileInfoPanel::~DeviceProfileInfoPanel() = default;

void DeviceProfileInfoPanel::forceDisp()
{
    if (!i_prmPrint)
        _clear();
    else
        _dispProperty();
}

void DeviceProfileInfoPanel::_createComponents()
{
    for (const char *label :
         {"lb___c201", "lb___c202", "lb___c203", "lb___c204", "lb___c842", "lb___c299", "lb___c217"})
        _createLabel(QString::fromLatin1(label));
    for (const char *field : PROFILE_FIELDS)
        _createText(QString::fromLatin1(field));
}

void DeviceProfileInfoPanel::_layoutComponents()
{
    _resetGrid();
    _placeTitle(0, QStringLiteral("lb___c201"), 1, 1);
    const char *labels[] = {"lb___c202", "lb___c203", "lb___c204", "lb___c842", "lb___c299",
                            "lb___c217"};
    // Row 0 holds the title, so entry i goes to row i + 1: i = 1 puts lb___c203 and xf____mda on
    // row 2. The title and six rows make the 7 passed to _finishGrid().
    for (int i = 0; i < 6; ++i)
        _placeRow(i + 1, QString::fromLatin1(labels[i]), QString::fromLatin1(PROFILE_FIELDS[i]),
                  QString(), 1, 15);
    _finishGrid(7);
}

std::shared_ptr<const settings::DeviceProfile> DeviceProfileInfoPanel::_getProfileInfo(
    const QString &name) const
{
    // A missing controller and an empty name give the same null as an unknown name, so the caller
    // has one case to handle.
    return i_ctlrProf && !name.isEmpty() ? i_ctlrProf->getProfileInfo(name) : nullptr;
}

void DeviceProfileInfoPanel::_dispProperty()
{
    const std::shared_ptr<const settings::DeviceProfile> profile =
        _getProfileInfo(i_prmPrint->getDeviceProfileName());
    if (!profile) {
        // The profile is gone: the values go, the title and labels stay.
        for (const char *field : PROFILE_FIELDS)
            _setText(QString::fromLatin1(field), QString());
        return;
    }
    _setText(QStringLiteral("xf____ink"),
             profile->getString(QStringLiteral("InkTypeName")) + QLatin1Char(' ')
                 + profile->getString(QStringLiteral("ColorsetName")));
    _setText(QStringLiteral("xf____mda"), profile->getString(QStringLiteral("MediaName")));
    _setText(QStringLiteral("xf____res"), profile->getResolutionName());
    // Major version 2 and minor version 1 show as "v2.1".
    _setText(QStringLiteral("xf____ver"),
             foundation::JavaMessageFormat::format(
                 QStringLiteral("v{0}.{1}"),
                 {profile->getInteger(QStringLiteral("MajorVersion")),
                  profile->getInteger(QStringLiteral("MinorVersion"))}));
    _setText(QStringLiteral("xf____oth"), profile->getOtherConditions());
    // The name comes from the profile found, not from the print parameters, so a stored name
    // without a profile is not shown.
    _setText(QStringLiteral("xf____fle"), profile->getName());
}

} // namespace kelp::conditions
