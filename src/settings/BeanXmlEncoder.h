// Writes a bean as a java.beans.XMLEncoder document, byte for byte as Java 17 writes it: only
// properties that differ from a new object's are written, in Java's property order (by name).
// One encoder per call site; not shared between threads while encoding.
#pragma once

#include "settings/BeanType.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace kelp::settings {

class Bean;

class BeanXmlEncoder {
public:
    // The version written in the root element; readers ignore it.
    explicit BeanXmlEncoder(QString javaVersion = QStringLiteral("17.0.15"));

    QByteArray encode(const Bean &bean);

    // Deep comparison as Java's Objects.equals sees the stored values (nested beans by content).
    static bool valuesEqual(const BeanType &type, const QVariant &a, const QVariant &b);
    // Java's natural order of set elements and map keys (numbers by value, texts by UTF-16 units).
    static bool lessThan(const QVariant &a, const QVariant &b);

private:
    void line(int indent, const QString &text);
    void writeValue(int indent, const BeanType &type, const QVariant &value);
    void writeBean(int indent, const Bean &bean);
    void writeRecord(int indent, const BeanType &type, const QVariant &value);
    void writeCollection(int indent, const BeanType &type, const QVariant &value);
    void writeAwtObject(int indent, const BeanType &type, const QVariant &value);
    // The getField/set statements turning base into value on the object named id.
    void writeAwtFieldSets(int indent, const BeanType &type, const QVariant &value,
                           const QVariant &base, const QString &id);
    // Statements turning `base` into `value` in place; false when only a new object can do it.
    bool canChangeInPlace(const BeanType &type, const QVariant &value, const QVariant &base) const;
    void writeChanges(int indent, const BeanType &type, const QVariant &value,
                      const QVariant &base);
    void writeBeanChanges(int indent, const Bean &bean, const Bean &base);
    bool beanNeedsId(const Bean &bean, const Bean &base) const;
    QString nextId(const QString &simpleName);

    QString i_strJavaVersion;
    QByteArray i_out;
    QHash<QString, int> i_idCounters;
};

} // namespace kelp::settings
