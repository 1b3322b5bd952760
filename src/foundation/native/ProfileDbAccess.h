// Wrapper of the profile database library "VexPdbAccs7": models, ink sets, halftones, device and
// input profiles and default curves of "Profile.mdb". Process-wide singleton with the profile
// database logger; any thread, calls are not serialised (the library opens its file per call).
// Every operation returns a native result code; a failure's reason arrives first through
// notifyError. Row answers are appended to the caller's (empty) row list.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include <QtCore/QString>

#include <span>

namespace kelp::foundation {

class BOOLEAN;
class IfDbRecords;
class INTEGER;

class ProfileDbAccess : public AbRipNativeParent {
public:
    // The model a query is asked for, as the environment document (or its copy for one
    // printer) names it; the settings store makes it from its environment document.
    struct DbModel {
        QString sCode;
        QString sSubCode;
        QString sInnerCode;
    };
    using Env = DbModel;

    static constexpr int CURVE_SIZE = 256;
    static constexpr int DOT_SIZE_COUNT = 3;

    // Created on first use (class lock); the first use loads the library.
    static ProfileDbAccess &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    int enumPrinter(const Env &env, IfDbRecords &rows);
    int enumInnerPrinter(const Env &env, const QString &code, const QString &subCode,
                         IfDbRecords &rows);
    int selectInkSlot(const Env &env, IfDbRecords &rows);
    int enumInkset(const Env &env, IfDbRecords &rows);
    int selectInkset(const Env &env, const QString &name, IfDbRecords &rows);
    int enumInksetInk(const Env &env, int inkType, int colorset, IfDbRecords &rows);
    int enumHalftone(const Env &env, int group, IfDbRecords &rows);
    int getHeadunitCount(const Env &env, INTEGER &count);

    int countInstalledSeparationProfile(const Env &env, INTEGER &count);
    int enumInstalledSeparationProfileID(const Env &env, IfDbRecords &rows);
    int getDefaultSeparationProfile(const Env &env, INTEGER &code);
    int countInstalledFullColorProfile(const Env &env, INTEGER &count);
    int enumInstalledFullColorProfileID(const Env &env, IfDbRecords &rows);
    int getDefaultFullColorProfile(const Env &env, INTEGER &code);
    int isDeviceProfileInstalled(const Env &env, int code, BOOLEAN &installed);
    int selectDeviceProfile(const Env &env, int code, IfDbRecords &rows);
    int enumProfilePass(const Env &env, int code, IfDbRecords &rows);
    int enumProfileInk(const Env &env, int code, IfDbRecords &rows);
    int enumAdjustableProfileInkV3(const Env &env, int code, IfDbRecords &rows);
    int enumProfileSpecialInkset(const Env &env, int code, IfDbRecords &rows);
    int enumSpecialInksetInk(const Env &env, int setCode, IfDbRecords &rows);
    int getRecomendedFeedCorrection(const Env &env, int code, INTEGER &value);
    int getRecomendedPreHeaterTemperature(const Env &env, int code, INTEGER &value);
    int getRecomendedPrintHeaterTemperature(const Env &env, int code, INTEGER &value);
    int getRecomendedAfterHeaterTemperature(const Env &env, int code, INTEGER &value);
    int getRecomendedMediaFeedSpeed(const Env &env, int code, INTEGER &value);
    // Fills the first DOT_SIZE_COUNT boxes; fewer boxes fail without asking the library.
    int getRecomendedDotSize(const Env &env, int code, std::span<INTEGER> values);

    int countInstalledRgbProfile(const Env &env, INTEGER &count);
    int countInstalledCmykProfile(const Env &env, INTEGER &count);
    int enumInstalledRgbProfile(const Env &env, IfDbRecords &rows);
    int enumInstalledCmykProfile(const Env &env, IfDbRecords &rows);
    int getDefaultRgbProfile(const Env &env, INTEGER &code);
    int getDefaultCmykProfile(const Env &env, INTEGER &code);
    int isInputProfileInstalled(const Env &env, int code, BOOLEAN &installed);
    int selectInputProfile(const Env &env, int code, IfDbRecords &rows);

    // Each fills the caller's CURVE_SIZE entries; a shorter array fails without asking the
    // library. The selectors are a device profile code and an ink colour code (and a level).
    int getLinearizationCurve256(const Env &env, int profile, int ink, std::span<int> curve);
    int getGrayBalanceCurve256(const Env &env, int profile, int ink, std::span<int> curve);
    int getInkLimitCurve256(const Env &env, int profile, int ink, std::span<int> curve);
    int getMultitInkLimitCurve256(const Env &env, int profile, int ink, int level,
                                  std::span<int> curve);

    // Tests: how often the library ran an operation since the last reset (0 without library).
    static int queryCallCountForTest(const QString &operation);
    static void resetCallCountsForTest();
    // Tests share one process: the next use looks for the library again.
    static void resetLibraryForTest();

private:
    ProfileDbAccess();
};

} // namespace kelp::foundation
