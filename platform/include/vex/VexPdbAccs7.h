// "VexPdbAccs7": the profile database (an SQLite file on this platform, "Profile/Profile.mdb" in
// the installation folder, which the library finds by itself). Every query addresses the model
// the caller's environment document names; row answers come back through IfVexPdbRows, one
// addRecord() per row followed by one set per column, in the column's stored type. Error
// details 0x180-0x19f belong to this library.
#pragma once

#include "vex/VexNative.h"

#include <QtCore/QString>

#include <cstdint>

namespace kelp::vex {

// The model a query is asked for: the environment document's model code, sub code and inner
// code, as the caller's wrapper reads them.
struct VexPdbModel {
    QString sCode;
    QString sSubCode;
    QString sInnerCode;
};

// Where row answers go. Each set writes into the row opened by the last addRecord().
class IfVexPdbRows {
public:
    virtual ~IfVexPdbRows() = default;
    virtual void addRecord() = 0;
    virtual void setText(const QString &column, const QString &value) = 0;
    virtual void setBoolean(const QString &column, bool value) = 0;
    virtual void setInt(const QString &column, std::int32_t value) = 0;
    virtual void setLong(const QString &column, std::int64_t value) = 0;
    virtual void setFloat(const QString &column, float value) = 0;
    virtual void setDouble(const QString &column, double value) = 0;
    // month 1 to 12.
    virtual void setDate(const QString &column, int year, int month, int day, int hour,
                         int minute, int second) = 0;
};

class IfVexPdbAccs7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexPdbAccs7";
    // Entries of every curve answer.
    static constexpr int CURVE_SIZE = 256;
    // Entries of the recommended dot-size answer.
    static constexpr int DOT_SIZE_COUNT = 3;

    using Model = VexPdbModel;
    using Rows = IfVexPdbRows;

    // Models, ink sets and halftones.
    virtual int enumPrinter(IfVexCallback *cb, const Model &m, Rows &rows) = 0;
    virtual int enumInnerPrinter(IfVexCallback *cb, const Model &m, const QString &code,
                                 const QString &subCode, Rows &rows) = 0;
    virtual int selectInkSlot(IfVexCallback *cb, const Model &m, Rows &rows) = 0;
    virtual int enumInkset(IfVexCallback *cb, const Model &m, Rows &rows) = 0;
    // name: an ink-type name as the printer reports it; only ever a bound value.
    virtual int selectInkset(IfVexCallback *cb, const Model &m, const QString &name,
                             Rows &rows) = 0;
    virtual int enumInksetInk(IfVexCallback *cb, const Model &m, int inkType, int colorset,
                              Rows &rows) = 0;
    virtual int enumHalftone(IfVexCallback *cb, const Model &m, int group, Rows &rows) = 0;
    virtual int getHeadunitCount(IfVexCallback *cb, const Model &m, int &count) = 0;

    // Device profiles.
    virtual int countInstalledSeparationProfile(IfVexCallback *cb, const Model &m,
                                                int &count) = 0;
    virtual int enumInstalledSeparationProfileID(IfVexCallback *cb, const Model &m,
                                                 Rows &rows) = 0;
    virtual int getDefaultSeparationProfile(IfVexCallback *cb, const Model &m, int &code) = 0;
    virtual int countInstalledFullColorProfile(IfVexCallback *cb, const Model &m,
                                               int &count) = 0;
    virtual int enumInstalledFullColorProfileID(IfVexCallback *cb, const Model &m,
                                                Rows &rows) = 0;
    virtual int getDefaultFullColorProfile(IfVexCallback *cb, const Model &m, int &code) = 0;
    virtual int isDeviceProfileInstalled(IfVexCallback *cb, const Model &m, int code,
                                         bool &installed) = 0;
    virtual int selectDeviceProfile(IfVexCallback *cb, const Model &m, int code,
                                    Rows &rows) = 0;
    virtual int enumProfilePass(IfVexCallback *cb, const Model &m, int code, Rows &rows) = 0;
    virtual int enumProfileInk(IfVexCallback *cb, const Model &m, int code, Rows &rows) = 0;
    virtual int enumAdjustableProfileInkV3(IfVexCallback *cb, const Model &m, int code,
                                           Rows &rows) = 0;
    virtual int enumProfileSpecialInkset(IfVexCallback *cb, const Model &m, int code,
                                         Rows &rows) = 0;
    virtual int enumSpecialInksetInk(IfVexCallback *cb, const Model &m, int setCode,
                                     Rows &rows) = 0;
    virtual int getRecomendedFeedCorrection(IfVexCallback *cb, const Model &m, int code,
                                            int &value) = 0;
    virtual int getRecomendedPreHeaterTemperature(IfVexCallback *cb, const Model &m, int code,
                                                  int &value) = 0;
    virtual int getRecomendedPrintHeaterTemperature(IfVexCallback *cb, const Model &m,
                                                    int code, int &value) = 0;
    virtual int getRecomendedAfterHeaterTemperature(IfVexCallback *cb, const Model &m,
                                                    int code, int &value) = 0;
    virtual int getRecomendedMediaFeedSpeed(IfVexCallback *cb, const Model &m, int code,
                                            int &value) = 0;
    // Fills DOT_SIZE_COUNT values.
    virtual int getRecomendedDotSize(IfVexCallback *cb, const Model &m, int code,
                                     int *values) = 0;

    // Input profiles.
    virtual int countInstalledRgbProfile(IfVexCallback *cb, const Model &m, int &count) = 0;
    virtual int countInstalledCmykProfile(IfVexCallback *cb, const Model &m, int &count) = 0;
    virtual int enumInstalledRgbProfile(IfVexCallback *cb, const Model &m, Rows &rows) = 0;
    virtual int enumInstalledCmykProfile(IfVexCallback *cb, const Model &m, Rows &rows) = 0;
    virtual int getDefaultRgbProfile(IfVexCallback *cb, const Model &m, int &code) = 0;
    virtual int getDefaultCmykProfile(IfVexCallback *cb, const Model &m, int &code) = 0;
    virtual int isInputProfileInstalled(IfVexCallback *cb, const Model &m, int code,
                                        bool &installed) = 0;
    virtual int selectInputProfile(IfVexCallback *cb, const Model &m, int code, Rows &rows) = 0;

    // Curves: each fills CURVE_SIZE values. The selectors are a device profile code, an ink
    // colour code and (multi ink limit) a limit level; a stored curve may leave a selector open.
    virtual int getLinearizationCurve256(IfVexCallback *cb, const Model &m, int profile,
                                         int ink, int *curve) = 0;
    virtual int getGrayBalanceCurve256(IfVexCallback *cb, const Model &m, int profile, int ink,
                                       int *curve) = 0;
    virtual int getInkLimitCurve256(IfVexCallback *cb, const Model &m, int profile, int ink,
                                    int *curve) = 0;
    virtual int getMultitInkLimitCurve256(IfVexCallback *cb, const Model &m, int profile,
                                          int ink, int level, int *curve) = 0;

    // How often each operation (by its name) was called since the last reset, failed calls
    // included: lets tests see which queries a construction issued.
    virtual int queryCallCount(const QString &operation) = 0;
    virtual void resetCallCounts() = 0;
};

} // namespace kelp::vex
