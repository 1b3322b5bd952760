// One row of a profile-database answer: column name to a typed value (text, boolean, 32- and
// 64-bit integer, single and double number, date), visited in ascending column order. Filled by
// the database library through DbRecords and read by the profile records; a bean so the profile
// caches can store it. Not locked: a row is filled and then only read.
#pragma once

#include "settings/Bean.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstdint>
#include <map>
#include <stdexcept>

namespace kelp::settings {

class BeanClass;
class SortedProperties;

class DbRecord : public Bean {
public:
    // A typed getter found the column absent or holding another type.
    class ColumnError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr const char *JAVA_NAME = "rip.profile.DbRecord";

    static constexpr const char *COLORSET_CODE = "ColorsetCode";
    static constexpr const char *COLORSET_NAME = "ColorsetName";
    static constexpr const char *CREATE_DATE = "CreateDate";
    static constexpr const char *DEFAULT_DIRECTION = "DefaultDirection";
    static constexpr const char *DEFAULT_HALF_TONE_CODE = "DefaultHalfToneCode";
    static constexpr const char *DEFAULT_HIGHSPEED = "DefaultHighSpeed";
    static constexpr const char *DEFAULT_LAYER_COUNT = "DefaultLayerCount";
    static constexpr const char *DEFAULT_PASS = "DefaultPass";
    static constexpr const char *DEVICE_PROFILE_CODE = "DeviceProfileCode";
    static constexpr const char *DEVICE_PROFILE_NAME = "DeviceProfileName";
    static constexpr const char *DOT_TYPE_CODE = "DotTypeCode";
    static constexpr const char *DOT_TYPE_NAME = "DotTypeName";
    static constexpr const char *FEED_RESOLUTION = "FeedResolution";
    static constexpr const char *HALF_TONE_CODE = "HalfToneCode";
    static constexpr const char *HALF_TONE_GROUP_CODE = "HalfToneGroupCode";
    static constexpr const char *HALF_TONE_NAME = "HalfToneName";
    static constexpr const char *HIGHSPEED = "HighSpeed";
    static constexpr const char *INKSET_MAX = "InksetMax";
    static constexpr const char *INKSET_USE_HEAD_SET = "InksetUseHeadSet";
    static constexpr const char *INK_COLOR_CODE = "InkColorCode";
    static constexpr const char *INK_COLOR_INFO = "InkColorInfo";
    static constexpr const char *INK_COLOR_NAME = "InkColorName";
    static constexpr const char *INK_COUNT_MAX = "InkCountMax";
    static constexpr const char *INK_TYPE_CODE = "InkTypeCode";
    static constexpr const char *INK_TYPE_NAME = "InkTypeName";
    static constexpr const char *INPUT_PROFILE_CODE = "InputProfileCode";
    static constexpr const char *INPUT_PROFILE_NAME = "InputProfileName";
    static constexpr const char *INSTALL_DATE = "InstallDate";
    static constexpr const char *IS_AFTER_HEATER_TEMP = "IsAfterHeaterTemp";
    static constexpr const char *IS_FEED_CORRECTION = "IsFeedCorrection";
    static constexpr const char *IS_GRAY_BALANCE = "IsGrayBalance";
    static constexpr const char *IS_MEDIA_FEED_SPEED = "IsMediaFeedSpeed";
    static constexpr const char *IS_PRE_HEATER_TEMP = "IsPreHeaterTemp";
    static constexpr const char *IS_PRINT_HEATER_TEMP = "IsPrintHeaterTemp";
    static constexpr const char *LAYER_COUNT = "LayerCount";
    static constexpr const char *MAJOR_VERSION = "MajorVersion";
    static constexpr const char *MEDIA_CODE = "MediaCode";
    static constexpr const char *MEDIA_NAME = "MediaName";
    static constexpr const char *MINOR_VERSION = "MinorVersion";
    static constexpr const char *MODEL_CODE = "ModelCode";
    static constexpr const char *MODEL_INNER_CODE = "ModelInnerCode";
    static constexpr const char *MODEL_INNER_NAME = "ModelInnerName";
    static constexpr const char *MODEL_NAME = "ModelName";
    static constexpr const char *MODEL_SUB_CODE = "ModelSubCode";
    static constexpr const char *OUTPUT_NAME = "OutputName";
    static constexpr const char *PASS = "Pass";
    static constexpr const char *PROFILE_INFO = "ProfileInfo";
    static constexpr const char *PROFILE_NO = "ProfileNo";
    static constexpr const char *SCAN_RESOLUTION = "ScanResolution";
    static constexpr const char *SPECIAL_SET_CODE = "SpecialSetCode";
    static constexpr const char *SPECIAL_SET_NAME = "SpecialSetName";
    static constexpr const char *USER_COMMENT = "UserComment";

    DbRecord() = default;
    DbRecord(const DbRecord &) = default;
    DbRecord &operator=(const DbRecord &) = default;
    ~DbRecord() override;

    static const BeanClass &dbRecordClass();
    const BeanClass &beanClass() const override { return dbRecordClass(); }

    // Stores a value; the QVariant holds QString, bool, int, qint64, float, double or QDateTime.
    void put(const QString &column, const QVariant &value);
    // The stored value, invalid when the column is absent.
    QVariant get(const QString &column) const;
    bool containsKey(const QString &column) const;
    void remove(const QString &column);
    int size() const { return int(i_oValue_m.size()); }
    // Column names in ascending order.
    QStringList keys() const;

    // The same columns with each value as text: texts as they are, numbers and booleans in
    // their plain Java text, dates in the current locale's default date and time form.
    SortedProperties getTextFormattedProperties() const;

    // Null for an absent column; ColumnError for a value of another type.
    QString getString(const QString &column) const;
    // ColumnError for an absent column or a value of another type.
    std::int64_t getLong(const QString &column) const;
    std::int32_t getInteger(const QString &column) const;
    float getFloat(const QString &column) const;
    double getDouble(const QString &column) const;
    // Invalid for an absent column; ColumnError for a value of another type.
    QDateTime getDate(const QString &column) const;
    bool getBoolean(const QString &column) const;

    bool equals(const DbRecord &other) const;
    bool operator==(const DbRecord &other) const { return equals(other); }

private:
    // The value of the column, checked to be of the type; ColumnError otherwise.
    const QVariant &_typed(const QString &column, int typeId, const char *typeName) const;

    std::map<QString, QVariant> i_oValue_m;
};

} // namespace kelp::settings
