// A special ink set usable with a device profile: set code, name, its inks and their codes
// joined by "," (the form job checks compare). A value, copied between threads; a bean for the
// profile caches.
#pragma once

#include "foundation/lang/NameItem.h"

#include "settings/Bean.h"
#include "settings/InkItem.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace kelp::settings {

class BeanClass;

class SpecialInksetItem : public foundation::NameItem, public Bean {
public:
    static constexpr const char *JAVA_NAME = "rip.profile.SpecialInksetItem";

    SpecialInksetItem() = default;
    // Builds the ink-code text from the inks.
    SpecialInksetItem(std::optional<int> code, const QString &name, const QList<InkItem> &inks);
    SpecialInksetItem(const SpecialInksetItem &) = default;
    SpecialInksetItem &operator=(const SpecialInksetItem &) = default;
    ~SpecialInksetItem() override;

    static const BeanClass &specialInksetItemClass();
    const BeanClass &beanClass() const override { return specialInksetItemClass(); }

    // Keeps the ink-code text as it is (the cache restores both separately).
    void setInks(const QList<InkItem> &inks) { i_itmInk_a = inks; }
    QList<InkItem> getInks() const { return i_itmInk_a; }
    void setInkcodesString(const QString &codes) { i_sInkcodes = codes; }
    QString getInkcodesString() const { return i_sInkcodes; }

    // The codes of the inks joined by "," in their order; "" without inks.
    static QString joinInkCodes(const QList<InkItem> &inks);

    // The name item's equality, the same inks in the same order and an equal ink-code text.
    bool equals(const foundation::NameItem &other) const override;
    std::unique_ptr<foundation::NameItem> clone() const override;

private:
    QList<InkItem> i_itmInk_a;
    QString i_sInkcodes;
};

} // namespace kelp::settings
