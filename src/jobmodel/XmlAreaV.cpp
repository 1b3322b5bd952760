/*
 * Computes the printable area of a roll from the printer's set-up and reported media, and keeps
 * origin and placement policies as stored values. queryPrintArea writes its result back into the
 * document, which is what the bean table later saves through getPrintArea. Centring has no field
 * of its own: it is encoded in the origin's x together with the scan policy, and setter and query
 * must agree on that code. Loading passes values through soundness checks before the setters see
 * them.
 */
#include "jobmodel/XmlAreaV.h"


#include "settings/DocumentBounds.h"
#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/BeanClass.h"
#include "settings/BeanType.h"

#include <cmath>

namespace kelp::jobmodel {

using settings::DocumentBounds;

using foundation::PtDouble;
using foundation::RectDouble;
using settings::AbPropPrnSetup;
using settings::AbXmlProperty;
using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanType;

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;

bool xmlAreaVIsAbsent(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

template <typename T> QVariant xmlAreaVToVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

template <typename T> std::optional<T> fromVariant(const QVariant &v)
{
    // An absent variant becomes nullopt, so loading it clears the field instead of storing a zero
    // value.
    return xmlAreaVIsAbsent(v) ? std::nullopt : std::optional<T>(v.value<T>());
}

double setupMm(const AbPropPrnSetup &setup, const char *key)
{
    return setup.getDouble(QString::fromLatin1(key));
}

} // namespace

XmlAreaV::XmlAreaV() = default;

XmlAreaV::XmlAreaV(const XmlAreaV &other) = default;

XmlAreaV::~XmlAreaV() = default;

const BeanClass &XmlAreaV::xmlAreaVClass()
{
    using B = DocumentBounds;
    // What a sound document holds; anything else is damage, refused at load.
    const auto refuse = [](Bean &b) { static_cast<XmlAreaV &>(b)._noteRefusedValue(); };
    // Wraps a table row so that its value is tested before the row's setter runs; refuse marks the
    // document when the test fails.
    const auto bounded = [refuse](settings::BeanProperty row,
                                  std::function<bool(const QVariant &)> sound) {
        return B::bounded(std::move(row), "print-area document", std::move(sound), refuse);
    };
    // Both policies share this range, from POLICY_START to POLICY_END.
    const auto soundPolicy = B::soundInteger(POLICY_START, POLICY_END);
    const auto soundOrigin = [](const QVariant &v) {
        const PtDouble p = v.value<PtDouble>();
        return B::lengthFits(p.getX()) && B::lengthFits(p.getY());
    };
    // The area is the printer's as last computed: finite, whatever length of media it reported.
    const auto soundArea = [](const QVariant &v) {
        // Finiteness is the whole test here: the feed can be NONE_MM, and a long reported roll
        // must still load.
        const RectDouble r = v.value<RectDouble>();
        return std::isfinite(r.getX()) && std::isfinite(r.getY()) && std::isfinite(r.getWidth())
               && std::isfinite(r.getHeight());
    };
    // The helpers above are made again at each call, but the table takes them in once, at its
    // first initialisation.
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlAreaV>(); },
        {AbXmlProperty::versionProperty(),
         bounded({QStringLiteral("orgPosition"), BeanType::of(BeanKind::PtDouble),
          [](const Bean &b) {
              return xmlAreaVToVariant(static_cast<const XmlAreaV &>(b).getOrgPosition());
          },
          [](Bean &b, const QVariant &v) {
              static_cast<XmlAreaV &>(b).setOrgPosition(fromVariant<PtDouble>(v));
          }}, soundOrigin),
         bounded({QStringLiteral("placePolicyFeed"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) {
              return xmlAreaVToVariant(static_cast<const XmlAreaV &>(b).getPlacePolicyFeed());
          },
          [](Bean &b, const QVariant &v) {
              static_cast<XmlAreaV &>(b).setPlacePolicyFeed(fromVariant<int>(v));
          }}, soundPolicy),
         bounded({QStringLiteral("placePolicyScan"), BeanType::of(BeanKind::Integer),
          [](const Bean &b) {
              return xmlAreaVToVariant(static_cast<const XmlAreaV &>(b).getPlacePolicyScan());
          },
          [](Bean &b, const QVariant &v) {
              static_cast<XmlAreaV &>(b).setPlacePolicyScan(fromVariant<int>(v));
          }}, soundPolicy),
         // The area as last computed: readers of the file see the area the layout was made in.
         bounded({QStringLiteral("printArea"), BeanType::of(BeanKind::RectDouble),
          [](const Bean &b) { return xmlAreaVToVariant(static_cast<const XmlAreaV &>(b).getPrintArea()); },
          [](Bean &b, const QVariant &v) {
              static_cast<XmlAreaV &>(b).setPrintArea(fromVariant<RectDouble>(v));
          }}, soundArea),
         {QStringLiteral("scanCentering"), BeanType::of(BeanKind::Boolean),
          [](const Bean &b) -> QVariant {
              // Derived from origin x and scan policy at the moment of writing.
              return static_cast<const XmlAreaV &>(b).isScanCentering();
          },
          [](Bean &b, const QVariant &v) {
              // Setting this row changes both origin x and scan policy, so an absent value must
              // leave them alone rather than count as false.
              if (!xmlAreaVIsAbsent(v))
                  static_cast<XmlAreaV &>(b).setScanCentering(v.toBool());
          }}},
        DocumentBounds::MAX_DOCUMENT_BYTES);
    return c;
}

std::unique_ptr<AbXmlProperty> XmlAreaV::clone() const
{
    return std::unique_ptr<AbXmlProperty>(new XmlAreaV(*this));
}

bool XmlAreaV::equals(const AbXmlProperty *other) const
{
    // The base check has to pass first, because the cast below takes the other document to be of
    // this class.
    if (!AbXmlArea::equals(other))
        return false;
    if (other == this)
        return true;
    const auto *area = static_cast<const XmlAreaV *>(other);
    // Each document is read under its own lock only, so two documents comparing each other
    // from two threads cannot deadlock.
    return getOrgPosition() == area->getOrgPosition() &&
           getPlacePolicyScan() == area->getPlacePolicyScan() &&
           getPlacePolicyFeed() == area->getPlacePolicyFeed();
}

std::optional<RectDouble> XmlAreaV::queryPrintArea() const
{
    // The method is const yet stores its result, so the lock covers a write as well as the reads.
    Guard guard(i_oLock);
    settings::AbPrnStatControler *status = getPrnStatControler();
    const std::shared_ptr<AbPropPrnSetup> setup = status ? status->getSetupProperty() : nullptr;
    // Without a printer status or set-up table the last stored area is answered, which may itself
    // be absent.
    if (!setup)
        return i_rctPrintAreaMm;
    const double right = setupMm(*setup, AbPropPrnSetup::KEY_MARGIN_RIGHT);
    const double left = setupMm(*setup, AbPropPrnSetup::KEY_MARGIN_LEFT);
    double scan = 0.0;
    // NONE_MM marks a feed length that is not known; it remains so in the mode with a user-defined
    // width.
    double feed = NONE_MM;
    if (setup->getBoolean(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH))) {
        // Nothing reported yet counts as no media.
        const std::shared_ptr<const settings::AbPrnStat> stat = status->getStatus();
        // The status pointer is not tested again, since a set-up table can only have come from it.
        // With no report and margins of 5 and 5 mm the width is 0 - 5 - 5 = -10, which the test
        // below raises to 0.
        scan = double(stat ? stat->getScan() : 0) - right - left;
        feed = double(stat ? stat->getFeed() : 0);
    } else {
        // A user width of 1000 mm with margins of 5 mm on both sides gives a scan width of 990.
        scan = setupMm(*setup, AbPropPrnSetup::KEY_USER_MEDIA_WIDTH) - right - left;
    }
    if (scan < 0.0)
        scan = 0.0;
    // The area starts at the right margin: the last example is stored as x 5, y 0, width 990 and
    // feed NONE_MM.
    i_rctPrintAreaMm = RectDouble(right, 0.0, scan, feed);
    return i_rctPrintAreaMm;
}

void XmlAreaV::setScanCentering(bool centering)
{
    Guard guard(i_oLock);
    // A document without an origin gets one rather than losing the request.
    PtDouble origin = i_ptOrgMm.value_or(PtDouble(0.0, 0.0));
    // An origin of (12, 30) becomes (-1, 30) when centred and (0, 30) when centring is switched
    // off; the former x of 12 does not come back.
    origin.setX(centering ? NONE_MM : 0.0);
    i_ptOrgMm = origin;
    i_idxPlacePolicyScan = centering ? POLICY_CENTER : POLICY_START;
}

bool XmlAreaV::isScanCentering() const
{
    Guard guard(i_oLock);
    // Both marks must be present, so a centre policy with an ordinary origin does not count. The
    // exact comparison works because setScanCentering stores the constant itself.
    return i_idxPlacePolicyScan == POLICY_CENTER && i_ptOrgMm && i_ptOrgMm->getX() == NONE_MM;
}

void XmlAreaV::_setDefaults()
{
    AbXmlArea::_setDefaults();
    Guard guard(i_oLock);
    // Each field is filled only when absent, which keeps the values of a loaded document. The
    // initial area has no width and an unknown feed.
    if (!i_rctPrintAreaMm)
        i_rctPrintAreaMm = RectDouble(0.0, 0.0, 0.0, NONE_MM);
    if (!i_ptOrgMm)
        i_ptOrgMm = PtDouble(0.0, 0.0);
    if (!i_idxPlacePolicyScan)
        i_idxPlacePolicyScan = POLICY_START;
    if (!i_idxPlacePolicyFeed)
        i_idxPlacePolicyFeed = POLICY_START;
}

} // namespace kelp::jobmodel
