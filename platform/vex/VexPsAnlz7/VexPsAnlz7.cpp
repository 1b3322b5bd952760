// Stand-in of the PostScript analysis library: reads the document comments and colour-space
// hints of a PostScript, EPS or PDF input as text (vex/VexDsc.h) and never executes it.
#include "vex/VexDsc.h"
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexPsAnlz7.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

namespace kelp::vex {
namespace {

// Passes what a print file says about itself on to the spool and the log. analyzeFile gets the
// path from the callback, looks at the first bytes, and parses with vexReadDsc only when they
// carry a known signature. The title and creator then go to the spool, while pages, bounding box
// and colour hints appear just in one log line. The class keeps no data between calls, so no call
// depends on an earlier one.
const QString LIBRARY = QStringLiteral("VexPsAnlz7");

constexpr int ERR_INPUT = 0x220;
constexpr int ERR_FORCED = 0x221;

class VexPsAnlz7 final : public IfVexPsAnlz7 {
public:
    int initialize(IfVexCallback *cb) override { return _forced(cb, QStringLiteral("initialize")); }
    void cleaning() override {}

    int analyzeFile(IfVexCallback *cb, const IfVexEnv &, IfVexSpool &spool) override
    {
        if (const int forced = _forced(cb, QStringLiteral("analyzeFile")))
            return forced;
        const QString input = cb->querySourcePath();
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            _error(cb, ERR_INPUT, QFileInfo(input).fileName(), __LINE__);
            return VEX_FAILED;
        }
        // Eight bytes cover the longest signature tested below, the five of "%PDF-". An empty or
        // very short file gives a shorter array, matches nothing and counts as a file without
        // comments, not as an error.
        const QByteArray head = file.read(8);
        file.close();
        if (cb->notifyProgress(1, 0, 0))
            return VEX_CANCEL;
        // Pictures carry no document comments: nothing to learn, nothing wrong.
        if (!head.startsWith("%!") && !head.startsWith("%PDF-")
            && !head.startsWith("\xC5\xD0\xD3\xC6"))
            return VEX_SUCCESS;
        const VexDscInfo info = vexReadDsc(input);
        spool.notifyDscTitle(info.title);
        spool.notifyDscCreater(info.creator);
        // The raw title above is sent even when empty, but notifyTitle is called only with text.
        // Latin-1 maps each byte to one character, so the conversion cannot fail on odd bytes.
        if (!info.title.isEmpty())
            spool.notifyTitle(QString::fromLatin1(info.title));
        QStringList hints;
        if (info.bCmyk)
            hints << QStringLiteral("CMYK");
        if (info.bRgb)
            hints << QStringLiteral("RGB");
        if (info.bGray)
            hints << QStringLiteral("Gray");
        if (info.bPictures)
            hints << QStringLiteral("Image");
        QStringList box;
        for (double value : info.boundingBox)
            box << QString::number(value);
        cb->notifyLog(1,
                      QStringLiteral("Analyze: title[%1] creator[%2] pages[%3] bbox[%4] colour[%5]")
                          .arg(QString::fromLatin1(info.title), QString::fromLatin1(info.creator))
                          .arg(info.iPages)
                          .arg(box.join(QLatin1Char(' ')), hints.join(QLatin1Char(' '))),
                      QStringLiteral("VexPsAnlz7.cpp"), __LINE__);
        // A cancel at this point comes after the spool has received the title and creator; nothing
        // is taken back.
        return cb->notifyProgress(1, 100, 1) ? VEX_CANCEL : VEX_SUCCESS;
    }

private:
    static void _error(IfVexCallback *cb, int detail, const QString &add, int line)
    {
        cb->notifyError(vexErrorId(detail, VEX_ERR_CODE_NONE, VEX_ERR_INFO_TEXT), 0, add,
                        QStringLiteral("platform/vex/VexPsAnlz7/VexPsAnlz7.cpp"), line);
    }
    static int _forced(IfVexCallback *cb, const QString &operation)
    {
        return vexForcedResultReported(cb, LIBRARY, operation, ERR_FORCED,
                                       QStringLiteral("platform/vex/VexPsAnlz7/VexPsAnlz7.cpp"));
    }
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexPsAnlz7)
