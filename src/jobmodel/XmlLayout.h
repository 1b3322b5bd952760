// The layout document "LayoutParam.xml" of a layout folder: which jobs print together there,
// where each lies and how they are grouped. Owned by its layout folder; any thread, one lock
// guards the accessors and list operations, and a save takes the process-wide XML lock before
// it. Lock order: this document's lock, then an entry's own lock.
#pragma once

#include "settings/AbXmlProperty.h"

#include "foundation/values/PtDouble.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {
class BeanClass;
}

namespace kelp::jobmodel {

class PositionJob;

class XmlLayout : public settings::AbXmlProperty {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.XmlLayout";
    static constexpr const char *MY_FILE_NAME = "LayoutParam.xml";
    static constexpr const char *MY_VERSION = "1.02";

    static constexpr int GROUP_KIND_SINGLE = 0;
    static constexpr int GROUP_KIND_GROUP = 1;
    static constexpr int GROUP_KIND_COMPOSITE = 2;

    using JobList = QList<std::shared_ptr<PositionJob>>;

    XmlLayout();
    ~XmlLayout() override;

    static const settings::BeanClass &xmlLayoutClass();

    const settings::BeanClass &beanClass() const override { return xmlLayoutClass(); }
    std::unique_ptr<settings::AbXmlProperty> clone() const override;
    bool equals(const settings::AbXmlProperty *other) const override;
    // The target gets the group kind and the same entry objects in a list of its own.
    void copy(settings::AbXmlProperty *target) const override;

    std::optional<int> getGroupKind() const;
    void setGroupKind(std::optional<int> kind);
    // An absent kind counts as a single job.
    int queryGroupKind() const;

    // Whether the operator let the print area cut this layout's jobs when saving it: the print
    // then cuts them (and logs the cut) instead of failing. Absent: not let.
    std::optional<bool> getClipAccepted() const;
    void setClipAccepted(std::optional<bool> accepted);
    bool queryClipAccepted() const;
    // A new list holding the document's entries; the entries are shared objects that lock
    // themselves, so an owner's change to one reaches the document.
    std::optional<JobList> getPositions() const;
    void setPositions(const std::optional<JobList> &positions);

    // The entries in list order, taken at the call; later changes of the list do not show.
    JobList queryJobIterator() const;
    int queryJobCounts() const;

    // Appends the job; with more than one entry the layout becomes a side-by-side group.
    void addJob(const QString &subDir, const foundation::PtDouble &offset, int zOrder);
    // z-order: the largest in the list plus 1 (an empty list counts as 0).
    void addJob(const QString &subDir, const foundation::PtDouble &offset);
    void addJob(const QString &subDir);
    // Removes the first entry of that job; with at most one entry left the layout is single.
    // An unknown name changes nothing.
    void removeJob(const QString &subDir);

    // Null (or a null text) for an unknown name, an index outside the list or an empty list.
    std::shared_ptr<PositionJob> getPosition(const QString &subDir) const;
    std::shared_ptr<PositionJob> getPosition(int index) const;
    QString getJobDir(int index) const;
    QString getFirstJobDir() const;

    void clearJobs();

protected:
    XmlLayout(const XmlLayout &other);
    void _setDefaults() override;
    bool _versionChange(const QString &storedVersion, const QString &classVersion) override;

private:
    // The table row of the job places, which refuses a damaged list at load.
    static settings::BeanProperty positionsProperty();
    int _indexOf(const QString &subDir) const;
    int _maxZOrder() const;

    mutable std::recursive_mutex i_oLock;
    std::optional<int> i_iGroupKind;
    std::optional<bool> i_bClipAccepted;
    std::optional<JobList> i_posJob_l;
};

} // namespace kelp::jobmodel
