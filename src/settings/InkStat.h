// One ink slot of a printer's status: remaining amount, counters, cartridge data. A value
// record owned by its status record, which guards it with its own lock.
#pragma once

#include <QtCore/QString>

#include <cstdint>

namespace kelp::settings {

class InkStat {
public:
    void setRemainPercent(int v) { i_pctRemain = v; }
    void setShot(std::int64_t v) { i_nuShot = v; }
    void setSerial(std::int64_t v) { i_numSerial = v; }
    void setExchange(int v) { i_nuExchange = v; }
    void setInkType(int v) { i_inkType = v; }
    void setInkColor(int v) { i_inkColor = v; }
    void setMaker(int v) { i_infoMaker = v; }
    void setVersion(int v) { i_inkVer = v; }
    void setLotNo(const QString &v) { i_sLotNo = v; }
    void setLimitYear(int v) { i_limitYear = v; }
    void setLimitMonth(int v) { i_limitMonth = v; }
    void setCapacity(int v) { i_inkCapacity = v; }
    void setWrite(int v) { i_infoWrite = v; }
    void setIlluminant(int v) { i_infoIlluminant = v; }
    void setRemainCc(float v) { i_inkRemain = v; }
    void setIcInfo(int v) { i_infoIC = v; }

    int getPctRemain() const { return i_pctRemain; }
    float getInkRemain() const { return i_inkRemain; }
    int getInkColor() const { return i_inkColor; }
    int getInkType() const { return i_inkType; }
    int getInkCapacity() const { return i_inkCapacity; }
    std::int64_t getShot() const { return i_nuShot; }
    QString getLotNo() const { return i_sLotNo; }
    // A cartridge with an IC chip reports its capacity.
    bool isIcCartridge() const { return i_inkCapacity != 0; }

    // Every number to 0, the lot number to the empty text.
    void resetStatus() { *this = InkStat(); i_sLotNo = QStringLiteral(""); }
    bool operator==(const InkStat &) const = default;
    InkStat clone() const { return *this; }

private:
    int i_pctRemain = 0;
    std::int64_t i_nuShot = 0;
    std::int64_t i_numSerial = 0;
    int i_nuExchange = 0;
    int i_inkType = 0;
    int i_inkColor = 0;
    int i_infoMaker = 0;
    int i_inkVer = 0;
    QString i_sLotNo;
    int i_limitYear = 0;
    int i_limitMonth = 0;
    int i_inkCapacity = 0;
    int i_infoWrite = 0;
    int i_infoIlluminant = 0;
    float i_inkRemain = 0.0f;
    int i_infoIC = 0;
};

} // namespace kelp::settings
