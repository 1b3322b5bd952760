// One installed output (device) profile of a printer model: its database record, passes, inks,
// special ink sets, recommended device settings and what it supports. Built from the profile
// database by the device-profile controllers (or restored from their caches) and read-only
// afterwards, so any thread may read it; a bean so the caches can store it.
#pragma once

#include "settings/Bean.h"
#include "settings/DbRecord.h"
#include "settings/InkItem.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/values/INTEGER.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kelp::settings {

class BeanClass;
class XmlEnv;

class DeviceProfile : public Bean {
public:
    static constexpr const char *JAVA_NAME = "rip.profile.DeviceProfile";
    static constexpr int GRAY_BALANCE_INK_COUNT = 4;

    // Reads the profile of that code for the printer's model (env: the printer's copy of the
    // environment document). A failed essential query shows "EJ0_PRF000_NATIVE" and runs the
    // abort sequence; see isBuilt().
    DeviceProfile(std::optional<int> code, std::shared_ptr<const XmlEnv> env);
    DeviceProfile(const DeviceProfile &) = default;
    ~DeviceProfile() override;

    // An empty profile for the cache reader to fill through the bean setters.
    static std::unique_ptr<DeviceProfile> createEmpty();
    static const BeanClass &deviceProfileClass();
    const BeanClass &beanClass() const override { return deviceProfileClass(); }

    // False when the build from the database stopped at a failed query.
    bool isBuilt() const { return i_bBuilt; }
    // The printer's environment copy; the cache reader sets it on restored profiles.
    void setEnv(std::shared_ptr<const XmlEnv> env) { i_envApp = std::move(env); }

    void setSpecialInksets(const QList<SpecialInksetItem> &sets) { i_itmSpclInkset_a = sets; }
    void setRecord(const DbRecord &record) { i_rcrd = record; }
    void setProfileInks(const QList<InkItem> &inks) { i_itmInk_a = inks; }
    void setPrintHeaterTemp(std::optional<foundation::INTEGER> temperature)
    {
        i_vlPrintHeaterTemp = temperature;
    }
    void setPreHeaterTemp(std::optional<foundation::INTEGER> temperature)
    {
        i_vlPreHeaterTemp = temperature;
    }
    void setPasses(const QList<int> &passes) { i_nmPass_a = passes; }
    void setMediaFeedSpeed(std::optional<foundation::INTEGER> speed) { i_vlMediaFeedSpeed = speed; }
    void setHighSpeeds(const QList<int> &highSpeeds) { i_nmHighSpeed_a = highSpeeds; }
    void setGrayBalanceInks(const QList<InkItem> &inks) { i_itmGrayBalanceInk_a = inks; }
    void setFeedCorrection(std::optional<foundation::INTEGER> correction)
    {
        i_vlFeedCorrection = correction;
    }
    void setDotSize(std::optional<QList<foundation::INTEGER>> sizes)
    {
        i_vlDotSize_a = std::move(sizes);
    }
    void setCode(std::optional<int> code) { i_cdProfile = code; }
    void setAfterHeaterTemp(std::optional<foundation::INTEGER> temperature)
    {
        i_vlAfterHeaterTemp = temperature;
    }
    void setAdjustableInks(std::optional<QList<InkItem>> inks) { i_itmAdjInk_a = std::move(inks); }

    bool isSupportSingleInkLimit() const;
    bool isSupportPrintHeater() const;
    bool isSupportPreHeater() const;
    bool isSupportMultiInkLimit() const;
    bool isSupportMediaFeedSpeed() const;
    bool isSupportLinearization() const;
    bool isSupportGrayBalance() const;
    bool isSupportFeedCorrection() const;
    bool isSupportAfterHeater() const;

    // "v{0}.{1}" with the major and minor version.
    QString getVersionName() const;
    // The record's typed values (DbRecord's rules: absent or mistyped columns raise ColumnError,
    // text and date answer null for an absent column).
    QString getString(const QString &column) const { return i_rcrd.getString(column); }
    std::int64_t getLong(const QString &column) const { return i_rcrd.getLong(column); }
    std::int32_t getInteger(const QString &column) const { return i_rcrd.getInteger(column); }
    float getFloat(const QString &column) const { return i_rcrd.getFloat(column); }
    double getDouble(const QString &column) const { return i_rcrd.getDouble(column); }
    QDateTime getDate(const QString &column) const { return i_rcrd.getDate(column); }
    bool getBoolean(const QString &column) const { return i_rcrd.getBoolean(column); }

    QList<SpecialInksetItem> getSpecialInksets() const { return i_itmSpclInkset_a; }
    // The special ink set with that code (an absent code matches only an absent one); none
    // without a match.
    std::optional<SpecialInksetItem> getSpecialInksetItem(std::optional<int> code) const;
    // "OutputName" when the record has a non-empty one, else "{0} x {1} {2}" with the scan and
    // feed resolutions and the dot type name, numbers in the current locale's form.
    QString getResolutionName() const;
    const DbRecord &getRecord() const { return i_rcrd; }
    QList<InkItem> getProfileInks() const { return i_itmInk_a; }
    std::optional<foundation::INTEGER> getPrintHeaterTemp() const { return i_vlPrintHeaterTemp; }
    std::optional<foundation::INTEGER> getPreHeaterTemp() const { return i_vlPreHeaterTemp; }
    QList<int> getPasses() const { return i_nmPass_a; }
    // The default pass count and layer count as the profile tables show them beside the name.
    QString getOtherConditions() const;
    QString getName() const;
    QString getMediaName() const;
    std::optional<foundation::INTEGER> getMediaFeedSpeed() const { return i_vlMediaFeedSpeed; }
    int getMajorVersion() const;
    // "{0} {1}" with the ink type and the colour set names.
    QString getInksetName() const;
    QList<int> getHighSpeeds() const { return i_nmHighSpeed_a; }
    QList<InkItem> getGrayBalanceInks() const { return i_itmGrayBalanceInk_a; }
    std::optional<foundation::INTEGER> getFeedCorrection() const { return i_vlFeedCorrection; }
    std::optional<QList<foundation::INTEGER>> getDotSize() const { return i_vlDotSize_a; }
    int getDefaultPass() const;
    int getDefaultLayerCount() const;
    int getDefaultHighSpeed() const;
    int getDefaultHalftoneCode() const;
    int getDefaultDirection() const;
    std::optional<int> getCode() const { return i_cdProfile; }
    std::optional<foundation::INTEGER> getAfterHeaterTemp() const { return i_vlAfterHeaterTemp; }
    std::optional<QList<InkItem>> getAdjustableInks() const { return i_itmAdjInk_a; }

    // Same code, record, passes, profile inks, gray-balance inks, feed correction and heater
    // values; the other fields are not compared.
    bool equals(const DeviceProfile &other) const;

private:
    DeviceProfile() = default;

    bool _build();
    bool _flag(const char *column) const;
    int _int(const char *column, int fallback) const;

    std::optional<int> i_cdProfile;
    std::shared_ptr<const XmlEnv> i_envApp;
    DbRecord i_rcrd;
    QList<int> i_nmPass_a;
    QList<int> i_nmHighSpeed_a;
    QList<InkItem> i_itmInk_a;
    std::optional<QList<InkItem>> i_itmAdjInk_a;
    QList<InkItem> i_itmGrayBalanceInk_a;
    QList<SpecialInksetItem> i_itmSpclInkset_a;
    std::optional<foundation::INTEGER> i_vlFeedCorrection;
    std::optional<foundation::INTEGER> i_vlPreHeaterTemp;
    std::optional<foundation::INTEGER> i_vlPrintHeaterTemp;
    std::optional<foundation::INTEGER> i_vlAfterHeaterTemp;
    std::optional<foundation::INTEGER> i_vlMediaFeedSpeed;
    std::optional<QList<foundation::INTEGER>> i_vlDotSize_a;
    bool i_bBuilt = false;
};

} // namespace kelp::settings
