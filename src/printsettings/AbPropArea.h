// Base of the print-area presets of the flatbed models ("Print area setting"): where on the
// table a job is placed (area, origin, placement policy per axis and, for the centred models,
// a fixed origin). One class per model supplies the version and whether its defaults place at
// the corner or at the centre of the model table's area. Kept flat in "Adjust/Area/<code><sub>/"
// and owned by the print-area controller's table; values are read on any thread through the
// key table's own lock.
#pragma once

#include "settings/AbTextProperty.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/ModelItem.h"

#include <memory>

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::printsettings {

class AbAdjustControler;

class AbPropArea : public settings::AbTextProperty {
public:
    static constexpr const char *HEADER = "Print area setting";
    // The model classes are named "PropArea" + model code + sub code.
    static constexpr const char *CLASS_PREFIX = "PropArea";

    static constexpr const char *KEY_AREA_X = settings::IfPrintAreaControler::KEY_AREA_X;
    static constexpr const char *KEY_AREA_Y = settings::IfPrintAreaControler::KEY_AREA_Y;
    static constexpr const char *KEY_AREA_SCAN = settings::IfPrintAreaControler::KEY_AREA_SCAN;
    static constexpr const char *KEY_AREA_FEED = settings::IfPrintAreaControler::KEY_AREA_FEED;
    static constexpr const char *KEY_ORG_X = settings::IfPrintAreaControler::KEY_ORG_X;
    static constexpr const char *KEY_ORG_Y = settings::IfPrintAreaControler::KEY_ORG_Y;
    static constexpr const char *KEY_PLCY_SCAN = settings::IfPrintAreaControler::KEY_PLCY_SCAN;
    static constexpr const char *KEY_PLCY_FEED = settings::IfPrintAreaControler::KEY_PLCY_FEED;
    static constexpr const char *KEY_FIX_ORG_SCAN = "FixOrgScan";
    static constexpr const char *KEY_FIX_ORG_FEED = "FixOrgFeed";
    static constexpr const char *KEY_REMOVABLE = "Removable";

    // Fixed origins of the centred models.
    static constexpr int IDX_FIX_NONE = 0;
    static constexpr int IDX_FIX_CORNER = 1;
    static constexpr int IDX_FIX_CENTER = 2;
    static constexpr int IDX_FIX_TERMINAL = 3;

    ~AbPropArea() override;

    settings::ModelItem getModelItem() const { return i_itmModel; }

protected:
    enum class Placement { Corner, Centred };

    // Stores the registry, the model with its capability table, the version and the path
    // <registry folder>/<name>.properties. The leaf constructor then calls _open.
    AbPropArea(AbAdjustControler *controler, const QString &name, const settings::ModelItem &model,
               const char *version, Placement placement);
    AbPropArea(const AbPropArea &other);

    // Loads the file when it (or its backup) exists; otherwise takes the model's defaults and
    // the removable flag. Nothing is written.
    void _open(bool removable);
    // The model's defaults, each only where missing.
    void _setDefaults() override;
    using settings::AbTextProperty::_setDefaults;
    void _setDefaults(bool removable);
    // Writes every key of the centred placement, whatever it held.
    void _putCentred();

private:
    double _modelLength(const char *key) const;

    AbAdjustControler *i_ctlrAdj;
    settings::ModelItem i_itmModel;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    Placement i_ePlacement;
};

} // namespace kelp::printsettings
