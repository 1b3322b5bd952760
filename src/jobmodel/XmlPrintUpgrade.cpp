// The print parameters' version upgrades and the defaults of a new or incomplete document.
#include "jobmodel/XmlPrint.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/IfPrintProfiles.h"

#include "settings/AbPropModel.h"
#include "settings/AbPrnStatControler.h"
#include "settings/DeviceProfile.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/InkLiteral.h"

#include <algorithm>

namespace kelp::jobmodel {

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// More UV passes than this are no setting a printer offers; a stored count beyond it would
// only make the derived illumination list absurdly long.
constexpr int MAX_CLEAR_UV_TIMES = 255;

// A count of 0 or less gives an empty list that is still set, so later checks no longer take the
// field for missing.
XmlPrint::IntList filledList(int count, int value)
{
    QList<std::optional<int>> out;
    for (int i = 0; i < count; ++i)
        out.append(value);
    return out;
}

// The value itself when it is allowed; else the nearest allowed value below it, or the
// first allowed value for a value below them all.
int snap(int v, const QList<int> &allowed)
{
    if (allowed.contains(v))
        return v;
    // Needs an ascending list with at least one entry. With {20, 50, 100}, 70 stops at 100 and
    // gives 50, 10 stops at 50 and gives 20, and 120 runs through to the last entry. A list of one
    // value skips this loop altogether.
    for (int i = 1; i < allowed.size(); ++i) {
        if (allowed[i] > v)
            return allowed[i - 1];
    }
    return v < allowed.first() ? allowed.first() : allowed.last();
}

} // namespace

bool XmlPrint::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    (void)classVersion;
    // The steps follow one another from oldest to newest and are not alternatives: a file stored
    // as 1.10 passes over the first three and takes 1.12 and 1.15. Failing here leaves before the
    // later steps and the base class call.
    if (_isVersionBelow(storedVersion, 1.04f) && !_upTo_1_04()) {
        // The stored version stays, so the step runs again at the next load; meanwhile the
        // engine still finds every value it queries.
        _fillDefaults();
        return false;
    }
    if (_isVersionBelow(storedVersion, 1.06f))
        _upTo_1_06();
    if (_isVersionBelow(storedVersion, 1.07f))
        _upTo_1_07();
    if (_isVersionBelow(storedVersion, 1.12f))
        _upTo_1_12();
    if (_isVersionBelow(storedVersion, 1.15f))
        _upTo_1_15();
    return AbPrnDependXmlProperty::_versionChange(storedVersion, classVersion);
}

// Looks the name up only when it is null. A name stored as empty skips the lookup and, like a
// lookup without an answer, makes the step fail.
bool XmlPrint::_upTo_1_04()
{
    Values &v = i_oValues;
    if (v.i_deviceProfileName.isNull()) {
        const QString name =
            IfPrintProfiles::getInstance().getProfileName(getPrinterNo(), v.i_deviceProfileCode);
        if (!name.isEmpty())
            v.i_deviceProfileName = name;
    }
    return !v.i_deviceProfileName.isEmpty();
}

void XmlPrint::_upTo_1_06()
{
    if (i_oValues.i_ripSepShape && *i_oValues.i_ripSepShape < 0)
        i_oValues.i_ripSepShape = 0;
}

void XmlPrint::_upTo_1_07()
{
    // The pointers let one loop change both fields in place. A stored number other than 4 becomes
    // 4; a missing one stays missing.
    for (Int *ink : {&i_oValues.i_appSepCdInk, &i_oValues.i_ripSepCdInk}) {
        if (*ink && **ink != 4)
            *ink = 4;
    }
}

void XmlPrint::_upTo_1_12()
{
    // One entry per ink: 2 inks give {0, 0} and {255, 255}. Lists already in the file keep their
    // values and length.
    const int inks = querySpecialColorsetInkCount();
    if (!i_oValues.i_specialInkEmphasisMaxDensity)
        i_oValues.i_specialInkEmphasisMaxDensity = filledList(inks, 0);
    if (!i_oValues.i_specialColorCompositionDensity)
        i_oValues.i_specialColorCompositionDensity = filledList(inks, 255);
}

void XmlPrint::_upTo_1_15()
{
    const auto &model = getPropModel();
    if (!model ||
        model->getModelCode() + model->getModelSubCode() != QLatin1String(UV_SNAP_MODEL) ||
        !model->getBoolean(QString::fromLatin1(settings::AbPropModel::KEY_O_UV_IRRADIATION)))
        return;
    // snap() reads the first entry, so an empty list has to end the step here.
    const QList<int> allowed = model->getUvIlluminationValue();
    if (allowed.isEmpty())
        return;
    Values &v = i_oValues;
    if (v.i_colorUvIllumination && *v.i_colorUvIllumination != -1)
        v.i_colorUvIllumination = snap(*v.i_colorUvIllumination, allowed);
    if (v.i_clearUvIllumination) {
        // An old file without a pass count has the default single pass.
        const int times = std::min(v.i_clearUvTimes.value_or(1), 2);
        // A reference, so the snapped numbers land in the document itself. At most the first two
        // entries are handled: with 3 passes, {70, 70, 70} and 20, 50, 100 allowed, the result is
        // {50, 50, 70}. Entries of -1 stay as they are.
        QList<std::optional<int>> &list = *v.i_clearUvIllumination;
        for (int i = 0; i < times && i < list.size(); ++i) {
            if (list[i] && *list[i] != -1)
                list[i] = snap(*list[i], allowed);
        }
    }
}

// Leaves i_sFileVersion alone, unlike _setDefaults(), so the document keeps the version it was
// stored with.
void XmlPrint::fillRefusedValues()
{
    _fillDefaults();
}

void XmlPrint::_setDefaults()
{
    i_sFileVersion = i_sPropVersion;
    _fillDefaults();
}

void XmlPrint::_fillDefaults()
{
    // The preset registry and the model table are read before the lock, so the lock order
    // (registries never call back into a document) stays trivial.
    const QString preset = IfAdjustPresetRegistry::getInstance().getDeviceAdjustDefaultName(getPrinterNo());
    IntList modelDotSize;
    if (const auto &model = getPropModel();
        model && model->getBoolean(QString::fromLatin1(settings::AbPropModel::KEY_O_DOT_SIZE))) {
        const QList<int> defaults = model->getDotSizeDefault();
        const int minimum =
            model->getInteger(QString::fromLatin1(settings::AbPropModel::KEY_MIN_DOT_SIZE));
        QList<std::optional<int>> sizes;
        // The list gets three sizes whatever the model gives; missing ones take the minimum.
        // Defaults {5, 9} with a minimum of 3 become {5, 9, 3}.
        for (int i = 0; i < 3; ++i)
            sizes.append(i < defaults.size() ? defaults[i] : minimum);
        modelDotSize = sizes;
    }

    Guard guard(i_oLock);
    Values &v = i_oValues;
    // Tests whether the field is set, not what it holds, so a stored 0 or false survives.
    auto fill = [](auto &field, auto value) {
        if (!field)
            field = value;
    };
    fill(v.i_specialColorset, 0);
    fill(v.i_halftone, 0);
    fill(v.i_amLpi, 45);
    fill(v.i_amAngleCyan, 15.0f);
    fill(v.i_amAngleMagenta, 75.0f);
    fill(v.i_amAngleYellow, 0.0f);
    fill(v.i_amAngleBlack, 45.0f);
    fill(v.i_smoothGradation, false);
    fill(v.i_direction, 0);
    fill(v.i_fastPrint, false);
    fill(v.i_mediaCut, false);
    fill(v.i_overprint, 1);
    fill(v.i_scanDry, 0);
    fill(v.i_adsorbFan, -1);
    fill(v.i_artworkDensity, 0);
    fill(v.i_artworkQuality, 0);
    fill(v.i_heaterStandbyMode, -1);
    fill(v.i_heaterStandbyTime, 0);
    fill(v.i_heaterOffMode, -1);
    fill(v.i_heaterOffTime, 0);
    fill(v.i_useHeadunit, -1);
    if (v.i_deviceAdjustSet.isNull())
        v.i_deviceAdjustSet = preset;
    fill(v.i_appSepCdInk, 4);
    fill(v.i_ripSepLpi, 45);
    fill(v.i_ripSepCdInk, 4);
    fill(v.i_ripSepShape, 0);
    fill(v.i_ripSepAngleCyan, 15.0f);
    fill(v.i_ripSepAngleMagenta, 75.0f);
    fill(v.i_ripSepAngleYellow, 0.0f);
    fill(v.i_ripSepAngleBlack, 45.0f);
    fill(v.i_ripSepPrintCyan, true);
    fill(v.i_ripSepPrintMagenta, true);
    fill(v.i_ripSepPrintYellow, true);
    fill(v.i_ripSepPrintBlack, true);
    fill(v.i_sendFfEveryPage, false);
    fill(v.i_beforeMargin, 0.0);
    fill(v.i_afterMargin, 0.0);
    fill(v.i_afterFeed, 0.0);
    fill(v.i_afterSpaceFeed, true);
    fill(v.i_testPrintMarginScan, 0.0);
    fill(v.i_testPrintMarginFeed, 0.0);
    fill(v.i_specialColorOverPrint, false);
    fill(v.i_specialColorCompositionOrder, 0);
    fill(v.i_specialColorCompositionQuality, 1);
    fill(v.i_colorUvIrradiation, -1);
    fill(v.i_colorUvIllumination, 100);
    fill(v.i_clearPrintTimes, 1);
    fill(v.i_clearUvIrradiation, -1);
    fill(v.i_clearUvTimes, 1);
    // Has to come after the fills of irradiation and pass count, as both are dereferenced here.
    // Irradiation 0 gets a single 100; 1 gets one per pass, so 3 passes give {100, 100, 100}, a
    // negative count an empty list, and 1000 passes 255 entries. With the default of -1 the list
    // stays unset.
    if (!v.i_clearUvIllumination) {
        if (*v.i_clearUvIrradiation == 0)
            v.i_clearUvIllumination = filledList(1, 100);
        else if (*v.i_clearUvIrradiation == 1)
            v.i_clearUvIllumination =
                filledList(std::clamp(*v.i_clearUvTimes, 0, MAX_CLEAR_UV_TIMES), 100);
    }
    fill(v.i_dotSizeMode, 1);
    if (!v.i_dotSize && modelDotSize)
        v.i_dotSize = modelDotSize;
}

} // namespace kelp::jobmodel
