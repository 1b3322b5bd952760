/*
 * Queries one input profile's record at construction and presents it as a bean with a code and a
 * nested record. A failed query, an empty result and an exception all end in the abort sequence.
 * Objects made for the cache reader use the private default constructor, which runs no query, so
 * isBuilt() stays false for them even once they are filled.
 */
#include "settings/InputProfile.h"

#include "settings/BeanClass.h"
#include "settings/DbRecords.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <typeinfo>

namespace kelp::settings {

InputProfile::InputProfile(std::optional<int> code) : i_cdProfile(code)
{
    try {
        DbRecords rows;
        // A profile the database does not know has no record to keep: a failure like the
        // query's.
        i_bBuilt = foundation::ProfileDbAccess::getInstance().selectInputProfile(
                       ProfileUtil::queryDbEnv(XmlEnv::getInstance()), i_cdProfile.value_or(0),
                       rows) == foundation::AbRipNativeParent::NATIVE_SUCCESS
            && rows.size() > 0;
        if (i_bBuilt)
            i_rcrd = rows.getRecord();
    } catch (...) {
        // The flag may already be true when copying the record throws, so it is taken back here.
        i_bBuilt = false;
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
    }
    if (!i_bBuilt)
        ProfileUtil::abortOnNativeFailure();
}

InputProfile::~InputProfile() = default;

std::unique_ptr<InputProfile> InputProfile::createEmpty()
{
    // std::make_unique cannot reach the private constructor, hence the plain new here and in the
    // bean factory.
    return std::unique_ptr<InputProfile>(new InputProfile());
}

const BeanClass &InputProfile::inputProfileClass()
{
    static const BeanClass c_oClass(
        QString::fromLatin1(JAVA_NAME), [] { return std::unique_ptr<Bean>(new InputProfile()); },
        {{QStringLiteral("code"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) -> QVariant {
              const auto code = static_cast<const InputProfile &>(b).getCode();
              return code ? QVariant(*code) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              static_cast<InputProfile &>(b).setCode(v.isValid() ? std::optional<int>(v.toInt())
                                                                 : std::nullopt);
          }},
         {QStringLiteral("record"), BeanType::bean(QString::fromLatin1(DbRecord::JAVA_NAME)),
          [](const Bean &b) {
              return QVariant::fromValue(
                  BeanPtr(std::make_shared<DbRecord>(static_cast<const InputProfile &>(b).getRecord())));
          },
          [](Bean &b, const QVariant &v) {
              // A missing bean or one of another class gives a null pointer, and the record is
              // then reset to an empty one.
              const auto *record = dynamic_cast<const DbRecord *>(v.value<BeanPtr>().get());
              static_cast<InputProfile &>(b).setRecord(record ? *record : DbRecord());
          }}});
    return c_oClass;
}

QString InputProfile::getName() const
{
    return getString(QString::fromLatin1(DbRecord::INPUT_PROFILE_NAME));
}

bool InputProfile::equals(const InputProfile &other) const
{
    // typeid compares the dynamic classes. i_bBuilt is left out, so a profile restored from a
    // cache can equal a queried one.
    return typeid(other) == typeid(*this) && i_cdProfile == other.i_cdProfile
        && i_rcrd.equals(other.i_rcrd);
}

} // namespace kelp::settings
