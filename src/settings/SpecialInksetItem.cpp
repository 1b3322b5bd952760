/*
 * Implements an ink set as a value with equality and cloning, and describes it to the bean layer
 * through a table of getters and setters. The ink-code text is derived from the inks only in the
 * full constructor; afterwards the two are separate fields, which the setters change independently
 * and equality compares separately.
 */
#include "settings/SpecialInksetItem.h"

#include "settings/BeanClass.h"

#include <QtCore/QStringList>

namespace kelp::settings {

SpecialInksetItem::SpecialInksetItem(std::optional<int> code, const QString &name,
                                     const QList<InkItem> &inks)
    : NameItem(code, name), i_itmInk_a(inks), i_sInkcodes(joinInkCodes(inks))
{
}

SpecialInksetItem::~SpecialInksetItem() = default;

// An ink without a code still takes its place as the word null: codes 1, none, 4 give "1,null,4".
QString SpecialInksetItem::joinInkCodes(const QList<InkItem> &inks)
{
    QStringList codes;
    for (const InkItem &ink : inks)
        codes.append(ink.getCode() ? QString::number(*ink.getCode()) : QStringLiteral("null"));
    return codes.join(QLatin1Char(','));
}

const BeanClass &SpecialInksetItem::specialInksetItemClass()
{
    // Built once, on the first call. The accessors cast without a check, so they must only be
    // given a SpecialInksetItem.
    static const BeanClass c_oClass(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<SpecialInksetItem>(); },
        {{QStringLiteral("code"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) -> QVariant {
              const auto code = static_cast<const SpecialInksetItem &>(b).getCode();
              return code ? QVariant(*code) : QVariant();
          },
          [](Bean &b, const QVariant &v) {
              static_cast<SpecialInksetItem &>(b).setCode(
                  v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt);
          }},
         {QStringLiteral("inkcodesString"), BeanType::of(BeanKind::String),
          [](const Bean &b) -> QVariant {
              // A null text becomes an invalid variant, which keeps it apart from an empty one.
              const QString codes = static_cast<const SpecialInksetItem &>(b).getInkcodesString();
              return codes.isNull() ? QVariant() : QVariant(codes);
          },
          [](Bean &b, const QVariant &v) {
              static_cast<SpecialInksetItem &>(b).setInkcodesString(v.isValid() ? v.toString()
                                                                               : QString());
          }},
         {QStringLiteral("inks"),
          BeanType::array(BeanType::bean(QString::fromLatin1(InkItem::JAVA_NAME))),
          [](const Bean &b) -> QVariant {
              QVariantList list;
              for (const InkItem &ink : static_cast<const SpecialInksetItem &>(b).getInks())
                  list.append(QVariant::fromValue(BeanPtr(std::make_shared<InkItem>(ink))));
              // Each ink is copied into its own bean, so changing the returned list leaves this
              // item alone.
              return list;
          },
          [](Bean &b, const QVariant &v) {
              QList<InkItem> inks;
              for (const QVariant &element : v.toList()) {
                  // An element that is null or of another class becomes an empty InkItem, so the
                  // inks after it keep their positions.
                  const auto *ink = dynamic_cast<const InkItem *>(element.value<BeanPtr>().get());
                  inks.append(ink ? *ink : InkItem());
              }
              static_cast<SpecialInksetItem &>(b).setInks(inks);
          }},
         {QStringLiteral("name"), BeanType::of(BeanKind::String),
          [](const Bean &b) -> QVariant {
              const QString name = static_cast<const SpecialInksetItem &>(b).getName();
              return name.isNull() ? QVariant() : QVariant(name);
          },
          [](Bean &b, const QVariant &v) {
              static_cast<SpecialInksetItem &>(b).setName(v.isValid() ? v.toString() : QString());
          }}});
    return c_oClass;
}

bool SpecialInksetItem::equals(const foundation::NameItem &other) const
{
    if (!NameItem::equals(other))
        return false;
    // The cast relies on the base comparison having turned away items of another class.
    const auto &set = static_cast<const SpecialInksetItem &>(other);
    // The sizes must match before the loop, which indexes both lists with one counter.
    if (set.i_itmInk_a.size() != i_itmInk_a.size() || set.i_sInkcodes != i_sInkcodes)
        return false;
    for (qsizetype i = 0; i < i_itmInk_a.size(); ++i) {
        if (!i_itmInk_a[i].equals(set.i_itmInk_a[i]))
            return false;
    }
    return true;
}

std::unique_ptr<foundation::NameItem> SpecialInksetItem::clone() const
{
    return std::make_unique<SpecialInksetItem>(*this);
}

} // namespace kelp::settings
