#include "settings/BeanXmlDecoder.h"

#include "settings/Bean.h"
#include "settings/BeanClass.h"
#include "settings/BeanProperty.h"
#include "settings/BeanRegistry.h"
#include "settings/BeanXmlEncoder.h"
#include "settings/BeanXmlScan.h"

#include "foundation/lang/JavaNumber.h"

#include <QtCore/QDateTime>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace kelp::settings {

struct BeanXmlDecoder::Node {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    std::vector<Node> children;
    // The element held more entries than its type's bound; the rest was not read.
    bool overflow = false;

    QString attribute(const char *key) const
    {
        return attributes.value(QLatin1String(key)).toString();
    }
    bool has(const char *key) const { return attributes.hasAttribute(QLatin1String(key)); }
    // Attributes other than the listed ones mean a construct this decoder never executes.
    bool onlyAttributes(std::initializer_list<const char *> allowed) const
    {
        for (const QXmlStreamAttribute &a : attributes) {
            const bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char *k) {
                return a.name() == QLatin1String(k);
            });
            if (!ok)
                return false;
        }
        return true;
    }
};

namespace {

struct DecodeFailure {
    QString text;
};

[[noreturn]] void fail(const QString &text)
{
    throw DecodeFailure{text};
}

// A statement Java's decoder reports and skips while the rest of the document loads: a value
// of the wrong type, a null where a primitive belongs, an unbound reference.
struct BeanStatementFailure {
    QString text;
};

[[noreturn]] void skipBeanStatement(const QString &text)
{
    throw BeanStatementFailure{text};
}

using Node = BeanXmlDecoder::Node;

// The element names of the format share one string each instead of one copy per element.
QString decoderElementName(QStringView name)
{
    static const QString c_names[] = {
        QStringLiteral("void"),   QStringLiteral("string"), QStringLiteral("int"),
        QStringLiteral("object"), QStringLiteral("boolean"), QStringLiteral("double"),
        QStringLiteral("long"),   QStringLiteral("float"),  QStringLiteral("short"),
        QStringLiteral("array"),  QStringLiteral("null"),   QStringLiteral("java")};
    for (const QString &known : c_names)
        if (name == known)
            return known;
    return name.toString();
}

// What the parse knows of an open element from the document's classes, so a list can be cut at
// the entry past its bound without reading the rest into memory: the type of its value children,
// the type of the values its add, put and index statements carry, the bean class whose property
// statements it holds, and how many entries it may hold (-1: it holds no entries).
struct ParseFrame {
    const BeanType *valueType = nullptr;
    const BeanType *entryType = nullptr;
    const BeanClass *beanClass = nullptr;
    qsizetype most = -1;
    qsizetype entries = 0;
};

qsizetype entryBound(const BeanType &type)
{
    return type.most >= 0 ? type.most : BeanXmlDecoder::c_lMaxArrayLength;
}

bool isContainer(const BeanType &type)
{
    return type.kind == BeanKind::Array || type.kind == BeanKind::List
           || type.kind == BeanKind::SortedSet || type.kind == BeanKind::Map;
}

// A list past its bound: the property statement that holds it is skipped whole, however deep
// in its value the list lies, as a document's own check refuses the whole value.
struct ListPastBound {
    QString text;
};

// A list the parse cut at the entry past its bound.
void refuseOverflow(const Node &node, const BeanType &type)
{
    if (node.overflow)
        throw ListPastBound{QStringLiteral("a list of more than %1 entries").arg(entryBound(type))};
}

// The frame of a child element that just started under `parent`.
ParseFrame childFrame(const ParseFrame &parent, const Node &child, const BeanRegistry &registry)
{
    ParseFrame f;
    const bool isVoid = child.name == QLatin1String("void");
    if (isVoid && child.has("property")) {
        const BeanProperty *p =
            parent.beanClass ? parent.beanClass->findProperty(child.attribute("property")) : nullptr;
        if (!p)
            return f;
        f.valueType = &p->type;
        if (p->type.kind == BeanKind::Bean)
            f.beanClass = registry.find(p->type.beanClass);
        // Changes made in place on the property's own list are its entries.
        if (isContainer(p->type) && p->type.kind != BeanKind::Array) {
            f.entryType = p->type.element.get();
            f.most = entryBound(p->type);
        }
        return f;
    }
    if (isVoid && (child.has("method") || child.has("index"))) {
        f.valueType = parent.entryType;
        return f;
    }
    const bool isObject = child.name == QLatin1String("object");
    if (!isObject && child.name != QLatin1String("array"))
        return f;
    if (!parent.valueType) {
        // The document's own bean, at the top.
        if (isObject && child.has("class"))
            f.beanClass = registry.find(child.attribute("class"));
        return f;
    }
    const BeanType &type = *parent.valueType;
    if (type.kind == BeanKind::Bean && isObject) {
        f.beanClass = registry.find(child.attribute("class"));
    } else if (isContainer(type) && (type.kind == BeanKind::Array) != isObject) {
        f.entryType = type.element.get();
        f.most = entryBound(type);
        if (type.kind == BeanKind::Array)
            f.valueType = f.entryType;  // an array's entries may stand bare
    }
    return f;
}

// Builds the element tree from a document's events: the element starts, ends and texts in
// document order.
class TreeBuilder {
public:
    // What the reader does with the element that just started.
    enum class Next {
        Enter,          // reads its content
        Skip,           // skips the element
        SkipWithParent, // skips the element and the rest of its parent
    };

    TreeBuilder(Node &root, const std::function<void(qint64)> &spend,
                const BeanRegistry &registry)
        : i_root(root), i_spend(spend), i_registry(registry)
    {
    }

    Next start(QStringView name, const QXmlStreamAttributes &attributes)
    {
        if (i_stack.empty()) {
            if (i_bSeenRoot)
                fail(QStringLiteral("more than one root element"));
            i_bSeenRoot = true;
            i_root.name = decoderElementName(name);
            i_root.attributes = attributes;
            i_stack.push_back(&i_root);
            i_frames.emplace_back();
            return Next::Enter;
        }
        if (i_stack.size() >= size_t(BeanXmlDecoder::c_iMaxDepth))
            fail(QStringLiteral("elements nested too deeply"));
        i_spend(1);
        Node *parent = i_stack.back();
        if (name == QLatin1String("char") && parent->name == QLatin1String("string")) {
            keepBlank();
            // XML cannot carry some characters; Java writes them as <char code="#hex"/>.
            QString code = attributes.value(QLatin1String("code")).toString();
            bool ok = false;
            const uint value = code.startsWith(QLatin1Char('#')) ? code.mid(1).toUInt(&ok, 16)
                                                                 : code.toUInt(&ok);
            if (!ok || value > 0x10FFFF)
                fail(QStringLiteral("bad character code \"%1\"").arg(code));
            // A lone surrogate Java wrote by its code stays that UTF-16 unit.
            if (value <= 0xFFFF) {
                parent->text += QChar(char16_t(value));
            } else {
                const char32_t c = value;
                parent->text += QString::fromUcs4(&c, 1);
            }
            return Next::Skip;
        }
        // Blank text before a child is layout, not the parent's value.
        i_pBlankOwner = nullptr;
        ParseFrame &parentFrame = i_frames.back();
        if (parentFrame.most >= 0 && ++parentFrame.entries > parentFrame.most) {
            // The entry past the bound: neither it nor the rest of the list is kept.
            parent->overflow = true;
            parent->children.clear();
            parent->children.shrink_to_fit();
            i_stack.pop_back();
            i_frames.pop_back();
            return Next::SkipWithParent;
        }
        parent->children.push_back(Node{decoderElementName(name), attributes, {}, {}, false});
        Node &child = parent->children.back();
        ParseFrame frame = childFrame(parentFrame, child, i_registry);
        if (child.name == QLatin1String("array") && frame.most >= 0 && child.has("length")) {
            bool ok = false;
            const qlonglong length = child.attribute("length").toLongLong(&ok);
            // A length no array may have fails the document when it is evaluated.
            if (ok && length > frame.most && length <= BeanXmlDecoder::c_lMaxArrayLength) {
                child.overflow = true;
                return Next::Skip;
            }
        }
        i_stack.push_back(&child);
        i_frames.push_back(frame);
        return Next::Enter;
    }

    void end()
    {
        if (i_pBlankOwner == i_stack.back())
            keepBlank();
        i_stack.pop_back();
        i_frames.pop_back();
    }

    void characters(QStringView text, bool whitespace)
    {
        if (i_stack.empty())
            return;
        Node *open = i_stack.back();
        if (whitespace && open->text.isEmpty()) {
            // Between children it is layout; before any, it may still be the text.
            if (open->children.empty()) {
                if (i_pBlankOwner != open) {
                    i_sBlank.clear();
                    i_pBlankOwner = open;
                }
                i_sBlank += text;
            }
            return;
        }
        if (i_pBlankOwner == open)
            keepBlank();
        open->text += text;
    }

    void finish() const
    {
        if (!i_bSeenRoot)
            fail(QStringLiteral("empty document"));
    }

private:
    void keepBlank()
    {
        if (i_pBlankOwner) {
            i_pBlankOwner->text += i_sBlank;
            i_pBlankOwner = nullptr;
        }
    }

    Node &i_root;
    const std::function<void(qint64)> &i_spend;
    const BeanRegistry &i_registry;
    std::vector<Node *> i_stack;
    std::vector<ParseFrame> i_frames;
    bool i_bSeenRoot = false;
    // Blank text in an element that has no text or child yet: kept aside until the element
    // turns out to hold no child (then it is the element's text), so the indentation between
    // statements costs no string of its own.
    QString i_sBlank;
    Node *i_pBlankOwner = nullptr;
};

void parse(QXmlStreamReader &reader, Node &root, const std::function<void(qint64)> &spend,
           const BeanRegistry &registry)
{
    TreeBuilder tree(root, spend, registry);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Documents never carry one; refusing it keeps entity tricks out.
            fail(QStringLiteral("document type declarations are not accepted"));
        case QXmlStreamReader::StartElement:
            switch (tree.start(reader.name(), reader.attributes())) {
            case TreeBuilder::Next::Enter:
                break;
            case TreeBuilder::Next::SkipWithParent:
                reader.skipCurrentElement();
                reader.skipCurrentElement();
                break;
            case TreeBuilder::Next::Skip:
                reader.skipCurrentElement();
                break;
            }
            break;
        case QXmlStreamReader::EndElement:
            tree.end();
            break;
        case QXmlStreamReader::Characters:
            tree.characters(reader.text(), reader.isWhitespace());
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        fail(QStringLiteral("malformed XML at line %1: %2")
                 .arg(reader.lineNumber())
                 .arg(reader.errorString()));
    tree.finish();
}

// The same tree read without an XML reader from a document in the plain form the encoder writes
// (BeanXmlScan::readPlain); false when the document is in any other form, is refused, or needs
// an element skipped: the reader then reads it again from the start and judges it.
bool parsePlain(const QByteArray &xml, Node &root, const std::function<void(qint64)> &spend,
                const BeanRegistry &registry)
{
    class Events final : public BeanXmlScan::PlainEvents {
    public:
        explicit Events(TreeBuilder &tree) : i_tree(tree) {}
        bool startElement(QStringView name, const QXmlStreamAttributes &attributes) override
        {
            return i_tree.start(name, attributes) == TreeBuilder::Next::Enter;
        }
        bool endElement() override
        {
            i_tree.end();
            return true;
        }
        bool characters(QStringView text, bool whitespace) override
        {
            i_tree.characters(text, whitespace);
            return true;
        }

    private:
        TreeBuilder &i_tree;
    };
    try {
        TreeBuilder tree(root, spend, registry);
        Events events(tree);
        if (!BeanXmlScan::readPlain(xml, events))
            return false;
        tree.finish();
        return true;
    } catch (const DecodeFailure &) {
        return false;
    }
}

const char *const c_listClasses[] = {"java.util.ArrayList", "java.util.LinkedList",
                                     "java.util.Vector"};
const char *const c_setClasses[] = {"java.util.TreeSet", "java.util.HashSet",
                                    "java.util.LinkedHashSet"};
const char *const c_mapClasses[] = {"java.util.TreeMap", "java.util.HashMap",
                                    "java.util.LinkedHashMap", "java.util.Hashtable"};

template <size_t N> bool oneOf(const QString &name, const char *const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char *n) { return name == QLatin1String(n); });
}

const Node &singleValue(const Node &node)
{
    if (node.children.size() != 1)
        fail(QStringLiteral("<%1> needs exactly one value").arg(node.name));
    return node.children.front();
}

int javaDigitValue(QChar c, int radix)
{
    int d = c.digitValue(); // any Unicode decimal digit, as Character.digit takes
    if (d < 0 && c.unicode() < 0x80 && std::isalpha(c.unicode()))
        d = std::tolower(c.unicode()) - 'a' + 10;
    return d >= 0 && d < radix ? d : -1;
}

// Integer.decode, Long.decode and Short.decode: a sign, then "0x", "0X" or "#" for hex, a
// leading 0 for octal ("010" is 8), else decimal; no blanks anywhere. nullopt where Java
// throws NumberFormatException, the range of the type included.
std::optional<qlonglong> decodeJavaInteger(const QString &text, qlonglong min, qlonglong max)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int radix = 10;
    const QStringView rest = QStringView(text).mid(i);
    if (rest.startsWith(QLatin1String("0x")) || rest.startsWith(QLatin1String("0X"))) {
        radix = 16;
        i += 2;
    } else if (rest.startsWith(QLatin1Char('#'))) {
        radix = 16;
        i += 1;
    } else if (rest.startsWith(QLatin1Char('0')) && rest.size() > 1) {
        radix = 8;
        i += 1;
    }
    const QStringView digits = QStringView(text).mid(i);
    if (digits.isEmpty())
        return std::nullopt;
    // The magnitude may reach |min|, one more than max.
    const quint64 limit = negative ? quint64(-(min + 1)) + 1 : quint64(max);
    quint64 magnitude = 0;
    for (QChar c : digits) {
        const int d = javaDigitValue(c, radix);
        if (d < 0 || magnitude > (limit - quint64(d)) / quint64(radix))
            return std::nullopt;
        magnitude = magnitude * quint64(radix) + quint64(d);
    }
    if (!negative)
        return qlonglong(magnitude);
    return magnitude == 0 ? 0 : -qlonglong(magnitude - 1) - 1;
}

// The key under which an object named with "id" may be referred to again: its Java class, an
// array's component class after "[".
QString beanTypeKey(const BeanType &type)
{
    return type.kind == BeanKind::Array ? QLatin1Char('[') + type.arrayComponentClass()
                                        : type.javaClass();
}

// The entries added to a sorted set, put in order once all are in: the first of equal entries
// stays, as a TreeSet keeps it.
void sortSet(QVariantList &list)
{
    std::stable_sort(list.begin(), list.end(), &BeanXmlEncoder::lessThan);
    auto same = [](const QVariant &a, const QVariant &b) {
        return !BeanXmlEncoder::lessThan(a, b) && !BeanXmlEncoder::lessThan(b, a);
    };
    list.erase(std::unique(list.begin(), list.end(), same), list.end());
}

// The entries put into a sorted map, put in order once all are in: of equal keys the first
// stays with the value put last, as a TreeMap keeps them.
void sortMap(BeanMap &map)
{
    std::stable_sort(map.begin(), map.end(), [](const auto &a, const auto &b) {
        return BeanXmlEncoder::lessThan(a.first, b.first);
    });
    qsizetype kept = 0;
    for (qsizetype i = 0; i < map.size(); ++i) {
        if (kept > 0 && !BeanXmlEncoder::lessThan(map[kept - 1].first, map[i].first)) {
            map[kept - 1].second = map[i].second;
            continue;
        }
        if (kept != i)
            map[kept] = map[i];
        ++kept;
    }
    map.resize(kept);
}


// Float.parseFloat rounds the decimal text straight to a float; going through a double can round
// twice and miss by one unit. nullopt when from_chars does not take the text; the caller then
// uses its double reading.
std::optional<float> parseFloatExactly(const QString &text)
{
    QByteArray t = text.trimmed().toLatin1();
    if (t.startsWith('+'))
        t.remove(0, 1);
    if (!t.isEmpty() && QByteArrayView("fFdD").contains(t.back()))
        t.chop(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(t.constData(), t.constData() + t.size(), value);
    if (t.isEmpty() || error != std::errc() || end != t.constData() + t.size())
        return std::nullopt;
    return value;
}

} // namespace

BeanXmlDecoder::BeanXmlDecoder(const BeanRegistry &registry) : i_registry(registry) {}

std::unique_ptr<Bean> BeanXmlDecoder::decode(const QByteArray &xml)
{
    i_strError.clear();
    i_warnings.clear();
    i_iDamaged = 0;
    i_named.clear();
    try {
        const qint64 budget = c_lBaseBudget + c_lBudgetPerByte * qint64(xml.size());
        i_lBudget = budget;
        const std::function<void(qint64)> spendUnits = [this](qint64 units) { spend(units); };
        Node root;
        if (!parsePlain(xml, root, spendUnits, i_registry)) {
            i_lBudget = budget;
            root = Node();
            QXmlStreamReader reader(xml);
            parse(reader, root, spendUnits, i_registry);
        }
        if (root.name != QLatin1String("java"))
            fail(QStringLiteral("root element <%1> is not <java>").arg(root.name));
        const Node &top = singleValue(root);
        if (top.name != QLatin1String("object") || !top.has("class"))
            fail(QStringLiteral("the document holds no bean object"));
        return evalBean(top, QString());
    } catch (const DecodeFailure &f) {
        i_strError = f.text;
    } catch (const ListPastBound &f) {
        i_strError = f.text;
    } catch (const std::exception &e) {
        i_strError = QString::fromLocal8Bit(e.what());
    }
    return nullptr;
}

void BeanXmlDecoder::_warnDamaged(const QString &warning)
{
    i_warnings.append(warning);
    ++i_iDamaged;
}

void BeanXmlDecoder::spend(qint64 units)
{
    i_lBudget -= units;
    if (i_lBudget < 0)
        fail(QStringLiteral("the document holds more elements and array entries than its size "
                            "allows"));
}

std::unique_ptr<Bean> BeanXmlDecoder::evalBean(const Node &node, const QString &javaClass)
{
    const QString name = node.attribute("class");
    const BeanClass *cls = i_registry.find(name);
    if (!cls)
        fail(QStringLiteral("class \"%1\" is not allowed").arg(name));
    if (!javaClass.isEmpty() && name != javaClass)
        skipBeanStatement(QStringLiteral("class \"%1\" where \"%2\" belongs").arg(name, javaClass));
    std::unique_ptr<Bean> bean = cls->newInstance();
    if (!bean)
        fail(QStringLiteral("class \"%1\" cannot be created").arg(name));
    applyBeanStatements(node, *bean);
    return bean;
}

void BeanXmlDecoder::applyBeanStatements(const Node &node, Bean &bean)
{
    const BeanClass &cls = bean.beanClass();
    for (const Node &st : node.children) {
        // A getter named with an id is how Java changes a java.awt value in place.
        if (st.name != QLatin1String("void") || !st.has("property") ||
            !st.onlyAttributes({"property", "id"}))
            fail(QStringLiteral("<%1> in class \"%2\" is not a property statement")
                     .arg(st.name, cls.getJavaName()));
        const QString propName = st.attribute("property");
        const BeanProperty *p = cls.findProperty(propName);
        if (st.has("id") && (!p || !p->type.isAwtFields()))
            fail(QStringLiteral("<void id> on property \"%1\" is not allowed").arg(propName));
        if (!p) {
            // A property dropped from the class: Java reports it and goes on.
            i_warnings.append(
                QStringLiteral("method not found: %1.set%2").arg(cls.getJavaName(), propName));
            continue;
        }
        const bool inPlace = !st.children.empty() &&
                             std::all_of(st.children.begin(), st.children.end(), [](const Node &c) {
                                 return c.name == QLatin1String("void");
                             });
        try {
            refuseOverflow(st, p->type);
            if (inPlace) {
                QVariant value = p->get(bean);
                if (!value.isValid())
                    skipBeanStatement(
                        QStringLiteral("property \"%1\" has no object to change").arg(propName));
                if (p->type.isAwtFields())
                    applyAwtFieldSets(st, p->type, value, st.attribute("id"));
                else
                    applyChanges(st, p->type, value);
                p->set(bean, value);
            } else {
                p->set(bean, evalValue(singleValue(st), p->type));
            }
        } catch (const BeanStatementFailure &f) {
            _warnDamaged(QStringLiteral("%1.set%2 skipped: %3")
                                  .arg(cls.getJavaName(), propName, f.text));
        } catch (const ListPastBound &f) {
            _warnDamaged(QStringLiteral("%1.set%2 skipped: %3")
                                  .arg(cls.getJavaName(), propName, f.text));
        }
    }
}

void BeanXmlDecoder::applyChanges(const Node &node, const BeanType &type, QVariant &value)
{
    refuseOverflow(node, type);
    if (type.kind == BeanKind::Bean) {
        const BeanPtr bean = value.value<BeanPtr>();
        if (!bean)
            fail(QStringLiteral("no object to change"));
        applyBeanStatements(node, *bean);
        return;
    }
    for (const Node &st : node.children) {
        if (st.name != QLatin1String("void"))
            fail(QStringLiteral("<%1> is not a statement").arg(st.name));
        try {
            _applyChange(st, type, value);
        } catch (const BeanStatementFailure &f) {
            _warnDamaged(QStringLiteral("statement on %1 skipped: %2")
                                  .arg(type.javaClass(), f.text));
        }
    }
    // Sorted collections are put in order once, after their last entry: one pass, however many.
    if (type.kind == BeanKind::SortedSet) {
        QVariantList list = value.toList();
        value = QVariant();
        sortSet(list);
        value = list;
    } else if (type.kind == BeanKind::Map) {
        BeanMap map = value.value<BeanMap>();
        value = QVariant();
        sortMap(map);
        value = QVariant::fromValue(map);
    }
}

void BeanXmlDecoder::_applyChange(const Node &st, const BeanType &type, QVariant &value)
{
    if (type.isRecord()) {
        if (!st.has("property") || !st.onlyAttributes({"property"}))
            fail(QStringLiteral("only properties of \"%1\" may be set").arg(type.javaClass()));
        const QString field = st.attribute("property");
        const auto fields = type.recordFields();
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const BeanType::RecordField &f) { return f.name == field; });
        if (it == fields.end())
            skipBeanStatement(
                QStringLiteral("\"%1\" has no property \"%2\"").arg(type.javaClass(), field));
        // The fields are primitives: a value of another type or null fails the setter.
        const QVariant v = evalValue(singleValue(st), BeanType::of(it->isShort ? BeanKind::Short
                                                                                : BeanKind::Double));
        if (!v.isValid())
            skipBeanStatement(QStringLiteral("null for the primitive \"%1\"").arg(field));
        it->set(value, v.toDouble());
        return;
    }
    const QString method = st.attribute("method");
    if (!st.onlyAttributes({"method"}))
        fail(QStringLiteral("statement not allowed on a collection"));
    if ((type.kind == BeanKind::List || type.kind == BeanKind::SortedSet) &&
        method == QLatin1String("add")) {
        const QVariant element = evalValue(singleValue(st), *type.element);
        // A sorted set cannot order null (TreeSet.add(null) throws).
        if (type.kind == BeanKind::SortedSet && !element.isValid())
            skipBeanStatement(QStringLiteral("null added to a sorted set"));
        // The list leaves the value first, so the append changes it in place.
        QVariantList list = value.toList();
        value = QVariant();
        list.append(element);
        value = list;
    } else if (type.kind == BeanKind::Map && method == QLatin1String("put")) {
        if (st.children.size() != 2)
            fail(QStringLiteral("put needs a key and a value"));
        const QVariant key = evalValue(st.children[0], *type.key);
        const QVariant element = evalValue(st.children[1], *type.element);
        if (!key.isValid())
            skipBeanStatement(QStringLiteral("null key put into a sorted map"));
        BeanMap map = value.value<BeanMap>();
        value = QVariant();
        map.append({key, element});
        value = QVariant::fromValue(map);
    } else {
        fail(QStringLiteral("method \"%1\" is not allowed").arg(method));
    }
}

void BeanXmlDecoder::applyAwtFieldSets(const Node &node, const BeanType &type, QVariant &value,
                                       const QString &id)
{
    // Only the exact statement Java writes for a public int field is accepted:
    // <void class="C" method="getField"><string>f</string>
    //   <void method="set"><object idref="id"/><int>n</int></void></void>
    const auto fields = type.awtFields();
    for (const Node &st : node.children) {
        const bool isGetField = st.name == QLatin1String("void") &&
                                st.onlyAttributes({"class", "method"}) &&
                                st.attribute("class") == type.javaClass() &&
                                st.attribute("method") == QLatin1String("getField") &&
                                st.children.size() == 2;
        if (!isGetField || id.isEmpty())
            fail(QStringLiteral("statement not allowed on \"%1\"").arg(type.javaClass()));
        const Node &fieldName = st.children[0];
        const Node &set = st.children[1];
        auto field = std::find_if(fields.begin(), fields.end(), [&](const BeanType::IntField &f) {
            return fieldName.name == QLatin1String("string") && fieldName.children.empty() &&
                   f.name == fieldName.text;
        });
        if (field == fields.end())
            fail(QStringLiteral("\"%1\" has no field \"%2\"").arg(type.javaClass(), fieldName.text));
        const bool isSet = set.name == QLatin1String("void") && set.onlyAttributes({"method"}) &&
                           set.attribute("method") == QLatin1String("set") &&
                           set.children.size() == 2;
        if (!isSet)
            fail(QStringLiteral("only a field set is allowed on \"%1\"").arg(type.javaClass()));
        const Node &target = set.children[0];
        if (target.name != QLatin1String("object") || !target.onlyAttributes({"idref"}) ||
            target.attribute("idref") != id || !target.children.empty())
            fail(QStringLiteral("a field set must name its own object"));
        try {
            // The field is an int: another type or null fails Field.set.
            const QVariant number = evalValue(set.children[1], BeanType::of(BeanKind::Integer));
            if (!number.isValid())
                skipBeanStatement(QStringLiteral("null for the int field \"%1\"").arg(field->name));
            field->set(value, number.toInt());
        } catch (const BeanStatementFailure &f) {
            _warnDamaged(QStringLiteral("field set on %1 skipped: %2")
                                  .arg(type.javaClass(), f.text));
        }
    }
}

QVariant BeanXmlDecoder::evalValue(const Node &node, const BeanType &type)
{
    const QString &n = node.name;
    if (n == QLatin1String("null") && node.children.empty())
        return QVariant();
    if (n == QLatin1String("object"))
        return evalObject(node, type);
    if (n == QLatin1String("array"))
        return evalArray(node, type);
    // Simple values: Java reads the text first (a text it cannot read gives null and a
    // warning), then the statement fails when the value does not fit its parameter.
    BeanKind kind = BeanKind::String;
    QVariant value;
    if (n == QLatin1String("string")) {
        if (!node.children.empty())
            fail(QStringLiteral("<string> holds elements"));
        kind = BeanKind::String;
        // An empty element is the empty text, never null.
        value = node.text.isNull() ? QString(QLatin1String("")) : node.text;
    } else if (n == QLatin1String("int") || n == QLatin1String("long") ||
               n == QLatin1String("short")) {
        kind = n == QLatin1String("int")    ? BeanKind::Integer
               : n == QLatin1String("long") ? BeanKind::Long
                                            : BeanKind::Short;
        const auto [min, max] = kind == BeanKind::Integer
                                    ? std::pair<qlonglong, qlonglong>(
                                          std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max())
                                : kind == BeanKind::Short
                                    ? std::pair<qlonglong, qlonglong>(
                                          std::numeric_limits<qint16>::min(),
                                          std::numeric_limits<qint16>::max())
                                    : std::pair<qlonglong, qlonglong>(
                                          std::numeric_limits<qlonglong>::min(),
                                          std::numeric_limits<qlonglong>::max());
        // A number holding elements is malformed, whatever its texts would spell together.
        const auto v =
            node.children.empty() ? decodeJavaInteger(node.text, min, max) : std::nullopt;
        if (v)
            value = kind == BeanKind::Integer ? QVariant(int(*v))
                    : kind == BeanKind::Short ? QVariant(short(*v))
                                              : QVariant(*v);
    } else if (n == QLatin1String("double") || n == QLatin1String("float")) {
        // Earlier builds of Kelp wrote float properties as <double>; they still read.
        const bool isFloat = n == QLatin1String("float") || type.kind == BeanKind::Float;
        kind = n == QLatin1String("float") ? BeanKind::Float : BeanKind::Double;
        const auto d = node.children.empty() ? foundation::JavaNumber::parseDouble(node.text)
                                             : std::nullopt;
        if (d)
            value = isFloat ? QVariant(n == QLatin1String("float")
                                           ? parseFloatExactly(node.text).value_or(float(*d))
                                           : float(*d))
                            : QVariant(*d);
        if (type.kind == BeanKind::Float && kind == BeanKind::Double)
            kind = BeanKind::Float;
    } else if (n == QLatin1String("boolean")) {
        kind = BeanKind::Boolean;
        // Exactly "true" or "false", blanks included, as Java's decoder takes it.
        if (node.children.empty() && node.text == QLatin1String("true"))
            value = true;
        else if (node.children.empty() && node.text == QLatin1String("false"))
            value = false;
    } else {
        fail(QStringLiteral("element <%1> is not allowed").arg(n));
    }
    if (!node.attributes.isEmpty())
        fail(QStringLiteral("<%1> form not allowed").arg(n));
    if (!value.isValid()) {
        _warnDamaged(QStringLiteral("bad <%1> value \"%2\" read as null").arg(n, node.text));
        return QVariant();
    }
    if (type.kind != kind)
        skipBeanStatement(QStringLiteral("<%1> does not fit a %2 value").arg(n, type.javaClass()));
    return value;
}

QVariant BeanXmlDecoder::evalObject(const Node &node, const BeanType &type)
{
    QVariant value = _evalObject(node, type);
    if (node.has("id"))
        i_named.insert(node.attribute("id"), {beanTypeKey(type), value});
    return value;
}

QVariant BeanXmlDecoder::_evalReference(const Node &node, const BeanType &type)
{
    const QString id = node.attribute("idref");
    const auto named = i_named.constFind(id);
    if (named == i_named.cend())
        skipBeanStatement(QStringLiteral("unbound reference \"%1\"").arg(id));
    if (named->first != beanTypeKey(type))
        skipBeanStatement(QStringLiteral("\"%1\" does not fit a %2 value").arg(id, type.javaClass()));
    return named->second;
}

QVariant BeanXmlDecoder::_evalObject(const Node &node, const BeanType &type)
{
    // A reference to an object named earlier in the document.
    if (node.has("idref") && node.onlyAttributes({"idref"}) && node.children.empty())
        return _evalReference(node, type);
    // No method or field forms: only "new object of a known class".
    if (!node.has("class") || !node.onlyAttributes({"class", "id"}))
        fail(QStringLiteral("<object> form not allowed"));
    const QString cls = node.attribute("class");
    bool isRecord = false;
    BeanType::recordKindOf(cls, &isRecord);
    bool isAwt = false;
    BeanType::awtKindOf(cls, &isAwt);
    const bool known = isRecord || isAwt || cls == QLatin1String("java.util.Date") ||
                       oneOf(cls, c_listClasses) || oneOf(cls, c_setClasses) ||
                       oneOf(cls, c_mapClasses) || i_registry.find(cls);
    if (!known)
        fail(QStringLiteral("class \"%1\" is not allowed").arg(cls));
    auto mismatch = [&]() {
        skipBeanStatement(
            QStringLiteral("class \"%1\" does not fit a %2 value").arg(cls, type.javaClass()));
    };
    switch (type.kind) {
    case BeanKind::Date: {
        if (cls != QLatin1String("java.util.Date"))
            mismatch();
        const QVariant ms = evalValue(singleValue(node), BeanType::of(BeanKind::Long));
        if (!ms.isValid())
            skipBeanStatement(QStringLiteral("a date needs milliseconds"));
        return QDateTime::fromMSecsSinceEpoch(ms.toLongLong(), Qt::UTC);
    }
    case BeanKind::List:
    case BeanKind::SortedSet:
    case BeanKind::Map: {
        const bool fits = type.kind == BeanKind::List  ? oneOf(cls, c_listClasses)
                          : type.kind == BeanKind::Map ? oneOf(cls, c_mapClasses)
                                                       : oneOf(cls, c_setClasses);
        if (!fits)
            mismatch();
        QVariant value =
            type.kind == BeanKind::Map ? QVariant::fromValue(BeanMap()) : QVariant(QVariantList());
        applyChanges(node, type, value);
        return value;
    }
    case BeanKind::Bean:
        return QVariant::fromValue(BeanPtr(evalBean(node, type.beanClass)));
    case BeanKind::Dimension:
    case BeanKind::Point: {
        if (cls != type.javaClass())
            mismatch();
        QVariant value = type.newRecord();
        applyAwtFieldSets(node, type, value, node.attribute("id"));
        return value;
    }
    default:
        if (!type.isRecord() || cls != type.javaClass())
            mismatch();
        QVariant value = type.newRecord();
        applyChanges(node, type, value);
        return value;
    }
}

QVariant BeanXmlDecoder::evalArray(const Node &node, const BeanType &type)
{
    if (type.kind != BeanKind::Array || !node.onlyAttributes({"class", "length", "id"}) ||
        node.attribute("class") != type.arrayComponentClass())
        fail(QStringLiteral("array of \"%1\" does not fit an array of %2")
                 .arg(node.attribute("class"), type.arrayComponentClass()));
    qsizetype length = -1;
    if (node.has("length")) {
        bool ok = false;
        length = node.attribute("length").toLongLong(&ok);
        if (!ok || length < 0 || length > c_lMaxArrayLength)
            fail(QStringLiteral("bad array length \"%1\"").arg(node.attribute("length")));
    }
    refuseOverflow(node, type);
    QVariantList list;
    if (length >= 0) {
        spend(length);
        list.resize(length);
    }
    qsizetype next = 0;
    for (const Node &c : node.children) {
        const Node *valueNode = &c;
        qsizetype index = next;
        if (c.name == QLatin1String("void")) {
            if (!c.has("index") || !c.onlyAttributes({"index"}))
                fail(QStringLiteral("statement not allowed on an array"));
            bool ok = false;
            index = c.attribute("index").toLongLong(&ok);
            if (!ok)
                fail(QStringLiteral("bad array index \"%1\"").arg(c.attribute("index")));
            valueNode = &singleValue(c);
        }
        if (length < 0) {
            // Without a length Java takes the elements in order.
            if (index != list.size() || index >= c_lMaxArrayLength)
                fail(QStringLiteral("bad array index"));
            list.append(QVariant());
        } else if (index < 0 || index >= length) {
            // Java reports the index and keeps the array.
            _warnDamaged(
                QStringLiteral("array index %1 outside length %2 skipped").arg(index).arg(length));
            continue;
        }
        try {
            list[index] = evalValue(*valueNode, *type.element);
        } catch (const BeanStatementFailure &f) {
            _warnDamaged(QStringLiteral("array element %1 skipped: %2").arg(index).arg(f.text));
        }
        next = index + 1;
    }
    if (node.has("id"))
        i_named.insert(node.attribute("id"), {beanTypeKey(type), QVariant(list)});
    return list;
}

} // namespace kelp::settings
