// The print parameters of a layout or saved condition ("PrintParam.xml"): device profile,
// screens, passes, heaters, margins, separation plates, UV curing and the device-adjustment
// preset; the engine reads it through the query operations. Owned by its layout folder or
// saved condition; any thread: one lock guards every accessor and query, and a save takes the
// process-wide XML lock before it. Whole-document operations (copy, clone, apply, defaults,
// upgrade) take no lock: the caller owns the document meanwhile.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include "settings/AbPrnDependXmlProperty.h"
#include "settings/IfProfileCodeConverter.h"
#include "settings/InkItem.h"

#include "vex/VexJobDocs.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace kelp::settings {
class BeanClass;
class DeviceProfile;
class SpecialInksetItem;
}

namespace kelp::jobmodel {

// Every stored property in declaration order (the order of the defaults and of the copies):
// X(type, Name, field, group) with group C (current) or L (legacy, kept only to read older
// files; it now belongs to the edit parameters).
#define KELP_XMLPRINT_PROPERTIES(X)                                                                \
    X(Int, DeviceProfileCode, deviceProfileCode, C)                                                \
    X(Text, DeviceProfileName, deviceProfileName, C)                                               \
    X(Int, SpecialColorset, specialColorset, C)                                                    \
    X(Int, Halftone, halftone, C)                                                                  \
    X(Int, AmLpi, amLpi, C)                                                                        \
    X(Float, AmAngleCyan, amAngleCyan, C)                                                          \
    X(Float, AmAngleMagenta, amAngleMagenta, C)                                                    \
    X(Float, AmAngleYellow, amAngleYellow, C)                                                      \
    X(Float, AmAngleBlack, amAngleBlack, C)                                                        \
    X(Flag, SmoothGradation, smoothGradation, C)                                                   \
    X(Int, Pass, pass, C)                                                                          \
    X(Int, Direction, direction, C)                                                                \
    X(Flag, FastPrint, fastPrint, C)                                                               \
    X(Flag, MediaCut, mediaCut, C)                                                                 \
    X(Int, Overprint, overprint, C)                                                                \
    X(Int, ScanDry, scanDry, C)                                                                    \
    X(Int, AdsorbFan, adsorbFan, C)                                                                \
    X(Int, ArtworkDensity, artworkDensity, C)                                                      \
    X(Int, ArtworkQuality, artworkQuality, C)                                                      \
    X(Int, HeaterStandbyMode, heaterStandbyMode, C)                                                \
    X(Int, HeaterStandbyTime, heaterStandbyTime, C)                                                \
    X(Int, HeaterOffMode, heaterOffMode, C)                                                        \
    X(Int, HeaterOffTime, heaterOffTime, C)                                                        \
    X(Int, UseHeadunit, useHeadunit, C)                                                            \
    X(Text, DeviceAdjustSet, deviceAdjustSet, C)                                                   \
    X(Int, AppSepCdInk, appSepCdInk, C)                                                            \
    X(Int, RipSepLpi, ripSepLpi, C)                                                                \
    X(Int, RipSepCdInk, ripSepCdInk, C)                                                            \
    X(Int, RipSepShape, ripSepShape, C)                                                            \
    X(Float, RipSepAngleCyan, ripSepAngleCyan, C)                                                  \
    X(Float, RipSepAngleMagenta, ripSepAngleMagenta, C)                                            \
    X(Float, RipSepAngleYellow, ripSepAngleYellow, C)                                              \
    X(Float, RipSepAngleBlack, ripSepAngleBlack, C)                                                \
    X(Flag, RipSepPrintCyan, ripSepPrintCyan, C)                                                   \
    X(Flag, RipSepPrintMagenta, ripSepPrintMagenta, C)                                             \
    X(Flag, RipSepPrintYellow, ripSepPrintYellow, C)                                               \
    X(Flag, RipSepPrintBlack, ripSepPrintBlack, C)                                                 \
    X(Flag, SendFfEveryPage, sendFfEveryPage, C)                                                   \
    X(Double, BeforeMargin, beforeMargin, C)                                                       \
    X(Double, AfterMargin, afterMargin, C)                                                         \
    X(Double, AfterFeed, afterFeed, C)                                                             \
    X(Flag, AfterSpaceFeed, afterSpaceFeed, C)                                                     \
    X(Double, TestPrintMarginScan, testPrintMarginScan, C)                                         \
    X(Double, TestPrintMarginFeed, testPrintMarginFeed, C)                                         \
    X(Flag, SpecialInkEmphasis, specialInkEmphasis, L)                                             \
    X(IntList, SpecialInkEmphasisMaxDensity, specialInkEmphasisMaxDensity, L)                      \
    X(Int, SpecialInkEmphasisCmykPoint, specialInkEmphasisCmykPoint, L)                            \
    X(Int, SpecialInkEmphasisRgbPoint, specialInkEmphasisRgbPoint, L)                              \
    X(Flag, SpecialColorOverPrint, specialColorOverPrint, C)                                       \
    X(Int, SpecialColorCompositionOrder, specialColorCompositionOrder, C)                          \
    X(Int, SpecialColorCompositionQuality, specialColorCompositionQuality, C)                      \
    X(Flag, SpecialColorComposition, specialColorComposition, L)                                   \
    X(Int, SpecialColorCompositionArea, specialColorCompositionArea, L)                            \
    X(IntList, SpecialColorCompositionDensity, specialColorCompositionDensity, L)                  \
    X(Int, ColorUvIrradiation, colorUvIrradiation, C)                                              \
    X(Int, ColorUvIllumination, colorUvIllumination, C)                                            \
    X(Int, ClearPrintTimes, clearPrintTimes, C)                                                    \
    X(Int, ClearUvIrradiation, clearUvIrradiation, C)                                              \
    X(Int, ClearUvTimes, clearUvTimes, C)                                                          \
    X(IntList, ClearUvIllumination, clearUvIllumination, C)                                        \
    X(Int, DotSizeMode, dotSizeMode, C)                                                            \
    X(IntList, DotSize, dotSize, C)

class XmlPrint : public settings::AbPrnDependXmlProperty,
                 public settings::IfProfileCodeConverter,
                 public kelp::vex::IfVexPrint {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.XmlPrint";
    static constexpr const char *MY_FILE_NAME = "PrintParam.xml";
    static constexpr const char *MY_VERSION = "1.16";
    // Whether a saved document names the current version, told without decoding it (false also
    // when the quick look cannot read it: then only a load can tell).
    static bool scanIsCurrentVersion(const QByteArray &xml);
    static constexpr const char *DEVICE_ADJUST_EXTENSION = "properties";
    // The model whose UV illumination values were narrowed in version 1.15.
    static constexpr const char *UV_SNAP_MODEL = "060101";

    // Absent is std::nullopt (a null QString for text). A list entry may itself be absent.
    using Int = std::optional<int>;
    using Float = std::optional<float>;
    using Double = std::optional<double>;
    using Flag = std::optional<bool>;
    using Text = QString;
    using IntList = std::optional<QList<std::optional<int>>>;

    // Sets the class version only: every property starts absent.
    XmlPrint();
    ~XmlPrint() override;

    static const settings::BeanClass &xmlPrintClass();
    static QString getFileName() { return QString::fromLatin1(MY_FILE_NAME); }
    // Whether the setter of the integer property (its name in the file, "pass") stores value:
    // false for one outside the range a printer takes, which the setter refuses.
    static bool acceptsInt(std::string_view property, int value);

    const settings::BeanClass &beanClass() const override { return xmlPrintClass(); }
    std::unique_ptr<settings::AbXmlProperty> clone() const override;
    // Equal current values except the profile code; the profile name and the preset name
    // ignore letter case. The profile code, the legacy values and the version take no part.
    bool equals(const settings::AbXmlProperty *other) const override;
    // The base copy, then every current value and the legacy composition densities.
    void copy(settings::AbXmlProperty *target) const override;
    // Every current value into target; the target's legacy values, version and path stay.
    void applyPrintParam(XmlPrint *target) const;
    // Called on an edited document with the stored one: whether a value the raster depends on
    // changed, so the layout's ripped data must go.
    bool shouldRemoveRippedFile(const XmlPrint &stored) const;
    // The defaults of the values the load refused as damage (non-finite or unreadable numbers,
    // nulls, names past 255 characters, lists past 255 entries, a print-time value outside its
    // range in vex/VexPrintRanges.h, a margin or feed below 0 or past a kilometre).
    void fillRefusedValues() override;
    // Re-derives the profile code from the name (codes change with database updates, names
    // do not); true when the code changed.
    bool convertProfileCode() override;
    // Documents stored as 1.12 or 1.13 kept special-ink settings that the version-up of their
    // layout or condition moves into the jobs' edit documents; that step saves this document.
    bool isUpgradeFinishedOnRead() const override;

#define KELP_XMLPRINT_DECLARE(Type, Name, field, group)                                            \
    Type get##Name() const;                                                                        \
    void set##Name(const Type &value);
    KELP_XMLPRINT_PROPERTIES(KELP_XMLPRINT_DECLARE)
#undef KELP_XMLPRINT_DECLARE

    // Code and name together under one lock.
    void setDeviceProfile(Int code, const QString &name);

    // Engine queries: the present value unboxed (absent answers 0, false or "").
    int queryAdsorbFan() const override;
    double queryAfterFeed() const override;
    int queryAfterMargin(int dpi) const override;
    bool queryAfterSpaceFeed() const override;
    float queryAmAngleBlack() const override;
    float queryAmAngleCyan() const override;
    float queryAmAngleMagenta() const override;
    float queryAmAngleYellow() const override;
    int queryAmLpi() const override;
    int queryAppSepInkCode() const override;
    int queryArtworkDensity() const override;
    int queryArtworkQuality() const override;
    int queryBeforeMargin(int dpi) const override;
    int queryClearPrintTimes() const override;
    // A new array of the stored list; none when the list is absent.
    std::optional<QList<int>> queryClearUvIllumination() const override;
    int queryClearUvIrradiation() const override;
    int queryClearUvTimes() const override;
    int queryColorUvIllumination() const override;
    int queryColorUvIrradiation() const override;
    // The preset name followed by ".properties".
    QString queryDeviceAdjustFile() const override;
    QString queryDeviceProfile() const override;
    int queryDirection() const override;
    std::optional<QList<int>> queryDotSize() const override;
    int queryDotSizeMode() const override;
    bool queryFastPrint() const override;
    int queryHalftone() const override;
    int queryHeaterOffMode() const override;
    int queryHeaterOffTime() const override;
    int queryHeaterStandbyMode() const override;
    int queryHeaterStandbyTime() const override;
    bool queryMediaCut() const override;
    int queryOverprint() const override;
    int queryPass() const override;
    QList<int> queryDeviceProfilePasses() const override;
    float queryRipSepAngleBlack() const override;
    float queryRipSepAngleCyan() const override;
    float queryRipSepAngleMagenta() const override;
    float queryRipSepAngleYellow() const override;
    int queryRipSepInkCode() const override;
    int queryRipSepLpi() const override;
    bool queryRipSepPrintBlack() const override;
    bool queryRipSepPrintCyan() const override;
    bool queryRipSepPrintMagenta() const override;
    bool queryRipSepPrintYellow() const override;
    // How many of the four separation plates are printed.
    int queryRipSepPrintPages() const;
    int queryRipSepShape() const override;
    int queryScanDry() const override;
    bool querySendFfEveryPage() const override;
    // From the printer's model: a roll model's "MAX_MediaScanSize" (no bound along), a flat-bed
    // model's "AreaScan" and "AreaFeed"; 0 without a bound printer.
    double queryMaxMediaScanSize() const override;
    double queryMaxMediaFeedSize() const override;
    bool querySmoothGradation() const override;
    int querySpecialColorCompositionOrder() const override;
    int querySpecialColorCompositionQuality() const override;
    bool querySpecialColorOverPrint() const override;
    int querySpecialColorset() const override;
    int querySpecialColorsetInkCount() const;
    QList<int> querySpecialColorsetInkCode() const override;
    int queryTestPrintMarginFeed(int dpi) const override;
    int queryTestPrintMarginScan(int dpi) const override;
    int queryUseHeadunit() const override;
    QList<int> queryDeviceProfileInkCode() const override;
    // 1 when only ink-set slot 0 fits the profile, 0 when only slot 1 does, else -1.
    int queryInktype() const;
    // An attribute of the device profile's database record; 0, "" or false on any failure,
    // which goes to the exception handler.
    int queryIntegerDeviceProfileAttribute(const QString &key) const override;
    QString queryStringDeviceProfileAttribute(const QString &key) const;
    bool queryBooleanDeviceProfileAttribute(const QString &key) const;

    // For the print library: the folder of the printer's device adjustment presets ("" when
    // the printer has none) and values of the printer's model table (false or 0 without one).
    QString queryDeviceAdjustDir() const override;
    bool queryModelBooleanAttribute(const QString &key) const override;
    double queryModelDoubleAttribute(const QString &key) const override;

    // kind: the print method index (0 colour registry, 1 and 2 separation registry).
    bool isInstalledProfile(int kind) const;
    bool isExistProfile(int kind) const;
    bool isExistDeviceAdjustFile() const;

    // Mode 1: the profile's first three dot sizes; otherwise the stored list.
    IntList getDotSizeValue() const;
    std::optional<settings::SpecialInksetItem> getSpecialInksetItem() const;
    std::optional<settings::SpecialInksetItem> _getSpecialInksetItem() const;
    QList<settings::InkItem> getSpecialInksetColorCodes() const;

protected:
    XmlPrint(const XmlPrint &other);
    bool _versionChange(const QString &storedVersion, const QString &classVersion) override;
    void _setDefaults() override;
    // The defaults of every absent property, without touching the file version.
    void _fillDefaults();

private:
    struct Values {
#define KELP_XMLPRINT_FIELD(Type, Name, field, group) Type i_##field;
        KELP_XMLPRINT_PROPERTIES(KELP_XMLPRINT_FIELD)
#undef KELP_XMLPRINT_FIELD
    };

    Values _values() const;
    std::shared_ptr<const settings::DeviceProfile> _profileByName() const;
    std::shared_ptr<const settings::DeviceProfile> _profileByCode() const;
    template <typename T, typename Read>
    T _queryDeviceProfileAttribute(const T &fallback, Read read) const;
    int _marginDots(Double Values::*field, int dpi) const;

    bool _upTo_1_04();
    void _upTo_1_06();
    void _upTo_1_07();
    void _upTo_1_12();
    void _upTo_1_15();

    mutable std::recursive_mutex i_oLock;
    Values i_oValues;
};

} // namespace kelp::jobmodel
