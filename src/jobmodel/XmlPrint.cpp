/*
 * Holds a set of print settings as optional values, checks them on the way in, and answers queries
 * about them from the values alone or with the printer's model table, profiles and presets. One
 * property list, KELP_XMLPRINT_PROPERTIES, is expanded into the bean table, the accessors, the
 * copying and the comparison. A value being loaded passes through its Codec, then xmlPrintSound,
 * then the setter into i_oValues; getters and the same Codec carry it back out. One lock guards
 * the values, and work on two documents reads a snapshot first instead of holding both locks. Some
 * profile lookups go by name and others by code, so convertProfileCode has to bring the code in
 * line with the name before code-based answers match it.
 */
#include "jobmodel/XmlPrint.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/IfPrintProfiles.h"

#include "settings/DocumentBounds.h"
#include "settings/AbPropModel.h"
#include "settings/AbPrnStatControler.h"
#include "settings/BeanClass.h"
#include "settings/BeanType.h"
#include "settings/BeanXmlScan.h"
#include "settings/DeviceProfile.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/lang/NameCheck.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/values/SizeCalc.h"

#include "vex/VexPrintRanges.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace kelp::jobmodel {

using settings::DocumentBounds;

using foundation::NameCheck;

using settings::AbXmlProperty;
using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanProperty;
using settings::BeanType;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Both an invalid variant and a null one mean that no value is there; the codecs and the load
// check share this test so they agree on what absent is.
bool xmlPrintIsAbsent(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}


// How each stored type travels through the bean codec.
template <typename T> struct Codec;

// An absent number travels as an invalid QVariant and comes back as nullopt, so a property that
// was never set stays distinct from a stored 0.
template <> struct Codec<XmlPrint::Int> {
    static BeanType type() { return BeanType::of(BeanKind::Integer); }
    static QVariant to(const XmlPrint::Int &v) { return v ? QVariant(*v) : QVariant(); }
    static XmlPrint::Int from(const QVariant &v)
    {
        return xmlPrintIsAbsent(v) ? std::nullopt : XmlPrint::Int(v.toInt());
    }
};

// Java stores these as java.lang.Float ("<float>15.0</float>"); a <double> element would not
// fit the Float setters of a Java reader.
template <> struct Codec<XmlPrint::Float> {
    static BeanType type() { return BeanType::of(BeanKind::Float); }
    static QVariant to(const XmlPrint::Float &v) { return v ? QVariant(*v) : QVariant(); }
    static XmlPrint::Float from(const QVariant &v)
    {
        return xmlPrintIsAbsent(v) ? std::nullopt : XmlPrint::Float(v.toFloat());
    }
};

template <> struct Codec<XmlPrint::Double> {
    static BeanType type() { return BeanType::of(BeanKind::Double); }
    static QVariant to(const XmlPrint::Double &v) { return v ? QVariant(*v) : QVariant(); }
    static XmlPrint::Double from(const QVariant &v)
    {
        return xmlPrintIsAbsent(v) ? std::nullopt : XmlPrint::Double(v.toDouble());
    }
};

// Three states survive the round trip: true, false and absent. Testing for absence before toBool
// matters, since toBool turns an invalid variant into false.
template <> struct Codec<XmlPrint::Flag> {
    static BeanType type() { return BeanType::of(BeanKind::Boolean); }
    static QVariant to(const XmlPrint::Flag &v) { return v ? QVariant(*v) : QVariant(); }
    static XmlPrint::Flag from(const QVariant &v)
    {
        return xmlPrintIsAbsent(v) ? std::nullopt : XmlPrint::Flag(v.toBool());
    }
};

// Text has no optional around it: a null QString is the absent state, while an empty but non-null
// text is still handed on as a value.
template <> struct Codec<XmlPrint::Text> {
    static BeanType type() { return BeanType::of(BeanKind::String); }
    static QVariant to(const QString &v) { return v.isNull() ? QVariant() : QVariant(v); }
    static QString from(const QVariant &v) { return xmlPrintIsAbsent(v) ? QString() : v.toString(); }
};

// Absence exists on two levels here, for the whole list and for each entry. The list 3, absent, 5
// travels as three variants with an invalid one in the middle and comes back the same, so the
// later entries keep their index.
template <> struct Codec<XmlPrint::IntList> {
    static BeanType type()
    {
        return BeanType::array(BeanType::of(BeanKind::Integer))
            .withMost(DocumentBounds::MAX_LIST_LENGTH);
    }
    static QVariant to(const XmlPrint::IntList &v)
    {
        if (!v)
            return QVariant();
        QVariantList list;
        for (const std::optional<int> &e : *v)
            list.append(e ? QVariant(*e) : QVariant());
        return QVariant(list);
    }
    static XmlPrint::IntList from(const QVariant &v)
    {
        if (xmlPrintIsAbsent(v))
            return std::nullopt;
        QList<std::optional<int>> list;
        for (const QVariant &e : v.toList())
            list.append(xmlPrintIsAbsent(e) ? std::nullopt : std::optional<int>(e.toInt()));
        return list;
    }
};

// What a sound document holds: finite numbers, names and lists within the document bounds,
// margins and feeds of no negative length and no longer than a document's longest length, and
// each print-time code, count and time within the range a printer takes (vex/VexPrintRanges.h,
// the table the print library checks too). Anything else is damage, refused at load and by the
// setters, so the printer never gets a value it cannot take.
bool xmlPrintSound(std::string_view, const XmlPrint::Float &v)
{
    // Only NaN and the infinities are turned away; a negative float passes.
    return !v || std::isfinite(*v);
}

// Every double of the document is a length in millimetres.
bool xmlPrintSound(std::string_view, const XmlPrint::Double &v)
{
    // The comparison with 0.0 comes first and is false for NaN, so NaN is refused here along with
    // negative lengths.
    return !v || (*v >= 0.0 && DocumentBounds::lengthFits(*v));
}

// The property name is the key into the shared range table, so it must be spelled exactly as the
// table has it. A name without a row there accepts every int, and an absent value is sound because
// there is nothing to check.
bool xmlPrintSound(std::string_view field, const XmlPrint::Int &v)
{
    if (!v)
        return true;
    const vex::VexPrintRange *range = vex::vexPrintRangeOf(field);
    return !range || vex::vexPrintValueFits(*range, *v);
}

bool xmlPrintSound(std::string_view, const XmlPrint::Text &v)
{
    return DocumentBounds::textFits(v);
}

bool xmlPrintSound(std::string_view, const XmlPrint::IntList &v)
{
    // Only the number of entries is checked; the entries themselves are not compared with any
    // range.
    return !v || DocumentBounds::listFits(v->size());
}

// The plain overloads above win for their own types, so this one takes just the types that have
// none, such as Flag. A new value type added to the property list would land here and pass
// unchecked until it gets an overload of its own.
template <typename T> bool xmlPrintSound(std::string_view, const T &)
{
    return true;
}

void xmlPrintLogRefused(const char *name, const QString &why)
{
    DocumentBounds::logRefused("print document", name, why);
}

// Builds one row of the bean table from a getter and setter pair. The lambda keeps the name as a
// bare pointer, so it has to be a string that outlives the table, as the literals made by the row
// macro do.
template <typename T>
BeanProperty property(const char *name, T (XmlPrint::*get)() const,
                      void (XmlPrint::*set)(const T &), void (*refuse)(Bean &))
{
    return {QString::fromLatin1(name), Codec<T>::type(),
            [get](const Bean &b) { return Codec<T>::to((static_cast<const XmlPrint &>(b).*get)()); },
            [name, set, refuse](Bean &b, const QVariant &v) {
                // Every property starts absent, so no writer stores a null: one read back is
                // damage, as is a value no sound document holds.
                const T value = Codec<T>::from(v);
                // The setter would turn an unsound value away too, but it only logs. Checking here
                // as well lets refuse mark the document as having lost a value, and the early
                // return leaves the property as it was.
                if (xmlPrintIsAbsent(v) || !xmlPrintSound(name, value)) {
                    xmlPrintLogRefused(name, QStringLiteral("= ") + DocumentBounds::describe(v));
                    refuse(b);
                    return;
                }
                (static_cast<XmlPrint &>(b).*set)(value);
            }};
}

// For optionals this keeps absent and zero apart: an unset number does not equal a stored 0.
template <typename T> bool xmlPrintSame(const T &a, const T &b)
{
    return a == b;
}

// An empty text is left out of the file and reads back absent; the save's read-back check
// must not count that as a difference.
bool sameText(const QString &a, const QString &b, Qt::CaseSensitivity cs)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    return a.compare(b, cs) == 0;
}

// Absent entries become 0 in place, so 3, absent, 5 gives 3, 0, 5 and each index keeps its
// meaning. An absent list stays absent and does not turn into an empty one.
std::optional<QList<int>> plainList(const XmlPrint::IntList &list)
{
    if (!list)
        return std::nullopt;
    QList<int> out;
    out.reserve(list->size());
    for (const std::optional<int> &e : *list)
        out.append(e.value_or(0));
    return out;
}

} // namespace

// Works on the raw bytes with this class's stored name and version, so the caller needs no
// XmlPrint object to ask.
bool XmlPrint::scanIsCurrentVersion(const QByteArray &xml)
{
    return settings::BeanXmlScan::isVersion(xml, QString::fromLatin1(JAVA_NAME),
                                            QString::fromLatin1(MY_VERSION));
}

// False just for an earlier version from 1.12 to 1.13, both ends included; "1.11" gives true, and
// so does a text that is no number, because ok is then false. The limits are float literals so
// that "1.12", parsed to a float, meets its own limit exactly instead of missing it by rounding.
bool XmlPrint::isUpgradeFinishedOnRead() const
{
    bool ok = false;
    const float before = getPreVersion().trimmed().toFloat(&ok);
    return !(ok && before >= 1.12f && before <= 1.13f);
}

// Applies the same test as the setters, so a caller can ask beforehand instead of having a value
// silently left out. A property name without a range accepts any number.
bool XmlPrint::acceptsInt(std::string_view property, int value)
{
    return xmlPrintSound(property, Int(value));
}

XmlPrint::XmlPrint()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
}

// The values come through the other document's _values, which holds its lock just for that read.
// The mutex is not copied: the new document starts with one of its own.
XmlPrint::XmlPrint(const XmlPrint &other)
    : AbPrnDependXmlProperty(other), settings::IfProfileCodeConverter(),
      i_oValues(other._values())
{
}

XmlPrint::~XmlPrint() = default;

// The table is built once, on the first call, and C++ makes that initialisation of a local static
// thread-safe. The rows come from the property list, so a property added there gets its row here
// without further work.
const BeanClass &XmlPrint::xmlPrintClass()
{
    static const BeanClass c = [] {
        QList<BeanProperty> properties;
        const auto refuse = [](Bean &b) { static_cast<XmlPrint &>(b)._noteRefusedValue(); };
#define KELP_XMLPRINT_ROW(Type, Name, field, group)                                                \
    properties.append(                                                                             \
        property<Type>(#field, &XmlPrint::get##Name, &XmlPrint::set##Name, refuse));
        KELP_XMLPRINT_PROPERTIES(KELP_XMLPRINT_ROW)
#undef KELP_XMLPRINT_ROW
        // The elements of the file follow the property names' order.
        std::sort(properties.begin(), properties.end(),
                  [](const BeanProperty &a, const BeanProperty &b) { return a.name < b.name; });
        // Added after the sort, so the version row stays in front whatever the other names are.
        properties.prepend(AbXmlProperty::versionProperty());
        return BeanClass(QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlPrint>(); },
                         properties, DocumentBounds::MAX_DOCUMENT_BYTES);
    }();
    return c;
}

// A copy of all values taken under one lock. Callers can then compare or count many fields that
// belong to the same moment, and can go on to lock another document without still holding this
// one.
XmlPrint::Values XmlPrint::_values() const
{
    Guard guard(i_oLock);
    return i_oValues;
}

// Defines the getter and setter of each property. The getter returns a copy, so nothing refers
// into the guarded values after the lock is released. The setter tests the value before it locks;
// an unsound one is logged and the old value stays, and as nothing is returned, a caller that
// needs to know has to check first, for example with acceptsInt.
#define KELP_XMLPRINT_DEFINE(Type, Name, field, group)                                             \
    XmlPrint::Type XmlPrint::get##Name() const                                                     \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return i_oValues.i_##field;                                                                \
    }                                                                                              \
    void XmlPrint::set##Name(const Type &value)                                                    \
    {                                                                                              \
        if (!xmlPrintSound(#field, value)) {                                                       \
            xmlPrintLogRefused(#field, QStringLiteral("not stored: no sound value"));              \
            return;                                                                                \
        }                                                                                          \
        Guard guard(i_oLock);                                                                      \
        i_oValues.i_##field = value;                                                               \
    }
KELP_XMLPRINT_PROPERTIES(KELP_XMLPRINT_DEFINE)
#undef KELP_XMLPRINT_DEFINE

void XmlPrint::setDeviceProfile(Int code, const QString &name)
{
    // Code and name change under one lock, so a snapshot from _values cannot pair the code of one
    // profile with the name of another. Two separate setter calls would leave that gap.
    Guard guard(i_oLock);
    i_oValues.i_deviceProfileCode = code;
    i_oValues.i_deviceProfileName = name;
}

// ---- whole-document operations ----

std::unique_ptr<AbXmlProperty> XmlPrint::clone() const
{
    // Values are held by value: the clone owns its lists, and stays bound to the same printer.
    return std::unique_ptr<AbXmlProperty>(new XmlPrint(*this));
}

// Overwrites the target's values, where the target must itself be an XmlPrint because the cast is
// not checked here. Absent values are copied too, so a property unset here becomes unset there.
void XmlPrint::copy(AbXmlProperty *target) const
{
    AbXmlProperty::copy(target);
    if (target == this)
        return;
    auto *print = static_cast<XmlPrint *>(target);
    // The snapshot is complete before the target's lock is taken. With both locks held at once,
    // two threads copying two documents into each other could deadlock.
    const Values v = _values();
    Guard guard(print->i_oLock);
    Values &t = print->i_oValues;
// The group of a property, C or L, is pasted onto the macro name and so picks the expansion: a C
// property becomes an assignment and an L property becomes nothing. Moving a property to the other
// group therefore changes what both copy and applyPrintParam carry.
#define KELP_XMLPRINT_COPY_C(field) t.i_##field = v.i_##field;
#define KELP_XMLPRINT_COPY_L(field)
#define KELP_XMLPRINT_COPY(Type, Name, field, group) KELP_XMLPRINT_COPY_##group(field)
    KELP_XMLPRINT_PROPERTIES(KELP_XMLPRINT_COPY)
    // The composition densities travel with a copy although they are legacy: a layout written
    // back from the editor must not lose them before the stored-job version-up moved them.
    t.i_specialColorCompositionDensity = v.i_specialColorCompositionDensity;
}

// Hands over the C properties alone, without the base-class copy and without the extra composition
// density line that copy has. A null target or the document itself is left untouched.
void XmlPrint::applyPrintParam(XmlPrint *target) const
{
    if (!target || target == this)
        return;
    const Values v = _values();
    Guard guard(target->i_oLock);
    Values &t = target->i_oValues;
    KELP_XMLPRINT_PROPERTIES(KELP_XMLPRINT_COPY)
}
#undef KELP_XMLPRINT_COPY
#undef KELP_XMLPRINT_COPY_L
#undef KELP_XMLPRINT_COPY_C

bool XmlPrint::equals(const AbXmlProperty *other) const
{
    if (!AbXmlProperty::equals(other))
        return false;
    if (other == this)
        return true;
    // Each side is read under its own lock only, so two documents comparing each other from
    // two threads cannot deadlock.
    const Values a = _values();
    const Values b = static_cast<const XmlPrint *>(other)->_values();
    // Stays false until every comparison has passed. A difference leaves the block through
    // abnormalReturn, so it ends in the handler below and the method returns false.
    bool result = false;
    try {
        // Letter case does not count in these two names: "Matte" and "MATTE" are the same profile.
        if (!sameText(a.i_deviceProfileName, b.i_deviceProfileName, Qt::CaseInsensitive) ||
            !sameText(a.i_deviceAdjustSet, b.i_deviceAdjustSet, Qt::CaseInsensitive))
            foundation::ExceptionUtil::abnormalReturn();
        // The profile code follows the name (the name is the stable key); the legacy values
        // belong to the edit parameters now.
#define KELP_XMLPRINT_SAME_C(Type, field)                                                          \
    if constexpr (!std::is_same_v<Type, QString>) {                                                \
        if (std::string_view(#field) != "deviceProfileCode" && !xmlPrintSame(a.i_##field, b.i_##field))    \
            foundation::ExceptionUtil::abnormalReturn();                                           \
    }
// L properties expand to nothing, so two documents that differ in these alone count as equal.
#define KELP_XMLPRINT_SAME_L(Type, field)
#define KELP_XMLPRINT_SAME(Type, Name, field, group) KELP_XMLPRINT_SAME_##group(Type, field)
        // Text properties are passed over by the constexpr test in the C macro. A text property
        // takes part in the comparison only through a sameText call of its own, like the two
        // above, so a new one has to be added there by hand.
        KELP_XMLPRINT_PROPERTIES(KELP_XMLPRINT_SAME)
#undef KELP_XMLPRINT_SAME
#undef KELP_XMLPRINT_SAME_L
#undef KELP_XMLPRINT_SAME_C
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// True when the ripped data made with the stored settings no longer fits these settings. The
// optionals are compared directly, so a value that is absent on one side and 0 on the other counts
// as a change.
bool XmlPrint::shouldRemoveRippedFile(const XmlPrint &stored) const
{
    const Values a = _values();
    const Values b = stored._values();
    // The name on this side decides how profiles are compared. With a name here, the codes are
    // ignored: "Matte" with code 3 against "matte" with code 7 is no change. Without one, the
    // codes alone count, even if the stored document has a name.
    if (!a.i_deviceProfileName.isNull()) {
        if (b.i_deviceProfileName.isNull() ||
            a.i_deviceProfileName.compare(b.i_deviceProfileName, Qt::CaseInsensitive) != 0)
            return true;
    } else if (a.i_deviceProfileCode != b.i_deviceProfileCode) {
        return true;
    }
    // What the raster depends on; print-time settings (pass, heaters, margins, preset, ...)
    // are applied when printing and leave the ripped data valid.
    return a.i_specialColorset != b.i_specialColorset || a.i_halftone != b.i_halftone ||
           a.i_amLpi != b.i_amLpi || a.i_amAngleCyan != b.i_amAngleCyan ||
           a.i_amAngleMagenta != b.i_amAngleMagenta || a.i_amAngleYellow != b.i_amAngleYellow ||
           a.i_amAngleBlack != b.i_amAngleBlack || a.i_smoothGradation != b.i_smoothGradation ||
           a.i_appSepCdInk != b.i_appSepCdInk || a.i_ripSepLpi != b.i_ripSepLpi ||
           a.i_ripSepCdInk != b.i_ripSepCdInk || a.i_ripSepShape != b.i_ripSepShape ||
           a.i_ripSepAngleCyan != b.i_ripSepAngleCyan ||
           a.i_ripSepAngleMagenta != b.i_ripSepAngleMagenta ||
           a.i_ripSepAngleYellow != b.i_ripSepAngleYellow ||
           a.i_ripSepAngleBlack != b.i_ripSepAngleBlack ||
           a.i_ripSepPrintCyan != b.i_ripSepPrintCyan ||
           a.i_ripSepPrintMagenta != b.i_ripSepPrintMagenta ||
           a.i_ripSepPrintYellow != b.i_ripSepPrintYellow ||
           a.i_ripSepPrintBlack != b.i_ripSepPrintBlack ||
           a.i_afterSpaceFeed != b.i_afterSpaceFeed ||
           a.i_specialColorOverPrint != b.i_specialColorOverPrint ||
           a.i_specialColorCompositionOrder != b.i_specialColorCompositionOrder ||
           a.i_specialColorCompositionQuality != b.i_specialColorCompositionQuality ||
           a.i_colorUvIrradiation != b.i_colorUvIrradiation ||
           a.i_colorUvIllumination != b.i_colorUvIllumination ||
           a.i_clearPrintTimes != b.i_clearPrintTimes ||
           a.i_clearUvIrradiation != b.i_clearUvIrradiation ||
           a.i_clearUvTimes != b.i_clearUvTimes ||
           a.i_clearUvIllumination != b.i_clearUvIllumination ||
           a.i_dotSizeMode != b.i_dotSizeMode || a.i_dotSize != b.i_dotSize;
}

// Looks up the code that the printer's profiles give for the stored name and keeps it. True means
// the code really changed: with code 4 stored and 9 found, 9 is stored and true returned, while a
// repeat that finds 9 again returns false. A missing name or an unknown code changes nothing.
bool XmlPrint::convertProfileCode()
{
    const QString name = getDeviceProfileName();
    if (name.isNull())
        return false;
    // Asked before the lock is taken, so other threads can use this document while the profile
    // lookup runs.
    const Int code = IfPrintProfiles::getInstance().getProfileCode(getPrinterNo(), name);
    Guard guard(i_oLock);
    // The comparison and the write below share one lock, so the answer holds for the value
    // actually replaced.
    if (!code || code == i_oValues.i_deviceProfileCode)
        return false;
    i_oValues.i_deviceProfileCode = code;
    return true;
}

// ---- queries ----

#define KELP_XMLPRINT_QUERY(Result, Query, field)                                                  \
    Result XmlPrint::Query() const                                                                 \
    {                                                                                              \
        Guard guard(i_oLock);                                                                      \
        return i_oValues.i_##field.value_or(Result{});                                             \
    }
// Each of these queries replaces an absent value with the zero of its type: 0, 0.0 or false. A
// caller that must tell unset from zero needs the getter. The query name can differ from the
// property it reads, as queryAppSepInkCode reads appSepCdInk.
KELP_XMLPRINT_QUERY(int, queryAdsorbFan, adsorbFan)
KELP_XMLPRINT_QUERY(double, queryAfterFeed, afterFeed)
KELP_XMLPRINT_QUERY(bool, queryAfterSpaceFeed, afterSpaceFeed)
KELP_XMLPRINT_QUERY(float, queryAmAngleBlack, amAngleBlack)
KELP_XMLPRINT_QUERY(float, queryAmAngleCyan, amAngleCyan)
KELP_XMLPRINT_QUERY(float, queryAmAngleMagenta, amAngleMagenta)
KELP_XMLPRINT_QUERY(float, queryAmAngleYellow, amAngleYellow)
KELP_XMLPRINT_QUERY(int, queryAmLpi, amLpi)
KELP_XMLPRINT_QUERY(int, queryAppSepInkCode, appSepCdInk)
KELP_XMLPRINT_QUERY(int, queryArtworkDensity, artworkDensity)
KELP_XMLPRINT_QUERY(int, queryArtworkQuality, artworkQuality)
KELP_XMLPRINT_QUERY(int, queryClearPrintTimes, clearPrintTimes)
KELP_XMLPRINT_QUERY(int, queryClearUvIrradiation, clearUvIrradiation)
KELP_XMLPRINT_QUERY(int, queryClearUvTimes, clearUvTimes)
KELP_XMLPRINT_QUERY(int, queryColorUvIllumination, colorUvIllumination)
KELP_XMLPRINT_QUERY(int, queryColorUvIrradiation, colorUvIrradiation)
KELP_XMLPRINT_QUERY(int, queryDirection, direction)
KELP_XMLPRINT_QUERY(int, queryDotSizeMode, dotSizeMode)
KELP_XMLPRINT_QUERY(bool, queryFastPrint, fastPrint)
KELP_XMLPRINT_QUERY(int, queryHalftone, halftone)
KELP_XMLPRINT_QUERY(int, queryHeaterOffMode, heaterOffMode)
KELP_XMLPRINT_QUERY(int, queryHeaterOffTime, heaterOffTime)
KELP_XMLPRINT_QUERY(int, queryHeaterStandbyMode, heaterStandbyMode)
KELP_XMLPRINT_QUERY(int, queryHeaterStandbyTime, heaterStandbyTime)
KELP_XMLPRINT_QUERY(bool, queryMediaCut, mediaCut)
KELP_XMLPRINT_QUERY(int, queryOverprint, overprint)
KELP_XMLPRINT_QUERY(int, queryPass, pass)
KELP_XMLPRINT_QUERY(float, queryRipSepAngleBlack, ripSepAngleBlack)
KELP_XMLPRINT_QUERY(float, queryRipSepAngleCyan, ripSepAngleCyan)
KELP_XMLPRINT_QUERY(float, queryRipSepAngleMagenta, ripSepAngleMagenta)
KELP_XMLPRINT_QUERY(float, queryRipSepAngleYellow, ripSepAngleYellow)
KELP_XMLPRINT_QUERY(int, queryRipSepInkCode, ripSepCdInk)
KELP_XMLPRINT_QUERY(int, queryRipSepLpi, ripSepLpi)
KELP_XMLPRINT_QUERY(bool, queryRipSepPrintBlack, ripSepPrintBlack)
KELP_XMLPRINT_QUERY(bool, queryRipSepPrintCyan, ripSepPrintCyan)
KELP_XMLPRINT_QUERY(bool, queryRipSepPrintMagenta, ripSepPrintMagenta)
KELP_XMLPRINT_QUERY(bool, queryRipSepPrintYellow, ripSepPrintYellow)
KELP_XMLPRINT_QUERY(int, queryRipSepShape, ripSepShape)
KELP_XMLPRINT_QUERY(int, queryScanDry, scanDry)
KELP_XMLPRINT_QUERY(bool, querySendFfEveryPage, sendFfEveryPage)
KELP_XMLPRINT_QUERY(bool, querySmoothGradation, smoothGradation)
KELP_XMLPRINT_QUERY(int, querySpecialColorCompositionOrder, specialColorCompositionOrder)
KELP_XMLPRINT_QUERY(int, querySpecialColorCompositionQuality, specialColorCompositionQuality)
KELP_XMLPRINT_QUERY(bool, querySpecialColorOverPrint, specialColorOverPrint)
KELP_XMLPRINT_QUERY(int, querySpecialColorset, specialColorset)
KELP_XMLPRINT_QUERY(int, queryUseHeadunit, useHeadunit)
#undef KELP_XMLPRINT_QUERY

namespace {

// A size of the model table in millimetres; 0 when the table has none.
double xmlPrintModelSize(const settings::AbPropModel &model, const QString &key)
{
    // The text is looked at first because a number alone could not show that the entry is missing.
    // A negative size is raised to 0.
    return model.getString(key).isNull() ? 0.0 : std::max(0.0, model.getDouble(key));
}

} // namespace

// Flat models keep this size under another key than the rest. A result of 0 means that no size is
// known, either because there is no model or because its table gives none above 0.
double XmlPrint::queryMaxMediaScanSize() const
{
    const std::shared_ptr<settings::AbPropModel> &model = getPropModel();
    if (!model)
        return 0.0;
    return xmlPrintModelSize(*model, model->isFlat() ? QStringLiteral("AreaScan")
                                                     : QStringLiteral("MAX_MediaScanSize"));
}

// Only flat models have a limit in the feed direction here; for every other model, and without a
// model, the result is 0.
double XmlPrint::queryMaxMediaFeedSize() const
{
    const std::shared_ptr<settings::AbPropModel> &model = getPropModel();
    if (!model || !model->isFlat())
        return 0.0;
    return xmlPrintModelSize(*model, QStringLiteral("AreaFeed"));
}

// Shared by the four margin queries, which name the value to read through a member pointer. An
// absent margin counts as 0 mm, and the length is converted to dots at the given resolution.
int XmlPrint::_marginDots(Double Values::*field, int dpi) const
{
    Guard guard(i_oLock);
    return foundation::SizeCalc::dot((i_oValues.*field).value_or(0.0), double(dpi));
}

int XmlPrint::queryAfterMargin(int dpi) const
{
    return _marginDots(&Values::i_afterMargin, dpi);
}

int XmlPrint::queryBeforeMargin(int dpi) const
{
    return _marginDots(&Values::i_beforeMargin, dpi);
}

int XmlPrint::queryTestPrintMarginFeed(int dpi) const
{
    return _marginDots(&Values::i_testPrintMarginFeed, dpi);
}

int XmlPrint::queryTestPrintMarginScan(int dpi) const
{
    return _marginDots(&Values::i_testPrintMarginScan, dpi);
}

std::optional<QList<int>> XmlPrint::queryClearUvIllumination() const
{
    return plainList(getClearUvIllumination());
}

// Gives the stored list whatever the dot size mode is; getDotSizeValue is the one that switches to
// the profile's sizes.
std::optional<QList<int>> XmlPrint::queryDotSize() const
{
    return plainList(getDotSize());
}

QString XmlPrint::queryDeviceAdjustFile() const
{
    // The engine opens this name in the printer's preset folder: a stored name that is not
    // one plain name component must not lead it elsewhere, so the default preset stands in.
    QString name = getDeviceAdjustSet();
    if (!NameCheck::isSingleComponent(name))
        name = IfAdjustPresetRegistry::getInstance().getDeviceAdjustDefaultName(getPrinterNo());
    // The extension is joined on after the check, so stored preset names are expected without it.
    return name + QLatin1Char('.') + QLatin1String(DEVICE_ADJUST_EXTENSION);
}

// The folder is found through the path of the printer's default preset, not the preset this
// document names, so the answer does not depend on the document's own choice. Without a path the
// result is an empty text, not a null one.
QString XmlPrint::queryDeviceAdjustDir() const
{
    const QString path = IfAdjustPresetRegistry::getInstance().getDeviceAdjustPath(
        getPrinterNo(), IfAdjustPresetRegistry::getInstance().getDeviceAdjustDefaultName(
                            getPrinterNo()));
    return path.isEmpty() ? QString(QLatin1String("")) : QFileInfo(path).absolutePath();
}

bool XmlPrint::queryModelBooleanAttribute(const QString &key) const
{
    const std::shared_ptr<settings::AbPropModel> &model = getPropModel();
    return model && model->getBoolean(key);
}

double XmlPrint::queryModelDoubleAttribute(const QString &key) const
{
    const std::shared_ptr<settings::AbPropModel> &model = getPropModel();
    // A missing key is tested for first, so it gives 0.0 without asking the model for a number it
    // does not have.
    return model && model->containsKey(key) ? model->getDouble(key) : 0.0;
}

QString XmlPrint::queryDeviceProfile() const
{
    return getDeviceProfileName();
}

// Counts the plates switched on, with an absent flag counting as off: cyan true, magenta absent,
// yellow false and black true give 2. One snapshot is used so that the four flags belong together.
int XmlPrint::queryRipSepPrintPages() const
{
    const Values v = _values();
    int pages = 0;
    for (const Flag &plate : {v.i_ripSepPrintCyan, v.i_ripSepPrintMagenta, v.i_ripSepPrintYellow,
                              v.i_ripSepPrintBlack})
        pages += plate.value_or(false) ? 1 : 0;
    return pages;
}

int XmlPrint::querySpecialColorsetInkCount() const
{
    return int(getSpecialInksetColorCodes().size());
}

// One code for each ink, in the order of the inkset. An ink without a code is kept as 0 rather
// than dropped, so positions still match the inks.
QList<int> XmlPrint::querySpecialColorsetInkCode() const
{
    QList<int> codes;
    for (const settings::InkItem &ink : getSpecialInksetColorCodes())
        codes.append(ink.getCode().value_or(0));
    return codes;
}

// Takes the inks of the profile itself, found by code, whereas the special colorset queries find
// their profile by name. The list is empty when the lookup fails.
QList<int> XmlPrint::queryDeviceProfileInkCode() const
{
    return _queryDeviceProfileAttribute(QList<int>(), [](const settings::DeviceProfile &profile) {
        QList<int> codes;
        for (const settings::InkItem &ink : profile.getProfileInks())
            codes.append(ink.getCode().value_or(0));
        return codes;
    });
}

// Finds out whether the profile's ink type and colorset suit exactly one of the two ink slots. The
// result is 1 when slot 0 alone fits and 0 when slot 1 alone fits. If both or neither fit, or the
// profile or printer status is missing, it is -1.
int XmlPrint::queryInktype() const
{
    int result = -1;
    try {
        const auto profile = _profileByCode();
        const settings::AbPrnStatControler *status = getPrnStatControler();
        if (!profile || !status)
            foundation::ExceptionUtil::abnormalReturn();
        const int inkType = profile->getInteger(QStringLiteral("InkTypeCode"));
        const int colorset = profile->getInteger(QStringLiteral("ColorsetCode"));
        bool fits[2];
        for (int slot = 0; slot < 2; ++slot)
            fits[slot] = foundation::InkLiteral::isSpecifiableInkset(
                inkType, status->getValidInktype(slot), colorset, status->getValidColorset(slot));
        if (fits[0] && !fits[1])
            result = 1;
        else if (!fits[0] && fits[1])
            result = 0;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = -1;
    }
    return result;
}

// A missing profile or a column the record lacks or holds in another type is reported through
// the handler like every other failed lookup; the caller gets the neutral value.
template <typename T, typename Read>
T XmlPrint::_queryDeviceProfileAttribute(const T &fallback, Read read) const
{
    try {
        const auto profile = _profileByCode();
        if (!profile)
            foundation::ExceptionUtil::abnormalReturn();
        // Runs inside the try, so a throwing accessor also leads to the fallback. The result is
        // returned by value while the local pointer still keeps the profile alive.
        return read(*profile);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return fallback;
}

QList<int> XmlPrint::queryDeviceProfilePasses() const
{
    return _queryDeviceProfileAttribute(
        QList<int>(), [](const settings::DeviceProfile &profile) { return profile.getPasses(); });
}

// A result of 0 can be the profile's own value or the sign of a failed lookup; the caller cannot
// tell them apart.
int XmlPrint::queryIntegerDeviceProfileAttribute(const QString &key) const
{
    return _queryDeviceProfileAttribute(
        0, [&](const settings::DeviceProfile &profile) { return int(profile.getInteger(key)); });
}

QString XmlPrint::queryStringDeviceProfileAttribute(const QString &key) const
{
    const QString empty(QLatin1String(""));
    return _queryDeviceProfileAttribute(empty, [&](const settings::DeviceProfile &profile) {
        const QString value = profile.getString(key);
        // A null text is replaced, so callers get a non-null string whether the value is missing
        // or the lookup failed.
        return value.isNull() ? empty : value;
    });
}

bool XmlPrint::queryBooleanDeviceProfileAttribute(const QString &key) const
{
    return _queryDeviceProfileAttribute(
        false, [&](const settings::DeviceProfile &profile) { return profile.getBoolean(key); });
}

// ---- profile and preset lookups (no document lock beyond single reads) ----

std::shared_ptr<const settings::DeviceProfile> XmlPrint::_profileByName() const
{
    const QString name = getDeviceProfileName();
    // Covers both a null and an empty name; the profiles are not asked at all in that case.
    if (name.isEmpty())
        return nullptr;
    return IfPrintProfiles::getInstance().getProfileByName(getPrinterNo(), name);
}

// Goes by the stored code alone, which can lag behind the name if only the name was set.
// convertProfileCode brings the two back together.
std::shared_ptr<const settings::DeviceProfile> XmlPrint::_profileByCode() const
{
    return IfPrintProfiles::getInstance().getProfileByCode(getPrinterNo(), getDeviceProfileCode());
}

bool XmlPrint::isInstalledProfile(int kind) const
{
    const QString name = getDeviceProfileName();
    return !name.isEmpty() &&
           IfPrintProfiles::getInstance().isProfileInstalled(getPrinterNo(), kind, name);
}

bool XmlPrint::isExistProfile(int kind) const
{
    const QString name = getDeviceProfileName();
    return !name.isEmpty() &&
           IfPrintProfiles::getInstance().isProfileExist(getPrinterNo(), kind, name);
}

// A name that is not a single component is answered with false before the registry sees it.
// queryDeviceAdjustFile falls back to the default preset for such a name, so it can still return a
// file name when this returns false.
bool XmlPrint::isExistDeviceAdjustFile() const
{
    const QString name = getDeviceAdjustSet();
    return NameCheck::isSingleComponent(name) &&
           IfAdjustPresetRegistry::getInstance().isExistDeviceAdjust(getPrinterNo(), name);
}

// In mode 1 the sizes come from the profile found by name. In any other mode, an absent one
// included, the stored list is returned as it is.
XmlPrint::IntList XmlPrint::getDotSizeValue() const
{
    if (getDotSizeMode() != 1)
        return getDotSize();
    // A profile without (enough) dot sizes leaves the missing entries absent rather than
    // reading past its list.
    const auto profile = _profileByName();
    if (!profile)
        return std::nullopt;
    const auto sizes = profile->getDotSize();
    QList<std::optional<int>> out;
    // The result has three entries whatever the profile holds: with two sizes listed the third is
    // absent, and with no list all three are.
    for (int i = 0; i < 3; ++i) {
        out.append(sizes && i < sizes->size() ? (*sizes)[i].getInteger() : std::nullopt);
    }
    return out;
}

std::optional<settings::SpecialInksetItem> XmlPrint::getSpecialInksetItem() const
{
    return _getSpecialInksetItem();
}

// Having no profile is an ordinary case here and gives nullopt without a report, unlike in
// _queryDeviceProfileAttribute. Only an exception goes to the handler, and it ends in nullopt as
// well.
std::optional<settings::SpecialInksetItem> XmlPrint::_getSpecialInksetItem() const
{
    try {
        const auto profile = _profileByName();
        if (!profile)
            return std::nullopt;
        return profile->getSpecialInksetItem(getSpecialColorset());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return std::nullopt;
}

// Without an inkset item the list is empty, so the ink count query gives 0 and the ink code query
// an empty list without checks of their own.
QList<settings::InkItem> XmlPrint::getSpecialInksetColorCodes() const
{
    const auto item = _getSpecialInksetItem();
    return item ? item->getInks() : QList<settings::InkItem>();
}

} // namespace kelp::jobmodel
