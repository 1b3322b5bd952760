/*
 * Lays out a version record as a two-column grid of names and values. Fixed rows for the system
 * and the listed driver files are created and placed once; forceDisp() then fills them from the
 * record and appends a row for each remaining entry. The first row after the fixed part is
 * remembered, so that a repeated display can remove the appended rows and start again from there.
 * Labels are found by object name throughout.
 */
#include "printers/ui/VersionInfoPanel.h"

#include "settings/AbTextProperty.h"
#include "settings/SortedProperties.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <array>

namespace kelp::printers {

namespace {

// Ties one record entry to its two labels. sFile serves both as the text of the name label and as
// the record key that is searched for.
struct VersionFileRow {
    const char *sNameKey;
    const char *sValueKey;
    const char *sFile;
};

// The driver files whose versions have rows of their own.
constexpr std::array<VersionFileRow, 5> c_aVersionFile{{
    {"lb____p5l", "lb____p5v", "PSCRIPT5.dll"},
    {"lb____5ul", "lb____5uv", "PS5UI.dll"},
    {"lb____fwl", "lb____fwv", "PRNFWP.SYS"},
    {"lb____udl", "lb____udv", "PRNUSB2D.SYS"},
    {"lb____usl", "lb____usv", "PRNUSB2S.SYS"},
}};

// Keys shown elsewhere or not at all.
constexpr std::array<const char *, 7> c_aVersionSkipped{
    {"Build", "_VERSION", "Version", "WIN_PRODUCT_NAME", "WIN_VERSION", "WIN_SERVICE_PACK",
     "WIN_SUB_VERSION"}};

// Left indent that sets the rows off from the bold headings; the fixed and the appended rows share
// it so that they line up.
constexpr int VERSION_ROW_INSET = 10;

} // namespace

VersionInfoPanel::VersionInfoPanel(QWidget *owner, const settings::AbTextProperty &record)
    : gui::AbMappablePanel(KEY, owner), i_oRecord(record)
{
    _buildPanel();
}

VersionInfoPanel::~VersionInfoPanel() = default;

// Creates a label and registers it under its key. The name is set first because getComponentAs()
// looks labels up by it. Headings and row names are made here too, not just values.
QLabel *VersionInfoPanel::_valueLabel(const QString &key)
{
    auto *label = new QLabel(this);
    label->setObjectName(key);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    i_mprCmp.addComponent(label);
    return label;
}

void VersionInfoPanel::_createComponents()
{
    for (const char *key : {"lb___c859", "lb___c860", "lb___c861", "lb___c842", "lb___c862",
                            "lb___c863", "lb___c864"})
        _valueLabel(QString::fromLatin1(key));
    for (const char *key : {"lb____wpv", "lb____wsv", "lb____wvv"})
        _valueLabel(QString::fromLatin1(key));
    for (const VersionFileRow &row : c_aVersionFile) {
        _valueLabel(QString::fromLatin1(row.sNameKey));
        _valueLabel(QString::fromLatin1(row.sValueKey));
    }
}

// Needs the labels from _createComponents(). i_idxRow is the next free grid row: title() uses one
// row across both columns, and pair() advances it only after placing the right-hand label, so both
// halves share a row.
void VersionInfoPanel::_layoutComponents()
{
    i_grdInfo = new QGridLayout(this);
    i_grdInfo->setContentsMargins(6, 6, 6, 6);
    i_grdInfo->setHorizontalSpacing(12);
    const auto at = [this](const char *key) {
        return i_mprCmp.getComponentAs<QLabel>(QString::fromLatin1(key));
    };
    const auto title = [&](const char *key) {
        QLabel *label = at(key);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        i_grdInfo->addWidget(label, i_idxRow++, 0, 1, 2);
    };
    const auto pair = [&](const char *left, const char *right) {
        i_grdInfo->addWidget(at(left), i_idxRow, 0);
        i_grdInfo->setAlignment(at(left), Qt::AlignLeft);
        at(left)->setContentsMargins(VERSION_ROW_INSET, 0, 0, 0);
        i_grdInfo->addWidget(at(right), i_idxRow++, 1);
    };
    title("lb___c859");
    pair("lb___c860", "lb____wpv");
    pair("lb___c861", "lb____wsv");
    pair("lb___c842", "lb____wvv");
    title("lb___c862");
    // The indexes follow the order of c_aVersionFile, so reordering that table would move files
    // under another heading.
    pair(c_aVersionFile[0].sNameKey, c_aVersionFile[0].sValueKey);
    pair(c_aVersionFile[1].sNameKey, c_aVersionFile[1].sValueKey);
    title("lb___c863");
    pair(c_aVersionFile[2].sNameKey, c_aVersionFile[2].sValueKey);
    pair(c_aVersionFile[3].sNameKey, c_aVersionFile[3].sValueKey);
    pair(c_aVersionFile[4].sNameKey, c_aVersionFile[4].sValueKey);
    title("lb___c864");
    // Four headings and eight pairs have been placed, so this lies twelve rows beyond the starting
    // value. The appended rows begin here.
    i_idxFirstComponent = i_idxRow;
    i_grdInfo->setColumnStretch(0, 1);
    i_grdInfo->setColumnStretch(1, 1);
}

// Can be called again: the fixed labels are reused and the appended ones rebuilt. Each record
// entry with text goes to one place: a driver file row, the skipped keys, or a new row at the end.
void VersionInfoPanel::forceDisp()
{
    const auto value = [this](const char *key) { return i_oRecord.getString(QString::fromLatin1(key)); };
    const auto label = [this](const char *key) {
        return i_mprCmp.getComponentAs<QLabel>(QString::fromLatin1(key));
    };
    label("lb____wpv")->setText(value("WIN_PRODUCT_NAME"));
    label("lb____wsv")->setText(value("WIN_SERVICE_PACK"));
    // The sub version is joined without a separator, so "10.0" and ".5" show as "10.0.5".
    QString version = value("WIN_VERSION");
    if (i_oRecord.containsKey(QStringLiteral("WIN_SUB_VERSION")))
        version += value("WIN_SUB_VERSION");
    label("lb____wvv")->setText(version);
    for (const VersionFileRow &row : c_aVersionFile)
        label(row.sNameKey)->setText(QString::fromLatin1(row.sFile));

    // Rows of an earlier display go first.
    for (QLabel *old : findChildren<QLabel *>(QStringLiteral("lb____cmp"), Qt::FindDirectChildrenOnly))
        delete old;
    // The text list and the row counter are reset together with the labels, or old entries would
    // remain in getComponentRows() and new rows would start too low.
    i_sComponent_l.clear();
    i_idxRow = i_idxFirstComponent;
    const QStringList keys = i_oRecord.getProperty().keys();
    for (const QString &key : keys) {
        const QString text = i_oRecord.getString(key);
        if (text.isEmpty())
            continue;
        bool fileRow = false;
        for (const VersionFileRow &row : c_aVersionFile) {
            // Case is ignored, so a record key "pscript5.DLL" still fills the PSCRIPT5.dll row.
            if (key.compare(QString::fromLatin1(row.sFile), Qt::CaseInsensitive) == 0) {
                label(row.sValueKey)->setText(text);
                fileRow = true;
            }
        }
        if (fileRow)
            continue;
        bool skipped = false;
        for (const char *name : c_aVersionSkipped)
            skipped = skipped || key.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0;
        if (skipped)
            continue;
        // Both labels get the same object name, by which the next call finds and deletes them.
        // They are not registered in i_mprCmp, so getValueText() does not cover them.
        auto *name = new QLabel(key, this);
        name->setObjectName(QStringLiteral("lb____cmp"));
        name->setContentsMargins(VERSION_ROW_INSET, 0, 0, 0);
        auto *shown = new QLabel(text, this);
        shown->setObjectName(QStringLiteral("lb____cmp"));
        i_grdInfo->addWidget(name, i_idxRow, 0);
        i_grdInfo->addWidget(shown, i_idxRow++, 1);
        // Kept as "key=text", for example "Core=1.2", in the order of the rows shown.
        i_sComponent_l << key + QLatin1Char('=') + text;
    }
    // The empty row after the last entry takes the spare height, which keeps the rows above it
    // together at the top.
    i_grdInfo->setRowStretch(i_idxRow, 1);
}

// Takes a label's object name, not a record key. A name without a label gives an empty string, the
// same as a label without text.
QString VersionInfoPanel::getValueText(const QString &valueKey) const
{
    const QLabel *label = i_mprCmp.getComponentAs<QLabel>(valueKey);
    return label ? label->text() : QString();
}

// Lists just the appended rows, without the system and driver file rows; it is empty until
// forceDisp() has run.
QStringList VersionInfoPanel::getComponentRows() const
{
    return i_sComponent_l;
}

} // namespace kelp::printers
