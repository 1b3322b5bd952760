/*
 * Forwards profile database queries to the native library and translates between its plain types
 * and the program's value boxes and row lists. A call fetches the library interface, fails if
 * there is none, turns the Env into the library's model and passes the singleton as the caller.
 * Rows stream through RowsAdapter, single values go through a local into a box on success, and
 * curves are written directly into the caller's array. Three macros and the curveCall template
 * hold these shared steps; only the dot sizes are written out by hand.
 */
#include "foundation/native/ProfileDbAccess.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/native/IfDbRecords.h"
#include "foundation/values/INTEGER.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/logging/ProfileDbLogger.h"

#include "vex/VexPdbAccs7.h"

#include <memory>
#include <mutex>
#include <vector>

namespace kelp::foundation {

namespace {

using Vex = kelp::vex::IfVexPdbAccs7;

// Kept apart from profileDbAccessVex() because resetLibraryForTest() needs the NativeLibrary
// object itself, not the interface it yields. The static is built on first use and shared by all
// calls.
NativeLibrary &profileDbAccessLibrary()
{
    static NativeLibrary c_oLibrary(QString::fromLatin1(Vex::LIBRARY_NAME));
    return c_oLibrary;
}

Vex *profileDbAccessVex()
{
    return profileDbAccessLibrary().getInterface<Vex>();
}

// The braces fill VexPdbModel by position, so the order code, sub code, inner code must match the
// order of its fields.
kelp::vex::VexPdbModel model(const ProfileDbAccess::Env &env)
{
    return {env.sCode, env.sSubCode, env.sInnerCode};
}

// Passes the library's rows on to the caller's row list.
class RowsAdapter final : public kelp::vex::IfVexPdbRows {
public:
    // Holds only a reference to the caller's list. The adapter is a local of the query method, so
    // it is gone once the library call has returned.
    explicit RowsAdapter(IfDbRecords &rows) : i_oRows(rows) {}

    // Calls are passed on at once and nothing is buffered or undone, so rows delivered before a
    // query fails remain in the caller's list.
    void addRecord() override { i_oRows.addRecord(); }
    // The library has one setter name per type, while IfDbRecords has one overloaded set(). The
    // parameter type of each method here picks the overload, so changing a type can silently pick
    // another one.
    void setText(const QString &column, const QString &value) override
    {
        i_oRows.set(column, value);
    }
    void setBoolean(const QString &column, bool value) override { i_oRows.set(column, value); }
    void setInt(const QString &column, std::int32_t value) override
    {
        i_oRows.set(column, value);
    }
    void setLong(const QString &column, std::int64_t value) override
    {
        i_oRows.set(column, value);
    }
    void setFloat(const QString &column, float value) override { i_oRows.set(column, value); }
    void setDouble(const QString &column, double value) override { i_oRows.set(column, value); }
    // The date travels as six separate numbers, which selects the seven-argument set().
    void setDate(const QString &column, int year, int month, int day, int hour, int minute,
                 int second) override
    {
        i_oRows.set(column, year, month, day, hour, minute, second);
    }

private:
    IfDbRecords &i_oRows;
};

} // namespace

ProfileDbAccess::ProfileDbAccess()
{
    i_oLogger = ProfileDbLogger::getLogger();
}

ProfileDbAccess &ProfileDbAccess::getInstance()
{
    // The lambda creates the object because the constructor is private: code inside a member
    // function may call it, while InstanceHolder could not.
    ProfileDbAccess *made =
        &InstanceHolder<ProfileDbAccess>::get([] { return new ProfileDbAccess; });
    // Loaded outside the class lock: a failure shows a dialog before the program ends.
    profileDbAccessVex();
    return *made;
}

// Affects the wrapper object only. The loaded library belongs to the static in
// profileDbAccessLibrary() and is not touched.
void ProfileDbAccess::disposeInstance()
{
    InstanceHolder<ProfileDbAccess>::dispose();
}

void ProfileDbAccess::initialize()
{
    // The library receives the singleton rather than a temporary, so the caller pointer does not
    // end with this method.
    ProfileDbAccess &instance = getInstance();
    if (auto *lib = profileDbAccessVex())
        lib->initialize(&instance);
}

// Goes to the library directly and so does not create the singleton just to shut down.
void ProfileDbAccess::cleaning()
{
    if (auto *lib = profileDbAccessVex())
        lib->cleaning();
}

// The calls below differ only in the library operation and its out-parameter, so each is one
// line through these helpers; a missing library fails every call.
#define KELP_PDB_ROWS(call)                                                                      \
    auto *lib = profileDbAccessVex();                                                                           \
    if (!lib)                                                                                    \
        return NATIVE_FAILED;                                                                    \
    RowsAdapter adapter(rows);                                                                   \
    return lib->call;

// The call argument is pasted as text and must name the local value declared here as its
// out-parameter. The box is written only on success and otherwise keeps its old content. The macro
// ends in a return, so it has to be the last thing in a method body.
#define KELP_PDB_INT(call, box)                                                                  \
    auto *lib = profileDbAccessVex();                                                                           \
    if (!lib)                                                                                    \
        return NATIVE_FAILED;                                                                    \
    int value = 0;                                                                               \
    const int result = lib->call;                                                                \
    if (result == NATIVE_SUCCESS)                                                                \
        box.setint(value);                                                                       \
    return result;

// Same pattern as KELP_PDB_INT with a bool local: the call must name value, and the box is left
// alone unless the result is NATIVE_SUCCESS.
#define KELP_PDB_BOOL(call, box)                                                                 \
    auto *lib = profileDbAccessVex();                                                                           \
    if (!lib)                                                                                    \
        return NATIVE_FAILED;                                                                    \
    bool value = false;                                                                          \
    const int result = lib->call;                                                                \
    if (result == NATIVE_SUCCESS)                                                                \
        box.setboolean(value);                                                                   \
    return result;

int ProfileDbAccess::enumPrinter(const Env &env, IfDbRecords &rows)
{
    // The macro expects the row list parameter to be called rows and declares the adapter named in
    // the call. It supplies its own semicolons and return, hence none here.
    KELP_PDB_ROWS(enumPrinter(this, model(env), adapter))
}

// The code and sub code asked for are passed in addition to the three codes of env; they do not
// replace them.
int ProfileDbAccess::enumInnerPrinter(const Env &env, const QString &code,
                                      const QString &subCode, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumInnerPrinter(this, model(env), code, subCode, adapter))
}

int ProfileDbAccess::selectInkSlot(const Env &env, IfDbRecords &rows)
{
    KELP_PDB_ROWS(selectInkSlot(this, model(env), adapter))
}

int ProfileDbAccess::enumInkset(const Env &env, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumInkset(this, model(env), adapter))
}

int ProfileDbAccess::selectInkset(const Env &env, const QString &name, IfDbRecords &rows)
{
    KELP_PDB_ROWS(selectInkset(this, model(env), name, adapter))
}

int ProfileDbAccess::enumInksetInk(const Env &env, int inkType, int colorset, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumInksetInk(this, model(env), inkType, colorset, adapter))
}

int ProfileDbAccess::enumHalftone(const Env &env, int group, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumHalftone(this, model(env), group, adapter))
}

// Check the result before reading count: after a failure it still holds whatever the caller had in
// it, not 0.
int ProfileDbAccess::getHeadunitCount(const Env &env, INTEGER &count)
{
    KELP_PDB_INT(getHeadunitCount(this, model(env), value), count)
}

int ProfileDbAccess::countInstalledSeparationProfile(const Env &env, INTEGER &count)
{
    KELP_PDB_INT(countInstalledSeparationProfile(this, model(env), value), count)
}

int ProfileDbAccess::enumInstalledSeparationProfileID(const Env &env, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumInstalledSeparationProfileID(this, model(env), adapter))
}

int ProfileDbAccess::getDefaultSeparationProfile(const Env &env, INTEGER &code)
{
    KELP_PDB_INT(getDefaultSeparationProfile(this, model(env), value), code)
}

int ProfileDbAccess::countInstalledFullColorProfile(const Env &env, INTEGER &count)
{
    KELP_PDB_INT(countInstalledFullColorProfile(this, model(env), value), count)
}

int ProfileDbAccess::enumInstalledFullColorProfileID(const Env &env, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumInstalledFullColorProfileID(this, model(env), adapter))
}

int ProfileDbAccess::getDefaultFullColorProfile(const Env &env, INTEGER &code)
{
    KELP_PDB_INT(getDefaultFullColorProfile(this, model(env), value), code)
}

// A failed query is not the same as "not installed": installed then keeps its earlier value, so
// the result code has to be checked first.
int ProfileDbAccess::isDeviceProfileInstalled(const Env &env, int code, BOOLEAN &installed)
{
    KELP_PDB_BOOL(isDeviceProfileInstalled(this, model(env), code, value), installed)
}

int ProfileDbAccess::selectDeviceProfile(const Env &env, int code, IfDbRecords &rows)
{
    KELP_PDB_ROWS(selectDeviceProfile(this, model(env), code, adapter))
}

int ProfileDbAccess::enumProfilePass(const Env &env, int code, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumProfilePass(this, model(env), code, adapter))
}

int ProfileDbAccess::enumProfileInk(const Env &env, int code, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumProfileInk(this, model(env), code, adapter))
}

int ProfileDbAccess::enumAdjustableProfileInkV3(const Env &env, int code, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumAdjustableProfileInkV3(this, model(env), code, adapter))
}

int ProfileDbAccess::enumProfileSpecialInkset(const Env &env, int code, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumProfileSpecialInkset(this, model(env), code, adapter))
}

int ProfileDbAccess::enumSpecialInksetInk(const Env &env, int setCode, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumSpecialInksetInk(this, model(env), setCode, adapter))
}

// The box is called value_ because the macro declares a local named value, and a parameter of that
// name would not compile. The same holds for the heater and feed speed methods below.
int ProfileDbAccess::getRecomendedFeedCorrection(const Env &env, int code, INTEGER &value_)
{
    KELP_PDB_INT(getRecomendedFeedCorrection(this, model(env), code, value), value_)
}

int ProfileDbAccess::getRecomendedPreHeaterTemperature(const Env &env, int code,
                                                       INTEGER &value_)
{
    KELP_PDB_INT(getRecomendedPreHeaterTemperature(this, model(env), code, value), value_)
}

int ProfileDbAccess::getRecomendedPrintHeaterTemperature(const Env &env, int code,
                                                         INTEGER &value_)
{
    KELP_PDB_INT(getRecomendedPrintHeaterTemperature(this, model(env), code, value), value_)
}

int ProfileDbAccess::getRecomendedAfterHeaterTemperature(const Env &env, int code,
                                                         INTEGER &value_)
{
    KELP_PDB_INT(getRecomendedAfterHeaterTemperature(this, model(env), code, value), value_)
}

int ProfileDbAccess::getRecomendedMediaFeedSpeed(const Env &env, int code, INTEGER &value_)
{
    KELP_PDB_INT(getRecomendedMediaFeedSpeed(this, model(env), code, value), value_)
}

// Written out by hand because the library fills an array of DOT_SIZE_COUNT numbers, which the
// single-value macros cannot take.
int ProfileDbAccess::getRecomendedDotSize(const Env &env, int code, std::span<INTEGER> values)
{
    auto *lib = profileDbAccessVex();
    // Two boxes fail here. Five boxes pass, and only the first three are written.
    if (!lib || values.size() < std::size_t(DOT_SIZE_COUNT))
        return NATIVE_FAILED;
    // A local array keeps the caller's boxes unchanged when the library fails.
    int sizes[DOT_SIZE_COUNT] = {};
    const int result = lib->getRecomendedDotSize(this, model(env), code, sizes);
    if (result == NATIVE_SUCCESS) {
        for (int i = 0; i < DOT_SIZE_COUNT; ++i)
            values[i].setint(sizes[i]);
    }
    return result;
}

int ProfileDbAccess::countInstalledRgbProfile(const Env &env, INTEGER &count)
{
    KELP_PDB_INT(countInstalledRgbProfile(this, model(env), value), count)
}

int ProfileDbAccess::countInstalledCmykProfile(const Env &env, INTEGER &count)
{
    KELP_PDB_INT(countInstalledCmykProfile(this, model(env), value), count)
}

int ProfileDbAccess::enumInstalledRgbProfile(const Env &env, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumInstalledRgbProfile(this, model(env), adapter))
}

int ProfileDbAccess::enumInstalledCmykProfile(const Env &env, IfDbRecords &rows)
{
    KELP_PDB_ROWS(enumInstalledCmykProfile(this, model(env), adapter))
}

int ProfileDbAccess::getDefaultRgbProfile(const Env &env, INTEGER &code)
{
    KELP_PDB_INT(getDefaultRgbProfile(this, model(env), value), code)
}

int ProfileDbAccess::getDefaultCmykProfile(const Env &env, INTEGER &code)
{
    KELP_PDB_INT(getDefaultCmykProfile(this, model(env), value), code)
}

// As with device profiles, installed has a meaning only when NATIVE_SUCCESS is returned.
int ProfileDbAccess::isInputProfileInstalled(const Env &env, int code, BOOLEAN &installed)
{
    KELP_PDB_BOOL(isInputProfileInstalled(this, model(env), code, value), installed)
}

int ProfileDbAccess::selectInputProfile(const Env &env, int code, IfDbRecords &rows)
{
    KELP_PDB_ROWS(selectInputProfile(this, model(env), code, adapter))
}

#undef KELP_PDB_ROWS
#undef KELP_PDB_INT
#undef KELP_PDB_BOOL

namespace {

// The library writes straight into the caller's array once it holds a whole curve.
template <class Call>
int curveCall(std::span<int> curve, Call call)
{
    // Unlike the dot sizes, no local copy stands between the library and the caller, so the
    // array's content should be used only after a successful result.
    auto *lib = profileDbAccessVex();
    // The library gets a bare pointer without a length, so this is where the size is checked: 255
    // entries fail, 256 pass, and entries beyond 256 are accepted but not announced to the
    // library.
    if (!lib || curve.size() < std::size_t(ProfileDbAccess::CURVE_SIZE))
        return AbRipNativeParent::NATIVE_FAILED;
    return call(lib, curve.data());
}

} // namespace

int ProfileDbAccess::getLinearizationCurve256(const Env &env, int profile, int ink,
                                              std::span<int> curve)
{
    // Capturing by reference is fine because curveCall runs the lambda before it returns and does
    // not store it. The lambda also carries this, which the free function curveCall does not have.
    return curveCall(curve, [&](Vex *lib, int *data) {
        return lib->getLinearizationCurve256(this, model(env), profile, ink, data);
    });
}

int ProfileDbAccess::getGrayBalanceCurve256(const Env &env, int profile, int ink,
                                            std::span<int> curve)
{
    return curveCall(curve, [&](Vex *lib, int *data) {
        return lib->getGrayBalanceCurve256(this, model(env), profile, ink, data);
    });
}

int ProfileDbAccess::getInkLimitCurve256(const Env &env, int profile, int ink,
                                         std::span<int> curve)
{
    return curveCall(curve, [&](Vex *lib, int *data) {
        return lib->getInkLimitCurve256(this, model(env), profile, ink, data);
    });
}

int ProfileDbAccess::getMultitInkLimitCurve256(const Env &env, int profile, int ink, int level,
                                               std::span<int> curve)
{
    // The extra level is bound inside the lambda, so curveCall serves this method without knowing
    // about it.
    return curveCall(curve, [&](Vex *lib, int *data) {
        return lib->getMultitInkLimitCurve256(this, model(env), profile, ink, level, data);
    });
}

int ProfileDbAccess::queryCallCountForTest(const QString &operation)
{
    auto *lib = profileDbAccessVex();
    // A 0 can mean either that the operation has not run since the reset or that the library is
    // missing.
    return lib ? lib->queryCallCount(operation) : 0;
}

void ProfileDbAccess::resetCallCountsForTest()
{
    if (auto *lib = profileDbAccessVex())
        lib->resetCallCounts();
}

void ProfileDbAccess::resetLibraryForTest()
{
    // Resets the shared library holder only; the singleton and its logger stay in place.
    profileDbAccessLibrary().resetForTest();
}

} // namespace kelp::foundation
