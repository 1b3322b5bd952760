/*
 * Shows the mode values of the print parameters in the rows that the printer model offers. The
 * constructor looks up the printer environment and, for models with the head-unit option, the
 * processor that turns a stored head-unit value into text. Subclasses call _layoutCommonRows on a
 * grid that already exists, and forceDisp then fills the fields. A display has to follow each
 * layout, because it also decides which of the widgets sharing a heater cell is visible.
 */
#include "conditions/ui/AbPrintModeInfoPanel.h"

#include "printsettings/AbProcessUseHeadunit.h"

#include "jobmodel/XmlPrint.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"
#include "settings/DeviceProfile.h"
#include "settings/PrinterEnv.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/values/INTEGER.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::conditions {

// The steps depend on each other: _getHeadunitCount reads i_envPrn, and creating the processor
// needs both the environment and the count.
AbPrintModeInfoPanel::AbPrintModeInfoPanel(const QString &key, int printerNo,
                                           std::shared_ptr<const settings::AbPropModel> model)
    : AbPropertyInfoPanel(key, std::move(model)), i_nmPrn(printerNo)
{
    if (const settings::AbModelControler *models = settings::Controlers::getModelControler())
        i_envPrn = models->getPrinterEnv(printerNo);
    i_iHeadunit = _getHeadunitCount();
    if (_option("O_UseHeadunit") && i_envPrn) {
        try {
            i_procHeadunit = printsettings::AbProcessUseHeadunit::create(
                i_envPrn->getCode(), i_envPrn->getSubCode(), i_iHeadunit);
            // A null result is turned into an exception so that it ends in the same handler as a
            // failure thrown by create. Either way i_procHeadunit stays null, which _dispProperty
            // tests.
            if (!i_procHeadunit) {
                throw foundation::ClassNotFoundException(
                    QStringLiteral("rip.editor.print.mode.")
                    + QLatin1String(printsettings::AbProcessUseHeadunit::CLASS_PREFIX)
                    + i_envPrn->getCode() + i_envPrn->getSubCode());
            }
        } catch (...) {
            // The panel is still built; the head-unit row keeps its text.
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
}

AbPrintModeInfoPanel::~AbPrintModeInfoPanel() = default;

// Asks the profile database for the count, which arrives in the output argument and counts only if
// the result code is 0. A return of 0 can mean no such option, no printer environment or a failed
// query; only the failed query reports an error.
int AbPrintModeInfoPanel::_getHeadunitCount()
{
    if (!_option("O_UseHeadunit") || !i_envPrn)
        return 0;
    foundation::INTEGER count;
    const std::unique_ptr<settings::XmlEnv> env = i_envPrn->getAppEnvClone();
    const int result = foundation::ProfileDbAccess::getInstance().getHeadunitCount(
        settings::ProfileUtil::queryDbEnv(env.get()), count);
    if (result == 0)
        return count.intValue();
    foundation::MsgIssue::error(foundation::MsgLocalizer::getFormatString(
        QStringLiteral("EJ1_PRF001_NO_MODEL"), {i_envPrn->getModel()}));
    return 0;
}

// Without a property model the printer counts as not roll-fed, so the two margin rows are left
// out.
bool AbPrintModeInfoPanel::_isRoll() const
{
    return i_propModel && i_propModel->isVertical();
}

// Clearing empties the fields but does not touch visibility, so a heater cell keeps showing
// whichever widget was last chosen.
void AbPrintModeInfoPanel::forceDisp()
{
    if (!i_prmPrint)
        _clear();
    else
        _dispProperty();
}

// Creates the components for all options at once, and _layoutCommonRows picks from them. In the
// label list, xf___p012 is a label despite its prefix: it is the caption of the form-feed row.
void AbPrintModeInfoPanel::_createComponents()
{
    for (const char *label : {"lb___p002", "lb___p009", "lb___p010", "lb___p017", "lb___p005",
                              "lb___p006", "lb___p008", "xf___p012", "lb___p014", "lb___p015",
                              "lb___p019", "lb___p020", "lb___p021", "lb___p026", "lb___c868",
                              "lb___c869", "lb___c870", "lb___u071", "lb___u053", "lb___u052hs",
                              "lb___u052ho"})
        _createLabel(QString::fromLatin1(label));
    for (const char *field : {"xf____dir", "xf____til", "xf____cut", "xf____ff_", "xf____fan",
                              "xf____hst", "xf____hof", "xf____uhd", "xf___p026"})
        _createText(QString::fromLatin1(field));
    // Each short name gives two keys: bfr becomes the field xf____bfr and the unit label
    // lb____bfr.
    for (const char *length : {"bfr", "aft", "fed"}) {
        _createLength(QStringLiteral("xf____") + QLatin1String(length));
        _createLengthUnit(QStringLiteral("lb____") + QLatin1String(length));
    }
    _createNumber(QStringLiteral("xf____lyr"), 0);
    // One decimal is enough, because the stored value is in tenths: 25 shows as 2.5.
    _createNumber(QStringLiteral("xf____dry"), 1);
    _createNumber(QStringLiteral("xf____hstn"), 0);
    _createNumber(QStringLiteral("xf____hofn"), 0);
    for (const char *dot : {"xf___c868", "xf___c869", "xf___c870"})
        _createNumber(QString::fromLatin1(dot), 0);
}

// Rows are numbered as they are placed, so an option that is off leaves no gap. With print
// direction on and a roll model, a start at row 0 puts direction on 0, the margins on 1 and 2 and
// xf____til on 3. A caller that passes fastPrint has to create lb___p007 and xf____fst itself, as
// _createComponents here does not.
int AbPrintModeInfoPanel::_layoutCommonRows(int row, bool formFeedAlways, bool fastPrint,
                                            const std::function<int(int)> &artwork)
{
    // Captures row by reference and advances it on each call, so the order of the calls below is
    // the order on screen.
    const auto place = [this, &row](const char *label, const char *field, const char *unit,
                                    int left = 1) {
        _placeRow(row++, QString::fromLatin1(label), QString::fromLatin1(field),
                  unit ? QString::fromLatin1(unit) : QString(), 1, left);
    };
    if (_option("O_PrintDirection"))
        place("lb___p002", "xf____dir", nullptr);
    if (_isRoll()) {
        place("lb___p009", "xf____bfr", "lb____bfr");
        place("lb___p010", "xf____aft", "lb____aft");
    }
    place("lb___p017", "xf____til", nullptr);
    if (_option("O_Overprinting"))
        place("lb___p005", "xf____lyr", "lb___u071");
    if (_option("O_ScanPauseTime"))
        place("lb___p006", "xf____dry", "lb___u053");
    if (fastPrint)
        place("lb___p007", "xf____fst", nullptr);
    if (_option("O_MediaCut"))
        place("lb___p008", "xf____cut", nullptr);
    if (formFeedAlways || _isRoll())
        place("xf___p012", "xf____ff_", nullptr);
    if (_option("O_AdsorbFanCtrl") || _option("O_AdsorbFanCtrl_5"))
        place("lb___p014", "xf____fan", nullptr);
    if (_option("O_AfterFeed"))
        place("lb___p015", "xf____fed", "lb____fed");
    // The callback gets the next free row and must return the next free one after its own rows;
    // otherwise later rows would land on top of them. An empty function adds nothing.
    if (artwork)
        row = artwork(row);
    // The text and the minutes share one cell; the display shows one of them. The text stands
    // in place of the minutes and their unit, so it spans the unit's column as well.
    if (_option("O_HeaterStandBy")) {
        // Placed straight through _placeRow, so row does not advance and the place call below puts
        // the minutes in the same grid row. In the reverse order the text would end up one row
        // lower.
        _placeRow(row, QString(), QStringLiteral("xf____hst"), QString(), 1, 1);
        place("lb___p019", "xf____hstn", "lb___u052hs");
    }
    if (_option("O_HeaterOff")) {
        _placeRow(row, QString(), QStringLiteral("xf____hof"), QString(), 1, 1);
        place("lb___p020", "xf____hofn", "lb___u052ho");
    }
    if (_option("O_UseHeadunit"))
        place("lb___p021", "xf____uhd", nullptr);
    if (_option("O_DotSize")) {
        place("lb___p026", "xf___p026", nullptr);
        place("lb___c868", "xf___c868", nullptr, 15);
        place("lb___c869", "xf___c869", nullptr, 15);
        place("lb___c870", "xf___c870", nullptr, 15);
    }
    return row;
}

// Null also covers the cases where no profile controller is set, no print parameters are set or
// the profile name is empty. Callers must allow for null.
std::shared_ptr<const settings::DeviceProfile> AbPrintModeInfoPanel::_getProfileInfo() const
{
    if (!i_ctlrProf || !i_prmPrint || i_prmPrint->getDeviceProfileName().isEmpty())
        return nullptr;
    return i_ctlrProf->getProfileInfo(i_prmPrint->getDeviceProfileName());
}

void AbPrintModeInfoPanel::_dispProperty()
{
    const jobmodel::XmlPrint &print = *i_prmPrint;
    switch (print.queryDirection()) {
    case 0: _setLiteral(QStringLiteral("xf____dir"), "p003"); break;
    case 1: _setLiteral(QStringLiteral("xf____dir"), "p004"); break;
    default: break;
    }
    // A missing margin shows as a length of 0, not as a blank field.
    _setLength(QStringLiteral("xf____bfr"), print.getBeforeMargin().value_or(0));
    _setLength(QStringLiteral("xf____aft"), print.getAfterMargin().value_or(0));
    _setFlag(QStringLiteral("xf____til"), print.queryAfterSpaceFeed());
    _setNumber(QStringLiteral("xf____lyr"), print.queryOverprint());
    // Stored in tenths of a second.
    _setNumber(QStringLiteral("xf____dry"), print.queryScanDry() / 10.0);
    _setFlag(QStringLiteral("xf____cut"), print.queryMediaCut());
    _setFlag(QStringLiteral("xf____ff_"), print.querySendFfEveryPage());
    const QString fan = QStringLiteral("xf____fan");
    // Mode -1 shows v016 in both variants, the same text that -1 gives for the heaters and the
    // head units. A mode outside the table leaves the field unchanged.
    const int fanMode = print.queryAdsorbFan();
    if (_option("O_AdsorbFanCtrl")) {
        static const char *const three[] = {"v003", "v036", "v037"};
        if (fanMode == -1)
            _setLiteral(fan, "v016");
        else if (fanMode >= 0 && fanMode <= 2)
            _setLiteral(fan, three[fanMode]);
    }
    // Applied second, so it wins on a model with both.
    if (_option("O_AdsorbFanCtrl_5")) {
        // The same mode can mean different texts in the two tables: 1 is v036 with three steps but
        // v039 with five, while 2 is v037 in both.
        static const char *const five[] = {"v003", "v039", "v037", "v036", "v040"};
        if (fanMode == -1)
            _setLiteral(fan, "v016");
        else if (fanMode >= 0 && fanMode <= 4)
            _setLiteral(fan, five[fanMode]);
    }
    _setLength(QStringLiteral("xf____fed"), print.getAfterFeed().value_or(0));
    // Switches the shared cell between text and minutes. Mode -1 shows v016 and hides the number
    // with its unit; any other mode shows the minutes and hides the text. Both widgets are visible
    // after a layout, so without this they would overlap. The caption in the label column is not
    // touched.
    const auto heater = [this](const char *text, const char *number, const char *unit, int mode,
                               int minutes) {
        const QString textKey = QString::fromLatin1(text);
        const QString numberKey = QString::fromLatin1(number);
        const QString unitKey = QString::fromLatin1(unit);
        if (mode == -1) {
            _setLiteral(textKey, "v016");
            _setNumber(numberKey, 0);
            _setVisible({textKey}, true);
            _setVisible({numberKey, unitKey}, false);
        } else {
            _setText(textKey, QString());
            _setNumber(numberKey, minutes);
            _setVisible({textKey}, false);
            _setVisible({numberKey, unitKey}, true);
        }
    };
    heater("xf____hst", "xf____hstn", "lb___u052hs", print.queryHeaterStandbyMode(),
           print.queryHeaterStandbyTime());
    heater("xf____hof", "xf____hofn", "lb___u052ho", print.queryHeaterOffMode(),
           print.queryHeaterOffTime());
    if (print.queryUseHeadunit() == -1) {
        _setLiteral(QStringLiteral("xf____uhd"), "v016");
    } else if (i_procHeadunit) {
        // The processor holds one value at a time, so it must be set before its text is read.
        i_procHeadunit->setUseHeadunitValue(print.queryUseHeadunit());
        _setText(QStringLiteral("xf____uhd"), i_procHeadunit->getUseHeadunitToString());
    }
    _setLiteral(QStringLiteral("xf___p026"), print.queryDotSizeMode() == 1 ? "v017" : "v018");
    if (_option("O_DotSize")) {
        const std::shared_ptr<const settings::DeviceProfile> profile = _getProfileInfo();
        // Only a profile whose DotTypeCode is 1 hides the dot-size rows; with no profile they stay
        // visible.
        const bool shown = !(profile && profile->getInteger(QStringLiteral("DotTypeCode")) == 1);
        _setVisible({QStringLiteral("lb___p026"), QStringLiteral("xf___p026"),
                     QStringLiteral("lb___c868"), QStringLiteral("xf___c868"),
                     QStringLiteral("lb___c869"), QStringLiteral("xf___c869"),
                     QStringLiteral("lb___c870"), QStringLiteral("xf___c870")},
                    shown);
    }
    // Large, medium, small are the stored entries 2, 1 and 0; a shorter list leaves its rows
    // empty.
    const jobmodel::XmlPrint::IntList dots = print.getDotSizeValue();
    // The fields are listed in the order of the stored entries, smallest first. A list of 5, 10,
    // 15 puts 5 in xf___c870, 10 in xf___c869 and 15 in xf___c868; with two entries xf___c868 is
    // blank.
    const char *const dotFields[] = {"xf___c870", "xf___c869", "xf___c868"};
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value =
            dots && i < dots->size() ? dots->at(i) : std::optional<int>();
        _setNumber(QString::fromLatin1(dotFields[i]),
                   value ? std::optional<double>(*value) : std::nullopt);
    }
}

} // namespace kelp::conditions
