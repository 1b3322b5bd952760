/*
 * Describes a print area by the name of a preset and takes the geometry from that preset. The
 * getters lock the document, let _preset resolve the name through the print-area registry and read
 * the values they need. The bean table writes those values into the file next to the name, but on
 * loading only the name has an effect besides the version row. The lock is recursive and guards
 * the name; it stays held while a getter works with the registry.
 */
#include "jobmodel/XmlAreaF.h"


#include "foundation/lang/NameCheck.h"
#include "settings/DocumentBounds.h"
#include "settings/AbTextProperty.h"
#include "settings/BeanClass.h"
#include "settings/BeanType.h"
#include "settings/IfPrintAreaControler.h"

namespace kelp::jobmodel {

using settings::DocumentBounds;

using foundation::NameCheck;

using foundation::PtDouble;
using foundation::RectDouble;
using settings::AbTextProperty;
using settings::IfPrintAreaControler;
using settings::AbXmlProperty;
using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanType;

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;

QString xmlAreaFKey(const char *name)
{
    return QString::fromLatin1(name);
}

template <typename T> QVariant xmlAreaFToVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The four values a file holds besides the name are what the preset said at save time; the
// preset itself is the only source, so reading them back stores nothing.
settings::BeanProperty presetValue(const char *name, BeanKind kind,
                                   std::function<QVariant(const XmlAreaF &)> get)
{
    // The getter is captured by value because the static bean table keeps these functions long
    // after this call has returned.
    return {xmlAreaFKey(name), BeanType::of(kind),
            [get](const Bean &b) { return get(static_cast<const XmlAreaF &>(b)); },
            [](Bean &, const QVariant &) {}};
}

} // namespace

XmlAreaF::XmlAreaF() = default;

XmlAreaF::XmlAreaF(const XmlAreaF &other) : AbXmlArea(other)
{
    // The base part is copied before this body runs; the name is then read under the source's
    // lock, so a concurrent rename cannot tear it.
    Guard guard(other.i_oLock);
    i_sAreaName = other.i_sAreaName;
}

XmlAreaF::~XmlAreaF() = default;

const BeanClass &XmlAreaF::xmlAreaFClass()
{
    // Built at the first call and shared by later ones; C++ makes the initialisation of a local
    // static thread-safe.
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlAreaF>(); },
        {AbXmlProperty::versionProperty(),
         presetValue("orgPosition", BeanKind::PtDouble,
                     [](const XmlAreaF &d) { return xmlAreaFToVariant(d.getOrgPosition()); }),
         presetValue("placePolicyFeed", BeanKind::Integer,
                     [](const XmlAreaF &d) { return xmlAreaFToVariant(d.getPlacePolicyFeed()); }),
         presetValue("placePolicyScan", BeanKind::Integer,
                     [](const XmlAreaF &d) { return xmlAreaFToVariant(d.getPlacePolicyScan()); }),
         presetValue("printArea", BeanKind::RectDouble,
                     [](const XmlAreaF &d) { return xmlAreaFToVariant(d.getPrintArea()); }),
         // A name past the bound of a sound document is damage, refused at load.
         DocumentBounds::bounded(
             {xmlAreaFKey("printAreaName"), BeanType::of(BeanKind::String),
              [](const Bean &b) -> QVariant {
                  // A null name becomes an invalid variant instead of an empty text, because
                  // _preset takes null, and not empty, to mean that no preset was chosen.
                  const QString name = static_cast<const XmlAreaF &>(b).getPrintAreaName();
                  return name.isNull() ? QVariant() : QVariant(name);
              },
              [](Bean &b, const QVariant &v) {
                  // An absent value resets the name to null, the counterpart of the getter above.
                  static_cast<XmlAreaF &>(b).setPrintAreaName(
                      !v.isValid() || v.isNull() ? QString() : v.toString());
              }},
             "print-area document", DocumentBounds::soundText(),
             [](Bean &b) { static_cast<XmlAreaF &>(b)._noteRefusedValue(); })},
        DocumentBounds::MAX_DOCUMENT_BYTES);
    return c;
}

std::unique_ptr<AbXmlProperty> XmlAreaF::clone() const
{
    return std::unique_ptr<AbXmlProperty>(new XmlAreaF(*this));
}

bool XmlAreaF::equals(const AbXmlProperty *other) const
{
    // The cast further down relies on this base check having turned away a null or a document of
    // another class.
    if (!AbXmlArea::equals(other))
        return false;
    if (other == this)
        return true;
    const QString mine = getPrintAreaName();
    const QString theirs = static_cast<const XmlAreaF *>(other)->getPrintAreaName();
    // Null is handled apart because QString::compare treats a null and an empty text as equal,
    // while here they differ.
    if (mine.isNull() || theirs.isNull())
        return mine.isNull() && theirs.isNull();
    return mine.compare(theirs, Qt::CaseInsensitive) == 0;
}

void XmlAreaF::copy(AbXmlProperty *target) const
{
    AbXmlArea::copy(target);
    if (target == this)
        return;
    // The name is fetched under this document's lock, which is released before the target's is
    // taken. Holding both here could deadlock two threads that copy in opposite directions.
    const QString name = getPrintAreaName();
    auto *area = static_cast<XmlAreaF *>(target);
    Guard guard(area->i_oLock);
    area->i_sAreaName = name;
}

// A caller gets no error from these four setters, and the next getter call still answers from the
// preset.
void XmlAreaF::setPrintArea(const std::optional<RectDouble> &) {}

void XmlAreaF::setPlacePolicyScan(std::optional<int>) {}

void XmlAreaF::setPlacePolicyFeed(std::optional<int>) {}

void XmlAreaF::setOrgPosition(const std::optional<PtDouble> &) {}

std::optional<RectDouble> XmlAreaF::getPrintArea() const
{
    Guard guard(i_oLock);
    // _preset takes no lock itself, so the guard comes first. Code reached through the registry
    // must not wait for another thread that needs this document.
    const std::shared_ptr<AbTextProperty> preset = _preset();
    if (!preset)
        return std::nullopt;
    // The preset's scan length becomes the width and its feed length the height of the rectangle.
    return RectDouble(preset->getDouble(xmlAreaFKey(IfPrintAreaControler::KEY_AREA_X)),
                      preset->getDouble(xmlAreaFKey(IfPrintAreaControler::KEY_AREA_Y)),
                      preset->getDouble(xmlAreaFKey(IfPrintAreaControler::KEY_AREA_SCAN)),
                      preset->getDouble(xmlAreaFKey(IfPrintAreaControler::KEY_AREA_FEED)));
}

std::optional<int> XmlAreaF::getPlacePolicyScan() const
{
    Guard guard(i_oLock);
    const std::shared_ptr<AbTextProperty> preset = _preset();
    if (!preset)
        return std::nullopt;
    // A present preset yields a value here; nullopt stands for a missing preset, not for a policy.
    return preset->getInteger(xmlAreaFKey(IfPrintAreaControler::KEY_PLCY_SCAN));
}

std::optional<int> XmlAreaF::getPlacePolicyFeed() const
{
    Guard guard(i_oLock);
    const std::shared_ptr<AbTextProperty> preset = _preset();
    if (!preset)
        return std::nullopt;
    return preset->getInteger(xmlAreaFKey(IfPrintAreaControler::KEY_PLCY_FEED));
}

std::optional<PtDouble> XmlAreaF::getOrgPosition() const
{
    Guard guard(i_oLock);
    const std::shared_ptr<AbTextProperty> preset = _preset();
    if (!preset)
        return std::nullopt;
    return PtDouble(preset->getDouble(xmlAreaFKey(IfPrintAreaControler::KEY_ORG_X)),
                    preset->getDouble(xmlAreaFKey(IfPrintAreaControler::KEY_ORG_Y)));
}

void XmlAreaF::setPrintAreaName(const QString &name)
{
    Guard guard(i_oLock);
    i_sAreaName = name;
}

bool XmlAreaF::isExistPrintAreaFile() const
{
    const QString name = getPrintAreaName();
    IfPrintAreaControler *presets = getPrintAreaControler();
    // The order of the tests matters: a name with path parts is refused before the registry sees
    // it, and a missing registry is caught before it is called.
    return NameCheck::isSingleComponent(name) && presets && presets->isExistProperty(name);
}

QString XmlAreaF::getPrintAreaName() const
{
    Guard guard(i_oLock);
    return i_sAreaName;
}

void XmlAreaF::_setDefaults()
{
    AbXmlArea::_setDefaults();
    Guard guard(i_oLock);
    IfPrintAreaControler *presets = getPrintAreaControler();
    // A name that was loaded or set stays, even an empty one; null alone takes the registry's
    // default. Without a registry the name remains null and the getters answer nullopt.
    if (i_sAreaName.isNull() && presets)
        i_sAreaName = presets->getDefaultPropertyName();
}

std::shared_ptr<AbTextProperty> XmlAreaF::_preset() const
{
    // The caller holds i_oLock, since the name is read here several times and must not change in
    // between.
    IfPrintAreaControler *presets = getPrintAreaControler();
    if (i_sAreaName.isNull() || !presets)
        return nullptr;
    // A stored name that could lead out of the preset folder reads the default preset instead;
    // the name itself stays as stored.
    if (!NameCheck::isSingleComponent(i_sAreaName)) {
        const QString fallback = presets->getDefaultPropertyName();
        // The fallback name passes the same check as the stored one; if it fails too, there is no
        // preset and the getters answer nullopt.
        return NameCheck::isSingleComponent(fallback) ? presets->getAreaProperty(fallback) : nullptr;
    }
    return presets->getAreaProperty(i_sAreaName);
}

} // namespace kelp::jobmodel
