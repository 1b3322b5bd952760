/*
 * Keeps what processing a job into raster files produced (pages, file sizes, edited size, ink use,
 * plates, times) and builds the names of those files. The fields sit in one Values struct behind a
 * recursive lock; notify methods write single results into it, and query methods read them with 0
 * in place of a missing number. For storage, xmlRipClass() describes the properties as a table of
 * getters, setters and bounds, and the small converters before it carry "unset" through as an
 * invalid QVariant. After a load with refused values, fillRefusedValues() puts defaults into the
 * gaps without touching the stored version.
 */
#include "jobmodel/XmlRip.h"

#include "jobmodel/AwtBeans.h"
#include "jobmodel/XmlEdit.h"

#include "settings/DocumentBounds.h"
#include "settings/BeanClass.h"
#include "settings/BeanType.h"

#include "foundation/logging/AppStat.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/lang/NameCheck.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <limits>

namespace kelp::jobmodel {

using settings::DocumentBounds;

using settings::AbXmlProperty;
using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanMap;
using settings::BeanProperty;
using settings::BeanType;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// File names must not change with the operator's language: the digits are always ASCII.
QString fileName(const char *pattern, const QVariantList &arguments)
{
    // Built on the first call and shared by later ones; C++ guards the construction of a local
    // static against several threads.
    static const QLocale names(QLocale::English, QLocale::UnitedStates);
    return foundation::JavaMessageFormat::format(QString::fromLatin1(pattern), arguments, names);
}

// An unset number becomes an invalid QVariant and not 0, so that toLong() can restore the
// difference on the way back.
QVariant longValue(std::optional<qint64> v)
{
    return v ? QVariant::fromValue(*v) : QVariant();
}

// Only an invalid or null variant gives "unset". A value Qt cannot convert to a number comes out
// as 0, as toLongLong() does.
std::optional<qint64> toLong(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? std::optional<qint64>(v.toLongLong()) : std::nullopt;
}

// Null becomes an invalid variant, while an empty text stays a text. toText() is the way back, and
// _setDefaults() depends on the difference, since it replaces null names only.
QVariant textValue(const QString &v)
{
    return v.isNull() ? QVariant() : QVariant(v);
}

QString toText(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// The base names come from the stored file, and the engine writes and the job store deletes the
// raster files by the names made from them: a base name that is not one plain name component
// (a separator, "..", a control character) is replaced by the default, so every user of the
// query stays inside the job folder.
QVariant rasterBaseName(const QString &base)
{
    // Filled by checkPathName() and not read here; the result code alone decides. A null base name
    // skips the check and is passed on as an invalid variant.
    QString found;
    if (!base.isNull() && foundation::NameCheck::checkPathName(base, QString(), found) ==
                              foundation::NameCheck::ERR_INVALID_CHAR)
        return QString::fromLatin1(XmlRip::DEFAULT_BASE_NAME);
    return textValue(base);
}

// Null equals only null. QString::compare() by itself treats null and empty as equal, so the null
// test must come first.
bool equalsIgnoreCase(const QString &a, const QString &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The converter for the values is a plain function pointer taking the mapped type by const
// reference. That is why intValue() and boolValue() take their small arguments by reference: by
// value, their type would not match.
template <typename Map>
BeanMap toBeanMap(const Map &map, QVariant (*value)(const typename Map::mapped_type &))
{
    BeanMap out;
    for (const auto &[k, v] : map)
        out.append({QVariant(k), value(v)});
    return out;
}

QVariant intValue(const int &v)
{
    return QVariant(v);
}

QVariant boolValue(const bool &v)
{
    return QVariant(v);
}

// Converts the inner level of the plate map. Passed to toBeanMap() for the outer level, it yields
// a BeanMap of page to BeanMap of plate to bool.
QVariant plateValue(const XmlRip::PlateMap &plates)
{
    return QVariant::fromValue(toBeanMap(plates, &boolValue));
}

// A null key or value in a stored map cannot be told apart from 0 or false here; such entries
// are left out rather than read as a report the engine never made.
template <typename Map, typename Convert> Map fromBeanMap(const QVariant &value, Convert convert)
{
    Map out;
    for (const auto &[k, v] : value.value<BeanMap>()) {
        if (!k.isValid() || k.isNull() || !v.isValid() || v.isNull())
            continue;
        // Assigning through the index means that the last of several entries with the same key
        // wins.
        out[k.toInt()] = convert(v);
    }
    return out;
}

// The reverse of plateValue(), used as the converter for the outer map. A page whose value is no
// BeanMap gets an empty plate map, while a page with a null value has already been left out by the
// outer call.
XmlRip::PlateMap toPlates(const QVariant &v)
{
    return fromBeanMap<XmlRip::PlateMap>(v, [](const QVariant &b) { return b.toBool(); });
}

// Wraps accessors written for XmlRip into the ones for a general Bean. The casts are unchecked, so
// a row made here may only be used on an XmlRip, which is what the factory in xmlRipClass()
// creates.
BeanProperty property(const char *name, const BeanType &type,
                      std::function<QVariant(const XmlRip &)> get,
                      std::function<void(XmlRip &, const QVariant &)> set)
{
    return {QString::fromLatin1(name), type,
            [get](const Bean &b) { return get(static_cast<const XmlRip &>(b)); },
            [set](Bean &b, const QVariant &v) { set(static_cast<XmlRip &>(b), v); }};
}

// The setter must take its optional by value to fit this pointer type; KELP_RIP_VALUE_ACCESSORS
// generates setters of that form.
BeanProperty longProperty(const char *name, std::optional<qint64> (XmlRip::*get)() const,
                          void (XmlRip::*set)(std::optional<qint64>))
{
    return property(
        name, BeanType::of(BeanKind::Long),
        [get](const XmlRip &r) { return longValue((r.*get)()); },
        [set](XmlRip &r, const QVariant &v) { (r.*set)(toLong(v)); });
}

BeanProperty textProperty(const char *name, QString (XmlRip::*get)() const,
                          void (XmlRip::*set)(const QString &))
{
    return property(
        name, BeanType::of(BeanKind::String),
        [get](const XmlRip &r) { return textValue((r.*get)()); },
        [set](XmlRip &r, const QVariant &v) { (r.*set)(toText(v)); });
}

} // namespace

namespace {
// The largest file a sound RIP document is written as, from its bounds: the page list of the
// longest job printed separated (100,000 pages of four plates each, 400,000 page numbers, each
// written in under 64 bytes) and the plates of every page of the longest job with the largest
// ink set of the model tables (8 plates a page, each written in under 100 bytes, under 128 for
// the page's own entry), with 256 KiB for its names, sizes and ink counts. The largest RIP
// document so comes to about 111 MB; a quarter more is room to spare: about 148 MB.
constexpr qint64 MOST_RIP_NUMBER_BYTES = 64;
constexpr qint64 MOST_RIP_PAGE_BYTES = 128;
constexpr qint64 MOST_RIP_PLATE_BYTES = 100;
// With the 100,000 pages and 8 plates named above, this adds 25,600,000, 92,800,000 and 262,144
// bytes to 118,662,144 and ends at 148,327,680. The sum is multiplied by 5 before the division by
// 4; in brackets, 5 / 4 would be 1 in integers and the spare quarter would vanish.
constexpr qint64 MOST_RIP_BYTES =
    (4 * qint64(DocumentBounds::MAX_PAGES) * MOST_RIP_NUMBER_BYTES
     + qint64(DocumentBounds::MAX_PAGES)
           * (MOST_RIP_PAGE_BYTES + XmlRip::MAX_PAGE_PLATES * MOST_RIP_PLATE_BYTES)
     + (qint64(256) << 10))
    * 5 / 4;
} // namespace

// Sets the class version only. The file version and the zero defaults come from _setDefaults().
XmlRip::XmlRip()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
}

// The other document is read through _values() and so under its lock; the new one needs none, as
// no other thread can know it yet.
XmlRip::XmlRip(const XmlRip &other) : AbXmlProperty(other), i_oValues(other._values()) {}

XmlRip::~XmlRip() = default;

const BeanClass &XmlRip::xmlRipClass()
{
    using K = BeanKind;
    using B = DocumentBounds;
    // What a sound document holds; anything else is damage, refused at load. A page number of a
    // job printed separated counts its four plates.
    constexpr int mostPages = 4 * B::MAX_PAGES;
    // Marks the document as holding a refused value. It is handed to each bounded row, and the
    // cast holds because those rows belong to XmlRip.
    const auto refuse = [](Bean &b) { static_cast<XmlRip &>(b)._noteRefusedValue(); };
    const auto bounded = [refuse](BeanProperty row, std::function<bool(const QVariant &)> sound) {
        return B::bounded(std::move(row), "RIP document", std::move(sound), refuse);
    };
    const auto notNegative = B::soundInteger(0, std::numeric_limits<qint64>::max());
    // Page numbers start at 1, so 0 is refused. With 100,000 pages the highest one accepted is
    // 400,000.
    const auto soundPage = B::soundInteger(1, mostPages);
    // An unset value reads as an empty list, for which all_of() is true, so the length check alone
    // judges it. The length is tested first, which spares walking through a list that is too long.
    const auto soundPages = [soundPage](const QVariant &v) {
        const QVariantList list = v.toList();
        return B::listFits(list.size(), mostPages)
               && std::all_of(list.begin(), list.end(), soundPage);
    };
    const auto soundInks = [](const QVariant &v) {
        return B::listFits(qsizetype(v.value<BeanMap>().size()));
    };
    const auto soundPlates = [soundPage](const QVariant &v) {
        const BeanMap pages = v.value<BeanMap>();
        if (!B::listFits(qsizetype(pages.size()), mostPages))
            return false;
        return std::all_of(pages.begin(), pages.end(), [&](const auto &page) {
            // A null page key is let through because fromBeanMap() drops that entry later; any
            // other key must be a page number in range. The word "template" is needed because the
            // type of page is deduced, and the compiler would otherwise read the "<" as a
            // comparison.
            return (!page.first.isValid() || page.first.isNull() || soundPage(page.first))
                   && B::listFits(qsizetype(page.second.template value<BeanMap>().size()));
        });
    };
    // Both coordinates may run from 0 up to and including MAX_TILE_DIV. A value that toPoint()
    // cannot turn into a point is unsound.
    const auto soundTile = [](const QVariant &v) {
        const std::optional<QPoint> tile = AwtBeans::toPoint(v);
        return tile && tile->x() >= 0 && tile->y() >= 0 && tile->x() <= XmlEdit::MAX_TILE_DIV
               && tile->y() <= XmlEdit::MAX_TILE_DIV;
    };
    // Built once and kept for the life of the program, so it outlives the local checks above. They
    // therefore capture by value; a reference to a local of this call would dangle after the first
    // return.
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlRip>(); },
        {AbXmlProperty::versionProperty(),
         bounded(textProperty("binaryFileBaseName", &XmlRip::getBinaryFileBaseName,
                              &XmlRip::setBinaryFileBaseName),
                 B::soundText()),
         bounded(longProperty("binaryFileSize", &XmlRip::getBinaryFileSize,
                              &XmlRip::setBinaryFileSize),
                 notNegative),
         bounded(textProperty("cmykFileBaseName", &XmlRip::getCmykFileBaseName,
                              &XmlRip::setCmykFileBaseName),
                 B::soundText()),
         bounded(longProperty("cmykFileSize", &XmlRip::getCmykFileSize, &XmlRip::setCmykFileSize),
                 notNegative),
         property(
             "date", BeanType::of(K::Date),
             [](const XmlRip &r) {
                 const auto d = r.getDate();
                 return d ? QVariant(*d) : QVariant();
             },
             [](XmlRip &r, const QVariant &v) {
                 r.setDate(v.isValid() && !v.isNull() ? std::optional<QDateTime>(v.toDateTime())
                                                      : std::nullopt);
             }),
         bounded(property(
                     "editedSize", AwtBeans::dimensionType(),
                     [](const XmlRip &r) { return AwtBeans::fromSize(r.getEditedSize()); },
                     [](XmlRip &r, const QVariant &v) { r.setEditedSize(AwtBeans::toSize(v)); }),
                 &B::soundSize),
         bounded(property(
             "inkUsed",
             BeanType::map(BeanType::of(K::Integer), BeanType::of(K::Integer))
                 .withMost(B::MAX_LIST_LENGTH),
             [](const XmlRip &r) {
                 // An unset map goes out as an invalid variant and an empty one as an empty
                 // BeanMap, so "nothing reported" and "no entries" remain two states.
                 const auto m = r.getInkUsed();
                 return m ? QVariant::fromValue(toBeanMap(*m, &intValue)) : QVariant();
             },
             [](XmlRip &r, const QVariant &v) {
                 if (!v.isValid() || v.isNull())
                     r.setInkUsed(std::nullopt);
                 else
                     r.setInkUsed(
                         fromBeanMap<InkMap>(v, [](const QVariant &a) { return a.toInt(); }));
             }), soundInks),
         bounded(property(
             "pages", BeanType::array(BeanType::of(K::Integer)).withMost(mostPages),
             [](const XmlRip &r) {
                 const auto pages = r.getPages();
                 if (!pages)
                     return QVariant();
                 QVariantList list;
                 for (int p : *pages)
                     list.append(p);
                 return QVariant(list);
             },
             [](XmlRip &r, const QVariant &v) {
                 // Null has to be tested before toList(), which would turn it into an empty list.
                 // equals() would then see a difference between a document and its reloaded copy.
                 if (!v.isValid() || v.isNull()) {
                     r.setPages(std::nullopt);
                     return;
                 }
                 QList<int> pages;
                 for (const QVariant &p : v.toList())
                     pages.append(p.toInt());
                 r.setPages(pages);
             }), soundPages),
         bounded(property(
             "printPlate",
             BeanType::map(BeanType::of(K::Integer),
                           BeanType::map(BeanType::of(K::Integer), BeanType::of(K::Boolean))
                               .withMost(B::MAX_LIST_LENGTH))
                 .withMost(mostPages),
             [](const XmlRip &r) {
                 const auto m = r.getPrintPlate();
                 return m ? QVariant::fromValue(toBeanMap(*m, &plateValue)) : QVariant();
             },
             [](XmlRip &r, const QVariant &v) {
                 // Same rule as for the ink map: null resets the field, and anything else is
                 // converted on two levels, with toPlates() taking the inner one.
                 if (!v.isValid() || v.isNull())
                     r.setPrintPlate(std::nullopt);
                 else
                     r.setPrintPlate(fromBeanMap<PagePlateMap>(v, &toPlates));
             }), soundPlates),
         bounded(property(
                     "tileNumber", AwtBeans::pointType(),
                     [](const XmlRip &r) { return AwtBeans::fromPoint(r.getTileNumber()); },
                     [](XmlRip &r, const QVariant &v) { r.setTileNumber(AwtBeans::toPoint(v)); }),
                 soundTile),
         longProperty("timeCmdPrn", &XmlRip::getTimeCmdPrn, &XmlRip::setTimeCmdPrn),
         longProperty("timeEdtSep", &XmlRip::getTimeEdtSep, &XmlRip::setTimeEdtSep),
         longProperty("timeRIP", &XmlRip::getTimeRIP, &XmlRip::setTimeRIP),
         longProperty("timeRIPnPrn", &XmlRip::getTimeRIPnPrn, &XmlRip::setTimeRIPnPrn)},
        MOST_RIP_BYTES);
    return c;
}

// Numbers have at least two digits and grow when needed: column 3 and row 12 end the name in
// "_03_12.xml", column 123 is written as "123".
QString XmlRip::getFileName(int column, int row)
{
    return fileName("{0}_{1,number,##00}_{2,number,##00}.xml",
                    {QString::fromLatin1(TILE_INFO_NAME), column, row});
}

std::unique_ptr<AbXmlProperty> XmlRip::clone() const
{
    // Values are held by value, so the copy owns its page list, maps, point, size and date.
    return std::unique_ptr<AbXmlProperty>(new XmlRip(*this));
}

bool XmlRip::equals(const AbXmlProperty *other) const
{
    // Has to come before the cast further down, which takes the other document for an XmlRip
    // without a check of its own.
    if (!AbXmlProperty::equals(other))
        return false;
    if (other == this)
        return true;
    // Each side is read under its own lock only, so two documents comparing each other from
    // two threads cannot deadlock.
    const Values a = _values();
    const Values b = static_cast<const XmlRip *>(other)->_values();
    // Unset and 0 count as different: a document without a file size does not equal one whose size
    // is 0. The base names are compared without regard to case, the other fields exactly. A field
    // added to Values needs its own line here, whereas copy() takes it along by itself.
    return a.i_iPage_a == b.i_iPage_a &&
           equalsIgnoreCase(a.i_sCmykFileBaseName, b.i_sCmykFileBaseName) &&
           equalsIgnoreCase(a.i_sBinaryFileBaseName, b.i_sBinaryFileBaseName) &&
           a.i_ptTileNumber == b.i_ptTileNumber && a.i_tmRip == b.i_tmRip &&
           a.i_tmEdtSep == b.i_tmEdtSep && a.i_tmCmdPrn == b.i_tmCmdPrn &&
           a.i_tmRipNPrn == b.i_tmRipNPrn && a.i_dtDate == b.i_dtDate &&
           a.i_zCmykFile == b.i_zCmykFile && a.i_zBinaryFile == b.i_zBinaryFile &&
           a.i_dmEditedSize == b.i_dmEditedSize && a.i_mpInkUsed == b.i_mpInkUsed &&
           a.i_mpPrintPlate == b.i_mpPrintPlate;
}

void XmlRip::copy(AbXmlProperty *target) const
{
    AbXmlProperty::copy(target);
    if (target == this)
        return;
    auto *rip = static_cast<XmlRip *>(target);
    // The snapshot is taken and this document's lock released before the target's lock is
    // requested. With both held at once, two threads copying in opposite directions could block
    // each other. The target must be an XmlRip.
    const Values values = _values();
    Guard guard(rip->i_oLock);
    rip->i_oValues = values;
}

// Gives all fields as they stood at one moment, which a series of single getters could not.
// equals(), copy() and the copy constructor build on this.
XmlRip::Values XmlRip::_values() const
{
    Guard guard(i_oLock);
    return i_oValues;
}

// The getter returns a copy and not a reference, because a reference would be read after the guard
// has released the lock.
#define KELP_RIP_ACCESSORS(Type, Name, field)                                                      \
    Type XmlRip::get##Name() const                                                                 \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return i_oValues.field;                                                                    \
    }                                                                                              \
    void XmlRip::set##Name(const Type &value)                                                      \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        i_oValues.field = value;                                                                   \
    }
// Differs from the macro above only in the setter, which takes its value directly and so fits the
// member pointer that longProperty() expects.
#define KELP_RIP_VALUE_ACCESSORS(Type, Name, field)                                                \
    Type XmlRip::get##Name() const                                                                 \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return i_oValues.field;                                                                    \
    }                                                                                              \
    void XmlRip::set##Name(Type value)                                                             \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        i_oValues.field = value;                                                                   \
    }
// The map types appear under their alias names: a comma inside a written-out map type would split
// the macro argument. The XmlRip:: prefix is needed because a return type stands before the scope
// of the class is entered.
KELP_RIP_ACCESSORS(std::optional<QList<int>>, Pages, i_iPage_a)
KELP_RIP_ACCESSORS(std::optional<XmlRip::InkMap>, InkUsed, i_mpInkUsed)
KELP_RIP_ACCESSORS(std::optional<XmlRip::PagePlateMap>, PrintPlate, i_mpPrintPlate)
KELP_RIP_ACCESSORS(std::optional<QPoint>, TileNumber, i_ptTileNumber)
KELP_RIP_ACCESSORS(std::optional<QDateTime>, Date, i_dtDate)
KELP_RIP_ACCESSORS(QString, CmykFileBaseName, i_sCmykFileBaseName)
KELP_RIP_ACCESSORS(std::optional<QSize>, EditedSize, i_dmEditedSize)
KELP_RIP_ACCESSORS(QString, BinaryFileBaseName, i_sBinaryFileBaseName)
KELP_RIP_VALUE_ACCESSORS(std::optional<qint64>, TimeRIP, i_tmRip)
KELP_RIP_VALUE_ACCESSORS(std::optional<qint64>, TimeEdtSep, i_tmEdtSep)
KELP_RIP_VALUE_ACCESSORS(std::optional<qint64>, TimeCmdPrn, i_tmCmdPrn)
KELP_RIP_VALUE_ACCESSORS(std::optional<qint64>, TimeRIPnPrn, i_tmRipNPrn)
KELP_RIP_VALUE_ACCESSORS(std::optional<qint64>, CmykFileSize, i_zCmykFile)
KELP_RIP_VALUE_ACCESSORS(std::optional<qint64>, BinaryFileSize, i_zBinaryFile)
#undef KELP_RIP_ACCESSORS
#undef KELP_RIP_VALUE_ACCESSORS

void XmlRip::notifyCmykFileSize(qint64 bytes)
{
    Guard guard(i_oLock);
    i_oValues.i_zCmykFile = bytes;
}

void XmlRip::notifyBinaryFileSize(qint64 bytes)
{
    Guard guard(i_oLock);
    i_oValues.i_zBinaryFile = bytes;
}

void XmlRip::notifyEditedScanSize(int width)
{
    Guard guard(i_oLock);
    // Width and height are reported by separate calls, so the other side is read back and kept.
    // Reading and writing under one lock prevents two simultaneous reports from overwriting each
    // other.
    QSize size = i_oValues.i_dmEditedSize.value_or(QSize(0, 0));
    size.setWidth(width);
    i_oValues.i_dmEditedSize = size;
}

void XmlRip::notifyEditedFeedSize(int height)
{
    Guard guard(i_oLock);
    // Starts from 0 x 0 if nothing was reported: a width of 1200 gives 1200 x 0, and a height of
    // 800 after it 1200 x 800.
    QSize size = i_oValues.i_dmEditedSize.value_or(QSize(0, 0));
    size.setHeight(height);
    i_oValues.i_dmEditedSize = size;
}

// The amount replaces an earlier one for the same ink and is not added to it: reports of 5 and
// then 3 leave 3. The map is created with the first report, so until then it reads as unset.
void XmlRip::notifyInkUsed(int ink, int amount)
{
    Guard guard(i_oLock);
    if (!i_oValues.i_mpInkUsed)
        i_oValues.i_mpInkUsed.emplace();
    (*i_oValues.i_mpInkUsed)[ink] = amount;
}

// The page's entry is created by the first plate reported for it. A second report for the same
// page and plate overwrites the first.
void XmlRip::notifyPrintPlate(int page, int plate, bool print)
{
    Guard guard(i_oLock);
    if (!i_oValues.i_mpPrintPlate)
        i_oValues.i_mpPrintPlate.emplace();
    (*i_oValues.i_mpPrintPlate)[page][plate] = print;
}

std::optional<QList<int>> XmlRip::queryPages() const
{
    return getPages();
}

// The scan number is the x of the tile and the feed number its y. Both are 0 when no tile is
// stored, which cannot be told apart from a stored 0; getTileNumber() shows the difference.
int XmlRip::queryTileScanNumber() const
{
    Guard guard(i_oLock);
    return i_oValues.i_ptTileNumber ? i_oValues.i_ptTileNumber->x() : 0;
}

int XmlRip::queryTileFeedNumber() const
{
    Guard guard(i_oLock);
    return i_oValues.i_ptTileNumber ? i_oValues.i_ptTileNumber->y() : 0;
}

// 0 also stands for a size not yet reported. Scan is the width and feed the height, as in the
// notify methods.
int XmlRip::queryEditedScanSize() const
{
    Guard guard(i_oLock);
    return i_oValues.i_dmEditedSize ? i_oValues.i_dmEditedSize->width() : 0;
}

int XmlRip::queryEditedFeedSize() const
{
    Guard guard(i_oLock);
    return i_oValues.i_dmEditedSize ? i_oValues.i_dmEditedSize->height() : 0;
}

qint64 XmlRip::queryCmykFileSize() const
{
    Guard guard(i_oLock);
    return i_oValues.i_zCmykFile.value_or(0);
}

qint64 XmlRip::queryBinaryFileSize() const
{
    Guard guard(i_oLock);
    return i_oValues.i_zBinaryFile.value_or(0);
}

// The page number has at least three digits: page 7 gives "_007." and page 1234 "_1234." before
// the extension. The base name is checked at each call, so the getter and the stored document
// still show the name as it was read.
QString XmlRip::queryCmykFileName(int page) const
{
    return fileName("{0}_{1,number,###000}.{2}", {rasterBaseName(getCmykFileBaseName()), page,
                                                  QString::fromLatin1(CMYK_EXTENSION)});
}

QString XmlRip::queryBinaryFileName(int page) const
{
    return fileName("{0}_{1,number,###000}.{2}", {rasterBaseName(getBinaryFileBaseName()), page,
                                                  QString::fromLatin1(BINARY_EXTENSION)});
}

// Scan number first, then feed number, each with at least two digits: tile (2, 5) gives "_02_05."
// and a document without a tile "_00_00.".
QString XmlRip::_tileRasterName(const char *extension) const
{
    // Named by the tile, not by the base names: the engine looks for this fixed word.
    return fileName("{0}_{1,number,##00}_{2,number,##00}.{3}",
                    {QString::fromLatin1(TILE_FILE_NAME), queryTileScanNumber(),
                     queryTileFeedNumber(), QString::fromLatin1(extension)});
}

QString XmlRip::queryTileCmykFileName() const
{
    return _tileRasterName(CMYK_EXTENSION);
}

QString XmlRip::queryTileBinaryFileName() const
{
    return _tileRasterName(BINARY_EXTENSION);
}

// Made from the core description alone, so documents get the same log name as long as that text is
// the same.
QString XmlRip::queryCpsiLogFileName() const
{
    return fileName("{0}_RIP.log", {foundation::AppStat::getInstance().getCoreDesc()});
}

// A missing map and a page without an entry both give nullopt. The search uses find() because the
// index operator would insert the page and cannot be used on a const map. The caller gets a copy
// it can read without the lock.
std::optional<XmlRip::PlateMap> XmlRip::getPagePrintPlate(int page) const
{
    Guard guard(i_oLock);
    if (!i_oValues.i_mpPrintPlate)
        return std::nullopt;
    const auto it = i_oValues.i_mpPrintPlate->find(page);
    if (it == i_oValues.i_mpPrintPlate->end())
        return std::nullopt;
    return it->second;
}

// Sizes go to 0, whereas ink use and plates become unset, so the next notify call starts a new
// map. Page list, base names and tile number are kept.
void XmlRip::clearRippedInfo()
{
    Guard guard(i_oLock);
    i_oValues.i_zCmykFile = 0;
    i_oValues.i_zBinaryFile = 0;
    i_oValues.i_dmEditedSize = QSize(0, 0);
    i_oValues.i_mpInkUsed.reset();
    i_oValues.i_mpPrintPlate.reset();
}

// The times have 0 as their cleared value; the date has none and becomes unset.
void XmlRip::clearTimeInfo()
{
    Guard guard(i_oLock);
    i_oValues.i_tmRip = 0;
    i_oValues.i_tmEdtSep = 0;
    i_oValues.i_tmCmdPrn = 0;
    i_oValues.i_tmRipNPrn = 0;
    i_oValues.i_dtDate.reset();
}

void XmlRip::resetForPrinterChange()
{
    // One lock over both steps, so no reader sees the sizes cleared and the times still set.
    Guard guard(i_oLock);
    // Both calls take the same lock again, which works only because the mutex is recursive; a
    // plain one would block here.
    clearRippedInfo();
    clearTimeInfo();
}

void XmlRip::fillRefusedValues()
{
    // Must be read before _setDefaults(), which overwrites the file version with that of the
    // class. Putting it back afterwards leaves the document marked with the version it was stored
    // in.
    const QString stored = get_VERSION();
    _setDefaults();
    set_VERSION(stored);
}

// Fills gaps only, so values already loaded survive and a second call changes no field in Values.
// Pages, ink use, plates, tile number and date are left unset.
void XmlRip::_setDefaults()
{
    Guard guard(i_oLock);
    i_sFileVersion = i_sPropVersion;
    Values &v = i_oValues;
    // The loop runs over pointers so that the assignment reaches the fields themselves and not
    // copies of them.
    for (std::optional<qint64> *time : {&v.i_tmRip, &v.i_tmEdtSep, &v.i_tmCmdPrn, &v.i_tmRipNPrn,
                                        &v.i_zCmykFile, &v.i_zBinaryFile}) {
        if (!*time)
            *time = 0;
    }
    // Only a null name is replaced; one stored as empty text stays empty.
    if (v.i_sCmykFileBaseName.isNull())
        v.i_sCmykFileBaseName = QString::fromLatin1(DEFAULT_BASE_NAME);
    if (v.i_sBinaryFileBaseName.isNull())
        v.i_sBinaryFileBaseName = QString::fromLatin1(DEFAULT_BASE_NAME);
    if (!v.i_dmEditedSize)
        v.i_dmEditedSize = QSize(0, 0);
}

} // namespace kelp::jobmodel
