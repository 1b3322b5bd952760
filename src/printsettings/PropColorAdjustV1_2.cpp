/*
 * Fills the text table of one colour adjust preset on top of the base class's opening steps. Each
 * constructor passes version and header up, then runs one of three opening steps in its own body.
 * An old table is brought up to date by _versionChange, and _setDefaults adds ink-limit and
 * gray-balance curves for the inks of the bound profile. The curve ranges come from
 * _initCoodinates.
 */
#include "printsettings/PropColorAdjustV1_2.h"

#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"

#include <stdexcept>

namespace kelp::printsettings {

namespace {

// The copy of the profile record that files before 1.02 carried; the profile is found by its
// name and code now.
constexpr const char *c_sOldRecordKey_a[] = {
    "ColorsetCode", "ColorsetName",  "InkTypeCode",      "InkTypeName",       "DeviceProfileName",
    "MediaCode",    "MediaName",     "ScanResolution",   "FeedResolution",    "DotTypeCode",
    "DotTypeName",  "OutputName",    "LayerCount",       "HalfToneGroupCode", "MajorVersion",
    "MinorVersion", "IsGrayBalance", "IsFeedCorrection", "IsPreHeaterTemp",   "IsPrintHeaterTemp",
    "ProfileNo",    "CreateDate",    "InstallDate",      "UserComment"};

} // namespace

PropColorAdjustV1_2::PropColorAdjustV1_2(AbAdjustControler *controler,
                                         std::shared_ptr<const settings::DeviceProfile> profile,
                                         const QString &name)
    : AbPropColorAdjust(controler, name, QString::fromLatin1(MY_VERSION),
                        QString::fromLatin1(HEADER))
{
    // Opening runs in this body because virtual calls made while the base was still being built
    // would miss this class's overrides.
    _openLoad(std::move(profile));
}

PropColorAdjustV1_2::PropColorAdjustV1_2(AbAdjustControler *controler, const QString &name,
                                         std::shared_ptr<const settings::DeviceProfile> profile)
    : AbPropColorAdjust(controler, name, QString::fromLatin1(MY_VERSION),
                        QString::fromLatin1(HEADER))
{
    // Only the argument order, name before profile, tells this form from the loading one, so a
    // swap at the call still compiles and picks the other.
    _openNew(std::move(profile));
}

PropColorAdjustV1_2::PropColorAdjustV1_2(AbAdjustControler *controler, const QString &name)
    : AbPropColorAdjust(controler, name, QString::fromLatin1(MY_VERSION),
                        QString::fromLatin1(HEADER))
{
    _openMigrate();
}

std::unique_ptr<settings::AbTextProperty> PropColorAdjustV1_2::clone() const
{
    // The copy constructor is protected, out of reach for std::make_unique.
    return std::unique_ptr<settings::AbTextProperty>(new PropColorAdjustV1_2(*this));
}

std::optional<AbPropCurve::Curve> PropColorAdjustV1_2::getDefaultGrayCurve(int ink) const
{
    return _getFactoryCurve(FactoryCurve::GrayBalance, ink);
}

void PropColorAdjustV1_2::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // Versions compare as single-precision numbers, as the files were always read.
    bool ok = false;
    const float stored = storedVersion.toFloat(&ok);
    if (!ok)
        throw std::invalid_argument("version is no number: " + storedVersion.toStdString());
    // Both sides are single precision: 1.02 read as a float is about 1.01999998, equal to 1.02f
    // but below the double 1.02.
    if (stored < 1.02f) {
        const QString deviceProfile = getString(QStringLiteral("DeviceProfileName"));
        if (deviceProfile.isNull())
            throw std::runtime_error("a file before 1.02 without DeviceProfileName");
        set(QString::fromLatin1(PROFILE_NAME), deviceProfile);
        // Removal comes after the copy above, since DeviceProfileName is itself in the list.
        for (const char *key : c_sOldRecordKey_a)
            remove(QString::fromLatin1(key));
    }
    AbPropColorAdjust::_versionChange(storedVersion, classVersion);
}

void PropColorAdjustV1_2::_setDefaults()
{
    AbPropColorAdjust::_setDefaults();
    // Without a bound profile there are no inks to go by, so only the base's defaults are set.
    if (!i_propProf)
        return;
    for (const int ink : _inkCodes(i_propProf->getProfileInks())) {
        _setInitialCurveIfMissing(getLimitCurvKey(ink), getLimitCtrlKey(ink), getLimitSuppKey(ink),
                                  _getDefaultLimitCurve(ink));
    }
    if (!i_propProf->isSupportGrayBalance())
        return;
    for (const int ink : _inkCodes(i_propProf->getGrayBalanceInks())) {
        _setInitialCurveIfMissing(getGrayCurvKey(ink), getGrayCtrlKey(ink), getGraySuppKey(ink),
                                  getDefaultGrayCurve(ink));
    }
}

void PropColorAdjustV1_2::_initCoodinates()
{
    // One input element per value, 0 to 255 inclusive, hence 256.
    i_inMax = 255;
    i_outMax = 255;
    i_inElm = 256;
    i_outElm = 256;
}

} // namespace kelp::printsettings
