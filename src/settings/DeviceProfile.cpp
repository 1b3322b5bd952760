#include "settings/DeviceProfile.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/BeanClass.h"
#include "settings/Controlers.h"
#include "settings/DbRecords.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/ColorLiteral.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/values/UnitUtil.h"

namespace kelp::settings {

using foundation::INTEGER;
using foundation::ProfileDbAccess;

namespace {

constexpr int SUCCESS = foundation::AbRipNativeParent::NATIVE_SUCCESS;

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

QList<InkItem> readInks(const DbRecords &rows)
{
    QList<InkItem> inks;
    for (int i = 0; i < rows.size(); ++i) {
        const DbRecord &row = rows.getRecord(i);
        inks.append(InkItem(row.getInteger(latin1(DbRecord::INK_COLOR_CODE)),
                            row.getString(latin1(DbRecord::INK_COLOR_NAME)),
                            row.getInteger(latin1(DbRecord::INK_COLOR_INFO))));
    }
    return inks;
}

QVariant boxVariant(const std::optional<INTEGER> &box)
{
    return box && box->getInteger() ? QVariant(*box->getInteger()) : QVariant();
}

std::optional<INTEGER> variantBox(const QVariant &value)
{
    return value.isValid() ? std::optional<INTEGER>(INTEGER(std::int32_t(value.toInt())))
                           : std::nullopt;
}

QVariant intsVariant(const QList<int> &values)
{
    QVariantList list;
    for (int value : values)
        list.append(value);
    return list;
}

QList<int> variantInts(const QVariant &value)
{
    QList<int> values;
    for (const QVariant &element : value.toList())
        values.append(element.toInt());
    return values;
}

template <class Item>
QVariant itemsVariant(const QList<Item> &items)
{
    QVariantList list;
    for (const Item &item : items)
        list.append(QVariant::fromValue(BeanPtr(std::make_shared<Item>(item))));
    return list;
}

template <class Item>
QList<Item> variantItems(const QVariant &value)
{
    QList<Item> items;
    for (const QVariant &element : value.toList()) {
        const auto *item = dynamic_cast<const Item *>(element.value<BeanPtr>().get());
        items.append(item ? *item : Item());
    }
    return items;
}

using Self = DeviceProfile;

const Self &self(const Bean &b)
{
    return static_cast<const Self &>(b);
}

Self &self(Bean &b)
{
    return static_cast<Self &>(b);
}

BeanProperty boxProperty(const char *name, std::optional<INTEGER> (Self::*get)() const,
                         void (Self::*set)(std::optional<INTEGER>))
{
    return {latin1(name), BeanType::of(BeanKind::Integer),
            [get](const Bean &b) { return boxVariant((self(b).*get)()); },
            [set](Bean &b, const QVariant &v) { (self(b).*set)(variantBox(v)); }};
}

BeanType inkArray()
{
    return BeanType::array(BeanType::bean(latin1(InkItem::JAVA_NAME)));
}

} // namespace

DeviceProfile::DeviceProfile(std::optional<int> code, std::shared_ptr<const XmlEnv> env)
    : i_cdProfile(code), i_envApp(std::move(env))
{
    try {
        i_bBuilt = _build();
    } catch (...) {
        i_bBuilt = false;
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    if (!i_bBuilt)
        ProfileUtil::abortOnNativeFailure();
}

DeviceProfile::~DeviceProfile() = default;

std::unique_ptr<DeviceProfile> DeviceProfile::createEmpty()
{
    return std::unique_ptr<DeviceProfile>(new DeviceProfile());
}

bool DeviceProfile::_build()
{
    ProfileDbAccess &db = ProfileDbAccess::getInstance();
    const ProfileDbAccess::Env dbEnv = ProfileUtil::queryDbEnv(i_envApp.get());
    const int code = i_cdProfile.value_or(0);

    // The model's table says whether dot sizes exist; a model without a table offers none.
    bool dotSizeOption = false;
    if (AbModelControler *models = Controlers::getModelControler()) {
        if (const auto table = models->getModelProperty(dbEnv.sCode, dbEnv.sSubCode))
            dotSizeOption = table->getBoolean(latin1(AbPropModel::KEY_O_DOT_SIZE));
    }

    DbRecords rows;
    // A profile the database does not know has no record to keep: a failure like the query's.
    if (db.selectDeviceProfile(dbEnv, code, rows) != SUCCESS || rows.size() == 0)
        return false;
    i_rcrd = rows.getRecord();

    rows.clear();
    if (db.enumProfilePass(dbEnv, code, rows) != SUCCESS)
        return false;
    i_nmPass_a.clear();
    i_nmHighSpeed_a.clear();
    for (int i = 0; i < rows.size(); ++i) {
        i_nmPass_a.append(rows.getRecord(i).getInteger(latin1(DbRecord::PASS)));
        i_nmHighSpeed_a.append(rows.getRecord(i).getInteger(latin1(DbRecord::HIGHSPEED)));
    }

    rows.clear();
    if (db.enumProfileInk(dbEnv, code, rows) != SUCCESS)
        return false;
    i_itmInk_a = readInks(rows);

    i_itmAdjInk_a.reset();
    if (getMajorVersion() >= 3) {
        rows.clear();
        if (db.enumAdjustableProfileInkV3(dbEnv, code, rows) != SUCCESS)
            return false;
        i_itmAdjInk_a = readInks(rows);
    }

    i_itmGrayBalanceInk_a.clear();
    for (int ink = 1; ink <= GRAY_BALANCE_INK_COUNT; ++ink)
        i_itmGrayBalanceInk_a.append(
            InkItem(ink, foundation::ColorLiteral::getColorName(ink), std::nullopt));

    rows.clear();
    if (db.enumProfileSpecialInkset(dbEnv, code, rows) != SUCCESS)
        return false;
    i_itmSpclInkset_a.clear();
    for (int i = 0; i < rows.size(); ++i) {
        const DbRecord &set = rows.getRecord(i);
        const int setCode = set.getInteger(latin1(DbRecord::SPECIAL_SET_CODE));
        DbRecords inkRows;
        if (db.enumSpecialInksetInk(dbEnv, setCode, inkRows) != SUCCESS)
            return false;
        QList<InkItem> inks;
        for (int j = 0; j < inkRows.size(); ++j) {
            const DbRecord &ink = inkRows.getRecord(j);
            inks.append(InkItem(ink.getInteger(latin1(DbRecord::INK_COLOR_CODE)),
                                ink.getString(latin1(DbRecord::INK_COLOR_NAME)), std::nullopt));
        }
        i_itmSpclInkset_a.append(
            SpecialInksetItem(setCode, set.getString(latin1(DbRecord::SPECIAL_SET_NAME)), inks));
    }

    // A recommended value the library cannot give reads as 0; only a false flag leaves it out.
    using Query = int (ProfileDbAccess::*)(const ProfileDbAccess::Env &, int, INTEGER &);
    const auto recommended = [&](const char *flag, Query query) -> std::optional<INTEGER> {
        if (!_flag(flag))
            return std::nullopt;
        INTEGER value;
        if ((db.*query)(dbEnv, code, value) != SUCCESS || !value.getInteger())
            value.setint(0);
        return value;
    };
    i_vlFeedCorrection = recommended(DbRecord::IS_FEED_CORRECTION,
                                     &ProfileDbAccess::getRecomendedFeedCorrection);
    i_vlPreHeaterTemp = recommended(DbRecord::IS_PRE_HEATER_TEMP,
                                    &ProfileDbAccess::getRecomendedPreHeaterTemperature);
    i_vlPrintHeaterTemp = recommended(DbRecord::IS_PRINT_HEATER_TEMP,
                                      &ProfileDbAccess::getRecomendedPrintHeaterTemperature);
    i_vlAfterHeaterTemp = recommended(DbRecord::IS_AFTER_HEATER_TEMP,
                                      &ProfileDbAccess::getRecomendedAfterHeaterTemperature);
    i_vlMediaFeedSpeed = recommended(DbRecord::IS_MEDIA_FEED_SPEED,
                                     &ProfileDbAccess::getRecomendedMediaFeedSpeed);

    i_vlDotSize_a.reset();
    if (dotSizeOption) {
        QList<INTEGER> sizes(ProfileDbAccess::DOT_SIZE_COUNT);
        if (db.getRecomendedDotSize(dbEnv, code, std::span<INTEGER>(sizes.data(), sizes.size()))
            == SUCCESS)
            i_vlDotSize_a = sizes;
    }
    return true;
}

bool DeviceProfile::_flag(const char *column) const
{
    const QVariant value = i_rcrd.get(latin1(column));
    return value.typeId() == QMetaType::Bool && value.toBool();
}

int DeviceProfile::_int(const char *column, int fallback) const
{
    const QVariant value = i_rcrd.get(latin1(column));
    return value.typeId() == QMetaType::Int ? value.toInt() : fallback;
}

const BeanClass &DeviceProfile::deviceProfileClass()
{
    static const BeanClass c_oClass(
        latin1(JAVA_NAME), [] { return std::unique_ptr<Bean>(new DeviceProfile()); },
        {{latin1("adjustableInks"), inkArray(),
          [](const Bean &b) -> QVariant {
              const auto inks = self(b).getAdjustableInks();
              return inks ? itemsVariant(*inks) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              self(b).setAdjustableInks(v.isValid()
                                            ? std::optional<QList<InkItem>>(variantItems<InkItem>(v))
                                            : std::nullopt);
          }},
         boxProperty("afterHeaterTemp", &Self::getAfterHeaterTemp, &Self::setAfterHeaterTemp),
         {latin1("code"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) -> QVariant {
              const auto code = self(b).getCode();
              return code ? QVariant(*code) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              self(b).setCode(v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt);
          }},
         {latin1("dotSize"), BeanType::array(BeanType::of(BeanKind::Integer)),
          [](const Bean &b) -> QVariant {
              const auto sizes = self(b).getDotSize();
              if (!sizes)
                  return QVariant();
              QVariantList list;
              for (const INTEGER &size : *sizes)
                  list.append(size.getInteger() ? QVariant(*size.getInteger()) : QVariant());
              return list;
          },
          [](Bean &b, const QVariant &v) {
              if (!v.isValid()) {
                  self(b).setDotSize(std::nullopt);
                  return;
              }
              QList<INTEGER> sizes;
              for (const QVariant &element : v.toList())
                  sizes.append(element.isValid() ? INTEGER(std::int32_t(element.toInt()))
                                                 : INTEGER());
              self(b).setDotSize(sizes);
          }},
         boxProperty("feedCorrection", &Self::getFeedCorrection, &Self::setFeedCorrection),
         {latin1("grayBalanceInks"), inkArray(),
          [](const Bean &b) { return itemsVariant(self(b).getGrayBalanceInks()); },
          [](Bean &b, const QVariant &v) {
              self(b).setGrayBalanceInks(variantItems<InkItem>(v));
          }},
         {latin1("highSpeeds"), BeanType::array(BeanType::of(BeanKind::Integer)),
          [](const Bean &b) { return intsVariant(self(b).getHighSpeeds()); },
          [](Bean &b, const QVariant &v) { self(b).setHighSpeeds(variantInts(v)); }},
         boxProperty("mediaFeedSpeed", &Self::getMediaFeedSpeed, &Self::setMediaFeedSpeed),
         {latin1("passes"), BeanType::array(BeanType::of(BeanKind::Integer)),
          [](const Bean &b) { return intsVariant(self(b).getPasses()); },
          [](Bean &b, const QVariant &v) { self(b).setPasses(variantInts(v)); }},
         boxProperty("preHeaterTemp", &Self::getPreHeaterTemp, &Self::setPreHeaterTemp),
         boxProperty("printHeaterTemp", &Self::getPrintHeaterTemp, &Self::setPrintHeaterTemp),
         {latin1("profileInks"), inkArray(),
          [](const Bean &b) { return itemsVariant(self(b).getProfileInks()); },
          [](Bean &b, const QVariant &v) { self(b).setProfileInks(variantItems<InkItem>(v)); }},
         {latin1("record"), BeanType::bean(latin1(DbRecord::JAVA_NAME)),
          [](const Bean &b) {
              return QVariant::fromValue(BeanPtr(std::make_shared<DbRecord>(self(b).getRecord())));
          },
          [](Bean &b, const QVariant &v) {
              const auto *record = dynamic_cast<const DbRecord *>(v.value<BeanPtr>().get());
              self(b).setRecord(record ? *record : DbRecord());
          }},
         {latin1("specialInksets"),
          BeanType::array(BeanType::bean(latin1(SpecialInksetItem::JAVA_NAME))),
          [](const Bean &b) { return itemsVariant(self(b).getSpecialInksets()); },
          [](Bean &b, const QVariant &v) {
              self(b).setSpecialInksets(variantItems<SpecialInksetItem>(v));
          }}});
    return c_oClass;
}

bool DeviceProfile::isSupportSingleInkLimit() const
{
    return _int(DbRecord::MAJOR_VERSION, 0) < 3;
}

bool DeviceProfile::isSupportPrintHeater() const
{
    return _flag(DbRecord::IS_PRINT_HEATER_TEMP);
}

bool DeviceProfile::isSupportPreHeater() const
{
    return _flag(DbRecord::IS_PRE_HEATER_TEMP);
}

bool DeviceProfile::isSupportMultiInkLimit() const
{
    return _int(DbRecord::MAJOR_VERSION, 0) >= 3;
}

bool DeviceProfile::isSupportMediaFeedSpeed() const
{
    return _flag(DbRecord::IS_MEDIA_FEED_SPEED);
}

bool DeviceProfile::isSupportLinearization() const
{
    return _int(DbRecord::MAJOR_VERSION, 0) >= 3;
}

bool DeviceProfile::isSupportGrayBalance() const
{
    return _flag(DbRecord::IS_GRAY_BALANCE);
}

bool DeviceProfile::isSupportFeedCorrection() const
{
    return _flag(DbRecord::IS_FEED_CORRECTION);
}

bool DeviceProfile::isSupportAfterHeater() const
{
    return _flag(DbRecord::IS_AFTER_HEATER_TEMP);
}

QString DeviceProfile::getVersionName() const
{
    return foundation::JavaMessageFormat::format(
        QStringLiteral("v{0}.{1}"),
        {getInteger(latin1(DbRecord::MAJOR_VERSION)), getInteger(latin1(DbRecord::MINOR_VERSION))});
}

std::optional<SpecialInksetItem>
DeviceProfile::getSpecialInksetItem(std::optional<int> code) const
{
    for (const SpecialInksetItem &set : i_itmSpclInkset_a) {
        if (set.getCode() == code)
            return set;
    }
    return std::nullopt;
}

QString DeviceProfile::getResolutionName() const
{
    const QString output = getString(latin1(DbRecord::OUTPUT_NAME));
    if (!output.isEmpty())
        return output;
    return foundation::JavaMessageFormat::format(
        QStringLiteral("{0} x {1} {2}"),
        {getInteger(latin1(DbRecord::SCAN_RESOLUTION)),
         getInteger(latin1(DbRecord::FEED_RESOLUTION)), getString(latin1(DbRecord::DOT_TYPE_NAME))});
}

QString DeviceProfile::getOtherConditions() const
{
    QString text;
    const int pass = getDefaultPass();
    if (pass != -1)
        text += foundation::JavaMessageFormat::format(
            QStringLiteral("{0}:{1}"),
            {foundation::LiteralLocalizer::getString(QStringLiteral("p001")), pass});
    const int layers = getDefaultLayerCount();
    if (layers != -1) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += foundation::JavaMessageFormat::format(
            QStringLiteral("{0}:{1}"),
            {foundation::LiteralLocalizer::getString(QStringLiteral("p005")),
             foundation::UnitUtil::getTimesString(layers)});
    }
    return text;
}

QString DeviceProfile::getName() const
{
    return getString(latin1(DbRecord::DEVICE_PROFILE_NAME));
}

QString DeviceProfile::getMediaName() const
{
    return getString(latin1(DbRecord::MEDIA_NAME));
}

int DeviceProfile::getMajorVersion() const
{
    return getInteger(latin1(DbRecord::MAJOR_VERSION));
}

QString DeviceProfile::getInksetName() const
{
    return foundation::JavaMessageFormat::format(
        QStringLiteral("{0} {1}"),
        {getString(latin1(DbRecord::INK_TYPE_NAME)), getString(latin1(DbRecord::COLORSET_NAME))});
}

int DeviceProfile::getDefaultPass() const
{
    return getInteger(latin1(DbRecord::DEFAULT_PASS));
}

int DeviceProfile::getDefaultLayerCount() const
{
    return getInteger(latin1(DbRecord::DEFAULT_LAYER_COUNT));
}

int DeviceProfile::getDefaultHighSpeed() const
{
    return getInteger(latin1(DbRecord::DEFAULT_HIGHSPEED));
}

int DeviceProfile::getDefaultHalftoneCode() const
{
    return getInteger(latin1(DbRecord::DEFAULT_HALF_TONE_CODE));
}

int DeviceProfile::getDefaultDirection() const
{
    return getInteger(latin1(DbRecord::DEFAULT_DIRECTION));
}

bool DeviceProfile::equals(const DeviceProfile &other) const
{
    if (&other == this)
        return true;
    if (typeid(other) != typeid(*this))
        return false;
    const auto sameInks = [](const QList<InkItem> &a, const QList<InkItem> &b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (!a[i].equals(b[i]))
                return false;
        }
        return true;
    };
    return i_cdProfile == other.i_cdProfile && i_rcrd.equals(other.i_rcrd)
        && i_nmPass_a == other.i_nmPass_a && sameInks(i_itmInk_a, other.i_itmInk_a)
        && sameInks(i_itmGrayBalanceInk_a, other.i_itmGrayBalanceInk_a)
        && i_vlFeedCorrection == other.i_vlFeedCorrection
        && i_vlPreHeaterTemp == other.i_vlPreHeaterTemp
        && i_vlPrintHeaterTemp == other.i_vlPrintHeaterTemp
        && i_vlAfterHeaterTemp == other.i_vlAfterHeaterTemp;
}

} // namespace kelp::settings
