/*
 * Sets up a print-area preset either from its saved file or from defaults based on the model
 * table's scan and feed lengths. The constructor only records the model, its table and the path;
 * _open, called afterwards, decides between loading and defaults. The defaults fill just the
 * missing keys, in a corner or a centred form, whereas _putCentred overwrites what is there.
 */
#include "printsettings/AbPropArea.h"

#include "printsettings/AbAdjustControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::printsettings {

namespace {

QString propAreaKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

AbPropArea::AbPropArea(AbAdjustControler *controler, const QString &name,
                       const settings::ModelItem &model, const char *version, Placement placement)
    : i_ctlrAdj(controler), i_itmModel(model), i_ePlacement(placement)
{
    i_sPropVersion = QString::fromLatin1(version);
    i_sHeader = QString::fromLatin1(HEADER);
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    i_propModel = models ? models->getModelProperty(model.getCode(), model.getSubCode()) : nullptr;
    // The controller is used at once, so it must not be null. Opening is left to the leaf
    // constructor because the virtual _setDefaults() would not reach a derived override if it were
    // called from here.
    i_sMyFullPath = i_ctlrAdj->getPropertyPath(name);
}

AbPropArea::AbPropArea(const AbPropArea &other) = default;

AbPropArea::~AbPropArea() = default;

void AbPropArea::_open(bool removable)
{
    foundation::BOOLEAN exists;
    // A check that fails counts as no file. When a file is loaded, the removable argument is not
    // applied.
    if (isExistProperty(exists) && exists.booleanValue()) {
        loadProperty();
        return;
    }
    _setDefaults();
    _setDefaults(removable);
}

void AbPropArea::_setDefaults(bool removable)
{
    set(propAreaKey(KEY_REMOVABLE), removable);
}

double AbPropArea::_modelLength(const char *key) const
{
    // Without a model table the failure is logged and the length is 0, so construction goes on and
    // the default area has no size.
    if (!i_propModel) {
        try {
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no model table for ") +
                                                      i_sMyFullPath);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        return 0.0;
    }
    return i_propModel->getDouble(propAreaKey(key));
}

void AbPropArea::_setDefaults()
{
    AbTextProperty::_setDefaults();
    const auto setMissing = [this](const char *key, auto value) {
        if (!containsKey(propAreaKey(key)))
            set(propAreaKey(key), value);
    };
    const double scan = _modelLength(KEY_AREA_SCAN);
    const double feed = _modelLength(KEY_AREA_FEED);
    setMissing(KEY_AREA_X, 0);
    setMissing(KEY_AREA_Y, 0);
    setMissing(KEY_AREA_SCAN, scan);
    setMissing(KEY_AREA_FEED, feed);
    if (i_ePlacement == Placement::Corner) {
        setMissing(KEY_ORG_X, 0);
        setMissing(KEY_ORG_Y, 0);
        setMissing(KEY_PLCY_SCAN, 0);
        setMissing(KEY_PLCY_FEED, 0);
        return;
    }
    // Model lengths of 1000 by 600 put the origin at 500, 300. A corner preset has already
    // returned with origin 0, 0 and without the two fixed-origin keys.
    setMissing(KEY_ORG_X, scan / 2);
    setMissing(KEY_ORG_Y, feed / 2);
    setMissing(KEY_PLCY_SCAN, 1);
    setMissing(KEY_PLCY_FEED, 1);
    setMissing(KEY_FIX_ORG_SCAN, IDX_FIX_CENTER);
    setMissing(KEY_FIX_ORG_FEED, IDX_FIX_NONE);
}

// Does not look at i_ePlacement, and leaves the removable flag as it was.
void AbPropArea::_putCentred()
{
    const double scan = _modelLength(KEY_AREA_SCAN);
    const double feed = _modelLength(KEY_AREA_FEED);
    set(propAreaKey(KEY_AREA_X), 0);
    set(propAreaKey(KEY_AREA_Y), 0);
    set(propAreaKey(KEY_AREA_SCAN), scan);
    set(propAreaKey(KEY_AREA_FEED), feed);
    set(propAreaKey(KEY_ORG_X), scan / 2);
    set(propAreaKey(KEY_ORG_Y), feed / 2);
    set(propAreaKey(KEY_PLCY_SCAN), 1);
    set(propAreaKey(KEY_PLCY_FEED), 1);
    set(propAreaKey(KEY_FIX_ORG_SCAN), IDX_FIX_CENTER);
    set(propAreaKey(KEY_FIX_ORG_FEED), IDX_FIX_NONE);
}

} // namespace kelp::printsettings
