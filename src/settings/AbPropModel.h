// The capability table of one printer model ("Model<code><sub>.properties" in the Env folder):
// what the model offers, read by every window and document instead of testing model codes.
// One table per model, built by the model registry and shared by its printers; read-only once
// built, so any thread may read it.
#pragma once

#include "settings/AbTextProperty.h"
#include "settings/ModelItem.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace kelp::settings {

class AbPropModel : public AbTextProperty {
public:
    static constexpr const char *MY_VERSION = "1.26";
    static constexpr const char *FILE_PREFIX = "Model";
    // The package prefix of the class names the registry builds ("rip.properties.PropModel"
    // followed by the 6-digit model key).
    static constexpr const char *CLASS_PREFIX = "rip.properties.PropModel";

    static constexpr const char *KEY_IS_VERTICAL = "Is_Vertical";
    static constexpr const char *KEY_CMD_VQX_LEVEL = "Cmd_VQX_Level";
    static constexpr const char *KEY_F_PANELING = "F_Paneling";
    static constexpr const char *KEY_F_TILING = "F_Tiling";
    static constexpr const char *KEY_F_EDGE_EXTEND = "F_EdgeExtend";
    static constexpr const char *KEY_F_SEPARATION = "F_Separation";
    static constexpr const char *KEY_F_CONDITION_PRINT = "F_ConditionPrint";
    static constexpr const char *KEY_F_COMPOSITION = "F_Composition";
    static constexpr const char *KEY_F_AUTO_DISCHARGE_COMPOSITION = "F_AutoDischargeComposition";
    static constexpr const char *KEY_F_BORDER = "F_Border";
    static constexpr const char *KEY_F_INK_USED = "F_InkUsed";
    static constexpr const char *KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION =
        "F_AutoSpecialColorComposition";
    static constexpr const char *KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION_QUALITY =
        "F_AutoSpecialColorCompositionQuality";
    static constexpr const char *KEY_F_AUTO_POWER_OFF = "F_AutoPowerOff";
    static constexpr const char *KEY_F_END_OPERATION = "F_End_Operation";
    static constexpr const char *KEY_P_1284 = "P_1284";
    static constexpr const char *KEY_P_1394 = "P_1394";
    static constexpr const char *KEY_P_USB_PARA = "P_USB_PARA";
    static constexpr const char *KEY_P_FILE = "P_FILE";
    static constexpr const char *KEY_P_USB2 = "P_USB2";
    static constexpr const char *KEY_S_MEDIA_SIZE = "S_MediaSize";
    static constexpr const char *KEY_S_MEDIA_POS = "S_MediaPos";
    static constexpr const char *KEY_S_LED_POINTER = "S_LEDPointer";
    static constexpr const char *KEY_S_PRE_HEATER = "S_PreHeater";
    static constexpr const char *KEY_S_PRINT_HEATER = "S_PrintHeater";
    static constexpr const char *KEY_S_AFTER_HEATER = "S_AfterHeater";
    static constexpr const char *KEY_S_EXTERNAL_HEATER = "S_ExternalHeater";
    static constexpr const char *KEY_S_HEAD_WIPER = "S_HeadWiper";
    static constexpr const char *KEY_O_FAST_PRINT = "O_FastPrint";
    static constexpr const char *KEY_O_MEDIA_CUT = "O_MediaCut";
    static constexpr const char *KEY_O_OVERPRINTING = "O_Overprinting";
    static constexpr const char *KEY_O_OVERPRINTING_OPTIMIZE = "O_OverprintingOptimize";
    static constexpr const char *KEY_O_NOZZLE_CHECK_PRINT = "O_NozzleCheckPrint";
    static constexpr const char *KEY_O_ADSORB_FAN_CTRL = "O_AdsorbFanCtrl";
    static constexpr const char *KEY_O_ADSORB_FAN_CTRL_5 = "O_AdsorbFanCtrl_5";
    static constexpr const char *KEY_O_PRINT_DIRECTION = "O_PrintDirection";
    static constexpr const char *KEY_O_SCAN_PAUSE_TIME = "O_ScanPauseTime";
    static constexpr const char *KEY_O_INK_TYPE = "O_InkType";
    static constexpr const char *KEY_O_DISCHARGE = "O_Discharge";
    static constexpr const char *KEY_O_AFTER_FEED = "O_AfterFeed";
    static constexpr const char *KEY_O_USE_HEADUNIT = "O_UseHeadunit";
    static constexpr const char *KEY_O_HEATER_STAND_BY = "O_HeaterStandBy";
    static constexpr const char *KEY_O_HEATER_OFF = "O_HeaterOff";
    static constexpr const char *KEY_O_UV_IRRADIATION = "O_UvIrradiation";
    static constexpr const char *KEY_O_UV_ILLUMINATION_VALUE = "O_UvIlluminationValue";
    static constexpr const char *KEY_O_DOT_SIZE = "O_DotSize";
    static constexpr const char *KEY_O_DEF_DOT_SIZE = "O_DEF_DotSize";
    static constexpr const char *KEY_MIN_DOT_SIZE = "MIN_DotSize";
    static constexpr const char *KEY_MAX_DOT_SIZE = "MAX_DotSize";
    static constexpr const char *KEY_D_FEED_CORRECTION = "D_FeedCorrection";
    static constexpr const char *KEY_D_PRE_HEATER_TEMP = "D_PreHeaterTemp";
    static constexpr const char *KEY_D_PRINT_HEATER_TEMP = "D_PrintHeaterTemp";
    static constexpr const char *KEY_D_AFTER_HEATER_TEMP = "D_AfterHeaterTemp";
    static constexpr const char *KEY_D_MEDIA_FEED_SPEED = "D_MediaFeedSpeed";
    static constexpr const char *KEY_MIN_FEED_CORRECTION = "MIN_FeedCorrection";
    static constexpr const char *KEY_MAX_FEED_CORRECTION = "MAX_FeedCorrection";
    static constexpr const char *KEY_MIN_PRE_HEATER_TEMP = "MIN_PreHeaterTemp";
    static constexpr const char *KEY_MAX_PRE_HEATER_TEMP = "MAX_PreHeaterTemp";
    static constexpr const char *KEY_MIN_PRINT_HEATER_TEMP = "MIN_PrintHeaterTemp";
    static constexpr const char *KEY_MAX_PRINT_HEATER_TEMP = "MAX_PrintHeaterTemp";
    static constexpr const char *KEY_MIN_AFTER_HEATER_TEMP = "MIN_AfterHeaterTemp";
    static constexpr const char *KEY_MAX_AFTER_HEATER_TEMP = "MAX_AfterHeaterTemp";
    static constexpr const char *KEY_MIN_MEDIA_FEED_SPEED = "MIN_MediaFeedSpeed";
    static constexpr const char *KEY_MAX_MEDIA_FEED_SPEED = "MAX_MediaFeedSpeed";
    static constexpr const char *KEY_C_DEFAULT_RGB_PROFILE = "C_DefaultRgbProfile";
    static constexpr const char *KEY_C_DEFAULT_CMYK_PROFILE = "C_DefaultCmykProfile";
    static constexpr const char *KEY_E_CPSI_MEM_LEVEL = "E_CpsiMemLevel";

    ~AbPropModel() override;

    virtual bool isVertical() const;
    virtual bool isSimultaneouslyCompositionable() const;
    virtual bool isSeparationable() const;
    virtual bool isPagesJobEditable() const;
    virtual bool isLayeredCompositionable() const;
    virtual bool isHeaterAdjustable() const;
    virtual bool isFlat() const;
    virtual bool isDeviceAdjustable() const;
    virtual bool isColorReplaceable() const;
    // The UV illumination levels in the stored order; empty when the key is missing or empty,
    // and when an element is no integer (that fault goes to the central handler).
    virtual QList<int> getUvIlluminationValue() const;
    virtual QStringList getUvIlluminationString() const;
    virtual QString getModelSubCode() const;
    virtual QString getModelCode() const;
    // 2 for a print heater (else 1 for a pre-heater, else 0), plus the after- and external
    // heaters.
    virtual int getHeaterStatusCount() const;
    virtual QList<int> getDotSizeDefault() const;
    virtual QString getDefaultRgbProfileName() const;
    virtual QString getDefaultCmykProfileName() const;
    virtual int getAppliableHeaterCount() const;

    const ModelItem &getModelItem() const { return i_itmModel; }

protected:
    // Sets header, version and path only; the leaf class calls _init() at the end of its own
    // constructor, because the defaults it fills are its own and cannot run from here.
    explicit AbPropModel(const ModelItem &item);
    AbPropModel(const AbPropModel &other) = default;

    // Loads the file when it (or its backup) exists, then fills the missing keys; without a
    // file only the defaults are set. Nothing is written unless an old version is upgraded.
    void _init();

    virtual void _setUvIlluminationValue(const QList<int> &values);
    virtual void _setDotSizeDefault(const QList<int> &values);

    // Sets every key of the model's data table (ModelDefaultTable) that the table does not
    // hold yet: the model's values, a stored file's keys kept.
    void _fillModelDefaults(const QString &modelKey);
    // Sets the key only when the table does not hold it yet.
    void _fill(const char *key, bool value);

private:
    QList<int> _getIntList(const char *key) const;
    QStringList _getTextList(const char *key) const;

    ModelItem i_itmModel;
};

} // namespace kelp::settings
