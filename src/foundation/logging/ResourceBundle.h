// A key -> text table as java.util.ResourceBundle sees one: answers a key or fails with
// MissingResourceException. The localisers hold one, possibly a vendor table wrapped round the
// table read from a file. Immutable once built, so any thread may read a shared one.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace kelp::foundation {

class ResourceBundle {
public:
    virtual ~ResourceBundle() = default;

    // The text of key; throws MissingResourceException when the table lacks it.
    QString getString(const QString &key) const;
    // The keys this table answers.
    virtual QStringList getKeys() const = 0;
    virtual bool containsKey(const QString &key) const = 0;

protected:
    ResourceBundle() = default;

    // The text of key, or nullopt when this table lacks it (a table may also throw
    // MissingResourceException itself).
    virtual std::optional<QString> handleGetObject(const QString &key) const = 0;
    // The name missing-key reports carry, like the bundle's class name in Java.
    virtual QString _getBundleName() const = 0;
};

} // namespace kelp::foundation
