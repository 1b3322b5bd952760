// One ink of a device profile: colour code, name and the database's ink attribute
// ("InkColorInfo"). Also the form of the gray-balance inks and of the inks of a special ink set
// (no attribute there). A value, copied between threads; a bean for the profile caches.
#pragma once

#include "foundation/lang/NameItem.h"

#include "settings/Bean.h"

#include <memory>
#include <optional>

namespace kelp::settings {

class BeanClass;

class InkItem : public foundation::NameItem, public Bean {
public:
    static constexpr const char *JAVA_NAME = "rip.profile.InkItem";

    InkItem() = default;
    InkItem(std::optional<int> code, const QString &name, std::optional<int> attr);
    InkItem(const InkItem &) = default;
    InkItem &operator=(const InkItem &) = default;
    ~InkItem() override;

    static const BeanClass &inkItemClass();
    const BeanClass &beanClass() const override { return inkItemClass(); }

    std::optional<int> getAttr() const { return i_iAttr; }
    void setAttr(std::optional<int> attr) { i_iAttr = attr; }

    // The name item's equality (same class, code and name) and an equal attribute.
    bool equals(const foundation::NameItem &other) const override;
    std::unique_ptr<foundation::NameItem> clone() const override;

private:
    std::optional<int> i_iAttr;
};

} // namespace kelp::settings
