// The ink tab of a printer's status panel: one painted row per ink slot and the ink set the
// printer reports. The one-ink-set families (Ink040201 and its numbering variants Ink010501 and
// Ink030201) name the reported ink set; Ink010401 (rear and front ink sets) lets the operator
// choose between the printer's ink sets and ones given by hand. Made for every printer, also on
// ports that read no status. GUI thread.
#pragma once

#include "printers/ui/AbStatusPanel.h"

#include <QtCore/QList>

#include <memory>
#include <utility>

class QButtonGroup;
class QScrollArea;

namespace kelp::settings {
class DbRecord;
class DbRecords;
} // namespace kelp::settings

namespace kelp::gui {
class StoppableComboBox;
}

namespace kelp::printers {

class InkComponent;

class AbInkPanel : public AbStatusPanel {
    Q_OBJECT

public:
    static constexpr const char *SCR_INK = "sp____ink";
    static constexpr const char *PNL_INK = "pl____ink";
    static constexpr const char *INK_KEY = "cp____ink";

    void inkStatusChanged(const settings::PrnStatEvent &event) override;

    // The rows in slot-number order from the top.
    QList<InkComponent *> getInkRows() const;

protected:
    explicit AbInkPanel(const StatusTabArgs &args);

    // "{0} {1}" of the record's ink type name and colour set name.
    virtual QString _getInksetName(const settings::DbRecord &record) const;
    // The name of the first ink set with these codes; a null text when there is none.
    virtual QString _getInksetName(int inkType, int colorset) const;
    // Refills the colour table of ink set index; whether any colour was found.
    virtual bool _getInkColorTbl(int inkType, int colorset, int index);

    void _createComponents() override;
    void _layoutComponents() override;
    // The rows' grid and its place; the subclasses fill it.
    virtual void _layoutRows(QWidget *rows) = 0;

    InkComponent *_createInk(const QString &key, const QString &number, int slot, int inkset,
                             int inkIndex);
    // A group of rows, one below the other with 1 pixel between, each in a framed holder.
    QWidget *_makeRowGroup(const QList<InkComponent *> &rows);

    int _headsetCount() const;
    int _headsetInkCount() const;
    int _slotCount() const;
    int _inksetCount() const;

    const settings::DbRecords *i_rcrdsInkset = nullptr;
    QList<std::shared_ptr<settings::DbRecords>> i_rcrdsColor_a;
    QList<InkComponent *> i_cmpInk_l;
    int i_nRow = 0;
};

// One ink set; slots numbered 1 to N ink by ink across the head sets.
class Ink040201 : public AbInkPanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_INKSET = "lb___c343";
    static constexpr const char *FLD_INKSET = "xf_______";
    static constexpr const char *LBL_GROUP1 = "lb___c344";
    static constexpr const char *LBL_GROUP2 = "lb___c345";

    explicit Ink040201(const StatusTabArgs &args) : Ink040201(args, Numbering::Plain) {}

    void forceDisp() override;
    QString getInksetName() const { return i_sInksetName; }

protected:
    enum class Numbering {
        Plain,       // 1 to N, ink by ink across the head sets
        MirrorHeads, // the first head set 1 to K, the second from N downwards
        Lettered,    // "1" to "8", then "A", "B", ...; two groups of 8
    };
    Ink040201(const StatusTabArgs &args, Numbering numbering);

    void _createComponents() override;
    void _layoutRows(QWidget *rows) override;
    virtual void _initInkInfo();
    // The ink type and colour set codes of ink set 0 the rows show: those the printer reports;
    // on a port that reads no status, those of the set-up when they name one of the model's ink
    // sets, else the model's first ink set, so the rows name the model's inks (levels unknown).
    std::pair<int, int> _inksetInUse() const;

private:
    Numbering i_eNumbering;
    int i_cdInktypeBak = -1;
    int i_cdColorsetBak = -1;
    QString i_sInksetName;
};

// Model 010501 and its kind: the second head set numbered from the back.
class Ink010501 : public Ink040201 {
    Q_OBJECT

public:
    explicit Ink010501(const StatusTabArgs &args) : Ink040201(args, Numbering::MirrorHeads) {}
};

// Model 030201 and its kind: lettered slots beyond 8, in two groups.
class Ink030201 : public Ink040201 {
    Q_OBJECT

public:
    explicit Ink030201(const StatusTabArgs &args) : Ink040201(args, Numbering::Lettered) {}
};

// Two ink sets (rear and front), detected from the printer or given by hand.
class Ink010401 : public AbInkPanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_DETECT = "lb___c340";
    static constexpr const char *RDB_AUTO = "rb102v023";
    static constexpr const char *RDB_MANUAL = "rb103v024";
    static constexpr const char *LBL_REAR = "lb___c342";
    static constexpr const char *CMB_REAR = "mx100____";
    static constexpr const char *LBL_FRONT = "lb___c341";
    static constexpr const char *CMB_FRONT = "mx101____";

    explicit Ink010401(const StatusTabArgs &args);

    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

protected:
    void _createComponents() override;
    void _layoutRows(QWidget *rows) override;

private:
    bool _isAutoInkset() const;
    void _setAutoInkset(bool automatic);
    int _inktypeInUse(int inkset) const;
    int _colorsetInUse(int inkset) const;
    void _initInksetInfo();
    void _initInksetList();
    void _dispInkset(int inkset);
    void _initInkInfo();
    void _setInkRemain(bool show);
    void _chooseInkset(int inkset, int index);

    QList<int> i_cdInktype_a;
    QList<int> i_cdColorset_a;
    QList<int> i_cdInktypeBak_a;
    QList<int> i_cdColorsetBak_a;
    gui::StoppableComboBox *i_cmbRear = nullptr;
    gui::StoppableComboBox *i_cmbFront = nullptr;
};

} // namespace kelp::printers
