/*
 * Shows a printer's ink slots as rows together with their ink set, in two forms built on
 * AbInkPanel. Ink040201 displays one ink set that it works out itself; Ink010401 displays two,
 * taken from the printer's status or chosen by the operator. The base class makes the scrolling
 * frame, the rows and the colour tables. Rows are handed shared pointers to those tables, so a
 * change of ink set refills a table in place instead of replacing it. A status event leads to
 * forceDisp, which brings the tables up to date and then refreshes the rows.
 */
#include "printers/ui/AbInkPanel.h"

#include "printers/IfStatusPanelParent.h"
#include "printers/ui/InkComponent.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/ClProfileControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/DeviceProfile.h"
#include "settings/DbRecord.h"
#include "settings/DbRecords.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/ScrollPaneFactory.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QPalette>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kelp::printers {

namespace {

// Stands in wherever a pair of ink type and colour set codes matches none of the printer's ink
// sets.
QString inkUnknownName()
{
    return foundation::LiteralLocalizer::getString(QStringLiteral("v000"));
}

} // namespace

// AbInkPanel ---------------------------------------------------------------------------------

AbInkPanel::AbInkPanel(const StatusTabArgs &args) : AbStatusPanel(args)
{
    if (i_ctlrStat)
        i_rcrdsInkset = &i_ctlrStat->getInksets();
    // At least one table is made even when no ink set is counted, because Ink040201 uses table 0
    // without a check. The tables must exist before any row is created, since _createInk passes
    // them on.
    for (int i = 0; i < std::max(1, _inksetCount()); ++i)
        i_rcrdsColor_a.append(std::make_shared<settings::DbRecords>());
}

// Like the three counts below, this gives 0 without a status controller, so the loops that create
// rows then make none.
int AbInkPanel::_headsetCount() const
{
    return i_ctlrStat ? i_ctlrStat->getMaxHeadsetCount() : 0;
}

int AbInkPanel::_headsetInkCount() const
{
    return i_ctlrStat ? i_ctlrStat->getMaxHeadsetInkCount() : 0;
}

int AbInkPanel::_slotCount() const
{
    return i_ctlrStat ? i_ctlrStat->getInkSlotCount() : 0;
}

int AbInkPanel::_inksetCount() const
{
    return i_ctlrStat ? i_ctlrStat->getMaxInksetCount() : 0;
}

QString AbInkPanel::_getInksetName(const settings::DbRecord &record) const
{
    // Both names go into one arg call, so a percent sign with a digit inside the first name is not
    // taken for a placeholder. The result contains at least the space and is therefore never null.
    return QStringLiteral("%1 %2").arg(record.getString(QStringLiteral("InkTypeName")),
                                       record.getString(QStringLiteral("ColorsetName")));
}

// Finds the first ink set with both codes. A null string means that there is none, and callers use
// isNull() as their test for whether the printer lists a set.
QString AbInkPanel::_getInksetName(int inkType, int colorset) const
{
    if (!i_rcrdsInkset)
        return QString();
    for (int i = 0; i < i_rcrdsInkset->size(); ++i) {
        const settings::DbRecord &record = i_rcrdsInkset->getRecord(i);
        if (record.getInteger(QStringLiteral("InkTypeCode")) == inkType
            && record.getInteger(QStringLiteral("ColorsetCode")) == colorset)
            return _getInksetName(record);
    }
    return QString();
}

// Refills the table at index in place, which keeps the shared pointers given to the rows valid. It
// is emptied first, so without a controller it stays empty and the result is false. An index out
// of range touches nothing.
bool AbInkPanel::_getInkColorTbl(int inkType, int colorset, int index)
{
    if (index < 0 || index >= i_rcrdsColor_a.size())
        return false;
    settings::DbRecords &table = *i_rcrdsColor_a[index];
    table.clear();
    return i_ctlrStat && i_ctlrStat->getInkColorTable(inkType, colorset, table);
}

// Makes one row for a zero-based slot and records it both by key and in creation order. inkset
// picks the colour table and inkIndex the ink within that set; an inkset out of range passes a
// null table. The row gets its place in a widget tree later, in _makeRowGroup.
InkComponent *AbInkPanel::_createInk(const QString &key, const QString &number, int slot,
                                     int inkset, int inkIndex)
{
    InkComponent *row = InkComponentFactory::getInstance()->create(
        key, number, i_statPrn, slot, i_rcrdsColor_a.value(inkset), inkIndex, i_propModel,
        _slotCount());
    // A port that reads no status reports no ink level: the row shows none, not 0 %.
    row->setLevelKnown(_isStatusActive());
    i_mprCmp.addComponent(row);
    i_cmpInk_l.append(row);
    return row;
}

// Rows may be created out of slot order: mirrored numbering with two head sets of four inks makes
// slots 0, 7, 1, 6 and so on. Sorting a copy gives the display order 0 to 7 and leaves i_cmpInk_l
// as it was.
QList<InkComponent *> AbInkPanel::getInkRows() const
{
    QList<InkComponent *> rows = i_cmpInk_l;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const InkComponent *a, const InkComponent *b) { return a->getSlot() < b->getSlot(); });
    return rows;
}

void AbInkPanel::_createComponents()
{
    QScrollArea *scroll = gui::ScrollPaneFactory::getInstance()->create(
        QString::fromLatin1(SCR_INK), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->horizontalScrollBar()->setSingleStep(20);
    scroll->verticalScrollBar()->setSingleStep(20);
    auto *rows = new QWidget;
    rows->setObjectName(QString::fromLatin1(PNL_INK));
    // The scroll area takes ownership of the inner widget, which _layoutComponents gets back
    // through scroll->widget().
    scroll->setWidget(rows);
    i_mprCmp.addComponent(scroll);
    i_mprCmp.addComponent(rows);
}

void AbInkPanel::_layoutComponents()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *scroll = i_mprCmp.getComponentAs<QScrollArea>(QString::fromLatin1(SCR_INK));
    outer->addWidget(scroll);
    // The frame is the same for both panels; each one fills the inner widget in its own
    // _layoutRows.
    _layoutRows(scroll->widget());
}

// Frames each row in a box of its own and stacks them in the order given. The returned widget has
// no parent yet, so the caller must put it in a layout, which also settles who deletes it. An
// empty list gives an empty group.
QWidget *AbInkPanel::_makeRowGroup(const QList<InkComponent *> &rows)
{
    auto *group = new QWidget;
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (InkComponent *row : rows) {
        auto *holder = new QFrame;
        holder->setFrameShape(QFrame::Box);
        holder->setFrameShadow(QFrame::Plain);
        // A plain box draws its line in the foreground colour; the row inside paints its own
        // colours, in the application's font rather than the scroll pane's it lies in.
        QPalette palette = holder->palette();
        palette.setColor(QPalette::WindowText, QColor(0xa0, 0xa0, 0xa0));
        holder->setPalette(palette);
        holder->setFont(QApplication::font(holder));
        auto *inner = new QVBoxLayout(holder);
        inner->setContentsMargins(1, 1, 1, 1);
        inner->addWidget(row);
        layout->addWidget(holder);
    }
    return group;
}

void AbInkPanel::inkStatusChanged(const settings::PrnStatEvent &)
{
    // A tab that is not current skips the refresh. Exceptions are handled here so that they do not
    // reach the code that sends the event.
    try {
        if (_isCurrent())
            forceDisp();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Ink040201 ----------------------------------------------------------------------------------

Ink040201::Ink040201(const StatusTabArgs &args, Numbering numbering)
    : AbInkPanel(args), i_eNumbering(numbering), i_sInksetName(inkUnknownName())
{
    // The numbering is already set, as _createComponents depends on it. The rows start with an
    // empty colour table, which _initInkInfo then fills together with the ink set's name.
    _buildPanel();
    _initInkInfo();
}

void Ink040201::_createComponents()
{
    AbInkPanel::_createComponents();
    i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_INKSET)));
    QLineEdit *name = gui::TextFieldFactory::getInstance()->create(QString::fromLatin1(FLD_INKSET));
    name->setReadOnly(true);
    i_mprCmp.addComponent(name);
    if (i_eNumbering == Numbering::Lettered) {
        i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_GROUP1)));
        i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_GROUP2)));
    }
    const int heads = _headsetCount();
    const int inks = _headsetInkCount();
    const int slotCount = _slotCount();
    for (int a = 0; a < inks; ++a) {
        for (int b = 0; b < heads; ++b) {
            // The key counts ink and head set from 1: the first ink of the second head set gets
            // the suffix 1_2. It does not depend on the numbering, unlike the slot.
            const QString key = QStringLiteral("%1%2_%3").arg(QString::fromLatin1(INK_KEY)).arg(a + 1).arg(b + 1);
            // By default the head sets of one ink lie next to each other: with two head sets, the
            // second ink (a = 1) has slots 2 and 3, shown as 3 and 4.
            int slot = a * heads + b;
            QString number = QString::number(slot + 1);
            if (i_eNumbering == Numbering::MirrorHeads) {
                // Each head set has its own block of slots: even ones count forwards, odd ones
                // from the back of their block (two head sets: 1 to K, then N downwards).
                slot = b % 2 == 0 ? b * inks + a : (b + 1) * inks - 1 - a;
                // With two head sets of four inks, the second set (b = 1) gives slot 7 for its
                // first ink and slot 4 for its last, shown as 8 and 5.
                number = QString::number(slot + 1);
            } else if (i_eNumbering == Numbering::Lettered) {
                // Slots 0 to 7 show 1 to 8. From slot 8 on, adding 57 gives the character codes
                // from 65, so slot 8 shows A and slot 9 shows B.
                number = slot < 8 ? QString::number(slot + 1) : QString(QChar(slot + 57));
            }
            // Head sets times inks can exceed the slots the printer has; the surplus gets no row.
            // All rows here use colour table 0.
            if (slot < slotCount)
                _createInk(key, number, slot, 0, a);
        }
    }
}

void Ink040201::_layoutRows(QWidget *rows)
{
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(3, 5, 3, 1);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(3);
    // i_nRow advances only with the field, which puts the label and the field in the same grid
    // row.
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(LBL_INKSET)), i_nRow, 0);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(FLD_INKSET)), i_nRow++, 1);
    const QList<InkComponent *> ordered = getInkRows();
    if (i_eNumbering == Numbering::Lettered) {
        grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(LBL_GROUP1)), i_nRow++, 0, 1, 2);
        // The first eight rows in slot order go under the first heading, matching the change from
        // digits to letters at slot 8. With twelve slots the second group has four rows.
        grid->addWidget(_makeRowGroup(ordered.mid(0, 8)), i_nRow++, 0, 1, 2);
        auto *second = i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(LBL_GROUP2));
        if (ordered.size() > 8) {
            grid->addWidget(second, i_nRow++, 0, 1, 2);
            grid->addWidget(_makeRowGroup(ordered.mid(8)), i_nRow++, 0, 1, 2);
        } else if (second) {
            // The unused heading still gets a parent, so it is deleted with the panel, and is
            // hidden because no layout places it.
            second->setParent(rows);
            second->hide();
        }
    } else {
        grid->addWidget(_makeRowGroup(ordered), i_nRow++, 0, 1, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(99, 1);
}

// Tries the sources in order: the codes from the printer's status, the set-up, the default colour
// profile, then the first ink set listed. With an active port the status codes win even if no
// listed set matches, and the panel then shows the unknown name. Otherwise a source counts only if
// the printer lists its set. When all fail, the status codes are returned as they are, or 0 and 0
// without a status object.
std::pair<int, int> Ink040201::_inksetInUse() const
{
    const int type = i_statPrn ? i_statPrn->getInktypeCode(0) : 0;
    const int colorset = i_statPrn ? i_statPrn->getColorsetCode(0) : 0;
    if (_isStatusActive() || !_getInksetName(type, colorset).isNull())
        return {type, colorset};
    if (i_propSetup && !_getInksetName(i_propSetup->getInktype(0), i_propSetup->getColorset(0)).isNull())
        return {i_propSetup->getInktype(0), i_propSetup->getColorset(0)};
    // The ink set of the printer's default colour profile, which its print conditions start
    // from and the profile lists offer: what the printer is set up to print with.
    try {
        // The controller, the profile store and the profile may each be absent. Any gap, or an
        // exception, leads on to the first ink set below.
        const auto profiles = i_ctlrStat ? settings::ClProfileControlers::getInstance().getControler(
                                               i_ctlrStat->getPrinterNo())
                                         : nullptr;
        const auto profile =
            profiles ? profiles->getProfileInfo(profiles->getDefaultProfileCode()) : nullptr;
        if (profile) {
            const std::pair<int, int> set{profile->getInteger(QStringLiteral("InkTypeCode")),
                                          profile->getInteger(QStringLiteral("ColorsetCode"))};
            // A profile can name a set that this printer does not list; such a set is passed over.
            if (!_getInksetName(set.first, set.second).isNull())
                return set;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (i_rcrdsInkset && i_rcrdsInkset->size() > 0) {
        const settings::DbRecord &first = i_rcrdsInkset->getRecord(0);
        return {first.getInteger(QStringLiteral("InkTypeCode")),
                first.getInteger(QStringLiteral("ColorsetCode"))};
    }
    return {type, colorset};
}

// Loads name and colour table for the set in use. It relies on table 0, which the base constructor
// guarantees.
void Ink040201::_initInkInfo()
{
    const auto [type, colorset] = _inksetInUse();
    _getInkColorTbl(type, colorset, 0);
    const QString name = _getInksetName(type, colorset);
    if (name.isNull()) {
        i_sInksetName = inkUnknownName();
        // For an unlisted set the table is emptied again, so no colours appear under the unknown
        // name.
        i_rcrdsColor_a[0]->clear();
    } else {
        i_sInksetName = name;
    }
    // The codes are remembered even for an unknown set, so forceDisp does not load it again at
    // every refresh.
    i_cdInktypeBak = type;
    i_cdColorsetBak = colorset;
}

void Ink040201::forceDisp()
{
    if (!i_statPrn)
        return;
    // The colour table is read again only when the pair of codes differs from the one loaded last.
    if (_inksetInUse() != std::pair(i_cdInktypeBak, i_cdColorsetBak))
        _initInkInfo();
    _setField(FLD_INKSET, i_sInksetName);
    QWidget::update();
    for (InkComponent *row : std::as_const(i_cmpInk_l)) {
        // Set again at every refresh, because whether the port reads status may have changed since
        // the row was created.
        row->setLevelKnown(_isStatusActive());
        row->update();
    }
}

// Ink010401 ----------------------------------------------------------------------------------

Ink010401::Ink010401(const StatusTabArgs &args) : AbInkPanel(args)
{
    const int sets = std::max(1, _inksetCount());
    for (int i = 0; i < sets; ++i) {
        // -1 stands for nothing loaded yet. These lists have the same length as the colour tables,
        // so one ink set index serves them all.
        i_cdInktypeBak_a.append(-1);
        i_cdColorsetBak_a.append(-1);
    }
    // The order matters: _initInksetList fills the combo boxes and _setInkRemain goes through the
    // rows, and both are made during the build. Reading the codes needs only the record list from
    // the base constructor.
    _initInksetInfo();
    _buildPanel();
    _initInksetList();
    _setInkRemain(_isAutoInkset());
}

// Without set-up properties the panel counts as manual.
bool Ink010401::_isAutoInkset() const
{
    return i_propSetup
        && i_propSetup->getBoolean(QString::fromLatin1(settings::AbPropPrnSetup::KEY_AUTO_INKSET));
}

void Ink010401::_setAutoInkset(bool automatic)
{
    if (i_propSetup)
        i_propSetup->set(QString::fromLatin1(settings::AbPropPrnSetup::KEY_AUTO_INKSET), automatic);
}

// Automatic mode takes the code the printer reports, manual mode the one stored in the set-up; a
// missing source gives 0. _colorsetInUse follows the same rule, so the two codes of a pair come
// from the same place.
int Ink010401::_inktypeInUse(int inkset) const
{
    if (_isAutoInkset())
        return i_statPrn ? i_statPrn->getInktypeCode(inkset) : 0;
    return i_propSetup ? i_propSetup->getInktype(inkset) : 0;
}

int Ink010401::_colorsetInUse(int inkset) const
{
    if (_isAutoInkset())
        return i_statPrn ? i_statPrn->getColorsetCode(inkset) : 0;
    return i_propSetup ? i_propSetup->getColorset(inkset) : 0;
}

// Keeps the codes in record order, the order in which _initInksetList adds the names. A combo box
// index is therefore also an index into both lists.
void Ink010401::_initInksetInfo()
{
    i_cdInktype_a.clear();
    i_cdColorset_a.clear();
    if (!i_rcrdsInkset)
        return;
    for (int i = 0; i < i_rcrdsInkset->size(); ++i) {
        const settings::DbRecord &record = i_rcrdsInkset->getRecord(i);
        i_cdInktype_a.append(record.getInteger(QStringLiteral("InkTypeCode")));
        i_cdColorset_a.append(record.getInteger(QStringLiteral("ColorsetCode")));
    }
}

void Ink010401::_createComponents()
{
    AbInkPanel::_createComponents();
    i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_DETECT)));
    QButtonGroup *group = gui::RadioButtonGroupFactory::getInstance()->create(
        {QString::fromLatin1(RDB_AUTO), QString::fromLatin1(RDB_MANUAL)}, this);
    // A button group is not a widget, so no layout would adopt it; the parent ties its lifetime to
    // the panel.
    group->setParent(this);
    for (QAbstractButton *button : group->buttons())
        i_mprCmp.addComponent(button);
    i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_REAR)));
    i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_FRONT)));
    i_cmbRear = gui::ComboBoxFactory::getInstance()->create(QString::fromLatin1(CMB_REAR), this, 7);
    i_cmbFront = gui::ComboBoxFactory::getInstance()->create(QString::fromLatin1(CMB_FRONT), this, 7);
    i_cmbRear->setEditable(false);
    i_cmbFront->setEditable(false);
    i_mprCmp.addComponent(i_cmbRear);
    i_mprCmp.addComponent(i_cmbFront);

    // The lower limit of 1 also protects the division below when no ink set is counted.
    const int sets = std::max(1, _inksetCount());
    const int inks = _headsetInkCount();
    const int headsPerSet = _headsetCount() / sets;
    int n = 1;
    // Slots are numbered through, set by set. With two sets, four inks and two head sets in total,
    // headsPerSet is 1: the first set gets numbers 1 to 4 and the second 5 to 8. Numbers beyond
    // the slot count get no row.
    for (int s = 0; s < sets; ++s)
        for (int a = 0; a < inks; ++a)
            for (int b = 0; b < headsPerSet; ++b, ++n)
                if (n <= _slotCount())
                    _createInk(QString::fromLatin1(INK_KEY) + QString::number(n),
                               QString::number(n), n - 1, s, a);
}

void Ink010401::_layoutRows(QWidget *rows)
{
    const auto widget = [this](const char *key) {
        return i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key));
    };
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(3, 5, 3, 1);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(3);
    auto *detect = new QWidget;
    auto *detectLayout = new QHBoxLayout(detect);
    detectLayout->setContentsMargins(0, 0, 0, 0);
    detectLayout->addWidget(widget(LBL_DETECT));
    detectLayout->addWidget(widget(RDB_AUTO));
    detectLayout->addWidget(widget(RDB_MANUAL));
    detectLayout->addStretch(1);
    grid->addWidget(detect, i_nRow++, 0, 1, 2);
    const int sets = std::max(1, _inksetCount());
    // The same product as in _createComponents, so the split falls between the two ink sets: with
    // four inks and one head set each, slots 0 to 3 go below the rear box and the rest below the
    // front one.
    const int perSet = _headsetInkCount() * (_headsetCount() / sets);
    const QList<InkComponent *> ordered = getInkRows();
    grid->addWidget(widget(LBL_REAR), i_nRow, 0);
    grid->addWidget(widget(CMB_REAR), i_nRow++, 1);
    grid->addWidget(_makeRowGroup(ordered.mid(0, perSet)), i_nRow++, 0, 1, 2);
    grid->addWidget(widget(LBL_FRONT), i_nRow, 0);
    grid->addWidget(widget(CMB_FRONT), i_nRow++, 1);
    grid->addWidget(_makeRowGroup(ordered.mid(perSet)), i_nRow++, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(99, 1);
}

void Ink010401::_initInksetList()
{
    QStringList names;
    if (i_rcrdsInkset)
        for (int i = 0; i < i_rcrdsInkset->size(); ++i)
            names << _getInksetName(i_rcrdsInkset->getRecord(i));
    // Only automatic mode needs an entry for a reported set that is not listed. It comes last, so
    // the indexes of the real sets still match the code lists.
    if (_isAutoInkset())
        names << inkUnknownName();
    for (gui::StoppableComboBox *combo : {i_cmbRear, i_cmbFront}) {
        // The listener is stopped while the list is refilled, so that the change of index is not
        // taken for an operator's choice and saved.
        combo->stopListener();
        combo->clear();
        combo->addItems(names);
        combo->startListener();
    }
}

// Ink set 0 belongs to the rear box, any other to the front one. The listener is stopped because
// the selection here only shows the state and must not be stored.
void Ink010401::_dispInkset(int inkset)
{
    gui::StoppableComboBox *combo = inkset == 0 ? i_cmbRear : i_cmbFront;
    const QString name = _getInksetName(_inktypeInUse(inkset), _colorsetInUse(inkset));
    combo->stopListener();
    if (_isAutoInkset()) {
        // In automatic mode the box only reports what the printer has, so it cannot be operated.
        combo->setEnabled(false);
        const int index = combo->findText(name.isNull() ? inkUnknownName() : name);
        combo->setCurrentIndex(index);
    } else {
        combo->setEnabled(true);
        // Index -1 leaves the box without a selection when the stored codes match no listed set.
        combo->setCurrentIndex(name.isNull() ? -1 : combo->findText(name));
    }
    combo->startListener();
}

void Ink010401::_initInkInfo()
{
    // There are two combo boxes, so at most two sets are followed, fewer if there are fewer
    // tables.
    const int sets = std::min<int>(2, i_rcrdsColor_a.size());
    if (_isAutoInkset()) {
        for (int s = 0; s < sets; ++s) {
            const int type = _inktypeInUse(s);
            const int colorset = _colorsetInUse(s);
            _getInkColorTbl(type, colorset, s);
            // An unlisted set must not keep the colours just read for its codes.
            if (_getInksetName(type, colorset).isNull())
                i_rcrdsColor_a[s]->clear();
            i_cdInktypeBak_a[s] = type;
            i_cdColorsetBak_a[s] = colorset;
        }
    } else {
        // Manual mode shows no colours from the printer: all tables are emptied. Resetting the
        // remembered codes to -1 makes a later return to automatic mode load them again.
        for (int s = 0; s < i_rcrdsColor_a.size(); ++s) {
            i_rcrdsColor_a[s]->clear();
            i_cdInktypeBak_a[s] = -1;
            i_cdColorsetBak_a[s] = -1;
        }
    }
}

// Passes the mode on to the rows: true for automatic, false for manual.
void Ink010401::_setInkRemain(bool show)
{
    for (InkComponent *row : std::as_const(i_cmpInk_l))
        row->setInkRemain(show);
}

void Ink010401::forceDisp()
{
    if (!i_statPrn)
        return;
    const auto select = [this](const char *key) {
        if (auto *button = i_mprCmp.getComponentAs<QAbstractButton>(QString::fromLatin1(key)))
            button->setChecked(true);
    };
    const bool active = _isStatusActive();
    // Automatic mode with a status-reading port is the only case that follows the printer's codes.
    if (_isAutoInkset() && active) {
        select(RDB_AUTO);
        const int sets = std::min<int>(2, i_cdInktypeBak_a.size());
        bool changed = false;
        // One differing code in either set is enough to reload both.
        for (int s = 0; s < sets; ++s)
            changed = changed || _inktypeInUse(s) != i_cdInktypeBak_a[s]
                || _colorsetInUse(s) != i_cdColorsetBak_a[s];
        if (changed)
            _initInkInfo();
    } else if (_isAutoInkset()) {
        // A port that reads no status cannot report ink sets: they are given by hand.
        _setAutoInkset(false);
        if (i_ctlrStat)
            i_ctlrStat->saveSetupProperty();
        // The mode was switched off above, before this call and _initInkInfo: _initInkInfo reads
        // the mode, and a selection event from the button would find it already set and do
        // nothing.
        select(RDB_MANUAL);
        _initInkInfo();
    } else {
        select(RDB_MANUAL);
        _initInkInfo();
    }
    // Automatic mode can be chosen only while the port reads status.
    if (auto *automatic = i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(RDB_AUTO)))
        automatic->setEnabled(active);
    _dispInkset(0);
    _dispInkset(1);
    // The qualified name means Qt's repaint, not this class's update(source, event).
    QWidget::update();
    for (InkComponent *row : std::as_const(i_cmpInk_l)) {
        row->setLevelKnown(_isStatusActive());
        row->update();
    }
}

void Ink010401::_chooseInkset(int inkset, int index)
{
    // The trailing entry of the automatic mode names no ink set: choosing it changes nothing.
    if (index < 0 || index >= i_cdInktype_a.size() || !i_propSetup)
        return;
    // The index leads to the pair of codes at the same place in both lists. Both are set before
    // saving, so the stored pair belongs to one ink set.
    i_propSetup->setInktype(inkset, i_cdInktype_a[index]);
    i_propSetup->setColorset(inkset, i_cdColorset_a[index]);
    if (i_ctlrStat)
        i_ctlrStat->saveSetupProperty();
}

// Receives the events of the radio buttons and combo boxes and tells them apart by object name.
// Other sources and event types are ignored.
void Ink010401::update(QObject *source, const gui::ComponentEvent &event)
{
    try {
        if (!source || event.eType != gui::ComponentEvent::Type::ItemSelected)
            return;
        const QString key = source->objectName();
        if (key == QLatin1String(RDB_AUTO) || key == QLatin1String(RDB_MANUAL)) {
            const bool automatic = key == QLatin1String(RDB_AUTO);
            // Also stops the event that forceDisp may cause by checking the button of the current
            // mode; nothing is saved or reported then.
            if (_isAutoInkset() == automatic)
                return;
            // The mode is stored first because _initInksetList reads it to decide on the trailing
            // entry. The report comes last, so listeners find the new mode already saved.
            _setAutoInkset(automatic);
            _initInksetList();
            _setInkRemain(automatic);
            if (i_ctlrStat)
                i_ctlrStat->saveSetupProperty();
            if (i_mdtrRoot)
                i_mdtrRoot->reportInkSetupChanged();
        } else if (key == QLatin1String(CMB_REAR)) {
            _chooseInkset(0, i_cmbRear->currentIndex());
        } else if (key == QLatin1String(CMB_FRONT)) {
            _chooseInkset(1, i_cmbFront->currentIndex());
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::printers
