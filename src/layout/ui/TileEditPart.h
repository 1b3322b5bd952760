// How the tile edit pane drives its sub-panels, its previews and its tile corrections. The pane
// holds every sub-panel as a TileEditPart: one facade with every command the pane sends down,
// each a no-op unless the panel behind it has an operation of that name. TileEditPartOf wraps
// any panel class and forwards exactly the operations the class has, so a panel plugs in with
// one line in TileEditPartMakers.cpp. TileCorrections is the pane's view of the tile delegator.
// GUI thread only; the pane owns the parts (the widgets belong to the pane's widget tree).
#pragma once

#include "editor/TilePlaceParam.h"

#include "jobmodel/XmlAreaV.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QWidget;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::layout {

class AbTileEditPanel;

class TileEditPart {
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;
    using JobList = QList<JobPtr>;

    virtual ~TileEditPart() = default;
    virtual QWidget *widget() const = 0;

    virtual void forceDisp() {}
    // The targets, by what the panel keeps.
    virtual void forceSetTargetJob(const JobPtr &) {}
    virtual void forceSetTargetAreaJob(jobmodel::AbXmlArea *, const JobPtr &) {}
    virtual void forceSetTargetPrintAreaJob(jobmodel::XmlPrint *, jobmodel::AbXmlArea *,
                                            const JobPtr &) {}
    virtual void forceSetTargetAreaJobPlace(jobmodel::AbXmlArea *, const JobPtr &,
                                            editor::TilePlaceParam *) {}
    virtual void forceSetTargetJobPlace(const JobPtr &, editor::TilePlaceParam *) {}
    virtual void forceSetTargetArea(jobmodel::AbXmlArea *) {}
    virtual void forceSetTargetLayout(jobmodel::XmlPrint *, jobmodel::AbXmlArea *,
                                      const JobList &) {}
    // Corrections the pane asks of the equal division and overlap panels.
    virtual void forceCrctInterval() {}
    virtual void forceCrctOverlap() {}
    // Selection and limits.
    virtual void forceSetMinTileSize(double) {}
    virtual void forceSetScanDivIndex(int) {}
    virtual void forceSetFeedDivIndex(int) {}
    virtual void forceSetTileOverlapLimit(double, double) {}
    virtual void forceSetCornerLimit(double, double) {}
    virtual void forceSetMarginScanLimit(double, double) {}
    virtual void forceSetMarginFeedLimit(double, double) {}
    virtual void forceSetMoveScanLimit(double, double) {}
    virtual void forceSetMoveFeedLimit(double, double) {}
    virtual void forceSetSelectedTile(const std::optional<QPoint> &) {}
    virtual void forceSetRotate(int) {}
    virtual void forceSetScanCentering(bool) {}
    virtual void forceSetFreeLocation(bool) {}
    virtual void forceSetPopupMenu(QMenu *) {}

protected:
    TileEditPart() = default;
};

// Forwards each command to T's operation of the same name when T has one that takes the
// arguments (trying the usual argument forms), and ignores it otherwise.
template <class T> class TileEditPartOf final : public TileEditPart {
public:
    explicit TileEditPartOf(T *panel) : i_pPanel(panel) {}
    QWidget *widget() const override { return i_pPanel; }
    T *panel() const { return i_pPanel; }

    void forceDisp() override
    {
        if constexpr (requires(T &p) { p.forceDisp(); })
            i_pPanel->forceDisp();
    }
    void forceSetTargetJob(const JobPtr &job) override
    {
        if constexpr (requires(T &p) { p.forceSetTarget(job); })
            i_pPanel->forceSetTarget(job);
        else if constexpr (requires(T &p) { p.forceSetTarget(job.get()); })
            i_pPanel->forceSetTarget(job.get());
    }
    void forceSetTargetAreaJob(jobmodel::AbXmlArea *area, const JobPtr &job) override
    {
        if constexpr (requires(T &p) { p.forceSetTarget(area, job); })
            i_pPanel->forceSetTarget(area, job);
        else if constexpr (requires(T &p) { p.forceSetTarget(area, job.get()); })
            i_pPanel->forceSetTarget(area, job.get());
    }
    void forceSetTargetPrintAreaJob(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                    const JobPtr &job) override
    {
        if constexpr (requires(T &p) { p.forceSetTarget(print, area, job); })
            i_pPanel->forceSetTarget(print, area, job);
    }
    void forceSetTargetAreaJobPlace(jobmodel::AbXmlArea *area, const JobPtr &job,
                                    editor::TilePlaceParam *place) override
    {
        if constexpr (requires(T &p) { p.forceSetTarget(area, job, place); })
            i_pPanel->forceSetTarget(area, job, place);
        else if constexpr (requires(T &p) { p.forceSetTarget(area, job, *place); })
            i_pPanel->forceSetTarget(area, job, *place);
        else if constexpr (requires(T &p, jobmodel::XmlAreaV *roll) {
                               p.forceSetTarget(roll, job, place);
                           })
            i_pPanel->forceSetTarget(_roll(area), job, place);
        else if constexpr (requires(T &p, jobmodel::XmlAreaV *roll) {
                               p.forceSetTarget(roll, job, *place);
                           })
            i_pPanel->forceSetTarget(_roll(area), job, *place);
    }
    void forceSetTargetJobPlace(const JobPtr &job, editor::TilePlaceParam *place) override
    {
        if constexpr (requires(T &p) { p.forceSetTarget(job, place); })
            i_pPanel->forceSetTarget(job, place);
        else if constexpr (requires(T &p) { p.forceSetTarget(job, *place); })
            i_pPanel->forceSetTarget(job, *place);
    }
    void forceSetTargetArea(jobmodel::AbXmlArea *area) override
    {
        if constexpr (requires(T &p) { p.forceSetTarget(area); })
            i_pPanel->forceSetTarget(area);
    }
    void forceSetTargetLayout(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                              const JobList &jobs) override
    {
        if constexpr (requires(T &p) { p.forceSetTarget(print, area, jobs); })
            i_pPanel->forceSetTarget(print, area, jobs);
    }
    void forceCrctInterval() override
    {
        if constexpr (requires(T &p) { p.forceCrctInterval(); })
            i_pPanel->forceCrctInterval();
    }
    void forceCrctOverlap() override
    {
        if constexpr (requires(T &p) { p.forceCrctOverlap(); })
            i_pPanel->forceCrctOverlap();
    }
    void forceSetMinTileSize(double mm) override
    {
        if constexpr (requires(T &p) { p.forceSetMinTileSize(mm); })
            i_pPanel->forceSetMinTileSize(mm);
    }
    void forceSetScanDivIndex(int index) override
    {
        if constexpr (requires(T &p) { p.forceSetScanDivIndex(index); })
            i_pPanel->forceSetScanDivIndex(index);
    }
    void forceSetFeedDivIndex(int index) override
    {
        if constexpr (requires(T &p) { p.forceSetFeedDivIndex(index); })
            i_pPanel->forceSetFeedDivIndex(index);
    }
    void forceSetTileOverlapLimit(double min, double max) override
    {
        if constexpr (requires(T &p) { p.forceSetTileOverlapLimit(min, max); })
            i_pPanel->forceSetTileOverlapLimit(min, max);
    }
    void forceSetCornerLimit(double min, double max) override
    {
        if constexpr (requires(T &p) { p.forceSetCornerLimit(min, max); })
            i_pPanel->forceSetCornerLimit(min, max);
    }
    void forceSetMarginScanLimit(double min, double max) override
    {
        if constexpr (requires(T &p) { p.forceSetMarginScanLimit(min, max); })
            i_pPanel->forceSetMarginScanLimit(min, max);
    }
    void forceSetMarginFeedLimit(double min, double max) override
    {
        if constexpr (requires(T &p) { p.forceSetMarginFeedLimit(min, max); })
            i_pPanel->forceSetMarginFeedLimit(min, max);
    }
    void forceSetMoveScanLimit(double min, double max) override
    {
        if constexpr (requires(T &p) { p.forceSetMoveScanLimit(min, max); })
            i_pPanel->forceSetMoveScanLimit(min, max);
    }
    void forceSetMoveFeedLimit(double min, double max) override
    {
        if constexpr (requires(T &p) { p.forceSetMoveFeedLimit(min, max); })
            i_pPanel->forceSetMoveFeedLimit(min, max);
    }
    void forceSetSelectedTile(const std::optional<QPoint> &tile) override
    {
        if constexpr (requires(T &p) { p.forceSetSelectedTile(tile); })
            i_pPanel->forceSetSelectedTile(tile);
    }
    void forceSetRotate(int degrees) override
    {
        if constexpr (requires(T &p) { p.forceSetRotate(degrees); })
            i_pPanel->forceSetRotate(degrees);
    }
    void forceSetScanCentering(bool flag) override
    {
        if constexpr (requires(T &p) { p.forceSetScanCentering(flag); })
            i_pPanel->forceSetScanCentering(flag);
    }
    void forceSetFreeLocation(bool flag) override
    {
        if constexpr (requires(T &p) { p.forceSetFreeLocation(flag); })
            i_pPanel->forceSetFreeLocation(flag);
    }
    void forceSetPopupMenu(QMenu *menu) override
    {
        if constexpr (requires(T &p) { p.forceSetPopupMenu(menu); })
            i_pPanel->forceSetPopupMenu(menu);
    }

private:
    static jobmodel::XmlAreaV *_roll(jobmodel::AbXmlArea *area)
    {
        return dynamic_cast<jobmodel::XmlAreaV *>(area);
    }
    T *i_pPanel;
};

template <class T> std::unique_ptr<TileEditPart> tileEditPart(T *panel)
{
    return panel ? std::make_unique<TileEditPartOf<T>>(panel) : nullptr;
}

// The tile corrections as the pane calls them (the real one is editor::TileDelegator).
class TileCorrections {
public:
    virtual ~TileCorrections() = default;
    virtual void setTileSizeLimit(double mm) = 0;
    virtual void setTarget(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                           std::shared_ptr<editor::EditJobStructure> job,
                           const editor::TilePlaceParam &place) = 0;
    virtual void initDivIntvl() = 0;
    virtual bool crctWorkSize() = 0;
    virtual void crctScanPosition() = 0;
    virtual void crctFeedPosition() = 0;
    virtual void crctScanDivInterval() = 0;
    virtual void crctFeedDivInterval() = 0;
    virtual void crctSelection() = 0;
    virtual void createTileRotates() = 0;
    virtual void updateTileRotates() = 0;
    virtual void processEvenReverse() = 0;
    virtual void createPositionTile() = 0;
    virtual void addPositionTile() = 0;
    virtual void clearPositionTile() = 0;
};

// What a pane is built from besides its editor: how its parts and corrections are made. Empty
// functions take the program's own (TileEditPartMakers.cpp).
struct TileEditSeams {
    // The part of that class name under that key, or null when the program has no such class.
    std::function<std::unique_ptr<TileEditPart>(const QString &className, AbTileEditPanel &pane,
                                                const QString &key)>
        oMakePart;
    std::function<std::unique_ptr<TileCorrections>()> oMakeCorrections;
};

// The program's own makers.
std::unique_ptr<TileEditPart> makeTileEditPart(const QString &className, AbTileEditPanel &pane,
                                               const QString &key);
std::unique_ptr<TileCorrections> makeTileCorrections();

} // namespace kelp::layout
