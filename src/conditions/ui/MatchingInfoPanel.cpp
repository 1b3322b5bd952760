/*
 * Shows the colour matching settings of the edit parameters: an overall state, a block of six rows
 * each for vector and raster data, and the RGB and CMYK input profiles. MATCHING_PARTS describes
 * the two blocks, and creating, placing and filling all loop over it, so their labels and fields
 * stay in step. The mode of a part decides whether its intent and save colour rows are filled or
 * blanked. forceDisp() reads the document afresh each time and clears the panel when there is
 * none.
 */
#include "conditions/ui/MatchingInfoPanel.h"

#include "jobmodel/XmlEdit.h"

#include "vex/VexIntent.h"

namespace kelp::conditions {

namespace {

// One part's rows: mode, intent, then save K, C, M, Y with the bits 1, 8, 4, 2.
struct MatchingPart {
    const char *sModeLabel;
    const char *sModeField;
    const char *sPrefix; // "lbl" vector, "lbm" raster
    const char *sIntentField;
    const char *sSaveField[4];
};

// Vector comes first and raster second; _dispProperty() indexes its modes, intents and saves
// arrays in the same order.
const MatchingPart MATCHING_PARTS[] = {
    {"lb___p103", "xf____ill", "lbl", "xf____itl", {"xf____kil", "xf____cil", "xf____mil", "xf____yil"}},
    {"lb___p104", "xf____img", "lbm", "xf____itm", {"xf____kim", "xf____cim", "xf____mim", "xf____yim"}},
};

// These bits, the texts below and sSaveField share one index in the order K, C, M, Y. Reordering
// one alone would show a colour's flag under another colour's label.
const int MATCHING_SAVE_BITS[] = {jobmodel::XmlEdit::SAVE_BLACK, jobmodel::XmlEdit::SAVE_CYAN,
                                  jobmodel::XmlEdit::SAVE_MAGENTA, jobmodel::XmlEdit::SAVE_YELLOW};
const char *const MATCHING_SAVE_TEXTS[] = {"p130", "p131", "p132", "p133"};

QString matchingLabel(const char *prefix, const char *text)
{
    // The prefix "lbl" and the text "p137" give "lbl__p137", so both parts use the same text codes
    // under different label names.
    return QString::fromLatin1(prefix) + QStringLiteral("__") + QLatin1String(text);
}

} // namespace

MatchingInfoPanel::MatchingInfoPanel(const QString &key,
                                     std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model))
{
    _buildPanel();
}

MatchingInfoPanel::~MatchingInfoPanel() = default;

void MatchingInfoPanel::forceDisp()
{
    // _dispProperty() binds a reference to *i_prmEdit, so a null pointer must not get that far.
    if (!i_prmEdit)
        _clear();
    else
        _dispProperty();
}

void MatchingInfoPanel::_createComponents()
{
    _createLabel(QStringLiteral("lb___p101"));
    _createText(QStringLiteral("xf____mch"));
    for (const MatchingPart &part : MATCHING_PARTS) {
        _createLabel(QString::fromLatin1(part.sModeLabel));
        _createText(QString::fromLatin1(part.sModeField));
        _createLabel(matchingLabel(part.sPrefix, "p137"));
        _createText(QString::fromLatin1(part.sIntentField));
        for (int i = 0; i < 4; ++i) {
            _createLabel(matchingLabel(part.sPrefix, MATCHING_SAVE_TEXTS[i]));
            _createText(QString::fromLatin1(part.sSaveField[i]));
        }
    }
    for (const char *label : {"lb___c200", "lb___c180", "lb___c181"})
        _createLabel(QString::fromLatin1(label));
    _createText(QStringLiteral("xf____rgb"));
    _createText(QStringLiteral("xf____cmy"));
}

void MatchingInfoPanel::_layoutComponents()
{
    _resetGrid();
    // The running row number ends as the row count for _finishGrid(): 1 for the overall state, 2 x
    // 6 for the parts, 1 title and 2 profiles make 15.
    int row = 0;
    _placeRow(row++, QStringLiteral("lb___p101"), QStringLiteral("xf____mch"), QString(), 1, 1);
    for (const MatchingPart &part : MATCHING_PARTS) {
        _placeRow(row++, QString::fromLatin1(part.sModeLabel), QString::fromLatin1(part.sModeField),
                  QString(), 3, 15);
        _placeRow(row++, matchingLabel(part.sPrefix, "p137"), QString::fromLatin1(part.sIntentField),
                  QString(), 1, 30);
        for (int i = 0; i < 4; ++i)
            _placeRow(row++, matchingLabel(part.sPrefix, MATCHING_SAVE_TEXTS[i]),
                      QString::fromLatin1(part.sSaveField[i]), QString(), 1, 30);
    }
    _placeTitle(row++, QStringLiteral("lb___c200"), 5, 1, 2);
    _placeRow(row++, QStringLiteral("lb___c180"), QStringLiteral("xf____rgb"), QString(), 1, 15);
    _placeRow(row++, QStringLiteral("lb___c181"), QStringLiteral("xf____cmy"), QString(), 1, 15);
    _finishGrid(row);
}

void MatchingInfoPanel::_dispProperty()
{
    const jobmodel::XmlEdit &edit = *i_prmEdit;
    _setLiteral(QStringLiteral("xf____mch"), edit.queryColorMaching() ? "v008" : "v009");
    // Settings missing from the document count as 0. A missing mode is therefore not 2, and the
    // part's intent and save fields are blanked below.
    const int modes[] = {edit.getIllustMatching().value_or(0), edit.getImageMatching().value_or(0)};
    const int intents[] = {edit.getIllustIntent().value_or(0), edit.getImageIntent().value_or(0)};
    const int saves[] = {edit.getIllustSaveColor().value_or(0), edit.getImageSaveColor().value_or(0)};
    for (int p = 0; p < 2; ++p) {
        const MatchingPart &part = MATCHING_PARTS[p];
        const QString modeField = QString::fromLatin1(part.sModeField);
        if (modes[p] == 1)
            _setLiteral(modeField, "p112");
        else if (modes[p] == 2)
            _setLiteral(modeField, "p120");
        const QString intentField = QString::fromLatin1(part.sIntentField);
        // Intent and save colours are shown for mode 2 only. Blanking them otherwise keeps values
        // of an earlier document from staying on screen.
        if (modes[p] != 2) {
            _setText(intentField, QString());
            for (const char *save : part.sSaveField)
                _setText(QString::fromLatin1(save), QString());
            continue;
        }
        // The offered intents have texts; gray balance (5) and others leave the field as it was.
        if (const vex::VexIntentEntry *intent = vex::vexIntentOf(intents[p]);
            intent && intent->pCaptionKey)
            _setLiteral(intentField, intent->pCaptionKey);
        // A save value of 9 is 1 + 8: the tests against 1 and 8 give nonzero and those against 4
        // and 2 give 0, so black and cyan are shown as set.
        for (int i = 0; i < 4; ++i)
            _setFlag(QString::fromLatin1(part.sSaveField[i]), saves[p] & MATCHING_SAVE_BITS[i]);
    }
    // The profile name appears only while RGB matching is on; off or missing shows the v003 text,
    // even if a name is stored. CMYK below follows the same rule.
    _setText(QStringLiteral("xf____rgb"), edit.getRgbMatching().value_or(false)
                                              ? edit.getRgbProfileName()
                                              : _literal("v003"));
    _setText(QStringLiteral("xf____cmy"), edit.getCmykMatching().value_or(false)
                                              ? edit.getCmykProfileName()
                                              : _literal("v003"));
}

} // namespace kelp::conditions
