/*
 * Translates between the kinds of bean values and the Java class names that stand for them in a
 * document, and takes value records apart into named numbers. Two name tables serve both
 * directions: javaClass() searches them by kind, recordKindOf() and awtKindOf() by name. To build
 * a record, the decoder takes newRecord() as the start value, then finds a field by name in
 * recordFields() or awtFields() and calls its setter on that QVariant. The field setters change a
 * copy and store it back, so the caller's QVariant must already hold a value of the matching type.
 */
#include "settings/BeanType.h"

#include "foundation/values/Cmyk.h"
#include "foundation/values/DimDouble.h"
#include "foundation/values/Lab.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/values/Rgb.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>

#include <cmath>
#include <cstdint>

namespace kelp::settings {

namespace f = kelp::foundation;

namespace {

// Wraps a getter and setter pair of record R as a field working on a QVariant. The member pointers
// are captured by value, so the field can outlive this call.
template <class R>
BeanType::RecordField dfield(const char *name, double (R::*get)() const, void (R::*set)(double))
{
    return {QString::fromLatin1(name), false,
            [get](const QVariant &v) { return (v.value<R>().*get)(); },
            [set](QVariant &v, double d) {
                // value<R>() returns a copy, so changing it alone would leave the QVariant as it
                // was; the last line stores the result.
                R r = v.value<R>();
                (r.*set)(d);
                v = QVariant::fromValue(r);
            }};
}

// Same as dfield for 16-bit fields, with the isShort flag set so that the decoder asks for a short
// value. Values pass through double, which holds each 16-bit integer exactly.
template <class R>
BeanType::RecordField sfield(const char *name, std::int16_t (R::*get)() const,
                             void (R::*set)(std::int16_t))
{
    return {QString::fromLatin1(name), true,
            [get](const QVariant &v) { return double((v.value<R>().*get)()); },
            [set](QVariant &v, double d) {
                // The cast needs a number within the short range, -32768 to 32767. The decoder
                // meets this by reading the value as BeanKind::Short first.
                R r = v.value<R>();
                (r.*set)(static_cast<std::int16_t>(d));
                v = QVariant::fromValue(r);
            }};
}

struct RecordName {
    BeanKind kind;
    const char *javaClass;
};

// The foundation records keep the Java packages of the stored documents.
constexpr RecordName c_recordNames[] = {
    {BeanKind::DimDouble, "cmn.math.DimDouble"},
    {BeanKind::PtDouble, "cmn.math.PtDouble"},
    {BeanKind::RectDouble, "cmn.math.RectDouble"},
    {BeanKind::Cmyk, "cmn.color.Cmyk"},
    {BeanKind::Lab, "cmn.color.Lab"},
    {BeanKind::Rgb, "cmn.color.Rgb"},
};

// Kept apart from the records because these two are stored through int field statements, not bean
// properties; awtKindOf() must not match a record, nor recordKindOf() one of these.
constexpr RecordName c_awtNames[] = {
    {BeanKind::Dimension, "java.awt.Dimension"},
    {BeanKind::Point, "java.awt.Point"},
};

} // namespace

QString BeanType::javaClass() const
{
    switch (kind) {
    case BeanKind::Integer:
        return QStringLiteral("java.lang.Integer");
    case BeanKind::Long:
        return QStringLiteral("java.lang.Long");
    case BeanKind::Short:
        return QStringLiteral("java.lang.Short");
    case BeanKind::Double:
        return QStringLiteral("java.lang.Double");
    case BeanKind::Float:
        return QStringLiteral("java.lang.Float");
    case BeanKind::Boolean:
        return QStringLiteral("java.lang.Boolean");
    case BeanKind::String:
        return QStringLiteral("java.lang.String");
    case BeanKind::Date:
        return QStringLiteral("java.util.Date");
    case BeanKind::List:
        return QStringLiteral("java.util.ArrayList");
    case BeanKind::SortedSet:
        return QStringLiteral("java.util.TreeSet");
    case BeanKind::Map:
        return QStringLiteral("java.util.TreeMap");
    case BeanKind::Array:
        // An array answers with its innermost element's class: an array of arrays of Integer gives
        // java.lang.Integer. The nesting shows only in arrayComponentClass().
        return element ? element->javaClass() : QString();
    case BeanKind::Bean:
        return beanClass;
    default:
        // Record and java.awt kinds take their names from the same tables that the reverse lookups
        // search, so both directions agree.
        for (const RecordName &r : c_recordNames) {
            if (r.kind == kind)
                return QString::fromLatin1(r.javaClass);
        }
        for (const RecordName &r : c_awtNames) {
            if (r.kind == kind)
                return QString::fromLatin1(r.javaClass);
        }
        return QString();
    }
}

// Sets *found in either case, so the pointer must not be null. The comparison is exact and
// case-sensitive.
BeanKind BeanType::recordKindOf(const QString &javaClass, bool *found)
{
    for (const RecordName &r : c_recordNames) {
        if (javaClass == QLatin1String(r.javaClass)) {
            *found = true;
            return r.kind;
        }
    }
    *found = false;
    // Only a filler: BeanKind::String means nothing here, and callers must look at *found first.
    return BeanKind::String;
}

QVariant BeanType::newRecord() const
{
    switch (kind) {
    case BeanKind::DimDouble:
        return QVariant::fromValue(f::DimDouble());
    case BeanKind::PtDouble:
        return QVariant::fromValue(f::PtDouble());
    case BeanKind::RectDouble:
        return QVariant::fromValue(f::RectDouble());
    case BeanKind::Cmyk:
        return QVariant::fromValue(f::Cmyk());
    case BeanKind::Lab:
        return QVariant::fromValue(f::Lab());
    case BeanKind::Rgb:
        return QVariant::fromValue(f::Rgb());
    case BeanKind::Dimension:
        return QSize(0, 0); // QSize() would be the invalid (-1, -1)
    case BeanKind::Point:
        return QPoint(0, 0);
    default:
        return QVariant();
    }
}

// Builds a new list on each call, so a caller handling many values of one type does well to keep
// the result. The decoder looks fields up by name and does not depend on their order.
QList<BeanType::RecordField> BeanType::recordFields() const
{
    switch (kind) {
    case BeanKind::DimDouble:
        return {dfield("height", &f::DimDouble::getHeight, &f::DimDouble::setHeight),
                dfield("width", &f::DimDouble::getWidth, &f::DimDouble::setWidth)};
    case BeanKind::PtDouble:
        return {dfield("x", &f::PtDouble::getX, &f::PtDouble::setX),
                dfield("y", &f::PtDouble::getY, &f::PtDouble::setY)};
    case BeanKind::RectDouble:
        return {dfield("height", &f::RectDouble::getHeight, &f::RectDouble::setHeight),
                dfield("width", &f::RectDouble::getWidth, &f::RectDouble::setWidth),
                dfield("x", &f::RectDouble::getX, &f::RectDouble::setX),
                dfield("y", &f::RectDouble::getY, &f::RectDouble::setY)};
    // By name, k comes before m, so the order is c, k, m, y.
    case BeanKind::Cmyk:
        return {sfield("c", &f::Cmyk::getC, &f::Cmyk::setC),
                sfield("k", &f::Cmyk::getK, &f::Cmyk::setK),
                sfield("m", &f::Cmyk::getM, &f::Cmyk::setM),
                sfield("y", &f::Cmyk::getY, &f::Cmyk::setY)};
    case BeanKind::Lab:
        return {dfield("a", &f::Lab::getA, &f::Lab::setA),
                dfield("b", &f::Lab::getB, &f::Lab::setB),
                dfield("l", &f::Lab::getL, &f::Lab::setL)};
    case BeanKind::Rgb:
        return {sfield("b", &f::Rgb::getB, &f::Rgb::setB),
                sfield("g", &f::Rgb::getG, &f::Rgb::setG),
                sfield("r", &f::Rgb::getR, &f::Rgb::setR)};
    default:
        return {};
    }
}

BeanKind BeanType::awtKindOf(const QString &javaClass, bool *found)
{
    for (const RecordName &r : c_awtNames) {
        if (javaClass == QLatin1String(r.javaClass)) {
            *found = true;
            return r.kind;
        }
    }
    *found = false;
    return BeanKind::String;
}

// Unlike the record fields, these getters and setters carry plain int, matching the int fields of
// the Java classes.
QList<BeanType::IntField> BeanType::awtFields() const
{
    switch (kind) {
    case BeanKind::Dimension:
        return {{QStringLiteral("width"), [](const QVariant &v) { return v.toSize().width(); },
                 [](QVariant &v, int i) {
                     // toSize() returns a copy, so the changed size has to be assigned back to the
                     // QVariant.
                     QSize s = v.toSize();
                     s.setWidth(i);
                     v = s;
                 }},
                {QStringLiteral("height"), [](const QVariant &v) { return v.toSize().height(); },
                 [](QVariant &v, int i) {
                     QSize s = v.toSize();
                     s.setHeight(i);
                     v = s;
                 }}};
    case BeanKind::Point:
        return {{QStringLiteral("x"), [](const QVariant &v) { return v.toPoint().x(); },
                 [](QVariant &v, int i) {
                     QPoint p = v.toPoint();
                     p.setX(i);
                     v = p;
                 }},
                {QStringLiteral("y"), [](const QVariant &v) { return v.toPoint().y(); },
                 [](QVariant &v, int i) {
                     QPoint p = v.toPoint();
                     p.setY(i);
                     v = p;
                 }}};
    default:
        return {};
    }
}

namespace {

// The JVM's descriptor of a component type: "Ljava.lang.Integer;" or "[Ljava.lang.Integer;".
QString componentDescriptor(const BeanType &type)
{
    // Each array level adds one "[" and recurses; the innermost type ends it with "L", its class
    // name and ";".
    if (type.kind == BeanKind::Array)
        return QLatin1Char('[') + (type.element ? componentDescriptor(*type.element) : QString());
    return QLatin1Char('L') + type.javaClass() + QLatin1Char(';');
}

} // namespace

// Describes the element, not the array itself. An array of Integer gives "java.lang.Integer", an
// array of arrays "[Ljava.lang.Integer;", and one level more "[[Ljava.lang.Integer;". The decoder
// compares an array's "class" attribute with this text exactly.
QString BeanType::arrayComponentClass() const
{
    // Types without an element, such as plain values, give an empty name.
    if (!element)
        return {};
    if (element->kind == BeanKind::Array)
        return componentDescriptor(*element);
    return element->javaClass();
}

// Goes through javaClass(), so an array yields its innermost element's short name. A class name
// without a dot comes back whole.
QString BeanType::simpleName() const
{
    const QString name = javaClass();
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

} // namespace kelp::settings
