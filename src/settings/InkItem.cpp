/*
 * Describes an ink to the bean layer as the properties attr, code and name, and extends the name
 * item's comparison and copy by the attribute. Missing values travel as an invalid QVariant in
 * both directions.
 */
#include "settings/InkItem.h"

#include "settings/BeanClass.h"

namespace kelp::settings {

namespace {

QVariant optionalInt(std::optional<int> value)
{
    return value ? QVariant(*value) : QVariant();
}

std::optional<int> toOptionalInt(const QVariant &value)
{
    // Validity is tested before toInt(), which would turn a missing number into 0 and make it look
    // like a real code or attribute.
    return value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt;
}

} // namespace

InkItem::InkItem(std::optional<int> code, const QString &name, std::optional<int> attr)
    : NameItem(code, name), i_iAttr(attr)
{
}

InkItem::~InkItem() = default;

const BeanClass &InkItem::inkItemClass()
{
    static const BeanClass c_oClass(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<InkItem>(); },
        {{QStringLiteral("attr"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) { return optionalInt(static_cast<const InkItem &>(b).getAttr()); },
          [](Bean &b, const QVariant &v) { static_cast<InkItem &>(b).setAttr(toOptionalInt(v)); }},
         {QStringLiteral("code"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) { return optionalInt(static_cast<const InkItem &>(b).getCode()); },
          [](Bean &b, const QVariant &v) { static_cast<InkItem &>(b).setCode(toOptionalInt(v)); }},
         {QStringLiteral("name"), BeanType::of(BeanKind::String),
          [](const Bean &b) -> QVariant {
              const QString name = static_cast<const InkItem &>(b).getName();
              // A null name is passed on as no value, while an empty but non-null one stays a
              // text.
              return name.isNull() ? QVariant() : QVariant(name);
          },
          [](Bean &b, const QVariant &v) {
              static_cast<InkItem &>(b).setName(v.isValid() ? v.toString() : QString());
          }}});
    return c_oClass;
}

bool InkItem::equals(const foundation::NameItem &other) const
{
    // Has to come first: the static_cast below relies on the base comparison having refused an
    // object of another class.
    if (!NameItem::equals(other))
        return false;
    return i_iAttr == static_cast<const InkItem &>(other).i_iAttr;
}

std::unique_ptr<foundation::NameItem> InkItem::clone() const
{
    return std::make_unique<InkItem>(*this);
}

} // namespace kelp::settings
