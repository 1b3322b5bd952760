// A code with its display name; the profile database's ink, ink set, resolution and media items
// derive from it. A plain value, copied between threads.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace kelp::foundation {

class NameItem {
public:
    NameItem() = default;
    NameItem(std::optional<int> code, const QString &name);
    NameItem(const NameItem &) = default;
    NameItem &operator=(const NameItem &) = default;
    virtual ~NameItem() = default;

    std::optional<int> getCode() const { return i_iCode; }
    void setCode(std::optional<int> code) { i_iCode = code; }
    QString getName() const { return i_sName; }
    void setName(const QString &name) { i_sName = name; }

    // True only for an item of the very same class with an equal code and an equal name, so an
    // ink item never equals a media item that happens to share code and name.
    virtual bool equals(const NameItem &other) const;
    // Subclasses override it so the copy keeps their class.
    virtual std::unique_ptr<NameItem> clone() const;

private:
    std::optional<int> i_iCode;
    QString i_sName;
};

} // namespace kelp::foundation
