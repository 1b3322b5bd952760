// The status of one printer: versions, engine state and counters, media, inks, heaters and the
// LED-pointer area, filled by the printer-status library through the notify operations while
// the printer's status controller reads it. The controller compares it with the copy taken
// after the previous reading and tells its listeners which groups changed. Every notify, reset
// and getter holds the record's lock, so readers on the GUI thread never see half a value; they
// may see a reading in progress across calls.
#pragma once

#include "settings/InkStat.h"

#include "foundation/native/IfPrnStatRecord.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <array>
#include <memory>
#include <mutex>

namespace kelp::settings {

class AbPrnStatControler;

class AbPrnStat : public foundation::IfPrnStatRecord {
public:
    // Class names are "rip.printer.Stat" followed by the model key.
    static constexpr const char *CLASS_PREFIX = "Stat";
    static constexpr const char *CLASS_PACKAGE = "rip.printer.";
    static constexpr int HEATER_COUNT = 4;
    static constexpr int ERROR_HISTORY_COUNT = 4;

    // The record of the model the class name names ("rip.printer.Stat010501"), sized by the
    // controller's counts. Throws foundation::ClassNotFoundException for a model outside the
    // compiled table.
    static std::shared_ptr<AbPrnStat> createByName(const QString &className,
                                                   AbPrnStatControler *controler);

    ~AbPrnStat() override;

    // IfPrnStatRecord (the library's filling operations).
    void notifyLiteralStatus(const QString &statusVersion, const QString &maker,
                             const QString &model, const QString &engineVersion,
                             const QString &command, const QString &commandVersion) override;
    void notifyGeneralStatus(int status, int error, const QString &history1,
                             const QString &history2, const QString &history3,
                             const QString &history4, qint64 printLength, qint64 lifeSeconds,
                             qint64 scanCount, qint64 printedArea, int wiper, int wiping,
                             int rubbing, float headGap, int filled,
                             const QString &printerName) override;
    void notifyMediaStatus(qint64 scan, qint64 feed, float thickness, int mediaCount,
                           int scanOrigin, int validAreaRight, int leftOrigin,
                           qint64 residual) override;
    void notifyHeaterStatus(int index, int temperature, int status) override;
    void notifyAreaStatus(int p1x, int p1y, int p2x, int p2y) override;
    void notifyInkStatus(int slot, int inkType, int inkColor, int maker, int version,
                         const QString &lotNo, int limitYear, int limitMonth, int capacity,
                         qint64 serial, int write, int illuminant, int icInfo,
                         int exchange) override;
    void notifyInkRemain(int slot, int percent, float remainCc, qint64 shot) override;
    // A new, non-null ink type text is stored and its codes looked up in the profile database
    // through the controller; the same text again asks nothing.
    void notifyInkset(int index, const QString &inkTypeName) override;

    void setStatusReady(bool ready);
    bool isStatusReady() const;
    // Texts to "", codes and counters to 0, the residual and the area to -1, not ready.
    void resetStatus();

    // Each true when previous is null or the group differs (see the comparison rules in the
    // .cpp file).
    bool isVersionStatusChanged(const AbPrnStat *previous) const;
    bool isGeneralStatusChanged(const AbPrnStat *previous) const;
    bool isInkStatusChanged(const AbPrnStat *previous) const;
    bool isMediaStatusChanged(const AbPrnStat *previous) const;
    bool isHeaterStatusChanged(const AbPrnStat *previous) const;
    bool isAreaStatusChanged(const AbPrnStat *previous) const;

    int getEngineStatus() const;
    int getErrorCode() const;
    int getHeaterStatus(int index) const;
    int getHeaterTemp(int index) const;
    int getInktypeCode(int index) const;
    int getColorsetCode(int index) const;
    QString getInkTypeName(int index) const;
    InkStat getInkStat(int slot) const;
    int getInkSlotCount() const;
    int getMediaCount() const;
    // Media width and length in whole millimetres, as the printer last reported them.
    virtual qint64 getScan() const;
    virtual qint64 getFeed() const;
    int getScanOrg() const;
    int getLeftOrg() const;
    int getRigthMediaWidth() const;
    qint64 getResidual() const;
    qint64 getLife() const;
    QString getPrinterName() const;
    QString getModelString() const;
    QString getMakerString() const;
    QString getStatusVersionString() const;
    QString getEngineVersionString() const;
    QString getCommandString() const;
    QString getCommandVersionString() const;
    QPoint getmmP1Point() const;
    QPoint getmmP2Point() const;

    QString getEngineStatusString() const;
    QString getWiperStatusString() const;
    QString getHeaterStatusString(int index) const;
    QString getPrintLengthString() const;
    QString getResidualString() const;
    QString getLifeString() const;
    QString getScanCountString() const;
    QString getWipingCountString() const;
    QString getRubbingCountString() const;
    QString getPrintedAreaString() const;
    QString getThicknessString() const;
    QString getHeadGapString() const;

    // A copy with its own arrays and ink slots; later readings into this record leave it as is.
    std::unique_ptr<AbPrnStat> clone() const;

protected:
    // A record sized by the controller's ink-slot and ink-set counts.
    explicit AbPrnStat(AbPrnStatControler *controler);
    // A record of no printer (no ink slots, no ink sets).
    AbPrnStat();
    AbPrnStat(const AbPrnStat &other);
    AbPrnStat &operator=(const AbPrnStat &) = delete;

private:
    void _size(int inkSlots, int inksets);

    mutable std::recursive_mutex i_oLock;
    AbPrnStatControler *i_ctlrStat = nullptr;
    // Version group.
    QString i_sStatVer, i_sMaker, i_sModel, i_sEngVer, i_sVqx, i_sVqxVer;
    // General group.
    int i_cdStat = 0;
    int i_cdErr = 0;
    std::array<QString, ERROR_HISTORY_COUNT> i_sErrHis;
    qint64 i_lenPrint = 0;
    qint64 i_secLife = 0;
    qint64 i_nuScan = 0;
    qint64 i_smPrint = 0;
    int i_cdWiper = 0;
    int i_nuWiping = 0;
    int i_nuRubbing = 0;
    float i_mmHeadGap = 0.0f;
    int i_nuFilled = 0;
    QString i_sPrinter;
    // Media group.
    qint64 i_mmScan = 0;
    qint64 i_mmFeed = 0;
    float i_mmThick = 0.0f;
    int i_nuMedia = 0;
    int i_mmOrg = 0;
    int i_mmValidAreaR = 0;
    int i_mmOrgPosL = 0;
    qint64 i_mmResidual = -1;
    // Ink group.
    QList<QString> i_sInkType_a;
    QList<int> i_cdInktype_a;
    QList<int> i_cdColorset_a;
    QList<InkStat> i_statInk_a;
    // Heater group.
    std::array<int, HEATER_COUNT> i_tmpHeater_a{};
    std::array<int, HEATER_COUNT> i_statHeater_a{};
    // Area group.
    int i_mmP1x = -1, i_mmP1y = -1, i_mmP2x = -1, i_mmP2y = -1;
    bool i_bGotStatus = false;
};

} // namespace kelp::settings
