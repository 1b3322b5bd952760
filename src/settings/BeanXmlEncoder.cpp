/*
 * Writes a bean as a java.beans.XMLEncoder document that holds the differences from a new instance
 * of its class. encode() starts at the root, and writeBean() and writeBeanChanges() walk the
 * properties by name, skip those valuesEqual() finds unchanged and recurse through writeValue()
 * for nested values. canChangeInPlace() decides between statements on the object the getter
 * returns and a whole new value for the setter. The output buffer and the id counters are shared
 * by the write methods and reset by encode(), so ids depend on the order in which elements are
 * written.
 */
#include "settings/BeanXmlEncoder.h"

#include "settings/Bean.h"
#include "settings/BeanClass.h"

#include "foundation/lang/JavaNumber.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelp::settings {

namespace {

// The ranges leave out the control characters other than tab, line feed and carriage return, the
// surrogates D800 to DFFF, and FFFE and FFFF.
bool isValidXmlChar(char32_t code)
{
    return (code >= 0x20 && code <= 0xD7FF) || code == 0x0A || code == 0x09 || code == 0x0D ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Java's XMLEncoder quoting; characters XML cannot carry become <char code="#hex"/>. Java goes
// by UTF-16 units, so a surrogate without its partner is written by its own code ("#d800").
QString quoteText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A full pair is joined into one code point and its second unit skipped: D83D DE00 becomes
        // 1F600, which is valid, while either half alone would fail the check below. A high
        // surrogate at the very end of the text has no partner and stays single.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (c) {
        case '&':
            out += QLatin1String("&amp;");
            continue;
        case '<':
            out += QLatin1String("&lt;");
            continue;
        case '>':
            out += QLatin1String("&gt;");
            continue;
        case '"':
            out += QLatin1String("&quot;");
            continue;
        case '\'':
            out += QLatin1String("&apos;");
            continue;
        // Legal in XML, yet escaped: a parser turns a raw carriage return into a line feed, so the
        // text would read back changed.
        case '\r':
            out += QLatin1String("&#13;");
            continue;
        default:
            break;
        }
        // Appended unit by unit: QString::fromUcs4 would take a U+FEFF for a byte order mark
        // and drop it, while XML carries it as it stands.
        if (isValidXmlChar(c) && c <= 0xFFFF) {
            out += QChar(char16_t(c));
        } else if (isValidXmlChar(c)) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            // The code is written in lowercase hex without padding, so U+0001 gives "#1".
            out += QStringLiteral("<char code=\"#%1\"/>").arg(uint(c), 0, 16);
        }
    }
    return out;
}

QString attr(const QString &text)
{
    return quoteText(text);
}

// Name order makes the output independent of the order in which the class declares its properties.
// The pointers refer to the entries of getProperties() and hold only as long as those do.
QList<const BeanProperty *> sortedProperties(const BeanClass &cls)
{
    QList<const BeanProperty *> props;
    for (const BeanProperty &p : cls.getProperties())
        props.append(&p);
    std::stable_sort(props.begin(), props.end(), [](const BeanProperty *a, const BeanProperty *b) {
        return a->name < b->name;
    });
    return props;
}

// Elements lessThan() cannot rank count as equal, and the stable sort leaves them in the order the
// caller had them.
QVariantList sortedElements(const QVariant &value)
{
    QVariantList list = value.toList();
    std::stable_sort(list.begin(), list.end(), &BeanXmlEncoder::lessThan);
    return list;
}

// Orders the entries by key alone; values play no part.
BeanMap sortedMap(const QVariant &value)
{
    BeanMap map = value.value<BeanMap>();
    std::stable_sort(map.begin(), map.end(), [](const auto &a, const auto &b) {
        return BeanXmlEncoder::lessThan(a.first, b.first);
    });
    return map;
}

// Double.equals and Float.equals compare the bits: -0.0 differs from 0.0, NaN equals NaN.
bool sameJavaDouble(double a, double b)
{
    // NaN compares unequal to itself in C++, so it has to be settled before the == below.
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // == takes 0.0 and -0.0 for the same number; the sign bit tells them apart.
    return a == b && std::signbit(a) == std::signbit(b);
}

// A text is null when absent or a null QString; null and "" are different values, as in Java.
bool isNullText(const QVariant &v)
{
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isNull());
}

// Maps are held as a BeanMap and the other collections as a QVariantList, hence the two ways to
// read them. A null value would look empty here too, so callers rule out null first.
bool isEmptyCollection(const BeanType &type, const QVariant &value)
{
    if (type.kind == BeanKind::Map)
        return value.value<BeanMap>().isEmpty();
    return value.toList().isEmpty();
}

} // namespace

BeanXmlEncoder::BeanXmlEncoder(QString javaVersion) : i_strJavaVersion(std::move(javaVersion)) {}

// Orders set elements and map keys for writing and comparing. Values of different numeric types
// can still be ranked; pairs with no common ground are reported as neither before the other.
bool BeanXmlEncoder::lessThan(const QVariant &a, const QVariant &b)
{
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (ta == QMetaType::QString && tb == QMetaType::QString)
        return a.toString() < b.toString();
    if (ta == QMetaType::QDateTime && tb == QMetaType::QDateTime)
        return a.toDateTime() < b.toDateTime();
    // Has to come before the integer branch: as integers 1.2 and 1.4 would both become 1 and tie.
    if (ta == QMetaType::Double || tb == QMetaType::Double || ta == QMetaType::Float ||
        tb == QMetaType::Float)
        return a.toDouble() < b.toDouble();
    if (a.canConvert<qlonglong>() && b.canConvert<qlonglong>())
        return a.toLongLong() < b.toLongLong();
    return false;
}

// Decides whether a property is written at all, so a difference missed here is a value lost from
// the document. Collections, maps and beans are compared by content, recursively, with the
// declared element types.
bool BeanXmlEncoder::valuesEqual(const BeanType &type, const QVariant &a, const QVariant &b)
{
    // Strings go before the general null check because a null text has two forms, an invalid
    // QVariant and a null QString, which must count as equal.
    if (type.kind == BeanKind::String) {
        if (isNullText(a) || isNullText(b))
            return isNullText(a) == isNullText(b);
        return a.toString() == b.toString();
    }
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    switch (type.kind) {
    case BeanKind::Double:
        return sameJavaDouble(a.toDouble(), b.toDouble());
    case BeanKind::Float:
        // Both sides are narrowed to float first, so a 0.1 held as a double equals a 0.1 held as a
        // float; compared as doubles they would differ.
        return sameJavaDouble(a.toFloat(), b.toFloat());
    case BeanKind::Array:
    case BeanKind::List:
    case BeanKind::SortedSet: {
        // Sets compare as sets, whatever order the caller keeps them in.
        const bool sorted = type.kind == BeanKind::SortedSet;
        const QVariantList la = sorted ? sortedElements(a) : a.toList();
        const QVariantList lb = sorted ? sortedElements(b) : b.toList();
        if (la.size() != lb.size())
            return false;
        for (qsizetype i = 0; i < la.size(); ++i) {
            if (!valuesEqual(*type.element, la[i], lb[i]))
                return false;
        }
        return true;
    }
    case BeanKind::Map: {
        // Sorting both sides by key lines up equal entries, so two maps filled in different orders
        // still match pair by pair.
        const BeanMap ma = sortedMap(a);
        const BeanMap mb = sortedMap(b);
        if (ma.size() != mb.size())
            return false;
        for (qsizetype i = 0; i < ma.size(); ++i) {
            if (!valuesEqual(*type.key, ma[i].first, mb[i].first) ||
                !valuesEqual(*type.element, ma[i].second, mb[i].second))
                return false;
        }
        return true;
    }
    case BeanKind::Bean: {
        const BeanPtr ba = a.value<BeanPtr>();
        const BeanPtr bb = b.value<BeanPtr>();
        if (!ba || !bb)
            return !ba && !bb;
        // Classes are told apart by the address of their BeanClass, and the property loop below
        // relies on both beans having the same one.
        if (&ba->beanClass() != &bb->beanClass())
            return false;
        for (const BeanProperty &p : ba->beanClass().getProperties()) {
            if (!valuesEqual(p.type, p.get(*ba), p.get(*bb)))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

// Clearing the counters makes ids start at 0 in each document, so encoding the same bean twice
// gives the same names. The buffer is handed out and left empty.
QByteArray BeanXmlEncoder::encode(const Bean &bean)
{
    i_out.clear();
    i_idCounters.clear();
    i_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    line(0, QStringLiteral("<java version=\"%1\" class=\"java.beans.XMLDecoder\">")
                .arg(attr(i_strJavaVersion)));
    writeBean(1, bean);
    line(0, QStringLiteral("</java>"));
    return std::exchange(i_out, QByteArray());
}

void BeanXmlEncoder::line(int indent, const QString &text)
{
    i_out += QByteArray(indent, ' ');
    i_out += text.toUtf8();
    i_out += '\n';
}

// Numbers run separately for each simple name, from 0: the first two Point objects become Point0
// and Point1.
QString BeanXmlEncoder::nextId(const QString &simpleName)
{
    int &counter = i_idCounters[simpleName];
    return simpleName + QString::number(counter++);
}

// Must agree with the choice writeBeanChanges() makes: a property that is null or gets a whole new
// value does not call for an id, one changed in place does.
bool BeanXmlEncoder::beanNeedsId(const Bean &bean, const Bean &base) const
{
    // Java names an object when a statement refers back to it: each in-place change does.
    for (const BeanProperty &p : bean.beanClass().getProperties()) {
        const QVariant v = p.get(bean);
        const QVariant d = p.get(base);
        if (v.isValid() && !valuesEqual(p.type, v, d) && canChangeInPlace(p.type, v, d))
            return true;
    }
    return false;
}

// Without a default instance to compare with, the bean is written as an empty element with neither
// id nor properties.
void BeanXmlEncoder::writeBean(int indent, const Bean &bean)
{
    const BeanClass &cls = bean.beanClass();
    const std::unique_ptr<Bean> base = cls.newInstance();
    QString head = QStringLiteral("<object class=\"%1\"").arg(attr(cls.getJavaName()));
    // The id is drawn before the body is written, so an outer object gets a lower number than a
    // nested one of the same class.
    if (base && beanNeedsId(bean, *base))
        head += QStringLiteral(" id=\"%1\"").arg(attr(nextId(cls.getSimpleName())));
    // The opening line is written on trial. If no change follows it, the buffer is cut back to
    // this mark and the self-closing form takes its place.
    const qsizetype mark = i_out.size();
    line(indent, head + QLatin1Char('>'));
    const qsizetype bodyStart = i_out.size();
    if (base)
        writeBeanChanges(indent + 1, bean, *base);
    if (i_out.size() == bodyStart) {
        i_out.truncate(mark);
        line(indent, head + QStringLiteral("/>"));
    } else {
        line(indent, QStringLiteral("</object>"));
    }
}

// Both beans must be of the same class, as the properties of the first are read from both. Writes
// nothing when they are equal, which writeBean() uses to choose the short form.
void BeanXmlEncoder::writeBeanChanges(int indent, const Bean &bean, const Bean &base)
{
    for (const BeanProperty *p : sortedProperties(bean.beanClass())) {
        const QVariant v = p->get(bean);
        const QVariant d = p->get(base);
        if (valuesEqual(p->type, v, d))
            continue;
        if (p->type.isAwtFields() && canChangeInPlace(p->type, v, d)) {
            // Java changes the object the getter gave in place, naming it on the getter.
            const QString id = nextId(p->type.simpleName());
            line(indent, QStringLiteral("<void id=\"%1\" property=\"%2\">").arg(id, attr(p->name)));
            writeAwtFieldSets(indent + 1, p->type, v, d, id);
            line(indent, QStringLiteral("</void>"));
            continue;
        }
        // The body takes one of three forms: null, statements on the getter's object, or a new
        // value for the setter. A null has to be spelled out when the default is not null, since
        // leaving the property out would keep the default.
        line(indent, QStringLiteral("<void property=\"%1\">").arg(attr(p->name)));
        if (!v.isValid() || (p->type.kind == BeanKind::String && isNullText(v)))
            line(indent + 1, QStringLiteral("<null/>"));
        else if (canChangeInPlace(p->type, v, d))
            writeChanges(indent + 1, p->type, v, d);
        else
            writeValue(indent + 1, p->type, v);
        line(indent, QStringLiteral("</void>"));
    }
}

// Tells whether statements on the default object can turn it into the value. Either side being
// null rules that out, as there is no object to change or none to keep.
bool BeanXmlEncoder::canChangeInPlace(const BeanType &type, const QVariant &value,
                                      const QVariant &base) const
{
    if (!value.isValid() || !base.isValid())
        return false;
    switch (type.kind) {
    case BeanKind::List:
    case BeanKind::SortedSet:
    case BeanKind::Map:
        // Statements can add entries but not remove them. With an empty default, [1, 2] becomes
        // two adds; with a default of [1] they would yield [1, 1, 2], so a new list is written
        // instead.
        return isEmptyCollection(type, base);
    case BeanKind::Bean: {
        // A null pointer inside a valid QVariant also counts as no bean, and a bean of another
        // class needs a new object.
        const BeanPtr v = value.value<BeanPtr>();
        const BeanPtr b = base.value<BeanPtr>();
        return v && b && &v->beanClass() == &b->beanClass();
    }
    default:
        return type.isRecord() || type.isAwtFields();
    }
}

// Writes the statements that lead from base to value. For beans both pointers must be set and of
// one class, which canChangeInPlace() has checked; for collections base is never read and is taken
// to be empty.
void BeanXmlEncoder::writeChanges(int indent, const BeanType &type, const QVariant &value,
                                  const QVariant &base)
{
    if (type.kind == BeanKind::Bean) {
        writeBeanChanges(indent, *value.value<BeanPtr>(), *base.value<BeanPtr>());
    } else if (type.isRecord()) {
        for (const BeanType::RecordField &f : type.recordFields()) {
            // Record fields of either type are read as double; a short is cast back to an integer,
            // so 5.0 is written as 5.
            const double v = f.get(value);
            if (sameJavaDouble(v, f.get(base)))
                continue;
            line(indent, QStringLiteral("<void property=\"%1\">").arg(f.name));
            if (f.isShort)
                line(indent + 1, QStringLiteral("<short>%1</short>").arg(qint64(v)));
            else
                line(
                    indent + 1,
                    QStringLiteral("<double>%1</double>").arg(foundation::JavaNumber::toString(v)));
            line(indent, QStringLiteral("</void>"));
        }
    } else if (type.kind == BeanKind::Map) {
        // put takes its two arguments in order, key first, then value.
        for (const auto &[k, v] : sortedMap(value)) {
            line(indent, QStringLiteral("<void method=\"put\">"));
            writeValue(indent + 1, *type.key, k);
            writeValue(indent + 1, *type.element, v);
            line(indent, QStringLiteral("</void>"));
        }
    } else {
        // A list keeps its order, which is part of its value; a set is sorted so that equal sets
        // give the same text.
        const QVariantList list =
            type.kind == BeanKind::SortedSet ? sortedElements(value) : value.toList();
        for (const QVariant &e : list) {
            line(indent, QStringLiteral("<void method=\"add\">"));
            writeValue(indent + 1, *type.element, e);
            line(indent, QStringLiteral("</void>"));
        }
    }
}

// A record as a new object: its fields are compared with a fresh record, and one that matches it
// shrinks to the self-closing form. No id is needed, as nested property statements already apply
// to the enclosing object.
void BeanXmlEncoder::writeRecord(int indent, const BeanType &type, const QVariant &value)
{
    const QString head = QStringLiteral("<object class=\"%1\"").arg(type.javaClass());
    const qsizetype mark = i_out.size();
    line(indent, head + QLatin1Char('>'));
    const qsizetype bodyStart = i_out.size();
    writeChanges(indent + 1, type, value, type.newRecord());
    if (i_out.size() == bodyStart) {
        i_out.truncate(mark);
        line(indent, head + QStringLiteral("/>"));
    } else {
        line(indent, QStringLiteral("</object>"));
    }
}

void BeanXmlEncoder::writeCollection(int indent, const BeanType &type, const QVariant &value)
{
    const QString head = QStringLiteral("<object class=\"%1\"").arg(type.javaClass());
    if (isEmptyCollection(type, value)) {
        line(indent, head + QStringLiteral("/>"));
        return;
    }
    line(indent, head + QLatin1Char('>'));
    // The missing base stands for the empty collection a new object starts as, so each entry is
    // written.
    writeChanges(indent + 1, type, value, QVariant());
    line(indent, QStringLiteral("</object>"));
}

// Writes a complete value, independent of any default the property has. The declared type, not the
// type inside the QVariant, picks the element, so an int held in a Long property is still written
// as a long.
void BeanXmlEncoder::writeValue(int indent, const BeanType &type, const QVariant &value)
{
    if (!value.isValid()) {
        line(indent, QStringLiteral("<null/>"));
        return;
    }
    switch (type.kind) {
    case BeanKind::Integer:
        line(indent, QStringLiteral("<int>%1</int>").arg(value.toInt()));
        return;
    case BeanKind::Long:
        line(indent, QStringLiteral("<long>%1</long>").arg(value.toLongLong()));
        return;
    case BeanKind::Short:
        line(indent, QStringLiteral("<short>%1</short>").arg(value.toInt()));
        return;
    case BeanKind::Double:
        line(indent, QStringLiteral("<double>%1</double>")
                         .arg(foundation::JavaNumber::toString(value.toDouble())));
        return;
    case BeanKind::Float:
        // Float.toString: the shortest text that reads back the same float ("0.1", not the
        // double digits of the widened value).
        line(indent, QStringLiteral("<float>%1</float>")
                         .arg(foundation::JavaNumber::toString(value.toFloat())));
        return;
    case BeanKind::Boolean:
        line(indent, value.toBool() ? QStringLiteral("<boolean>true</boolean>")
                                    : QStringLiteral("<boolean>false</boolean>"));
        return;
    case BeanKind::String:
        if (isNullText(value))
            line(indent, QStringLiteral("<null/>"));
        else
            line(indent, QStringLiteral("<string>%1</string>").arg(quoteText(value.toString())));
        return;
    case BeanKind::Date:
        line(indent, QStringLiteral("<object class=\"java.util.Date\">"));
        // The number stands directly in the object element, which makes it a constructor argument:
        // milliseconds since 1970 UTC, so one second past the epoch gives 1000.
        line(indent + 1,
             QStringLiteral("<long>%1</long>").arg(value.toDateTime().toMSecsSinceEpoch()));
        line(indent, QStringLiteral("</object>"));
        return;
    case BeanKind::Array: {
        const QVariantList list = value.toList();
        const QString head = QStringLiteral("<array class=\"%1\" length=\"%2\"")
                                 .arg(type.arrayComponentClass())
                                 .arg(list.size());
        const qsizetype mark = i_out.size();
        line(indent, head + QLatin1Char('>'));
        const qsizetype bodyStart = i_out.size();
        // Entries carry their index, so gaps are allowed: [null, 7] has length 2 and a single
        // statement for index 1. Zeros and empty texts are still written; an array of nulls, or an
        // empty one, leaves just the head with its length.
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!list[i].isValid())
                continue; // a new array holds null there already
            line(indent + 1, QStringLiteral("<void index=\"%1\">").arg(i));
            writeValue(indent + 2, *type.element, list[i]);
            line(indent + 1, QStringLiteral("</void>"));
        }
        if (i_out.size() == bodyStart) {
            i_out.truncate(mark);
            line(indent, head + QStringLiteral("/>"));
        } else {
            line(indent, QStringLiteral("</array>"));
        }
        return;
    }
    case BeanKind::List:
    case BeanKind::SortedSet:
    case BeanKind::Map:
        writeCollection(indent, type, value);
        return;
    case BeanKind::Bean: {
        const BeanPtr bean = value.value<BeanPtr>();
        if (bean)
            writeBean(indent, *bean);
        else
            line(indent, QStringLiteral("<null/>"));
        return;
    }
    // These two need an id and field statements, unlike the records handled by the default branch.
    case BeanKind::Dimension:
    case BeanKind::Point:
        writeAwtObject(indent, type, value);
        return;
    default:
        writeRecord(indent, type, value);
        return;
    }
}

// A value equal to a new object returns before nextId() is called, so it uses up no number and
// later ids stay consecutive.
void BeanXmlEncoder::writeAwtObject(int indent, const BeanType &type, const QVariant &value)
{
    const QString head = QStringLiteral("<object class=\"%1\"").arg(type.javaClass());
    const QVariant base = type.newRecord();
    if (valuesEqual(type, value, base)) {
        line(indent, head + QStringLiteral("/>"));
        return;
    }
    const QString id = nextId(type.simpleName());
    line(indent, head + QStringLiteral(" id=\"%1\">").arg(id));
    writeAwtFieldSets(indent + 1, type, value, base, id);
    line(indent, QStringLiteral("</object>"));
}

// Sets each changed field through reflection: getField yields the field by name, and the nested
// set takes the target object and the number. With x going from 0 to 5, it writes the name x, a
// reference to id and the int 5. The caller must already have opened the element carrying that id,
// or the reference points to nothing.
void BeanXmlEncoder::writeAwtFieldSets(int indent, const BeanType &type, const QVariant &value,
                                       const QVariant &base, const QString &id)
{
    for (const BeanType::IntField &f : type.awtFields()) {
        const int v = f.get(value);
        if (v == f.get(base))
            continue;
        line(indent, QStringLiteral("<void class=\"%1\" method=\"getField\">").arg(type.javaClass()));
        line(indent + 1, QStringLiteral("<string>%1</string>").arg(f.name));
        line(indent + 1, QStringLiteral("<void method=\"set\">"));
        line(indent + 2, QStringLiteral("<object idref=\"%1\"/>").arg(id));
        line(indent + 2, QStringLiteral("<int>%1</int>").arg(v));
        line(indent + 1, QStringLiteral("</void>"));
        line(indent, QStringLiteral("</void>"));
    }
}

} // namespace kelp::settings
