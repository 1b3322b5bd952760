/*
 * Stores colour adjustments as text properties whose keys are a part prefix plus a setting name,
 * so the image and illustration parts share the same helpers. Setters and getters build the key
 * from a colour or item code, and a code without a key makes them do nothing or answer 0. The
 * defaults, entered only once a device profile is bound, fill the missing keys and the initial
 * ratio curves. The profile itself is looked up by name and then by code, and it also supplies the
 * code under which factory curves are read from the profile database.
 */
#include "printsettings/AbPropColorAdjust.h"

#include "settings/ClProfileControlers.h"
#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/ColorLiteral.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <span>

namespace kelp::printsettings {

namespace {

// Keys of one process colour in a part, by colour code 1 to 4.
const char *colorAdjustDensityName(int color)
{
    switch (color) {
    case AbPropColorAdjust::COLOR_CYAN:
        return "Cyan";
    case AbPropColorAdjust::COLOR_MAGENTA:
        return "Magenta";
    case AbPropColorAdjust::COLOR_YELLOW:
        return "Yellow";
    case AbPropColorAdjust::COLOR_BLACK:
        return "Black";
    // The null travels on: colorAdjustKey turns it into a null key, which the setters skip and the
    // getters answer with 0.
    default:
        return nullptr;
    }
}

// Black has no tone range.
const char *colorAdjustTypeName(int color)
{
    switch (color) {
    case AbPropColorAdjust::COLOR_CYAN:
        return "CyanType";
    case AbPropColorAdjust::COLOR_MAGENTA:
        return "MagentaType";
    case AbPropColorAdjust::COLOR_YELLOW:
        return "YellowType";
    default:
        return nullptr;
    }
}

QString colorAdjustKey(const char *prefix, const char *name)
{
    // "r_" with "Cyan" gives "r_Cyan". Callers test the result with isNull(), so a missing name
    // must give a null string and not the bare prefix.
    return name ? QString::fromLatin1(prefix) + QString::fromLatin1(name) : QString();
}

} // namespace

void AbPropColorAdjust::setValidImgRatio(bool valid)
{
    set(colorAdjustKey(IMG_PREFIX, "InkRatio"), valid);
}

void AbPropColorAdjust::setValidIllRatio(bool valid)
{
    set(colorAdjustKey(ILL_PREFIX, "InkRatio"), valid);
}

void AbPropColorAdjust::setImgContrast(int value)
{
    set(colorAdjustKey(IMG_PREFIX, "Contrast"), value);
}

void AbPropColorAdjust::setImgColorDensityType(int color, int type)
{
    // Black and unknown codes have no tone-range key and are ignored. The type itself is stored
    // without a check against the TYPE_ values.
    const QString key = colorAdjustKey(IMG_PREFIX, colorAdjustTypeName(color));
    if (!key.isNull())
        set(key, type);
}

void AbPropColorAdjust::setImgColorDensity(int color, int value)
{
    const QString key = colorAdjustKey(IMG_PREFIX, colorAdjustDensityName(color));
    if (!key.isNull())
        set(key, value);
}

void AbPropColorAdjust::setIllContrast(int value)
{
    set(colorAdjustKey(ILL_PREFIX, "Contrast"), value);
}

void AbPropColorAdjust::setIllColorDensityType(int color, int type)
{
    const QString key = colorAdjustKey(ILL_PREFIX, colorAdjustTypeName(color));
    if (!key.isNull())
        set(key, type);
}

void AbPropColorAdjust::setIllColorDensity(int color, int value)
{
    const QString key = colorAdjustKey(ILL_PREFIX, colorAdjustDensityName(color));
    if (!key.isNull())
        set(key, value);
}

void AbPropColorAdjust::setDensityAll(int value)
{
    set(QString::fromLatin1(TOTAL_DENSITY), value);
}

bool AbPropColorAdjust::isValidImgRatio() const
{
    return getString(colorAdjustKey(IMG_PREFIX, "InkRatio")) == QLatin1String("true");
}

bool AbPropColorAdjust::isValidIllRatio() const
{
    return getString(colorAdjustKey(ILL_PREFIX, "InkRatio")) == QLatin1String("true");
}

int AbPropColorAdjust::getImgContrast() const
{
    return getInteger(colorAdjustKey(IMG_PREFIX, "Contrast"));
}

int AbPropColorAdjust::getImgColorDensityType(int color) const
{
    const QString key = colorAdjustKey(IMG_PREFIX, colorAdjustTypeName(color));
    // 0 lies outside the TYPE_ values 1 to 3, so it cannot be mistaken for one of the tone ranges.
    return key.isNull() ? 0 : getInteger(key);
}

int AbPropColorAdjust::getImgColorDensity(int color) const
{
    const QString key = colorAdjustKey(IMG_PREFIX, colorAdjustDensityName(color));
    // Here 0 is also the default density, so the result alone does not tell an unknown colour from
    // an unadjusted one.
    return key.isNull() ? 0 : getInteger(key);
}

int AbPropColorAdjust::getIllContrast() const
{
    return getInteger(colorAdjustKey(ILL_PREFIX, "Contrast"));
}

int AbPropColorAdjust::getIllColorDensityType(int color) const
{
    const QString key = colorAdjustKey(ILL_PREFIX, colorAdjustTypeName(color));
    return key.isNull() ? 0 : getInteger(key);
}

int AbPropColorAdjust::getIllColorDensity(int color) const
{
    const QString key = colorAdjustKey(ILL_PREFIX, colorAdjustDensityName(color));
    return key.isNull() ? 0 : getInteger(key);
}

int AbPropColorAdjust::getDensityAll() const
{
    return getInteger(QString::fromLatin1(TOTAL_DENSITY));
}

std::optional<AbPropCurve::Curve> AbPropColorAdjust::getDefaultRatioCurve(int item) const
{
    const int n = i_outElm;
    // The black ratio starts as n zeros, while the mixed ratio starts as a straight ramp.
    if (item == RATIO_BLACK)
        return Curve(n, 0);
    if (item != RATIO_MIX)
        return std::nullopt;
    Curve curve(n);
    // Single precision at every step, truncated: i for 255 and 257 * i for 65535.
    const float last = float(n - 1);
    const float outMax = float(i_outMax);
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 makes the last ratio exactly 1, so the curve runs from 0 to the full
        // output maximum; it needs at least two points. With 256 points and a maximum of 255, the
        // last entry is 255 / 255 * 255 = 255.
        const float ratio = float(i) / last;
        const float value = ratio * outMax;
        curve[i] = int(value);
    }
    return curve;
}

// Item 130 with prefix "v_" and the names "KCurve" and "MixCurve" gives "v_MixCurve"; item 4 gives
// "v_KCurve". Any other item gives a null key.
QString AbPropColorAdjust::_ratioKey(const char *prefix, int item, const char *kCurve,
                                     const char *mix)
{
    if (item == RATIO_BLACK)
        return colorAdjustKey(prefix, kCurve);
    if (item == RATIO_MIX)
        return colorAdjustKey(prefix, mix);
    return QString();
}

QString AbPropColorAdjust::getImgRatioSuppKey(int item)
{
    return _ratioKey(IMG_PREFIX, item, "KSupp", "MixSupp");
}

QString AbPropColorAdjust::getImgRatioCtrlKey(int item)
{
    return _ratioKey(IMG_PREFIX, item, "KCtrl", "MixCtrl");
}

// The key is composed as in _setPartDefaults, so it finds the curve entered there: "r_KCurve" for
// item 4, "r_MixCurve" for 130.
QString AbPropColorAdjust::getImgRaitoCurvKey(int item)
{
    return _ratioKey(IMG_PREFIX, item, "KCurve", "MixCurve");
}

QString AbPropColorAdjust::getIllRatioSuppKey(int item)
{
    return _ratioKey(ILL_PREFIX, item, "KSupp", "MixSupp");
}

QString AbPropColorAdjust::getIllRatioCtrlKey(int item)
{
    return _ratioKey(ILL_PREFIX, item, "KCtrl", "MixCtrl");
}

QString AbPropColorAdjust::getIllRaitoCurvKey(int item)
{
    return _ratioKey(ILL_PREFIX, item, "KCurve", "MixCurve");
}

// The codes in this list are the item values that the ratio key methods and getDefaultRatioCurve
// accept.
QList<foundation::NameItem> AbPropColorAdjust::getKRatioInks()
{
    return {foundation::NameItem(RATIO_BLACK, foundation::ColorLiteral::getColorName(RATIO_BLACK)),
            foundation::NameItem(RATIO_MIX,
                                 foundation::LiteralLocalizer::getString(QStringLiteral("c182")))};
}

void AbPropColorAdjust::_setDefaults()
{
    AbPropCurve::_setDefaults();
    // Without a bound profile only the base's defaults are entered, and none of the density or
    // ratio keys.
    if (!i_propProf)
        return;
    const QString total = QString::fromLatin1(TOTAL_DENSITY);
    if (!containsKey(total))
        set(total, 0);
    _setPartDefaults(ILL_PREFIX);
    _setPartDefaults(IMG_PREFIX);
}

void AbPropColorAdjust::_setPartDefaults(const char *prefix)
{
    // Values already present, such as those loaded from a file, are kept; a preset lacking some
    // keys gets just those.
    const auto setIfMissing = [this, prefix](const char *name, int value) {
        const QString key = colorAdjustKey(prefix, name);
        if (!containsKey(key))
            set(key, value);
    };
    setIfMissing("Contrast", 0);
    setIfMissing("Black", 0);
    setIfMissing("Cyan", 0);
    setIfMissing("CyanType", TYPE_MEDIUM);
    setIfMissing("Magenta", 0);
    setIfMissing("MagentaType", TYPE_MEDIUM);
    setIfMissing("Yellow", 0);
    setIfMissing("YellowType", TYPE_MEDIUM);
    // Handled apart from the lambda, whose int parameter would turn false into the number 0.
    const QString ratio = colorAdjustKey(prefix, "InkRatio");
    if (!containsKey(ratio))
        set(ratio, false);
    // Each item has three keys that belong together: the curve, its control data and its support
    // data. They are handed over as one set with the initial curve.
    for (const int item : {RATIO_BLACK, RATIO_MIX}) {
        _setInitialCurveIfMissing(_ratioKey(prefix, item, "KCurve", "MixCurve"),
                                  _ratioKey(prefix, item, "KCtrl", "MixCtrl"),
                                  _ratioKey(prefix, item, "KSupp", "MixSupp"),
                                  getDefaultRatioCurve(item));
    }
}

bool AbPropColorAdjust::_getProfileProperty(QString &reason)
{
    // A profile once bound is kept, so changing the name or code properties later does not rebind
    // it through this method.
    if (i_propProf)
        return true;
    const QString name = getString(QString::fromLatin1(PROFILE_NAME));
    const QString code = getString(QString::fromLatin1(PROFILE_CODE));
    settings::ClProfileControlers &profiles = settings::ClProfileControlers::getInstance();
    if (!name.isNull()) {
        // A name that is no plain component would lead the preset's folder elsewhere.
        if (!foundation::NameCheck::isSingleComponent(name)) {
            // A malformed name ends the search at once; the profile code is not tried in its
            // place.
            _appendNoProfile(reason, name);
            return false;
        }
        // A well-formed name without an existing device profile is no failure yet: i_propProf
        // stays null and the code below gets its turn.
        if (settings::ProfileUtil::isExistDeviceProfile(name))
            i_propProf = profiles.getProfileInfo(name);
    }
    if (!i_propProf && !code.isNull()) {
        bool ok = false;
        const int number = code.toInt(&ok);
        // Text that is no number makes toInt return 0 with ok false; without this test such text
        // would look up profile 0.
        if (ok)
            i_propProf = profiles.getProfileInfo(std::optional<int>(number));
    }
    if (!i_propProf) {
        // The name is reported when there is one, even if the lookup by code was the last to fail.
        _appendNoProfile(reason, name.isNull() ? code : name);
        return false;
    }
    return true;
}

std::optional<AbPropCurve::Curve> AbPropColorAdjust::_getFactoryCurve(FactoryCurve kind,
                                                                      int ink) const
{
    // A missing profile and a profile without a code both end here, with no log entry, before the
    // database is asked.
    const std::optional<int> code = i_propProf ? i_propProf->getCode() : std::nullopt;
    if (!code)
        return std::nullopt;
    // The size matches the 256-entry database calls and does not follow i_outElm, which sets the
    // length of the ratio curves.
    Curve curve(256);
    const auto env = settings::ProfileUtil::queryDbEnv(settings::XmlEnv::getInstance());
    foundation::ProfileDbAccess &db = foundation::ProfileDbAccess::getInstance();
    // The span points into the curve's own storage, so the database call fills the object that is
    // returned; the curve must not be resized before the call ends.
    const std::span<int> out(curve.data(), std::size_t(curve.size()));
    const int rc = kind == FactoryCurve::GrayBalance
                       ? db.getGrayBalanceCurve256(env, *code, ink, out)
                       : db.getLinearizationCurve256(env, *code, ink, out);
    // Only 0 counts as success. After any other code the buffer's contents are dropped and the
    // failure is logged.
    if (rc == 0)
        return curve;
    try {
        foundation::ExceptionUtil::abnormalReturn(
            QStringLiteral("no factory curve for ink %1 of profile %2").arg(ink).arg(*code));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return std::nullopt;
}

QList<int> AbPropColorAdjust::_inkCodes(const QList<settings::InkItem> &inks)
{
    QList<int> codes;
    for (const settings::InkItem &ink : inks) {
        // The order is kept, but a skipped ink shifts those after it, so an index into the result
        // need not match the ink list: codes 1, none, 3 give 1, 3.
        if (ink.getCode())
            codes.append(*ink.getCode());
    }
    return codes;
}

} // namespace kelp::printsettings
