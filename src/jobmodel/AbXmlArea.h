// Base of the print-area documents "AreaParam.xml" of a layout folder or saved condition: where
// the jobs of a layout may be placed (area, origin in mm) and how (policies). Owned by its
// folder; any thread: every accessor and query takes the document's own lock.
#pragma once

#include "settings/AbPrnDependXmlProperty.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::jobmodel {

class AbXmlArea : public settings::AbPrnDependXmlProperty {
public:
    static constexpr const char *MY_VERSION = "1.00";
    static constexpr const char *FILE_NAME_PATTERN = "AreaParam.{0}";
    static constexpr const char *FILE_EXTENSION = "xml";
    static constexpr const char *CLASS_FLAT = "XmlAreaF";
    static constexpr const char *CLASS_ROLL = "XmlAreaV";

    // Placement policies across the scan and along the feed.
    static constexpr int POLICY_START = 0;
    static constexpr int POLICY_CENTER = 1;
    static constexpr int POLICY_END = 2;
    // An origin coordinate or feed length with this value means none (unlimited).
    static constexpr double NONE_MM = -1.0;

    ~AbXmlArea() override;

    // The document class for a printer of that model: flatbed models read presets, roll models
    // the media. No model table counts as a roll model.
    static QString getClassName(const settings::AbPropModel *model);
    static QString getFileName();

    bool equals(const settings::AbXmlProperty *other) const override;
    // The base copy, then the stored area, origin and policies.
    void copy(settings::AbXmlProperty *target) const override;
    // The defaults of the values the load refused as damage; the stored version stays.
    void fillRefusedValues() override;

    virtual void setPrintArea(const std::optional<foundation::RectDouble> &area);
    virtual void setPlacePolicyScan(std::optional<int> policy);
    virtual void setPlacePolicyFeed(std::optional<int> policy);
    virtual void setOrgPosition(const std::optional<foundation::PtDouble> &origin);
    // The area in effect (mm); none when the document has none.
    virtual std::optional<foundation::RectDouble> queryPrintArea() const;
    // Policies and dots of an absent value answer 0 (start); an absent origin answers -1.
    virtual int queryPlacePolicyScan() const;
    virtual int queryPlacePolicyFeed() const;
    virtual int queryOrgY(int dpi) const;
    virtual int queryOrgX(int dpi) const;
    virtual int queryAreaY(int dpi) const;
    virtual int queryAreaX(int dpi) const;
    virtual int queryAreaScan(int dpi) const;
    // -1 for an unlimited feed length.
    virtual int queryAreaFeed(int dpi) const;
    virtual std::optional<foundation::RectDouble> getPrintArea() const;
    virtual std::optional<int> getPlacePolicyScan() const;
    virtual std::optional<int> getPlacePolicyFeed() const;
    virtual std::optional<foundation::PtDouble> getOrgPosition() const;

protected:
    AbXmlArea();
    AbXmlArea(const AbXmlArea &other);

    void _setDefaults() override;

    // mm to dots, -1.0 kept as -1.
    static int _dotsOrNone(double mm, int dpi);

    mutable std::recursive_mutex i_oLock;
    // Mutable: a roll document recomputes it from the printer at each query and keeps the
    // result, so the next save writes the area last in effect.
    mutable std::optional<foundation::RectDouble> i_rctPrintAreaMm;
    std::optional<foundation::PtDouble> i_ptOrgMm;
    std::optional<int> i_idxPlacePolicyScan;
    std::optional<int> i_idxPlacePolicyFeed;
};

} // namespace kelp::jobmodel
