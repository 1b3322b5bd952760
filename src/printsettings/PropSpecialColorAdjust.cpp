/*
 * Builds a preset of ink-limit curves, with a curve, its control points and an interpolation type
 * for each special ink, on top of the inherited text property store. The constructor fixes the
 * file path from the ink set's code, then either fills a new preset or loads the saved one.
 * Filling needs the ink codes to be stored first, because the default entries are keyed by the
 * codes read back from the store. Curve access goes through CurveCodec and ink set access through
 * SpecialInksetKeys, both working on the same stored pairs.
 */
#include "printsettings/PropSpecialColorAdjust.h"

#include "printsettings/AbAdjustControler.h"
#include "printsettings/SpecialInksetKeys.h"

#include "settings/SpecialInksetItem.h"

#include <QtCore/QDir>

namespace kelp::printsettings {

namespace {

QString specialInkKey(const char *prefix, int ink)
{
    return QString::fromLatin1(prefix) + QLatin1Char('_') + SpecialInksetKeys::codeText(ink);
}

} // namespace

PropSpecialColorAdjust::PropSpecialColorAdjust(
    AbAdjustControler *controler, const QString &name,
    const std::optional<settings::SpecialInksetItem> &inkset, bool newFile)
    : i_ctlrAdj(controler), i_sAdjust(name)
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(HEADER);
    // The folder follows the set passed in, whereas getDir() follows the set code stored in the
    // properties.
    i_sMyFullPath =
        i_ctlrAdj->getSubDirPath(SpecialInksetKeys::codeText(SpecialInksetKeys::codeOf(inkset))) +
        QDir::separator() + name + QLatin1Char('.') + QLatin1String(FILE_EXTENSION);
    if (newFile) {
        // Has to precede _setDefaults(): the loop there reads the ink codes stored here and would
        // otherwise find no ink to give a curve.
        SpecialInksetKeys::setInkset(*this, inkset);
        _setDefaults();
    } else {
        loadProperty();
    }
}

std::unique_ptr<settings::AbTextProperty> PropSpecialColorAdjust::clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it. The copy points to
    // the same controller, which no preset owns.
    return std::unique_ptr<settings::AbTextProperty>(new PropSpecialColorAdjust(*this));
}

QString PropSpecialColorAdjust::getLimitCurvKey(int ink)
{
    return specialInkKey(LIMIT_CURVE, ink);
}

QString PropSpecialColorAdjust::getLimitCtrlKey(int ink)
{
    return specialInkKey(LIMIT_CTRL, ink);
}

QString PropSpecialColorAdjust::getLimitSuppKey(int ink)
{
    return specialInkKey(LIMIT_SUPP, ink);
}

void PropSpecialColorAdjust::setCurve(const QString &key, const std::optional<Curve> &curve)
{
    CurveCodec::setCurve(*this, key, curve);
}

void PropSpecialColorAdjust::setControls(const QString &key,
                                         const std::optional<Controls> &controls)
{
    CurveCodec::setControls(*this, key, controls);
}

void PropSpecialColorAdjust::setControl(const QString &key, const QPoint &point)
{
    CurveCodec::setControl(*this, key, point);
}

QString PropSpecialColorAdjust::getSpecialInksetDesc() const
{
    return SpecialInksetKeys::getSpecialInksetDesc(*this);
}

QList<int> PropSpecialColorAdjust::getSpInks() const
{
    return SpecialInksetKeys::getSpInks(*this);
}

int PropSpecialColorAdjust::getInterpolationType(const QString &key) const
{
    return CurveCodec::getInterpolationType(*this, key);
}

QString PropSpecialColorAdjust::getDir() const
{
    return i_ctlrAdj->getSubDirPath(getSpecialInksetDesc());
}

PropSpecialColorAdjust::Curve PropSpecialColorAdjust::getDefaultLimitCurve() const
{
    // The step is computed in integers, as the file's writer did: 65535 / 255 = 257.
    const int step = i_outMax / i_inMax;
    Curve curve;
    curve.reserve(i_inElm);
    // 65535 divides by 255 without remainder, so the last entry, 255 * 257, lands exactly on
    // i_outMax.
    for (int i = 0; i < i_inElm; ++i)
        curve.append(i * step);
    return curve;
}

std::optional<PropSpecialColorAdjust::Curve>
PropSpecialColorAdjust::getCurve(const QString &key) const
{
    return CurveCodec::getCurve(*this, key);
}

std::optional<PropSpecialColorAdjust::Controls>
PropSpecialColorAdjust::getControls(const QString &key) const
{
    return CurveCodec::getControls(*this, key);
}

std::optional<QPoint> PropSpecialColorAdjust::deleteControl(const QString &key, int x)
{
    return CurveCodec::deleteControl(*this, key, x);
}

void PropSpecialColorAdjust::_setDefaults()
{
    AbTextProperty::_setDefaults();
    const Curve curve = getDefaultLimitCurve();
    Controls ends;
    // Each point is filed under its own input value, and the straight line between these two ends
    // matches the default curve.
    ends.insert(0, QPoint(0, 0));
    ends.insert(i_inMax, QPoint(i_inMax, i_outMax));
    for (int ink : getSpInks()) {
        const QString curveKey = getLimitCurvKey(ink);
        const QString ctrlKey = getLimitCtrlKey(ink);
        const QString suppKey = getLimitSuppKey(ink);
        // An ink is left alone only when all three keys exist. If just one is missing, all three
        // are written, replacing a stored curve too, so that curve, points and type fit together.
        if (containsKey(curveKey) && containsKey(ctrlKey) && containsKey(suppKey))
            continue;
        setCurve(curveKey, curve);
        setControls(ctrlKey, ends);
        setInterpolationType(suppKey, 1);
    }
}

} // namespace kelp::printsettings
