/*
 * Holds the editing settings of a job as one record of optional values and turns them into sizes,
 * dots, profile names and preset paths for printing. One property list, expanded by macros,
 * produces the bean table and the accessors, so both follow the same names and types. Loading
 * decodes a value, checks its soundness and range and then calls the setter; the version change
 * repairs older documents. Absent fields are answered from a shared default table by the size and
 * value queries. A recursive lock guards the record, and View calculates on it without locking.
 */
#include "jobmodel/XmlEdit.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/IfInputProfileRegistry.h"
#include "jobmodel/XmlPrint.h"

#include "settings/DocumentBounds.h"
#include "settings/BeanClass.h"
#include "settings/BeanXmlScan.h"
#include "settings/BeanType.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/JavaMath.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelp::jobmodel {

using settings::DocumentBounds;

using foundation::DimDouble;
using foundation::RectDouble;
using settings::AbXmlProperty;
using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanProperty;
using settings::BeanType;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

bool xmlEditIsAbsent(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Value types of the bean-XML table and the QVariant forms the codec carries.
BeanType typeOf(const EditInt *) { return BeanType::of(BeanKind::Integer); }
// The argument is a null pointer serving as a type tag: overload resolution picks the bean type,
// and the pointer is not read.
BeanType typeOf(const EditBool *) { return BeanType::of(BeanKind::Boolean); }
BeanType typeOf(const EditDouble *) { return BeanType::of(BeanKind::Double); }
BeanType typeOf(const EditText *) { return BeanType::of(BeanKind::String); }
BeanType typeOf(const EditDim *) { return BeanType::of(BeanKind::DimDouble); }
BeanType typeOf(const EditRect *) { return BeanType::of(BeanKind::RectDouble); }
// A list type carries the bound its soundness check below holds it to, so the decoder stops a
// longer one at the entry past it.
BeanType typeOf(const EditDoubles *)
{
    // One width or height per tile division, the same limit that xmlEditSound applies to this
    // type.
    return BeanType::array(BeanType::of(BeanKind::Double)).withMost(XmlEdit::MAX_TILE_DIV);
}
BeanType typeOf(const EditInts *)
{
    return BeanType::array(BeanType::of(BeanKind::Integer))
        .withMost(DocumentBounds::MAX_LIST_LENGTH);
}
BeanType typeOf(const EditInts2 *)
{
    // Both levels carry the limit, so neither the number of columns nor the length of a single
    // column can pass MAX_TILE_DIV.
    return BeanType::array(
               BeanType::array(BeanType::of(BeanKind::Integer)).withMost(XmlEdit::MAX_TILE_DIV))
        .withMost(XmlEdit::MAX_TILE_DIV);
}
BeanType typeOf(const EditPoints *)
{
    // One point per tile of the largest grid; the cast makes the product a qsizetype
    // multiplication.
    return BeanType::list(BeanType::of(BeanKind::Point))
        .withMost(qsizetype(XmlEdit::MAX_TILE_DIV) * XmlEdit::MAX_TILE_DIV);
}

// Serves the plain optional types. The list types need their entries converted one by one, and
// their overloads win over this template because they are not templates.
template <typename T> QVariant xmlEditToVariant(const std::optional<T> &v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}
QVariant xmlEditToVariant(const EditText &v)
{
    return v.isNull() ? QVariant() : QVariant(v);
}
// An absent entry becomes an invalid variant in its place, so later entries keep their index: a
// width list of 12.5 and none still has two entries.
template <typename T> QVariantList toList(const QList<std::optional<T>> &values)
{
    QVariantList list;
    for (const std::optional<T> &v : values)
        list.append(v ? QVariant::fromValue(*v) : QVariant());
    return list;
}
QVariant xmlEditToVariant(const EditDoubles &v)
{
    return v ? QVariant(toList(*v)) : QVariant();
}
// This must stay above the overload for EditInts2, which calls it for each column; declared later,
// it would not be seen there and the general template would be chosen.
QVariant xmlEditToVariant(const EditInts &v)
{
    return v ? QVariant(toList(*v)) : QVariant();
}
QVariant xmlEditToVariant(const EditInts2 &v)
{
    if (!v)
        return QVariant();
    QVariantList outer;
    for (const EditInts &column : *v)
        outer.append(xmlEditToVariant(column));
    return outer;
}
QVariant xmlEditToVariant(const EditPoints &v)
{
    if (!v)
        return QVariant();
    QVariantList list;
    for (const QPoint &p : *v)
        list.append(QVariant(p));
    return list;
}

// An absent value clears the field, and the queries then fall back to the default table.
template <typename T> void fromVariant(const QVariant &v, std::optional<T> &out)
{
    out = xmlEditIsAbsent(v) ? std::nullopt : std::optional<T>(v.value<T>());
}
void fromVariant(const QVariant &v, EditText &out)
{
    out = xmlEditIsAbsent(v) ? QString() : v.toString();
}
// Reverse of toList: absent entries stay as empty optionals, because the position in the list
// names the tile division or ink.
template <typename T> QList<std::optional<T>> fromList(const QVariant &v)
{
    QList<std::optional<T>> out;
    for (const QVariant &e : v.toList())
        out.append(xmlEditIsAbsent(e) ? std::nullopt : std::optional<T>(e.value<T>()));
    return out;
}
void fromVariant(const QVariant &v, EditDoubles &out)
{
    out = xmlEditIsAbsent(v) ? std::nullopt : EditDoubles(fromList<double>(v));
}
void fromVariant(const QVariant &v, EditInts &out)
{
    out = xmlEditIsAbsent(v) ? std::nullopt : EditInts(fromList<int>(v));
}
// A null column of a stored 2-D array stays null, as Java keeps it.
void fromVariant(const QVariant &v, EditInts2 &out)
{
    if (xmlEditIsAbsent(v)) {
        out.reset();
        return;
    }
    QList<EditInts> columns;
    for (const QVariant &column : v.toList()) {
        EditInts read;
        // Uses the EditInts overload, which therefore has to be declared above this function.
        fromVariant(column, read);
        columns.append(read);
    }
    out = columns;
}
// Null points cannot be printed and are left out.
void fromVariant(const QVariant &v, EditPoints &out)
{
    if (xmlEditIsAbsent(v)) {
        out.reset();
        return;
    }
    QList<QPoint> points;
    // Leaving out null points shortens the list, which is harmless here since a point carries its
    // own coordinates and its position is not used as an index.
    for (const QVariant &p : v.toList()) {
        if (!xmlEditIsAbsent(p))
            points.append(p.toPoint());
    }
    out = points;
}

// Whether a value can stand in a document at all: lengths are finite and within the document
// bounds, names no longer than a file name, lists no longer than the document keeps (a column
// width or row height for each tile division, a tile point for each tile, a density for each
// special ink). Setters keep such values out too.
bool xmlEditSound(const EditDouble &v)
{
    // An absent value is sound, here and in the overloads below; it means that the default
    // applies.
    return !v || DocumentBounds::lengthFits(*v);
}

bool xmlEditSound(const EditDim &v)
{
    return !v || (DocumentBounds::lengthFits(v->getWidth())
                  && DocumentBounds::lengthFits(v->getHeight()));
}

bool xmlEditSound(const EditRect &v)
{
    return !v || (DocumentBounds::lengthFits(v->getX()) && DocumentBounds::lengthFits(v->getY())
                  && DocumentBounds::lengthFits(v->getWidth())
                  && DocumentBounds::lengthFits(v->getHeight()));
}

bool xmlEditSound(const EditDoubles &v)
{
    return !v
           || (DocumentBounds::listFits(v->size(), XmlEdit::MAX_TILE_DIV)
               && std::all_of(v->cbegin(), v->cend(), [](const std::optional<double> &e) {
                      return !e || DocumentBounds::lengthFits(*e);
                  }));
}

bool xmlEditSound(const EditText &v)
{
    return DocumentBounds::textFits(v);
}

bool xmlEditSound(const EditInts &v)
{
    // The limit is the general one for lists, matching the bean type that typeOf gives to
    // EditInts.
    return !v || DocumentBounds::listFits(v->size());
}

bool xmlEditSound(const EditInts2 &v)
{
    // The outer list is measured before its columns, and a null column passes.
    return !v
           || (DocumentBounds::listFits(v->size(), XmlEdit::MAX_TILE_DIV)
               && std::all_of(v->cbegin(), v->cend(), [](const EditInts &column) {
                      return !column
                             || DocumentBounds::listFits(column->size(), XmlEdit::MAX_TILE_DIV);
                  }));
}

bool xmlEditSound(const EditPoints &v)
{
    return !v
           || DocumentBounds::listFits(v->size(),
                                       qsizetype(XmlEdit::MAX_TILE_DIV) * XmlEdit::MAX_TILE_DIV);
}

// Catches the types without an overload of their own, such as integers and flags, which have no
// length to check. Numbers are tested for their range on loading.
template <typename T> bool xmlEditSound(const T &)
{
    return true;
}

// Whether a value read from a document lies in its property's range: counts are positive and no
// larger than the media can carry, divisions at most MAX_TILE_DIV, codes one the editors offer,
// rotations a quarter turn, output sizes, column widths, overlaps and intervals not negative. A
// value that does not is damage; it is left out (logged) and the property keeps its default.
constexpr int MAX_COPIES = 9999;
// Seals per row at 1 mm on the widest roll, rows at 1 mm along the longest.
constexpr int MAX_SEALS_ACROSS = 2500;
// 2500 times 100000 is 250,000,000, which still fits a 32-bit int; the range table compares in
// qint64.
constexpr qint64 MAX_SEALS = qint64(MAX_SEALS_ACROSS) * 100000;

// Absent counts as valid, because single entries of a tile rotation column may be missing.
bool xmlEditIsQuarterTurn(const std::optional<int> &degrees)
{
    return !degrees || *degrees == XmlEdit::IDX_ROTATE_0 || *degrees == XmlEdit::IDX_ROTATE_90
           || *degrees == XmlEdit::IDX_ROTATE_180 || *degrees == XmlEdit::IDX_ROTATE_270;
}

bool xmlEditIs(const char *prop, std::initializer_list<const char *> names)
{
    // Compares the characters, not the pointers: equal literals need not share one address.
    return std::any_of(names.begin(), names.end(),
                       [prop](const char *name) { return std::strcmp(prop, name) == 0; });
}

bool xmlEditInRange(const char *prop, const EditInt &v)
{
    if (!v)
        return true;
    // Rotation is tested first because its allowed values are four single angles, which a minimum
    // and maximum cannot express.
    if (std::strcmp(prop, "rotate") == 0)
        return xmlEditIsQuarterTurn(v);
    struct Range {
        const char *prop;
        qint64 min;
        qint64 max;
    };
    // Both ends are included: a sealCounts of 0 is refused, while a tileScanDivision of 0 is
    // accepted. The names must match the property list letter for letter, since a name not found
    // here passes without a range check.
    static constexpr Range ranges[] = {
        {"duplicateCount", 1, MAX_COPIES},
        {"sealCounts", 1, MAX_SEALS},
        {"sealScanCounts", 1, MAX_SEALS_ACROSS},
        {"tileScanDivision", 0, XmlEdit::MAX_TILE_DIV},
        {"tileFeedDivision", 0, XmlEdit::MAX_TILE_DIV},
        {"tilePrintOrder", XmlEdit::IDX_TILE_PRINT_RB_LT, XmlEdit::IDX_TILE_PRINT_SPECIFY},
    };
    for (const Range &range : ranges) {
        if (std::strcmp(range.prop, prop) == 0)
            return *v >= range.min && *v <= range.max;
    }
    return true;
}

bool xmlEditInRange(const char *prop, const EditDouble &v)
{
    // The other lengths may be negative, so just the properties named here are held to zero or
    // more.
    return !v || !xmlEditIs(prop, {"tileOverlap", "tileScanInterval", "tileFeedInterval"})
           || *v >= 0.0;
}

// A size of the output (in millimetres or percent) is never negative.
bool xmlEditInRange(const char *prop, const EditDim &v)
{
    return !v || !xmlEditIs(prop, {"scale", "scaleRatio"})
           || (v->getWidth() >= 0.0 && v->getHeight() >= 0.0);
}

// Column widths and row heights.
bool xmlEditInRange(const char *, const EditDoubles &v)
{
    // Applies to each property of this type whatever its name; absent entries pass.
    return !v || std::all_of(v->cbegin(), v->cend(), [](const std::optional<double> &e) {
        return !e || *e >= 0.0;
    });
}

// The tile rotations.
bool xmlEditInRange(const char *prop, const EditInts2 &v)
{
    if (!v || std::strcmp(prop, "tileRotates") != 0)
        return true;
    // Checks single entries, so one wrong angle causes the whole tileRotates value to be refused.
    return std::all_of(v->cbegin(), v->cend(), [](const EditInts &column) {
        return !column || std::all_of(column->cbegin(), column->cend(), xmlEditIsQuarterTurn);
    });
}

// The tiles to print, as points from (1, 1).
bool xmlEditInRange(const char *, const EditPoints &v)
{
    return !v || std::all_of(v->cbegin(), v->cend(), [](const QPoint &p) {
        // Tile points count from 1: (0, 3) is refused, and (1, 1) is the first tile.
        return p.x() >= 1 && p.x() <= XmlEdit::MAX_TILE_DIV && p.y() >= 1
               && p.y() <= XmlEdit::MAX_TILE_DIV;
    });
}

// Types without a range rule pass here. A new property with limits needs an entry in the overload
// for its type.
template <typename T> bool xmlEditInRange(const char *, const T &)
{
    return true;
}

void xmlEditLogRefused(const char *prop, const QString &why)
{
    DocumentBounds::logRefused("edit document", prop, why);
}

// Writes to an absent field and keeps a present one, which lets the same default routines run on a
// new or a loaded record. Both arguments must agree on T, so a length needs 0.0 and not 0 to
// compile.
template <typename T> void fill(std::optional<T> &field, const T &value)
{
    if (!field)
        field = value;
}
void fill(QString &field)
{
    // Texts have no optional around them: null means not set, and the empty text means that none
    // was chosen.
    if (field.isNull())
        field = QStringLiteral("");
}

template <typename T> T orDefault(const std::optional<T> &v, const std::optional<T> &d)
{
    // The last step, an empty T, covers fields for which the default table holds no value either.
    return v ? *v : (d ? *d : T{});
}

QList<int> plainInts(const EditInts &v)
{
    QList<int> out;
    if (v) {
        // An absent entry becomes 0 so that the positions after it stay the same; an absent list
        // gives an empty one.
        for (const std::optional<int> &e : *v)
            out.append(e.value_or(0));
    }
    return out;
}

} // namespace

// Reads a value under the caller's lock, falling back to the table's default.
#define KELP_EDIT_VALUE(field) orDefault(i_oValues.field, _defaults().field)

XmlEdit::XmlEdit()
{
    // Sets just the class version. The record starts with absent fields until a load, a setter or
    // _setDefaults fills them.
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
}

std::optional<bool> XmlEdit::scanTiling(const QByteArray &xml)
{
    const QString version = QStringLiteral("_VERSION");
    const QString tiling = QStringLiteral("tiling");
    // Reads two top-level values from the raw XML without building a document. An answer of
    // nullopt means that this short way cannot tell, and callers must not take it for false.
    const std::optional<QHash<QString, settings::BeanXmlScan::Value>> values =
        settings::BeanXmlScan::topValues(xml, QString::fromLatin1(JAVA_NAME), {version, tiling});
    if (!values)
        return std::nullopt;
    const auto stored = values->constFind(version);
    const auto flag = values->constFind(tiling);
    // The stored version must equal MY_VERSION, because an older file still goes through the
    // upgrade steps when loaded. Values under another element type are not interpreted either.
    if (stored == values->cend() || flag == values->cend()
        || stored->sElement != QLatin1String("string")
        || stored->sText != QLatin1String(MY_VERSION)
        || flag->sElement != QLatin1String("boolean"))
        return std::nullopt;
    // The two spellings are compared exactly; "TRUE" or "1" ends in nullopt.
    if (flag->sText == QLatin1String("true"))
        return true;
    if (flag->sText == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// The record comes from _values, which copies it under the other document's lock; reading its
// field directly could catch a setter halfway. The converter base has nothing copied and is
// constructed afresh.
XmlEdit::XmlEdit(const XmlEdit &other)
    : AbPrnDependXmlProperty(other), settings::IfProfileCodeConverter(),
      i_oValues(other._values())
{
}

XmlEdit::~XmlEdit() = default;

const BeanClass &XmlEdit::xmlEditClass()
{
// Expands to one table row per property. A value that fails either check is logged and marks the
// document through _noteRefusedValue, and the early return leaves the field untouched. The range
// check belongs to this loading path; the setters themselves test soundness alone.
#define KELP_XML_EDIT_ROW(Type, prop, Name, field)                                                 \
    properties.append(BeanProperty{                                                                \
        QStringLiteral(#prop), typeOf(static_cast<const Type *>(nullptr)),                         \
        [](const Bean &b) { return xmlEditToVariant(static_cast<const XmlEdit &>(b).get##Name()); },      \
        [](Bean &b, const QVariant &v) {                                                           \
            Type value{};                                                                          \
            fromVariant(v, value);                                                                 \
            if (!xmlEditSound(value) || !xmlEditInRange(#prop, value)) {                           \
                xmlEditLogRefused(#prop, QStringLiteral("= ") + DocumentBounds::describe(v));     \
                static_cast<XmlEdit &>(b)._noteRefusedValue();                                     \
                return;                                                                            \
            }                                                                                      \
            static_cast<XmlEdit &>(b).set##Name(value);                                            \
        }});
    // The table is made once, at the first call, by a lambda that can fill and sort a list before
    // the constant is created.
    static const BeanClass c = [] {
        QList<BeanProperty> properties{AbXmlProperty::versionProperty()};
        // A property added to the list gets its row here without further code, but its type needs
        // a typeOf, a conversion in both directions and, where the templates do not fit, a check.
        KELP_XML_EDIT_PROPERTIES(KELP_XML_EDIT_ROW)
        // The file lists the properties by name, as the bean writer orders them.
        std::sort(properties.begin(), properties.end(),
                  [](const BeanProperty &a, const BeanProperty &b) { return a.name < b.name; });
        return BeanClass(QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlEdit>(); },
                         properties, DocumentBounds::MAX_DOCUMENT_BYTES);
    }();
#undef KELP_XML_EDIT_ROW
    return c;
}

std::unique_ptr<AbXmlProperty> XmlEdit::clone() const
{
    // Values are held by value, so the clone owns its records, arrays and point list.
    return std::unique_ptr<AbXmlProperty>(new XmlEdit(*this));
}

// Generates a getter and a setter for each property. The getter returns a copy, which stays valid
// after the lock is released. The setter tests its argument before locking, as this touches no
// member, and a refused value leaves the former one in place.
#define KELP_XML_EDIT_ACCESSORS(Type, prop, Name, field)                                           \
    Type XmlEdit::get##Name() const                                                                \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return i_oValues.field;                                                                    \
    }                                                                                              \
    void XmlEdit::set##Name(const Type &value)                                                     \
    {                                                                                              \
        if (!xmlEditSound(value)) {                                                                \
            xmlEditLogRefused(#prop, QStringLiteral("not stored: no sound value"));                       \
            return;                                                                                \
        }                                                                                          \
        Guard guard(i_oLock);                                                                      \
        i_oValues.field = value;                                                                   \
    }
// The argument order of the list, which is type, property, name and field, is shared by both
// macros expanded over it.
KELP_XML_EDIT_PROPERTIES(KELP_XML_EDIT_ACCESSORS)
#undef KELP_XML_EDIT_ACCESSORS

void XmlEdit::setRgbProfile(std::optional<int> code, const QString &name)
{
    // Code and name change under one lock, so another thread that takes a snapshot cannot see the
    // new code beside the old name.
    Guard guard(i_oLock);
    i_oValues.i_mchCdRgbProfile = code;
    i_oValues.i_sMchRgbProfile = name;
}

void XmlEdit::setCmykProfile(std::optional<int> code, const QString &name)
{
    // Keeps the CMYK pair together in the same way as the RGB one.
    Guard guard(i_oLock);
    i_oValues.i_mchCdCmykProfile = code;
    i_oValues.i_sMchCmykProfile = name;
}

XmlEdit::Values XmlEdit::_values() const
{
    // A snapshot of the whole record: its values belong to one moment, which a row of getter calls
    // would not ensure.
    Guard guard(i_oLock);
    return i_oValues;
}

// ---- defaults and upgrade

void XmlEdit::_fillPaneling(Values &v)
{
    // Takes no lock, as do the other fill routines: v is either a record that its maker alone can
    // see, or i_oValues under the caller's guard.
    fill(v.i_pnlIdxType, 0);
    fill(v.i_pnlOffsetChild, 1);
    fill(v.i_pnlOffsetMother, 2);
    fill(v.i_pnlIdxSize, 0);
    fill(v.i_pnlScanMm, 0.0);
    fill(v.i_pnlFeedMm, 0.0);
    fill(v.i_pnlScanNm, 1);
    fill(v.i_pnlFeedNm, 1);
    fill(v.i_pnlSealCounts, 1);
    fill(v.i_pnlSealScanCounts, 1);
    fill(v.i_pnlSealMarginScanMm, 0.0);
    fill(v.i_pnlSealMarginFeedMm, 0.0);
    fill(v.i_pnlSealReferenceLine, false);
}

// tilePrintTile and tileRotates stay as they are: only the tile editor makes them.
void XmlEdit::_fillTiling(Values &v)
{
    // A list of full length with empty entries, so that a division can be indexed before its width
    // is known. Its size is exactly the limit that xmlEditSound allows.
    const QList<std::optional<double>> noWidths(MAX_TILE_DIV);
    fill(v.i_bTiling, false);
    fill(v.i_tilCntScanDiv, 0);
    fill(v.i_tilCntFeedDiv, 0);
    fill(v.i_tilScanPosMm_a, noWidths);
    fill(v.i_tilFeedPosMm_a, noWidths);
    fill(v.i_tilPrintOrder, 0);
    fill(v.i_tilRectWorkMm, RectDouble());
    fill(v.i_tilScanIntvlMm, 0.0);
    fill(v.i_tilFeedIntvlMm, 0.0);
    fill(v.i_tilbPrintNumber, false);
    fill(v.i_tilbPrintOverlapLine, false);
    fill(v.i_tilOverMm, 0.0);
    fill(v.i_tilbOverTop, false);
    fill(v.i_tilbOverLeft, false);
    fill(v.i_tilbOverBottom, false);
    fill(v.i_tilbOverRight, false);
    fill(v.i_tilCornerFeedOutMm, 0.0);
    fill(v.i_tilCornerScanOutMm, 0.0);
    fill(v.i_tilCornerFeedInMm, 0.0);
    fill(v.i_tilCornerScanInMm, 0.0);
    fill(v.i_tilEdgeTopMm, 0.0);
    fill(v.i_tilEdgeLeftMm, 0.0);
    fill(v.i_tilEdgeBottomMm, 0.0);
    fill(v.i_tilEdgeRightMm, 0.0);
    fill(v.i_tilbFreeLocation, false);
    fill(v.i_tilReverseEvenColumn, false);
}

void XmlEdit::_fillDefaults(Values &v)
{
    fill(v.i_dgRotate, 0);
    fill(v.i_bMirror, false);
    fill(v.i_bScaling, false);
    fill(v.i_bSclFixedRatio, true);
    // The size in millimetres starts at zero while the percentage starts at 100, so calculations
    // on the millimetre size give zero until one is set.
    fill(v.i_dmScaleMm, DimDouble(0.0, 0.0));
    fill(v.i_dmScalePcnt, DimDouble(100.0, 100.0));
    fill(v.i_bReverse, false);
    fill(v.i_trmTopMm, 0.0);
    fill(v.i_trmLeftMm, 0.0);
    fill(v.i_trmBottomMm, 0.0);
    fill(v.i_trmRightMm, 0.0);
    fill(v.i_edgTopMm, 0.0);
    fill(v.i_edgLeftMm, 0.0);
    fill(v.i_edgBottomMm, 0.0);
    fill(v.i_edgRightMm, 0.0);
    fill(v.i_bPrintCutline, false);
    fill(v.i_dupbNest, false);
    // Counts start at 1, the smallest number that the range check accepts for duplicateCount.
    fill(v.i_dupCount, 1);
    fill(v.i_dupScanCount, 1);
    fill(v.i_dupIntervalWay, 0);
    fill(v.i_dupMarginScanMm, 0.0);
    fill(v.i_dupMarginFeedMm, 0.0);
    fill(v.i_dupPitchScanMm, 0.0);
    fill(v.i_dupPitchFeedMm, 0.0);
    fill(v.i_pagbNest, false);
    fill(v.i_pagScanCount, 1);
    fill(v.i_pagMarginScanMm, 0.0);
    fill(v.i_pagMarginFeedMm, 0.0);
    // These two groups have their own routines because initPaneling and initTiling restore them
    // separately.
    _fillPaneling(v);
    _fillTiling(v);
    fill(v.i_bMatching, true);
    fill(v.i_mchModeIll, 2);
    fill(v.i_mchModeImg, 2);
    fill(v.i_mchIdxIntentIll, IDX_INTNT_PERCEPTUAL);
    fill(v.i_mchIdxIntentImg, IDX_INTNT_PERCEPTUAL);
    fill(v.i_bMchRgb, true);
    fill(v.i_bMchCmyk, true);
    fill(v.i_mchSaveIll, 0);
    fill(v.i_mchSaveImg, 0);
    // The preset names become empty, meaning none. The input profile names are left out here on
    // purpose of the null test: _fillProfileNames looks up a name only while it is null.
    fill(v.i_sColorAdjustFile);
    fill(v.i_sSeparationAdjustFile);
    fill(v.i_sColorReplaceFile);
    fill(v.i_sSpecialColorAdjustFile);
    fill(v.i_autoWhiteComposition, 0);
    fill(v.i_autoWhiteCompositionOrder, 0);
    fill(v.i_autoDischargeComposition, 0);
    // The density lists for emphasis and composition get no default, so their queries answer an
    // empty list until one is stored.
    fill(v.i_bSpecialInkEmphasis, false);
    fill(v.i_sieCmykPoint, 0);
    fill(v.i_sieRgbPoint, 255);
    fill(v.i_bSpecialColorComposition, false);
    fill(v.i_sccArea, 1);
    fill(v.i_bClearComposition, false);
    fill(v.i_ccArea, 1);
}

const XmlEdit::Values &XmlEdit::_defaults()
{
    // Built once and constant from then on, so it can be read without a lock. It comes from
    // _fillDefaults as well, which keeps query fallbacks and stored defaults equal.
    static const Values d = [] {
        Values v;
        _fillDefaults(v);
        return v;
    }();
    return d;
}

void XmlEdit::_setDefaults()
{
    // Marks the document as being of the current version; _versionChange has to undo this when an
    // upgrade step is still open.
    i_sFileVersion = i_sPropVersion;
    Guard guard(i_oLock);
    _fillDefaults(i_oValues);
}

void XmlEdit::initTiling()
{
    Guard guard(i_oLock);
    Values &v = i_oValues;
    // The fields are emptied first because fill keeps whatever is present. A new tiling field must
    // be added here and in _fillTiling, or its old value survives the reset.
    v.i_bTiling.reset();
    v.i_tilCntScanDiv.reset();
    v.i_tilCntFeedDiv.reset();
    v.i_tilScanPosMm_a.reset();
    v.i_tilFeedPosMm_a.reset();
    v.i_tilPrintOrder.reset();
    // Point list and tile rotations have no default in _fillTiling, so they stay absent after this
    // method.
    v.i_tilPtPrint_v.reset();
    v.i_tilRectWorkMm.reset();
    v.i_tilScanIntvlMm.reset();
    v.i_tilFeedIntvlMm.reset();
    v.i_tilbPrintNumber.reset();
    v.i_tilbPrintOverlapLine.reset();
    v.i_tilOverMm.reset();
    v.i_tilbOverTop.reset();
    v.i_tilbOverLeft.reset();
    v.i_tilbOverBottom.reset();
    v.i_tilbOverRight.reset();
    v.i_tilCornerFeedOutMm.reset();
    v.i_tilCornerScanOutMm.reset();
    v.i_tilCornerFeedInMm.reset();
    v.i_tilCornerScanInMm.reset();
    v.i_tilEdgeTopMm.reset();
    v.i_tilEdgeLeftMm.reset();
    v.i_tilEdgeBottomMm.reset();
    v.i_tilEdgeRightMm.reset();
    v.i_tilbFreeLocation.reset();
    v.i_tilRotate_aa.reset();
    v.i_tilReverseEvenColumn.reset();
    // Runs under the same guard as the resets, so other threads do not meet the emptied fields.
    _fillTiling(v);
}

void XmlEdit::initPaneling()
{
    Guard guard(i_oLock);
    Values &v = i_oValues;
    // Same pattern as initTiling: empty the group, then fill it, within one lock. The two lists of
    // fields have to match.
    v.i_pnlIdxType.reset();
    v.i_pnlOffsetChild.reset();
    v.i_pnlOffsetMother.reset();
    v.i_pnlIdxSize.reset();
    v.i_pnlScanMm.reset();
    v.i_pnlFeedMm.reset();
    v.i_pnlScanNm.reset();
    v.i_pnlFeedNm.reset();
    v.i_pnlSealCounts.reset();
    v.i_pnlSealScanCounts.reset();
    v.i_pnlSealMarginScanMm.reset();
    v.i_pnlSealMarginFeedMm.reset();
    v.i_pnlSealReferenceLine.reset();
    // Puts back the starting values, such as offsets 1 and 2 and counts of 1.
    _fillPaneling(v);
}

bool XmlEdit::_fillProfileNames()
{
    const IfInputProfileRegistry &profiles = IfInputProfileRegistry::getInstance();
    using Kind = IfInputProfileRegistry::Kind;
    Guard guard(i_oLock);
    Values &v = i_oValues;
    // The name is looked up from the stored code only while it is null; an empty text set earlier
    // counts as a name and stays.
    if (v.i_sMchRgbProfile.isNull()) {
        const QString name = profiles.getProfileName(Kind::Rgb, v.i_mchCdRgbProfile);
        // An empty answer leaves the field null, so that a later call asks again.
        if (!name.isEmpty())
            v.i_sMchRgbProfile = name;
    }
    if (v.i_sMchCmykProfile.isNull()) {
        const QString name = profiles.getProfileName(Kind::Cmyk, v.i_mchCdCmykProfile);
        if (!name.isEmpty())
            v.i_sMchCmykProfile = name;
    }
    // True when both names are set. If RGB was found and CMYK was not, the RGB name is kept in
    // memory and the answer is still false.
    return !v.i_sMchRgbProfile.isNull() && !v.i_sMchCmykProfile.isNull();
}

bool XmlEdit::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // The steps run in rising order and add up: a document of version 1.00 passes through them
    // all, while one of 1.08 meets just the 1.10 step before the base call.
    if (_isVersionBelow(storedVersion, 1.02f)) {
        Guard guard(i_oLock);
        // Absent and zero are treated alike here, and negative numbers too: the panel count
        // becomes 1.
        if (i_oValues.i_pnlScanNm.value_or(0) <= 0)
            i_oValues.i_pnlScanNm = 1;
        if (i_oValues.i_pnlFeedNm.value_or(0) <= 0)
            i_oValues.i_pnlFeedNm = 1;
    }
    if (_isVersionBelow(storedVersion, 1.03f)) {
        Guard guard(i_oLock);
        // Absent flags become false; flags that the document already holds are kept.
        fill(i_oValues.i_tilbOverTop, false);
        fill(i_oValues.i_tilbOverLeft, false);
        fill(i_oValues.i_tilbOverBottom, false);
        fill(i_oValues.i_tilbOverRight, false);
    }
    // The second operand runs only for versions below 1.07, so newer documents do not consult the
    // profile registry here.
    if (_isVersionBelow(storedVersion, 1.07f) && !_fillProfileNames()) {
        // The step runs again at the next load, so the stored version stays; the defaults still
        // fill what is missing, in memory, so nothing reading this document meets a hole.
        const QString stored = i_sFileVersion;
        // This call overwrites i_sFileVersion with the class version, so the stored text is saved
        // before it and put back after it. In another order the document would pass for upgraded.
        _setDefaults();
        i_sFileVersion = stored;
        // Leaving here also skips the 1.10 step and the base's own version change, which wait
        // until the names can be found.
        return false;
    }
    // Page nesting of older versions printed wrongly, so it is switched off once.
    if (_isVersionBelow(storedVersion, 1.10f))
        setPageNest(false);
    return AbXmlProperty::_versionChange(storedVersion, classVersion);
}

bool XmlEdit::convertProfileCode()
{
    // Works the other way round from _fillProfileNames: the name is the fixed point, and the code
    // is adjusted to what this registry uses for it.
    const IfInputProfileRegistry &profiles = IfInputProfileRegistry::getInstance();
    using Kind = IfInputProfileRegistry::Kind;
    bool changed = false;
    Guard guard(i_oLock);
    Values &v = i_oValues;
    if (!v.i_sMchRgbProfile.isNull()) {
        const std::optional<int> code = profiles.getProfileCode(Kind::Rgb, v.i_sMchRgbProfile);
        // A name that the registry cannot resolve leaves the stored code alone. Optionals are
        // compared, so an absent stored code differs from a found one and is filled in.
        if (code && code != v.i_mchCdRgbProfile) {
            v.i_mchCdRgbProfile = code;
            changed = true;
        }
    }
    if (!v.i_sMchCmykProfile.isNull()) {
        const std::optional<int> code = profiles.getProfileCode(Kind::Cmyk, v.i_sMchCmykProfile);
        if (code && code != v.i_mchCdCmykProfile) {
            v.i_mchCdCmykProfile = code;
            changed = true;
        }
    }
    // Tells the caller whether the record now differs from what was loaded; an unchanged pair of
    // codes gives false.
    return changed;
}

// ---- size calculations and queries

int XmlEdit::toDots(double mm, int dpi)
{
    constexpr double WHOLE_DOT_TOLERANCE = 1e-6;
    // Millimetres to dots at 25.4 mm per inch: 25.4 mm at 300 dpi gives 300.
    const double dots = mm * dpi / 25.4;
    const double whole = std::round(dots);
    // Floating-point division can land just beside a whole dot. A result of 299.9999999 lies 1e-7
    // from 300, within the tolerance, so 300 is converted; 299.9 is handed on with its fraction.
    return foundation::JavaMath::toInt(std::abs(dots - whole) < WHOLE_DOT_TOLERANCE ? whole : dots);
}

// Reads a value of a view, falling back to the table's default (looked up only for an absent
// value).
#define KELP_EDIT_VIEW_VALUE(field)                                                                \
    (i_rValues.field ? *i_rValues.field                                                            \
                     : orDefault(i_rValues.field, _defaults().field))

double XmlEdit::View::calcTrimedScanMm() const
{
    // A width of 100 mm with trims of 5 right and 10 left leaves 85. Nothing is clamped, so trims
    // wider than the image give a negative length.
    return KELP_EDIT_VIEW_VALUE(i_dmScaleMm).getWidth() -
           (KELP_EDIT_VIEW_VALUE(i_trmRightMm) + KELP_EDIT_VIEW_VALUE(i_trmLeftMm));
}

double XmlEdit::View::calcTrimedFeedMm() const
{
    // The same calculation along the feed, with height, bottom and top.
    return KELP_EDIT_VIEW_VALUE(i_dmScaleMm).getHeight() -
           (KELP_EDIT_VIEW_VALUE(i_trmBottomMm) + KELP_EDIT_VIEW_VALUE(i_trmTopMm));
}

double XmlEdit::View::calcExtendedScanMm() const
{
    // Adds the edges to the trimmed width, not to the full one: 85 mm with edges of 3 and 3 gives
    // 91.
    return calcTrimedScanMm() + KELP_EDIT_VIEW_VALUE(i_edgLeftMm) +
           KELP_EDIT_VIEW_VALUE(i_edgRightMm);
}

double XmlEdit::View::calcExtendedFeedMm() const
{
    return calcTrimedFeedMm() + KELP_EDIT_VIEW_VALUE(i_edgTopMm) +
           KELP_EDIT_VIEW_VALUE(i_edgBottomMm);
}

// View refers to the record and does not lock, so the guard must outlive the calculation. Here it
// is held until the result has been returned.
#define KELP_EDIT_VIEW_CALC(calc)                                                                  \
    double XmlEdit::calc() const                                                                   \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return View(i_oValues).calc();                                                             \
    }
// Each call on the document takes the lock anew. Several sizes that must agree are better taken
// through one View over a single copy of the values.
KELP_EDIT_VIEW_CALC(calcTrimedScanMm)
KELP_EDIT_VIEW_CALC(calcTrimedFeedMm)
KELP_EDIT_VIEW_CALC(calcExtendedScanMm)
KELP_EDIT_VIEW_CALC(calcExtendedFeedMm)
#undef KELP_EDIT_VIEW_CALC

#define KELP_EDIT_PLAIN_QUERY(Result, query, field)                                                \
    Result XmlEdit::View::query() const                                                            \
    {                                                                                              \
        return KELP_EDIT_VIEW_VALUE(field);                                                        \
    }                                                                                              \
    Result XmlEdit::query() const                                                                  \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return View(i_oValues).query();                                                            \
    }
KELP_XML_EDIT_VIEW_QUERIES(KELP_EDIT_PLAIN_QUERY)
#undef KELP_EDIT_PLAIN_QUERY
#undef KELP_EDIT_VIEW_VALUE

double XmlEdit::queryScaleScanRatio() const
{
    Guard guard(i_oLock);
    // This is a percentage and not a factor: the default answers 100.0.
    return KELP_EDIT_VALUE(i_dmScalePcnt).getWidth();
}

double XmlEdit::queryScaleFeedRatio() const
{
    Guard guard(i_oLock);
    return KELP_EDIT_VALUE(i_dmScalePcnt).getHeight();
}

// The expression is pasted in behind the guard, so a query that combines two fields reads both in
// the same state. The sum is formed in millimetres and converted once, which avoids adding two
// rounding errors.
#define KELP_EDIT_DOT_QUERY(query, expression)                                                     \
    int XmlEdit::query(int dpi) const                                                              \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return toDots(expression, dpi);                                                            \
    }
// Right and bottom trims convert the trim itself, while queryTrimLeft and queryTrimTop answer the
// size less the trim: 100 mm wide with a left trim of 10 mm converts 90 mm. Both tile overlap
// queries read the same field, so they differ only through the dpi passed in.
KELP_EDIT_DOT_QUERY(queryScaleScan, KELP_EDIT_VALUE(i_dmScaleMm).getWidth())
KELP_EDIT_DOT_QUERY(queryScaleFeed, KELP_EDIT_VALUE(i_dmScaleMm).getHeight())
KELP_EDIT_DOT_QUERY(queryEdgeTop, KELP_EDIT_VALUE(i_edgTopMm))
KELP_EDIT_DOT_QUERY(queryEdgeLeft, KELP_EDIT_VALUE(i_edgLeftMm))
KELP_EDIT_DOT_QUERY(queryEdgeBottom, KELP_EDIT_VALUE(i_edgBottomMm))
KELP_EDIT_DOT_QUERY(queryEdgeRight, KELP_EDIT_VALUE(i_edgRightMm))
KELP_EDIT_DOT_QUERY(queryDuplicateMarginScan, KELP_EDIT_VALUE(i_dupMarginScanMm))
KELP_EDIT_DOT_QUERY(queryDuplicateMarginFeed, KELP_EDIT_VALUE(i_dupMarginFeedMm))
KELP_EDIT_DOT_QUERY(queryDuplicatePitchScan, KELP_EDIT_VALUE(i_dupPitchScanMm))
KELP_EDIT_DOT_QUERY(queryDuplicatePitchFeed, KELP_EDIT_VALUE(i_dupPitchFeedMm))
KELP_EDIT_DOT_QUERY(queryPageMarginScan, KELP_EDIT_VALUE(i_pagMarginScanMm))
KELP_EDIT_DOT_QUERY(queryPageMarginFeed, KELP_EDIT_VALUE(i_pagMarginFeedMm))
KELP_EDIT_DOT_QUERY(queryPanelScanSize, KELP_EDIT_VALUE(i_pnlScanMm))
KELP_EDIT_DOT_QUERY(queryPanelFeedSize, KELP_EDIT_VALUE(i_pnlFeedMm))
KELP_EDIT_DOT_QUERY(querySealMarginScan, KELP_EDIT_VALUE(i_pnlSealMarginScanMm))
KELP_EDIT_DOT_QUERY(querySealMarginFeed, KELP_EDIT_VALUE(i_pnlSealMarginFeedMm))
KELP_EDIT_DOT_QUERY(queryTileOverlapScan, KELP_EDIT_VALUE(i_tilOverMm))
KELP_EDIT_DOT_QUERY(queryTileOverlapFeed, KELP_EDIT_VALUE(i_tilOverMm))
KELP_EDIT_DOT_QUERY(queryTrimRight, KELP_EDIT_VALUE(i_trmRightMm))
KELP_EDIT_DOT_QUERY(queryTrimBottom, KELP_EDIT_VALUE(i_trmBottomMm))
KELP_EDIT_DOT_QUERY(queryTrimLeft,
                    KELP_EDIT_VALUE(i_dmScaleMm).getWidth() - KELP_EDIT_VALUE(i_trmLeftMm))
KELP_EDIT_DOT_QUERY(queryTrimTop,
                    KELP_EDIT_VALUE(i_dmScaleMm).getHeight() - KELP_EDIT_VALUE(i_trmTopMm))
#undef KELP_EDIT_DOT_QUERY

bool XmlEdit::queryTriming() const
{
    Guard guard(i_oLock);
    // The exact comparison with 0.0 fits, as that is the very default. One non-zero side is
    // enough, negative ones included, and the four are read under one lock.
    return KELP_EDIT_VALUE(i_trmTopMm) != 0.0 || KELP_EDIT_VALUE(i_trmLeftMm) != 0.0 ||
           KELP_EDIT_VALUE(i_trmBottomMm) != 0.0 || KELP_EDIT_VALUE(i_trmRightMm) != 0.0;
}

bool XmlEdit::queryEdgeExtending() const
{
    Guard guard(i_oLock);
    // Absent edges count as 0.0 through the default table, so an untouched document answers false.
    return KELP_EDIT_VALUE(i_edgTopMm) != 0.0 || KELP_EDIT_VALUE(i_edgLeftMm) != 0.0 ||
           KELP_EDIT_VALUE(i_edgBottomMm) != 0.0 || KELP_EDIT_VALUE(i_edgRightMm) != 0.0;
}

QString XmlEdit::queryRgbProfile() const
{
    Guard guard(i_oLock);
    // With RGB matching switched off the answer is a null text, although the stored name remains
    // in the record.
    return KELP_EDIT_VALUE(i_bMchRgb) ? i_oValues.i_sMchRgbProfile : QString();
}

QString XmlEdit::queryCmykProfile() const
{
    Guard guard(i_oLock);
    return KELP_EDIT_VALUE(i_bMchCmyk) ? i_oValues.i_sMchCmykProfile : QString();
}

int XmlEdit::queryIllustIntent() const
{
    Guard guard(i_oLock);
    // The stored intent counts only in the mode IDX_MCH_ICM; in other modes it is ignored, not
    // erased, and returns when the mode is switched back.
    return KELP_EDIT_VALUE(i_mchModeIll) == IDX_MCH_ICM ? KELP_EDIT_VALUE(i_mchIdxIntentIll)
                                                        : IDX_INTNT_GLAYBALANCE;
}

int XmlEdit::queryImageIntent() const
{
    Guard guard(i_oLock);
    return KELP_EDIT_VALUE(i_mchModeImg) == IDX_MCH_ICM ? KELP_EDIT_VALUE(i_mchIdxIntentImg)
                                                        : IDX_INTNT_GLAYBALANCE;
}

QList<int> XmlEdit::querySpecialInkEmphasisMaxDensity() const
{
    Guard guard(i_oLock);
    // Answers a separate plain list in which missing densities read as 0.
    return plainInts(i_oValues.i_sieMaxDensity_a);
}

QList<int> XmlEdit::querySpecialColorCompositionDensity() const
{
    Guard guard(i_oLock);
    return plainInts(i_oValues.i_sccDensity_a);
}

QString XmlEdit::queryColorAdjustFilePath(const QString &deviceProfile) const
{
    // The getters lock briefly and hand back copies, so this method holds no lock of its own while
    // the registry builds the path. An empty name, meaning no preset, gives a null text without
    // asking the registry.
    const QString name = getColorAdjustFile();
    if (name.isEmpty())
        return QString();
    return IfAdjustPresetRegistry::getInstance().getColorAdjustPath(getPrinterNo(), deviceProfile,
                                                                   name);
}

QString XmlEdit::querySeparationAdjustFilePath(const QString &deviceProfile) const
{
    const QString name = getSeparationAdjustFile();
    if (name.isEmpty())
        return QString();
    return IfAdjustPresetRegistry::getInstance().getSeparationAdjustPath(getPrinterNo(),
                                                                        deviceProfile, name);
}

QString XmlEdit::queryColorReplaceFilePath(const QString &deviceProfile, int inkset) const
{
    // Replacement presets depend on the ink set as well as on the device profile, hence the
    // additional argument.
    const QString name = getColorReplaceFile();
    if (name.isEmpty())
        return QString();
    return IfAdjustPresetRegistry::getInstance().getColorReplacePath(getPrinterNo(),
                                                                    deviceProfile, inkset, name);
}

bool XmlEdit::isExistRgbProfile() const
{
    // Asks about the stored name even when matching is switched off, unlike queryRgbProfile. Known
    // and installed are separate questions to the registry, so the one answer does not replace the
    // other.
    return IfInputProfileRegistry::getInstance().isProfileKnown(
        IfInputProfileRegistry::Kind::Rgb, getRgbProfileName());
}

bool XmlEdit::isExistCmykProfile() const
{
    return IfInputProfileRegistry::getInstance().isProfileKnown(
        IfInputProfileRegistry::Kind::Cmyk, getCmykProfileName());
}

bool XmlEdit::isInstalledRgbProfile() const
{
    return IfInputProfileRegistry::getInstance().isProfileInstalled(
        IfInputProfileRegistry::Kind::Rgb, getRgbProfileName());
}

bool XmlEdit::isInstalledCmykProfile() const
{
    return IfInputProfileRegistry::getInstance().isProfileInstalled(
        IfInputProfileRegistry::Kind::Cmyk, getCmykProfileName());
}

QString XmlEdit::querySpecialColorAdjustFilePath(const XmlPrint *print) const
{
    const QString name = getSpecialColorAdjustFile();
    // Without print parameters there is no colour set to look under, so the answer is a null text,
    // the same as for an empty name.
    if (print == nullptr || name.isEmpty())
        return QString();
    return IfAdjustPresetRegistry::getInstance().getSpecialColorAdjustPath(
        getPrinterNo(), print->querySpecialColorset(), name);
}

QString XmlEdit::querySpecialColorAdjustFilePath(int specialColorset) const
{
    // For callers that already have the colour set number and need no print parameters.
    const QString name = getSpecialColorAdjustFile();
    if (name.isEmpty())
        return QString();
    return IfAdjustPresetRegistry::getInstance().getSpecialColorAdjustPath(getPrinterNo(),
                                                                          specialColorset, name);
}

// An empty preset name means "none", which always exists. Without print parameters there is
// no device profile to look a preset up under, so a named preset counts as missing.
bool XmlEdit::isExistColorAdjustFile(const XmlPrint *print) const
{
    const QString name = getColorAdjustFile();
    if (name.isEmpty())
        return true;
    // The null test comes first and keeps the calls on print from running without an object.
    return print != nullptr && IfAdjustPresetRegistry::getInstance().isExistColorAdjust(
                                   getPrinterNo(), print->queryDeviceProfile(), name);
}

bool XmlEdit::isExistSeparationAdjustFile(const XmlPrint *print) const
{
    const QString name = getSeparationAdjustFile();
    if (name.isEmpty())
        return true;
    return print != nullptr && IfAdjustPresetRegistry::getInstance().isExistSeparationAdjust(
                                   getPrinterNo(), print->queryDeviceProfile(), name);
}

bool XmlEdit::isExistSpecialColorAdjustFile(const XmlPrint *print) const
{
    const QString name = getSpecialColorAdjustFile();
    // A colour set of 0 counts as fine whatever name is stored, and the registry is not asked. A
    // named preset without print parameters still ends in false below.
    if (name.isEmpty() || (print != nullptr && print->querySpecialColorset() == 0))
        return true;
    return print != nullptr && IfAdjustPresetRegistry::getInstance().isExistSpecialColorAdjust(
                                   getPrinterNo(), print->querySpecialColorset(), name);
}

bool XmlEdit::isExistColorReplaceFile(const XmlPrint *print) const
{
    const QString name = getColorReplaceFile();
    if (name.isEmpty())
        return true;
    // This lookup takes both the device profile and the special colour set, so a preset present
    // for one colour set can be missing for another.
    return print != nullptr &&
           IfAdjustPresetRegistry::getInstance().isExistColorReplace(
               getPrinterNo(), print->queryDeviceProfile(), print->querySpecialColorset(), name);
}

} // namespace kelp::jobmodel
