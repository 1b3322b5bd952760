/*
 * Keeps the latest status of one printer as a record that the status library fills group by group
 * and the printer's controller reads back. createByName checks the class name against a fixed set
 * of models and builds the record, whose ink lists take their length from the controller. After a
 * reading the controller uses the change tests to compare the record with an earlier clone, then
 * takes a new clone for the next round. One recursive lock per record covers the fields, so a
 * single call sees one consistent state while two calls in a row may not.
 */
#include "settings/AbPrnStat.h"

#include "settings/AbPrnStatControler.h"
#include "settings/DbRecord.h"
#include "settings/DbRecords.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/native/PrnStatLiteral.h"
#include "foundation/values/UnitUtil.h"

#include <QtCore/QSet>

namespace kelp::settings {

namespace {

// The models a status record class exists for ("rip.printer.Stat" + model key). Every model's
// record is the same; the table keeps class-by-name creation closed.
const QSet<QString> &statModelKeys()
{
    static const QSet<QString> c_oKeys{
        QStringLiteral("010201"), QStringLiteral("010301"), QStringLiteral("010302"),
        QStringLiteral("010401"), QStringLiteral("010501"), QStringLiteral("010502"),
        QStringLiteral("010503"), QStringLiteral("012201"), QStringLiteral("020201"),
        QStringLiteral("020202"), QStringLiteral("020203"), QStringLiteral("020301"),
        QStringLiteral("030201"), QStringLiteral("030202"), QStringLiteral("030203"),
        QStringLiteral("030204"), QStringLiteral("040201"), QStringLiteral("040202"),
        QStringLiteral("040203"), QStringLiteral("050101"), QStringLiteral("060101"),
        QStringLiteral("060102"), QStringLiteral("060103"), QStringLiteral("060104"),
        QStringLiteral("060105"), QStringLiteral("060106"), QStringLiteral("060201"),
        QStringLiteral("070101")};
    return c_oKeys;
}

class ModelPrnStat final : public AbPrnStat {
public:
    // Opens the base's protected constructor so that make_shared in createByName can reach it. The
    // class adds no data, which is why clone may return a plain AbPrnStat without losing anything.
    explicit ModelPrnStat(AbPrnStatControler *controler) : AbPrnStat(controler) {}
};

// A previous text counts only when it is not null: a record never read compares as unchanged.
bool textDiffers(const QString &now, const QString &previous)
{
    return !previous.isNull() && now != previous;
}

} // namespace

// Cuts off the fixed prefix and looks up the rest: from "rip.printer.Stat010501" the first 16
// characters go and the key 010501 is found in the set. A wrong prefix and an unknown key both end
// in the exception, so the caller never gets a null pointer.
std::shared_ptr<AbPrnStat> AbPrnStat::createByName(const QString &className,
                                                   AbPrnStatControler *controler)
{
    const QString prefix = QString::fromLatin1(CLASS_PACKAGE) + QString::fromLatin1(CLASS_PREFIX);
    if (!className.startsWith(prefix) || !statModelKeys().contains(className.mid(prefix.size())))
        throw foundation::ClassNotFoundException(className);
    return std::make_shared<ModelPrnStat>(controler);
}

AbPrnStat::AbPrnStat() = default;

// The controller must already have loaded its ink-slot row, because the counts asked for here come
// from it; with a null controller the ink lists stay empty.
AbPrnStat::AbPrnStat(AbPrnStatControler *controler) : i_ctlrStat(controler)
{
    if (controler)
        _size(controler->getInkSlotCount(), controler->getMaxInksetCount());
}

// The lock cannot be copied, so the copy gets a fresh one and the values are taken over one by one
// while the other record is locked. A field added to the class has to be added here too, otherwise
// a clone carries its default value and a change test that uses it reports differences that never
// happened.
AbPrnStat::AbPrnStat(const AbPrnStat &other) : foundation::IfPrnStatRecord(other)
{
    std::scoped_lock guard(other.i_oLock);
    i_ctlrStat = other.i_ctlrStat;
    i_sStatVer = other.i_sStatVer;
    i_sMaker = other.i_sMaker;
    i_sModel = other.i_sModel;
    i_sEngVer = other.i_sEngVer;
    i_sVqx = other.i_sVqx;
    i_sVqxVer = other.i_sVqxVer;
    i_cdStat = other.i_cdStat;
    i_cdErr = other.i_cdErr;
    i_sErrHis = other.i_sErrHis;
    i_lenPrint = other.i_lenPrint;
    i_secLife = other.i_secLife;
    i_nuScan = other.i_nuScan;
    i_smPrint = other.i_smPrint;
    i_cdWiper = other.i_cdWiper;
    i_nuWiping = other.i_nuWiping;
    i_nuRubbing = other.i_nuRubbing;
    i_mmHeadGap = other.i_mmHeadGap;
    i_nuFilled = other.i_nuFilled;
    i_sPrinter = other.i_sPrinter;
    i_mmScan = other.i_mmScan;
    i_mmFeed = other.i_mmFeed;
    i_mmThick = other.i_mmThick;
    i_nuMedia = other.i_nuMedia;
    i_mmOrg = other.i_mmOrg;
    i_mmValidAreaR = other.i_mmValidAreaR;
    i_mmOrgPosL = other.i_mmOrgPosL;
    i_mmResidual = other.i_mmResidual;
    i_sInkType_a = other.i_sInkType_a;
    i_cdInktype_a = other.i_cdInktype_a;
    i_cdColorset_a = other.i_cdColorset_a;
    i_statInk_a = other.i_statInk_a;
    i_tmpHeater_a = other.i_tmpHeater_a;
    i_statHeater_a = other.i_statHeater_a;
    i_mmP1x = other.i_mmP1x;
    i_mmP1y = other.i_mmP1y;
    i_mmP2x = other.i_mmP2x;
    i_mmP2y = other.i_mmP2y;
    i_bGotStatus = other.i_bGotStatus;
}

AbPrnStat::~AbPrnStat() = default;

// A negative count is treated as zero. With 8 ink slots and 2 ink sets the record gets slots 0 to
// 7 and sets 0 to 1, and the notify operations drop indexes beyond those.
void AbPrnStat::_size(int inkSlots, int inksets)
{
    i_sInkType_a = QList<QString>(qMax(0, inksets));
    i_cdInktype_a = QList<int>(qMax(0, inksets), 0);
    i_cdColorset_a = QList<int>(qMax(0, inksets), 0);
    i_statInk_a = QList<InkStat>(qMax(0, inkSlots));
}

std::unique_ptr<AbPrnStat> AbPrnStat::clone() const
{
    // Uses new because the copy constructor is protected and std::make_unique could not call it.
    return std::unique_ptr<AbPrnStat>(new AbPrnStat(*this));
}

void AbPrnStat::notifyLiteralStatus(const QString &statusVersion, const QString &maker,
                                    const QString &model, const QString &engineVersion,
                                    const QString &command, const QString &commandVersion)
{
    std::scoped_lock guard(i_oLock);
    i_sStatVer = statusVersion;
    i_sMaker = maker;
    i_sModel = model;
    i_sEngVer = engineVersion;
    i_sVqx = command;
    i_sVqxVer = commandVersion;
}

// The filled value arrives here with the general values, yet it is isInkStatusChanged that
// compares it, so a change in it alone counts for the ink group.
void AbPrnStat::notifyGeneralStatus(int status, int error, const QString &history1,
                                    const QString &history2, const QString &history3,
                                    const QString &history4, qint64 printLength,
                                    qint64 lifeSeconds, qint64 scanCount, qint64 printedArea,
                                    int wiper, int wiping, int rubbing, float headGap, int filled,
                                    const QString &printerName)
{
    std::scoped_lock guard(i_oLock);
    i_cdStat = status;
    i_cdErr = error;
    i_sErrHis = {history1, history2, history3, history4};
    i_lenPrint = printLength;
    i_secLife = lifeSeconds;
    i_nuScan = scanCount;
    i_smPrint = printedArea;
    i_cdWiper = wiper;
    i_nuWiping = wiping;
    i_nuRubbing = rubbing;
    i_mmHeadGap = headGap;
    i_nuFilled = filled;
    i_sPrinter = printerName;
}

// Replaces the whole media group under one lock. A value added here also needs its place in
// isMediaStatusChanged, resetStatus and the copy constructor.
void AbPrnStat::notifyMediaStatus(qint64 scan, qint64 feed, float thickness, int mediaCount,
                                  int scanOrigin, int validAreaRight, int leftOrigin,
                                  qint64 residual)
{
    std::scoped_lock guard(i_oLock);
    i_mmScan = scan;
    i_mmFeed = feed;
    i_mmThick = thickness;
    i_nuMedia = mediaCount;
    i_mmOrg = scanOrigin;
    i_mmValidAreaR = validAreaRight;
    i_mmOrgPosL = leftOrigin;
    i_mmResidual = residual;
}

void AbPrnStat::notifyHeaterStatus(int index, int temperature, int status)
{
    std::scoped_lock guard(i_oLock);
    // Valid indexes are 0 to 3; the check precedes both writes, so temperature and status are
    // stored as a pair or not at all.
    if (index < 0 || index >= HEATER_COUNT)
        return;  // a library index outside the record is dropped, never written past the end
    i_tmpHeater_a[index] = temperature;
    i_statHeater_a[index] = status;
}

void AbPrnStat::notifyAreaStatus(int p1x, int p1y, int p2x, int p2y)
{
    std::scoped_lock guard(i_oLock);
    i_mmP1x = p1x;
    i_mmP1y = p1y;
    i_mmP2x = p2x;
    i_mmP2y = p2y;
}

// Fills one slot's ink data but leaves percentage, remaining amount and shot count alone. Those
// come through notifyInkRemain, so between the two calls a slot may pair new ink data with older
// amounts.
void AbPrnStat::notifyInkStatus(int slot, int inkType, int inkColor, int maker, int version,
                                const QString &lotNo, int limitYear, int limitMonth, int capacity,
                                qint64 serial, int write, int illuminant, int icInfo,
                                int exchange)
{
    std::scoped_lock guard(i_oLock);
    if (slot < 0 || slot >= i_statInk_a.size())
        return;
    InkStat &ink = i_statInk_a[slot];
    ink.setInkType(inkType);
    ink.setInkColor(inkColor);
    ink.setMaker(maker);
    ink.setVersion(version);
    ink.setLotNo(lotNo);
    ink.setLimitYear(limitYear);
    ink.setLimitMonth(limitMonth);
    ink.setCapacity(capacity);
    ink.setSerial(serial);
    ink.setWrite(write);
    ink.setIlluminant(illuminant);
    ink.setIcInfo(icInfo);
    ink.setExchange(exchange);
}

// Touches only the three amount values, under the same bounds rule as notifyInkStatus: from 0 up
// to one less than the list's length.
void AbPrnStat::notifyInkRemain(int slot, int percent, float remainCc, qint64 shot)
{
    std::scoped_lock guard(i_oLock);
    if (slot < 0 || slot >= i_statInk_a.size())
        return;
    InkStat &ink = i_statInk_a[slot];
    ink.setRemainPercent(percent);
    ink.setRemainCc(remainCc);
    ink.setShot(shot);
}

void AbPrnStat::notifyInkset(int index, const QString &inkTypeName)
{
    std::scoped_lock guard(i_oLock);
    // These checks must come before the text is stored, since the old text decides whether the
    // lookup runs. An index outside the list, such as 2 with 2 ink sets, is dropped.
    if (inkTypeName.isNull() || index < 0 || index >= i_sInkType_a.size()
        || inkTypeName == i_sInkType_a.at(index))
        return;
    i_sInkType_a[index] = inkTypeName;
    DbRecords records;
    // The lookup runs with this record's lock held. A true result promises at least one row, so
    // record 0 exists.
    if (i_ctlrStat && i_ctlrStat->getStatusInkset(inkTypeName, records)) {
        const DbRecord &first = records.getRecord(0);
        i_cdInktype_a[index] = first.getInteger(QStringLiteral("InkTypeCode"));
        i_cdColorset_a[index] = first.getInteger(QStringLiteral("ColorsetCode"));
    }
}

// The controller stores the outcome of a reading here; a record left not ready is reset before the
// next comparison.
void AbPrnStat::setStatusReady(bool ready)
{
    std::scoped_lock guard(i_oLock);
    i_bGotStatus = ready;
}

bool AbPrnStat::isStatusReady() const
{
    std::scoped_lock guard(i_oLock);
    return i_bGotStatus;
}

// The lists keep their length and only their elements change, because slots and sets are addressed
// by index and were sized once, at creation.
void AbPrnStat::resetStatus()
{
    std::scoped_lock guard(i_oLock);
    const QString empty = QStringLiteral("");
    i_sStatVer = i_sMaker = i_sModel = i_sEngVer = i_sVqx = i_sVqxVer = empty;
    i_cdStat = i_cdErr = 0;
    i_sErrHis.fill(empty);
    i_lenPrint = i_secLife = i_nuScan = i_smPrint = 0;
    i_cdWiper = i_nuWiping = i_nuRubbing = 0;
    i_mmHeadGap = 0.0f;
    i_nuFilled = 0;
    i_sPrinter = empty;
    i_mmScan = i_mmFeed = 0;
    i_mmThick = 0.0f;
    i_nuMedia = i_mmOrg = i_mmValidAreaR = i_mmOrgPosL = 0;
    // Same start value as in a new record, as for the points below, so resetting a record that was
    // never read changes neither the media nor the area group.
    i_mmResidual = -1;
    for (QString &text : i_sInkType_a)
        text = empty;
    i_cdInktype_a.fill(0);
    i_cdColorset_a.fill(0);
    for (InkStat &ink : i_statInk_a)
        ink.resetStatus();
    i_tmpHeater_a.fill(0);
    i_statHeater_a.fill(0);
    i_mmP1x = i_mmP1y = i_mmP2x = i_mmP2y = -1;
    i_bGotStatus = false;
}

// Comparison rules: a group has changed when any of its values differs from the previous copy;
// texts count only where the previous text is not null, and the operating time alone is no
// general change (it runs while the printer is on).
bool AbPrnStat::isVersionStatusChanged(const AbPrnStat *previous) const
{
    if (previous == nullptr)
        return true;
    // Both locks are taken in one step, which std::scoped_lock does without deadlock even if
    // another thread compares the same two records the other way round.
    std::scoped_lock guard(i_oLock, previous->i_oLock);
    return textDiffers(i_sStatVer, previous->i_sStatVer) || textDiffers(i_sMaker, previous->i_sMaker)
        || textDiffers(i_sModel, previous->i_sModel) || textDiffers(i_sEngVer, previous->i_sEngVer)
        || textDiffers(i_sVqx, previous->i_sVqx) || textDiffers(i_sVqxVer, previous->i_sVqxVer);
}

// Numbers are compared exactly, so the smallest step in the head gap counts. The operating time is
// left out: with 100 seconds before, 160 now and all else equal, the answer is false.
bool AbPrnStat::isGeneralStatusChanged(const AbPrnStat *previous) const
{
    if (previous == nullptr)
        return true;
    std::scoped_lock guard(i_oLock, previous->i_oLock);
    if (i_cdStat != previous->i_cdStat || i_cdErr != previous->i_cdErr
        || i_lenPrint != previous->i_lenPrint || i_nuScan != previous->i_nuScan
        || i_smPrint != previous->i_smPrint || i_cdWiper != previous->i_cdWiper
        || i_nuWiping != previous->i_nuWiping || i_nuRubbing != previous->i_nuRubbing
        || i_mmHeadGap != previous->i_mmHeadGap || i_sPrinter != previous->i_sPrinter)
        return true;
    for (int i = 0; i < ERROR_HISTORY_COUNT; ++i) {
        if (textDiffers(i_sErrHis[i], previous->i_sErrHis[i]))
            return true;
    }
    return false;
}

// The ink type and colour set codes are not compared, since they change only in notifyInkset after
// a new text or in a reset.
bool AbPrnStat::isInkStatusChanged(const AbPrnStat *previous) const
{
    if (previous == nullptr)
        return true;
    std::scoped_lock guard(i_oLock, previous->i_oLock);
    if (i_nuFilled != previous->i_nuFilled)
        return true;
    for (int i = 0; i < i_sInkType_a.size() && i < previous->i_sInkType_a.size(); ++i) {
        if (textDiffers(i_sInkType_a.at(i), previous->i_sInkType_a.at(i)))
            return true;
    }
    // Covers the length of the lists and the slots themselves through InkStat's own equality, so
    // that class decides what counts as a changed ink.
    return i_statInk_a != previous->i_statInk_a;
}

// A true result also makes the controller check the twin-roll margins before it tells its
// listeners, so it drives more than a notification.
bool AbPrnStat::isMediaStatusChanged(const AbPrnStat *previous) const
{
    if (previous == nullptr)
        return true;
    std::scoped_lock guard(i_oLock, previous->i_oLock);
    return i_mmScan != previous->i_mmScan || i_mmFeed != previous->i_mmFeed
        || i_nuMedia != previous->i_nuMedia || i_mmOrg != previous->i_mmOrg
        || i_mmValidAreaR != previous->i_mmValidAreaR || i_mmOrgPosL != previous->i_mmOrgPosL
        || i_mmThick != previous->i_mmThick || i_mmResidual != previous->i_mmResidual;
}

bool AbPrnStat::isHeaterStatusChanged(const AbPrnStat *previous) const
{
    if (previous == nullptr)
        return true;
    std::scoped_lock guard(i_oLock, previous->i_oLock);
    return i_tmpHeater_a != previous->i_tmpHeater_a || i_statHeater_a != previous->i_statHeater_a;
}

// The first real points after a reset differ from the -1 values and therefore count as a change.
bool AbPrnStat::isAreaStatusChanged(const AbPrnStat *previous) const
{
    if (previous == nullptr)
        return true;
    std::scoped_lock guard(i_oLock, previous->i_oLock);
    return i_mmP1x != previous->i_mmP1x || i_mmP1y != previous->i_mmP1y
        || i_mmP2x != previous->i_mmP2x || i_mmP2y != previous->i_mmP2y;
}

// Generates a locked getter. The expression is evaluated while the lock is held and its result
// returned by value, so no caller holds a reference into the record. The string getters format the
// stored number at each call, so the record itself keeps plain numbers that the change tests can
// compare.
#define KELP_STAT_GET(Type, Name, expr)                                                          \
    Type AbPrnStat::Name() const                                                                 \
    {                                                                                            \
        std::scoped_lock guard(i_oLock);                                                         \
        return expr;                                                                             \
    }
KELP_STAT_GET(int, getEngineStatus, i_cdStat)
KELP_STAT_GET(int, getErrorCode, i_cdErr)
KELP_STAT_GET(int, getInkSlotCount, int(i_statInk_a.size()))
KELP_STAT_GET(int, getMediaCount, i_nuMedia)
KELP_STAT_GET(qint64, getScan, i_mmScan)
KELP_STAT_GET(qint64, getFeed, i_mmFeed)
KELP_STAT_GET(int, getScanOrg, i_mmOrg)
KELP_STAT_GET(int, getLeftOrg, i_mmOrgPosL)
KELP_STAT_GET(int, getRigthMediaWidth, i_mmValidAreaR)
KELP_STAT_GET(qint64, getResidual, i_mmResidual)
KELP_STAT_GET(qint64, getLife, i_secLife)
KELP_STAT_GET(QString, getPrinterName, i_sPrinter)
KELP_STAT_GET(QString, getModelString, i_sModel)
KELP_STAT_GET(QString, getMakerString, i_sMaker)
KELP_STAT_GET(QString, getStatusVersionString, i_sStatVer)
KELP_STAT_GET(QString, getEngineVersionString, i_sEngVer)
KELP_STAT_GET(QString, getCommandString, i_sVqx)
KELP_STAT_GET(QString, getCommandVersionString, i_sVqxVer)
KELP_STAT_GET(QPoint, getmmP1Point, QPoint(i_mmP1x, i_mmP1y))
KELP_STAT_GET(QPoint, getmmP2Point, QPoint(i_mmP2x, i_mmP2y))
KELP_STAT_GET(QString, getEngineStatusString, foundation::PrnStatLiteral::getEngineStatus(i_cdStat))
KELP_STAT_GET(QString, getWiperStatusString, foundation::PrnStatLiteral::getWiperStatus(i_cdWiper))
KELP_STAT_GET(QString, getPrintLengthString, foundation::UnitUtil::getMediaLengthString(i_lenPrint))
KELP_STAT_GET(QString, getResidualString, foundation::UnitUtil::getMediaResidualString(i_mmResidual))
KELP_STAT_GET(QString, getLifeString, foundation::UnitUtil::getPassedTimeString(i_secLife))
KELP_STAT_GET(QString, getScanCountString, foundation::UnitUtil::getTimesString(i_nuScan))
KELP_STAT_GET(QString, getWipingCountString, foundation::UnitUtil::getTimesString(i_nuWiping))
KELP_STAT_GET(QString, getRubbingCountString, foundation::UnitUtil::getTimesString(i_nuRubbing))
KELP_STAT_GET(QString, getPrintedAreaString, foundation::UnitUtil::getAreaSizeString(double(i_smPrint)))
KELP_STAT_GET(QString, getThicknessString, foundation::UnitUtil::getThicknessString(i_mmThick))
KELP_STAT_GET(QString, getHeadGapString, foundation::UnitUtil::getThicknessString(i_mmHeadGap))
#undef KELP_STAT_GET

int AbPrnStat::getHeaterStatus(int index) const
{
    std::scoped_lock guard(i_oLock);
    // An index outside 0 to 3 yields 0, which is also the value after a reset, so the caller
    // cannot tell the two apart.
    return index >= 0 && index < HEATER_COUNT ? i_statHeater_a[index] : 0;
}

int AbPrnStat::getHeaterTemp(int index) const
{
    std::scoped_lock guard(i_oLock);
    return index >= 0 && index < HEATER_COUNT ? i_tmpHeater_a[index] : 0;
}

QString AbPrnStat::getHeaterStatusString(int index) const
{
    // Needs no lock of its own: getHeaterStatus locks, and the text is made from the returned
    // copy. An index out of range gives the text for status 0.
    return foundation::PrnStatLiteral::getHeaterStatus(getHeaterStatus(index));
}

int AbPrnStat::getInktypeCode(int index) const
{
    std::scoped_lock guard(i_oLock);
    // value() returns the given default for a negative or too large index, so no bounds check is
    // needed.
    return i_cdInktype_a.value(index, 0);
}

int AbPrnStat::getColorsetCode(int index) const
{
    std::scoped_lock guard(i_oLock);
    return i_cdColorset_a.value(index, 0);
}

QString AbPrnStat::getInkTypeName(int index) const
{
    std::scoped_lock guard(i_oLock);
    return i_sInkType_a.value(index);
}

InkStat AbPrnStat::getInkStat(int slot) const
{
    std::scoped_lock guard(i_oLock);
    // Returns a copy, so later notify calls do not alter what the caller holds; a slot out of
    // range gives a default InkStat.
    return i_statInk_a.value(slot);
}

} // namespace kelp::settings
