// Value type of one bean-XML property: which element form it is stored in and how its QVariant
// holds it. Plain immutable description, shared freely between threads.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <utility>

namespace kelp::settings {

class Bean;

// Values in QVariant: absent (null) is an invalid QVariant; Integer int, Long qlonglong,
// Short short, Double double, Float float, Boolean bool, String QString, Date QDateTime (UTC ms),
// records their foundation type, Array/List/SortedSet QVariantList, Map BeanMap (key order), Bean
// BeanPtr.
enum class BeanKind {
    Integer,
    Long,
    Short,
    Double,
    Float, // java.lang.Float: a float in the QVariant, written <float>
    Boolean,
    String,
    Date,
    DimDouble,
    PtDouble,
    RectDouble,
    Cmyk,
    Lab,
    Rgb,
    Dimension, // java.awt.Dimension as QSize
    Point,     // java.awt.Point as QPoint
    Array,
    List,
    SortedSet,
    Map,
    Bean
};

using BeanPtr = std::shared_ptr<Bean>;
using BeanMap = QList<std::pair<QVariant, QVariant>>;

struct BeanType {
    BeanKind kind = BeanKind::String;
    std::shared_ptr<const BeanType> element; // Array, List, SortedSet elements; Map values
    std::shared_ptr<const BeanType> key;     // Map keys
    QString beanClass;                       // Bean: the Java class name of the nested bean
    // Array, List, SortedSet, Map: the most entries a sound document holds; -1 for the decoder's
    // own bound. The decoder refuses a longer one at the entry past it, reading no further.
    qsizetype most = -1;

    static BeanType of(BeanKind kind) { return BeanType{kind, nullptr, nullptr, {}, -1}; }
    static BeanType bean(const QString &javaClass)
    {
        return BeanType{BeanKind::Bean, nullptr, nullptr, javaClass, -1};
    }
    // This container type holding at most `entries` entries.
    BeanType withMost(qsizetype entries) const
    {
        BeanType t = *this;
        t.most = entries;
        return t;
    }
    static BeanType array(const BeanType &element) { return container(BeanKind::Array, element); }
    static BeanType list(const BeanType &element) { return container(BeanKind::List, element); }
    static BeanType sortedSet(const BeanType &element)
    {
        return container(BeanKind::SortedSet, element);
    }
    static BeanType map(const BeanType &key, const BeanType &value)
    {
        BeanType t = container(BeanKind::Map, value);
        t.key = std::make_shared<const BeanType>(key);
        return t;
    }

    bool isRecord() const { return kind >= BeanKind::DimDouble && kind <= BeanKind::Rgb; }
    // Java class written for an object or array component of this type.
    QString javaClass() const;
    // Array: the class written in the array's "class" attribute, its component type; a nested
    // array names its component in the JVM's binary form ("[Ljava.lang.Integer;").
    QString arrayComponentClass() const;

    // One field of a value record; records are stored as beans of numeric properties.
    struct RecordField {
        QString name;
        bool isShort;
        std::function<double(const QVariant &)> get;
        std::function<void(QVariant &, double)> set;
    };
    // Fields in Java's writing order (by name); empty for other kinds.
    QList<RecordField> recordFields() const;
    // A new value of a record or java.awt kind (all fields 0); invalid for other kinds.
    QVariant newRecord() const;
    static BeanKind recordKindOf(const QString &javaClass, bool *found);

    // java.awt.Dimension and java.awt.Point: Java writes their public int fields through
    // getField/set statements rather than as bean properties.
    bool isAwtFields() const { return kind == BeanKind::Dimension || kind == BeanKind::Point; }
    struct IntField {
        QString name;
        std::function<int(const QVariant &)> get;
        std::function<void(QVariant &, int)> set;
    };
    // Fields in Java's declaration order (width, height / x, y); empty for other kinds.
    QList<IntField> awtFields() const;
    // The unqualified Java class name ("Dimension"), which Java's object ids start with.
    QString simpleName() const;
    static BeanKind awtKindOf(const QString &javaClass, bool *found);

private:
    static BeanType container(BeanKind kind, const BeanType &element)
    {
        return BeanType{kind, std::make_shared<const BeanType>(element), nullptr, {}, -1};
    }
};

} // namespace kelp::settings
