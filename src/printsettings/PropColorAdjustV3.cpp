/*
 * Fills the text table of one colour adjust preset whose curves have 16-bit output. The
 * constructors pass version and header to the base and then run its load, new or migrate step.
 * Defaults come from the bound profile: for its adjustable inks, first the limit curves, then the
 * linearization curves. Upgrading stored versions is left to the base, as no override stands here.
 */
#include "printsettings/PropColorAdjustV3.h"

#include "settings/DeviceProfile.h"
#include "settings/InkItem.h"

namespace kelp::printsettings {

PropColorAdjustV3::PropColorAdjustV3(AbAdjustControler *controler,
                                     std::shared_ptr<const settings::DeviceProfile> profile,
                                     const QString &name)
    : AbPropColorAdjust(controler, name, QString::fromLatin1(MY_VERSION),
                        QString::fromLatin1(HEADER))
{
    _openLoad(std::move(profile));
}

PropColorAdjustV3::PropColorAdjustV3(AbAdjustControler *controler, const QString &name,
                                     std::shared_ptr<const settings::DeviceProfile> profile)
    : AbPropColorAdjust(controler, name, QString::fromLatin1(MY_VERSION),
                        QString::fromLatin1(HEADER))
{
    _openNew(std::move(profile));
}

PropColorAdjustV3::PropColorAdjustV3(AbAdjustControler *controler, const QString &name)
    : AbPropColorAdjust(controler, name, QString::fromLatin1(MY_VERSION),
                        QString::fromLatin1(HEADER))
{
    _openMigrate();
}

std::unique_ptr<settings::AbTextProperty> PropColorAdjustV3::clone() const
{
    return std::unique_ptr<settings::AbTextProperty>(new PropColorAdjustV3(*this));
}

std::optional<AbPropCurve::Curve> PropColorAdjustV3::getDefaultLinearCurve(int ink) const
{
    return _getFactoryCurve(FactoryCurve::Linearization, ink);
}

void PropColorAdjustV3::_setDefaults()
{
    AbPropColorAdjust::_setDefaults();
    if (!i_propProf)
        return;
    // A profile that gives no list of adjustable inks counts as one with an empty list: no ink
    // curves are added and nothing fails.
    const QList<int> inks =
        _inkCodes(i_propProf->getAdjustableInks().value_or(QList<settings::InkItem>()));
    for (const int ink : inks) {
        // The limit is part of the key, so the two curves of one ink lie side by side in the
        // table.
        for (const int limit : {DIM_1_2, DIM_3_4}) {
            _setInitialCurveIfMissing(getLimitCurvKey(ink, limit), getLimitCtrlKey(ink, limit),
                                      getLimitSuppKey(ink, limit),
                                      _getDefaultLimitCurve(ink, limit));
        }
    }
    for (const int ink : inks) {
        _setInitialCurveIfMissing(getLinearCurvKey(ink), getLinearCtrlKey(ink),
                                  getLinearSuppKey(ink), getDefaultLinearCurve(ink));
    }
}

void PropColorAdjustV3::_initCoodinates()
{
    i_inMax = 255;
    // The output range is wider than its element count: 256 elements spread evenly over 0 to 65535
    // lie 257 apart.
    i_outMax = 65535;
    i_inElm = 256;
    i_outElm = 256;
}

} // namespace kelp::printsettings
