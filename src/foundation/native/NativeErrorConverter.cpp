/*
 * Turns a native error identifier, its code and its information text into one line for the
 * operator. buildMessage joins up to five pieces in a fixed order: printer name, detail text, code
 * text, information and the identifier itself. The texts come from the message table under keys
 * built from the identifier's source and detail, while the code's own text depends on its code
 * kind. createAdviceMessage reads the same identifier separately and answers for two driver
 * details only.
 */
#include "foundation/native/NativeErrorConverter.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/native/IfModelControler.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/NativeErrorLiteral.h"
#include "foundation/native/NativeMessage.h"
#include "foundation/native/IfPrinterEnv.h"

namespace kelp::foundation {

namespace {

using NEL = NativeErrorLiteral;

// One port-driver error arrives with a system code whose text is not the one meant; the
// operator is shown the text (and number) of the code meant instead.
constexpr std::int32_t DRV_BUSY_ID = 0x02088002;
// Both the identifier and this code must match before the code is replaced; 317 under another
// identifier keeps its own text and number.
constexpr int DRV_BUSY_CODE = 317;
constexpr int DRV_BUSY_EFFECTIVE_CODE = 1906;

// The driver kit's own codes of the FireWire and USB port drivers carry these bits; one code
// of each range has no text of its own.
constexpr quint32 DDK_FWP_BITS = 0x20070000u;
// The range tests compare only the bits of the masks, so the top bits of a code such as 0xE0070001
// do not matter; the excluded codes are compared whole.
constexpr quint32 DDK_FWP_EXCLUDED = 0xE007000Du;
constexpr quint32 DDK_USB_BITS = 0x20080000u;
constexpr quint32 DDK_USB_EXCLUDED = 0xE0080003u;

constexpr int DTL_DISCONNECT = 0x101;
constexpr int DTL_USING = 0x103;

const QString c_sDriver = QStringLiteral("DRV");

QString upperHex(quint32 value)
{
    return QString::number(value, 16).toUpper();
}

QString upperHex8(quint32 value)
{
    return upperHex(value).rightJustified(8, QLatin1Char('0'));
}

// Gives a null string both when the number has no printer and when the lookup throws, so a failing
// lookup costs the message only its name prefix.
QString printerName(int printerNo)
{
    try {
        const std::shared_ptr<const IfPrinterEnv> printer =
            IfModelControler::getInstance().getPrinter(printerNo);
        if (printer)
            return printer->getPrinterName();
    } catch (...) {
    }
    return QString();
}

} // namespace

// Last resort for a code without a system text: the key carries the code in unpadded upper-case
// hex, and without such an entry the padded hex number itself is shown. Code 1906 looks for
// EN1_CMN_EXCP_772 and otherwise gives 00000772.
QString NativeErrorConverter::_getNativeFailureText(int effectiveCode)
{
    const QString key = QStringLiteral("EN1_CMN_EXCP_") + upperHex(effectiveCode);
    if (MsgLocalizer::isDefined(key))
        return MsgLocalizer::getString(key);
    return upperHex8(effectiveCode);
}

QString NativeErrorConverter::_getCodeText(int id, int effectiveCode)
{
    const QString source = NEL::getSourceName(id);
    switch (NEL::getCodeKind(id)) {
    case NEL::CD_DDK: {
        if (source != c_sDriver)
            return QString();
        // Codes with the top bit set arrive as negative numbers; the unsigned form makes the mask
        // tests and the hex digits of the key come out as written in the constants.
        const quint32 code = static_cast<quint32>(effectiveCode);
        // FireWire is tested first. 0xE0070001 contains all bits of 0x20070000 and leads to the
        // key EN0_DRV_PRNFWP_E0070001. The excluded 0xE007000D goes on to the USB test, lacks the
        // 0x00080000 bit there and ends with no text.
        if ((code & DDK_FWP_BITS) == DDK_FWP_BITS && code != DDK_FWP_EXCLUDED)
            return MsgLocalizer::getString(QStringLiteral("EN0_") + source +
                                           QStringLiteral("_PRNFWP_") + upperHex8(code));
        if ((code & DDK_USB_BITS) == DDK_USB_BITS && code != DDK_USB_EXCLUDED)
            return MsgLocalizer::getString(QStringLiteral("EN0_") + source +
                                           QStringLiteral("_PRNUSB_") + upperHex8(code));
        return QString();
    }
    case NEL::CD_ERRNO:
    case NEL::CD_W32: {
        QString text;
        // An exception while fetching the text is treated like a missing text, so the error being
        // reported still reaches the operator with its number.
        try {
            NativeMessage &messages = NativeMessage::getInstance();
            text = NEL::getCodeKind(id) == NEL::CD_ERRNO ? messages.getAnsiMsg(effectiveCode)
                                                         : messages.getNativeMsg(effectiveCode);
        } catch (...) {
            text = QString();
        }
        // The null text is the library's "no text" (or no library at all).
        if (text.isNull())
            return _getNativeFailureText(effectiveCode);
        // System texts can end in a line break; trimming keeps the message on one line, and the
        // blank separates it from the brace that buildMessage adds.
        return text.trimmed() + QLatin1Char(' ');
    }
    default:
        return QString();
    }
}

QString NativeErrorConverter::buildMessage(int id, int code, const QString &info, int printerNo)
{
    // A failure to log must not cost the operator the message. The log records the code as it
    // arrived, before any replacement below.
    try {
        AppLogger::getLogger()->log(LogLevel::FINE,
                                    QStringLiteral("Native error : ID[{0}], CODE[{1}], INFO[{2}]"),
                                    {QString::number(id), QString::number(code),
                                     info.isNull() ? QStringLiteral("") : info});
    } catch (...) {
    }

    // For identifier 0x02088002 with code 317 both the text lookup and the number in braces use
    // 1906.
    const int effectiveCode =
        id == DRV_BUSY_ID && code == DRV_BUSY_CODE ? DRV_BUSY_EFFECTIVE_CODE : code;
    const QString source = NEL::getSourceName(id);
    // The detail is padded to three lower-case hex digits to match the table keys: 0x02088002 has
    // detail 2 and source DRV, so its key is EN0_DRV_002.
    const QString detail =
        QString::number(NEL::getDetail(id), 16).rightJustified(3, QLatin1Char('0'));

    QString text;
    if (source == c_sDriver) {
        const QString name = printerName(printerNo);
        if (!name.isNull())
            text += name + QStringLiteral(" : ");
    }
    text += MsgLocalizer::getString(QStringLiteral("EN0_") + source + QLatin1Char('_') + detail);
    text += QStringLiteral("  ");

    // With CD_NONE the code has no meaning for the reader and the whole bracket is left out. For
    // other kinds the number appears even if _getCodeText gives nothing.
    if (NEL::getCodeKind(id) != NEL::CD_NONE) {
        text += QStringLiteral("< ") + _getCodeText(id, effectiveCode) + QStringLiteral("{ ") +
                QString::number(effectiveCode) + QStringLiteral(" } > - ");
    }

    const int infoKind = NEL::getInfoKind(id);
    if (infoKind == NEL::INF_ASC || infoKind == NEL::INF_UNI) {
        // Null and empty differ here: a null info shows the placeholder, while an empty one adds
        // no bracket at all.
        const QString shown = info.isNull() ? QStringLiteral("w(~.~)w") : info;
        if (!shown.isEmpty())
            text += QStringLiteral("[ ") + shown + QStringLiteral(" ] - ");
    }

    // The unsigned cast matters for ADO identifiers, whose sign bit is set: without it the hex
    // text would be a negative number instead of eight digits.
    text += QStringLiteral("( 0x") +
            QString::number(static_cast<quint32>(id), 16).rightJustified(8, QLatin1Char('0')) +
            QStringLiteral(" )");
    return text;
}

std::optional<QString> NativeErrorConverter::createAdviceMessage(int id, int code)
{
    if (NEL::getSourceName(id) != c_sDriver)
        return std::nullopt;
    switch (NEL::getDetail(id)) {
    case DTL_DISCONNECT:
        return MsgLocalizer::getString(QStringLiteral("AJ0_PRN000_DISCONNECT"));
    case DTL_USING:
        return MsgLocalizer::getString(QStringLiteral("AJ0_PRN001_USING_CANT_EXEC"));
    default:
        return std::nullopt;
    }
}

} // namespace kelp::foundation
