// Stand-in of the message library: error numbers are errno values on this platform. The
// "native" text is the C library's text in the user's language (LC_MESSAGES), the "ANSI" text
// the untranslated text of the C locale, so a converter can always fall back to the plain one.
#include "vex/VexFailSwitch.h"
#include "vex/VexMsg7.h"

#include <cstring>
#include <locale.h>
#include <mutex>
#include <string.h>

namespace kelp::vex {

namespace {

constexpr int VEX_ERR = 0x08000000;
constexpr int INF_UNI = 0x8000;
// The failure switch refused the operation.
constexpr int DTL_REFUSED = 0x720;

const QString c_sLibrary = QStringLiteral("VexMsg7");

class Msg7 final : public IfVexMsg7 {
public:
    Msg7()
    {
        i_oAnsi = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        i_oNative = newlocale(LC_MESSAGES_MASK, "", static_cast<locale_t>(nullptr));
        if (!i_oNative)
            i_oNative = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    }

    ~Msg7() override
    {
        if (i_oAnsi)
            freelocale(i_oAnsi);
        if (i_oNative)
            freelocale(i_oNative);
    }

    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(c_sLibrary, QStringLiteral("initialize"))) {
            if (cb)
                cb->notifyError(VEX_ERR | INF_UNI | DTL_REFUSED, 0,
                                QStringLiteral("VexMsg7.initialize"),
                                QString::fromLatin1(__FILE__), __LINE__);
            return VEX_FAILED;
        }
        return VEX_SUCCESS;
    }

    void cleaning() override {}

    // Both answer the null text when refused, which the converter reads as "no text".
    QString getNativeMsg(qint32 number) override
    {
        if (vexShouldFail(c_sLibrary, QStringLiteral("getNativeMsg")))
            return QString();
        return _text(number, i_oNative);
    }

    QString getAnsiMsg(qint32 number) override
    {
        if (vexShouldFail(c_sLibrary, QStringLiteral("getAnsiMsg")))
            return QString();
        return _text(number, i_oAnsi);
    }

private:
    QString _text(qint32 number, locale_t locale)
    {
        // strerror_l may hand back a buffer shared by calls for unknown numbers.
        std::scoped_lock guard(i_oLock);
        if (!locale)
            return QString::fromLocal8Bit(std::strerror(number));
        return QString::fromLocal8Bit(strerror_l(number, locale));
    }

    std::mutex i_oLock;
    locale_t i_oAnsi = nullptr;
    locale_t i_oNative = nullptr;
};

} // namespace

} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::Msg7)
