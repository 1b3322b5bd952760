// One ink slot in the ink tab of a printer's status panel, painted as four cells: the slot
// number, the ink colour's name, a bar of the remaining ink in the ink's colour and the
// remaining percentage. 16 pixels high. Reads the slot's state from the status record each time
// it paints. GUI thread; owned by the ink tab.
#pragma once

#include "settings/DbRecords.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace kelp::settings {
class AbPrnStat;
class AbPropModel;
} // namespace kelp::settings

namespace kelp::printers {

class InkComponent : public QWidget {
    Q_OBJECT

public:
    static constexpr int HEIGHT = 16;
    static constexpr QColor COLOR_BACK{222, 223, 196};

    // slot: the record's ink slot; colors: the colour table of the slot's ink set (shared with
    // the tab, which refills it); inkIndex: the slot's row in that table.
    InkComponent(const QString &number, std::shared_ptr<const settings::AbPrnStat> status,
                 int slot, std::shared_ptr<const settings::DbRecords> colors, int inkIndex,
                 std::shared_ptr<settings::AbPropModel> model, int slotCount);

    // false: the row shows 0 % (the ink sets are given by hand).
    virtual void setInkRemain(bool show);
    bool isInkRemain() const { return i_bInkRemain; }
    // false: the row shows no level at all (a port that reads no status reports none).
    void setLevelKnown(bool known) { i_bLevelKnown = known; }
    bool isLevelKnown() const { return i_bLevelKnown; }
    QString getNumberText() const { return i_sNumData; }
    int getSlot() const { return i_iSlot; }

    // What a paint shows for the slot now.
    struct Look {
        QString sName;
        int iColorCode = 15;
        QColor clrName;
        // -1 (below 0): no bar and no percentage. A slot its ink set has no ink for has an
        // empty name and no level.
        int iPercent = 0;
    };
    Look queryLook() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString i_sNumData;
    std::shared_ptr<const settings::AbPrnStat> i_statPrn;
    int i_iSlot;
    std::shared_ptr<const settings::DbRecords> i_rcrdsColor;
    int i_idxInk;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    int i_nSlots;
    bool i_bInkRemain = true;
    bool i_bLevelKnown = true;
};

// Makes the ink rows, named by their keys. Singleton; GUI thread.
class InkComponentFactory {
public:
    static std::shared_ptr<InkComponentFactory> getInstance();
    static void disposeInstance();
    InkComponent *create(const QString &key, const QString &number,
                         std::shared_ptr<const settings::AbPrnStat> status, int slot,
                         std::shared_ptr<const settings::DbRecords> colors, int inkIndex,
                         std::shared_ptr<settings::AbPropModel> model, int slotCount) const;
};

} // namespace kelp::printers
