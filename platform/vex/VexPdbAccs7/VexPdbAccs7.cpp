// Stand-in of the profile database library: answers every query from the SQLite file
// "Profile/Profile.mdb" of the installation folder (layout in scripts/profile-db/schema.sql).
// The file is only ever opened read-only and never written. A call reuses the connection an
// earlier call left only while the file at the path is still the same one (same file, size and
// time of change), so a database replaced or rewritten while the program runs is read afresh.
// Every value the caller passes (codes, ink-type names a printer reported) is bound as a
// parameter; no caller text ever becomes part of a statement.
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexPdbAccs7.h"
#include "vex/VexStandIn.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace kelp::vex {
namespace {

// Answers profile queries by running fixed SQL statements over a read-only SQLite connection. A
// public method picks the statement and its Params and hands them to a helper such as _rows, _int,
// _exists or _curve, which counts the call, asks the failure switch, opens a Connection, runs the
// statement and turns a Failure into a notification and VEX_FAILED. Connection borrows the handle
// parked in IdleConnection when the file is unchanged and parks it again when the call ends. The
// parked handle and the call counts are the state shared between threads, each behind its own
// mutex.
const QString LIBRARY = QStringLiteral("VexPdbAccs7");

// These are the detail numbers vexErrorId joins with a code kind. ERR_OPEN covers both a file that
// cannot be found by stat and one SQLite refuses to open.
constexpr int ERR_OPEN = 0x180;
// Also used for failures the switch forces, which carry EIO and the operation's name instead of an
// SQLite code and message.
constexpr int ERR_QUERY = 0x181;
// The statement ran without error but gave no usable value: no row, or NULL where a value is
// required. List queries do not use it; an empty list is a success.
constexpr int ERR_NOT_FOUND = 0x182;
constexpr int ERR_INITIALIZE = 0x183;
// A curve row was found, but its text is not exactly CURVE_SIZE whole numbers.
constexpr int ERR_CURVE = 0x184;

// The profile columns a caller sees; the kind, installed flag and recommended values stay
// inside the library.
const char *const PROFILE_COLUMNS =
    "DeviceProfileCode, ModelCode, ModelSubCode, ModelInnerCode, DeviceProfileName, ProfileNo, "
    "MediaCode, MediaName, InkTypeCode, InkTypeName, ColorsetCode, ColorsetName, ScanResolution, "
    "FeedResolution, DotTypeCode, DotTypeName, OutputName, MajorVersion, MinorVersion, "
    "DefaultPass, DefaultLayerCount, DefaultHighSpeed, DefaultHalfToneCode, DefaultDirection, "
    "HalfToneGroupCode, IsGrayBalance, IsFeedCorrection, IsPreHeaterTemp, IsPrintHeaterTemp, "
    "IsAfterHeaterTemp, IsMediaFeedSpeed, ProfileInfo, UserComment, CreateDate, InstallDate";

// Shared by selectInputProfile and _enumInput, so both hand the caller records with the same
// fields.
const char *const INPUT_COLUMNS =
    "InputProfileCode, InputProfileName, ProfileInfo, CreateDate, InstallDate";

// Joined into a longer WHERE clause. The three names are filled by _bind from Params::pModel; with
// a null pModel they would stay NULL, and a comparison with NULL matches no row.
const char *const MODEL_WHERE =
    "ModelCode = :code AND ModelSubCode = :sub AND ModelInnerCode = :inner";

// A statement's named parameters; only those the statement names are bound.
struct Params {
    // Borrowed, not owned: the model has to live until the statement has run. Null means that no
    // model parameters are bound.
    const IfVexPdbAccs7::Model *pModel = nullptr;
    // The names include the leading colon, as SQLite looks them up that way, and the pointers must
    // outlive the run; string literals do.
    std::vector<std::pair<const char *, int>> iInt_l;
    std::vector<std::pair<const char *, QString>> sText_l;
};

// Carries an error from the place it is found to _fail, which does the reporting. With the kind
// VEX_ERR_CODE_ERRNO iCode is an errno value; with VEX_ERR_CODE_NONE it is an SQLite result code,
// or 0 for bad curve data.
struct Failure {
    int iDetail;
    int iCodeKind;
    int iCode;
    QString sAdd;
};

// Lets a unique_ptr finalize the statement on every way out of run. This has to happen before the
// connection closes, because sqlite3_close refuses a handle that still has open statements.
struct StatementDeleter {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
struct DbDeleter {
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};

// Worked out anew for each call, so a changed installation folder takes effect with the next
// query.
QString databasePath()
{
    return vexInstallationDir() + QStringLiteral("/Profile/Profile.mdb");
}

// Which file a path names at one moment: another file put in its place, or the same file
// written again, compares unequal.
struct DbFile {
    QString sPath;
    dev_t iDevice = 0;
    ino_t iInode = 0;
    off_t iSize = 0;
    // The time of the last modification, compared down to nanoseconds: two writes of equal size
    // within one second still differ if the file system records the finer part.
    timespec oChanged{};

    bool operator==(const DbFile &other) const
    {
        // Each field catches a case the others miss. A file renamed over the old one has another
        // inode even if size and time agree; a file rewritten in place keeps its inode but
        // normally changes its time or size.
        return sPath == other.sPath && iDevice == other.iDevice && iInode == other.iInode
            && iSize == other.iSize && oChanged.tv_sec == other.oChanged.tv_sec
            && oChanged.tv_nsec == other.oChanged.tv_nsec;
    }
};

std::optional<DbFile> statDbFile(const QString &path)
{
    struct stat info {};
    // stat follows symbolic links, so a link turned to another database also gives another device
    // or inode. Any failure of stat counts as no file.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return DbFile{path, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// The connection the last call gave back, kept for the next while its file stays the same.
// A call takes it out for as long as it runs, so calls on several threads never share one.
class IdleConnection {
public:
    // Hands over ownership of the parked handle and leaves the slot empty, so a second thread
    // asking meanwhile gets null and opens its own. Null is also the answer when nothing is parked
    // or when the file differs.
    std::unique_ptr<sqlite3, DbDeleter> take(const DbFile &file)
    {
        std::scoped_lock guard(i_oLock);
        // A moved-from unique_ptr is null, which is what marks the slot as taken.
        std::unique_ptr<sqlite3, DbDeleter> db = std::move(i_pDb);
        if (db && !(i_oFile == file))
            db.reset();
        return db;
    }

    // Parks the handle together with the identity of the file it was opened for. If two calls ran
    // at once, the later one to finish replaces the handle of the earlier, which is closed; at
    // most one stays parked.
    void giveBack(std::unique_ptr<sqlite3, DbDeleter> db, const DbFile &file)
    {
        // Declared before the guard so that it is destroyed after it: the replaced handle is
        // closed once the mutex is free, and other threads do not wait for the close.
        std::unique_ptr<sqlite3, DbDeleter> old;
        std::scoped_lock guard(i_oLock);
        old = std::exchange(i_pDb, std::move(db));
        i_oFile = file;
    }

    // Closes the parked handle only. A call still running holds its own outside this object and
    // parks it here when it ends, even after a clear.
    void clear()
    {
        std::unique_ptr<sqlite3, DbDeleter> old;
        std::scoped_lock guard(i_oLock);
        old = std::move(i_pDb);
    }

private:
    std::mutex i_oLock;
    std::unique_ptr<sqlite3, DbDeleter> i_pDb;
    // Describes i_pDb and means nothing while that is null, so take and clear can leave the old
    // value standing.
    DbFile i_oFile;
};

// One read-only connection for one call: the idle one when its file is still the one at the
// path, else a new one; given back for the next call at the end.
class Connection {
public:
    // Opens nothing yet. open must have returned without a Failure before run is called, since run
    // uses the handle unchecked.
    explicit Connection(IdleConnection &idle) : i_rIdle(idle) {}
    ~Connection()
    {
        // Both are set only after a successful open. A handle whose open failed has no file
        // identity, so it is not parked and the unique_ptr closes it.
        if (i_pDb && i_oFile)
            i_rIdle.giveBack(std::move(i_pDb), *i_oFile);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    std::optional<Failure> open()
    {
        const QString path = databasePath();
        // Taken before the database is opened. If the file is replaced between the two steps, the
        // new handle is parked under the older identity, the next call finds a mismatch and opens
        // afresh; the other order could keep a stale handle in use.
        i_oFile = statDbFile(path);
        // Whatever made stat fail, the caller is told ENOENT together with the path.
        if (!i_oFile)
            return Failure{ERR_OPEN, VEX_ERR_CODE_ERRNO, ENOENT, path};
        i_pDb = i_rIdle.take(*i_oFile);
        if (i_pDb)
            return std::nullopt;
        sqlite3 *db = nullptr;
        // SQLite expects the path in UTF-8, whereas stat above takes the file system's encoding.
        // Without the create flag a missing file is an error instead of a new empty database.
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                                       nullptr);
        // Owned before rc is looked at, because SQLite usually returns a handle even when opening
        // fails, and that handle must be closed too.
        i_pDb.reset(db);
        if (rc != SQLITE_OK) {
            // Clearing the identity is what stops the destructor from parking the failed handle.
            i_oFile.reset();
            // The text comes from the result code and not from the handle, which can be null when
            // memory ran out.
            return Failure{ERR_OPEN, VEX_ERR_CODE_NONE, rc, path + QStringLiteral(": ")
                               + QString::fromUtf8(sqlite3_errstr(rc))};
        }
        // SQLite reads the content only when it is needed, so a file that is no database usually
        // passes here and shows up in run as ERR_QUERY.
        return std::nullopt;
    }

    // Runs the statement; each result row goes to onRow.
    template <class OnRow>
    std::optional<Failure> run(const char *sql, const Params &params, OnRow onRow)
    {
        sqlite3_stmt *raw = nullptr;
        // A length of -1 means the text is read up to its terminating zero. On failure no
        // statement is produced, so there is nothing to finalize.
        if (sqlite3_prepare_v2(i_pDb.get(), sql, -1, &raw, nullptr) != SQLITE_OK)
            return _failure();
        std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
        _bind(statement.get(), params);
        for (;;) {
            const int rc = sqlite3_step(statement.get());
            if (rc == SQLITE_DONE)
                return std::nullopt;
            // The Failure is built before the statement is finalized at scope end, so the code and
            // message still belong to the step that failed. Rows handed on earlier are not taken
            // back.
            if (rc != SQLITE_ROW)
                return _failure();
            // The row's columns are valid only until the next step, so onRow must copy what it
            // keeps.
            onRow(statement.get());
        }
    }

private:
    static void _bindText(sqlite3_stmt *s, const char *name, const QString &value)
    {
        // The index is 0 when the statement lacks the name. That is why a Params may carry the
        // model for statements that do not select by it.
        const int index = sqlite3_bind_parameter_index(s, name);
        if (index > 0) {
            const QByteArray utf8 = value.toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy. This is needed because utf8 is gone
            // at the end of this block, before the first step.
            sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }

    static void _bind(sqlite3_stmt *s, const Params &params)
    {
        if (params.pModel) {
            _bindText(s, ":code", params.pModel->sCode);
            _bindText(s, ":sub", params.pModel->sSubCode);
            _bindText(s, ":inner", params.pModel->sInnerCode);
        }
        for (const auto &[name, value] : params.iInt_l) {
            const int index = sqlite3_bind_parameter_index(s, name);
            if (index > 0)
                sqlite3_bind_int(s, index, value);
        }
        for (const auto &[name, value] : params.sText_l)
            _bindText(s, name, value);
    }

    std::optional<Failure> _failure() const
    {
        // Both values describe the latest call on this handle, so this has to run before another
        // SQLite call on it. The kind is NONE because the code is SQLite's and not an errno.
        return Failure{ERR_QUERY, VEX_ERR_CODE_NONE, sqlite3_errcode(i_pDb.get()),
                       QString::fromUtf8(sqlite3_errmsg(i_pDb.get()))};
    }

    IdleConnection &i_rIdle;
    // Set together with a usable i_pDb after open; the pair is what the destructor gives back.
    std::optional<DbFile> i_oFile;
    std::unique_ptr<sqlite3, DbDeleter> i_pDb;
};

QString columnText(sqlite3_stmt *s, int column)
{
    // The text is fetched before the length, as sqlite3_column_bytes then counts the bytes of the
    // UTF-8 form just made. The text is copied into the QString, so it outlives the row.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(s, column));
}

// Hands one result row to the caller, each column in its declared type.
void emitRow(sqlite3_stmt *s, IfVexPdbRows &rows)
{
    rows.addRecord();
    const int count = sqlite3_column_count(s);
    for (int i = 0; i < count; ++i) {
        // A NULL column is left unset in the record, so the caller can tell it from 0 or an empty
        // text.
        if (sqlite3_column_type(s, i) == SQLITE_NULL)
            continue;
        const QString name = QString::fromUtf8(sqlite3_column_name(s, i));
        const char *declared = sqlite3_column_decltype(s, i);
        // The declared type from the table definition decides, not the type of the stored value.
        // An expression has no declared type and is handed on as text; a declaration not listed
        // below, say VARCHAR(20), ends as text too.
        const QByteArray type = QByteArray(declared ? declared : "TEXT").toUpper();
        if (type == "INTEGER" || type == "INT") {
            rows.setInt(name, sqlite3_column_int(s, i));
        } else if (type == "BIGINT") {
            rows.setLong(name, sqlite3_column_int64(s, i));
        } else if (type == "BOOLEAN") {
            // SQLite has no boolean storage; a number other than 0 counts as true.
            rows.setBoolean(name, sqlite3_column_int(s, i) != 0);
        } else if (type == "REAL" || type == "DOUBLE") {
            rows.setDouble(name, sqlite3_column_double(s, i));
        } else if (type == "FLOAT") {
            rows.setFloat(name, float(sqlite3_column_double(s, i)));
        } else if (type == "DATETIME") {
            const QDateTime at = QDateTime::fromString(columnText(s, i),
                                                       QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // A text that does not fit the pattern, such as a day without a time, is left out just
            // like a NULL and does not fail the query.
            if (at.isValid())
                rows.setDate(name, at.date().year(), at.date().month(), at.date().day(),
                             at.time().hour(), at.time().minute(), at.time().second());
        } else {
            rows.setText(name, columnText(s, i));
        }
    }
}

class VexPdbAccs7 final : public IfVexPdbAccs7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        // The database is not touched here, so a missing or unreadable file comes to light with
        // the first query and not at start.
        if (_begin(cb, "initialize"))
            return _fail(cb, Failure{ERR_INITIALIZE, VEX_ERR_CODE_ERRNO, EIO, LIBRARY});
        return VEX_SUCCESS;
    }

    // Gives up the parked connection but leaves the call counts alone; a query made afterwards
    // simply opens a new one.
    void cleaning() override { i_oIdle.clear(); }

    int enumPrinter(IfVexCallback *cb, const Model &m, Rows &rows) override
    {
        return _rows(cb, "enumPrinter",
                     "SELECT ModelCode, ModelSubCode, ModelName FROM Model "
                     "ORDER BY ModelCode, ModelSubCode",
                     {&m, {}, {}}, rows);
    }

    // The printer asked about comes from code and subCode. They are bound under names of their
    // own, as :code and :sub are the names _bind fills from m.
    int enumInnerPrinter(IfVexCallback *cb, const Model &m, const QString &code,
                         const QString &subCode, Rows &rows) override
    {
        return _rows(cb, "enumInnerPrinter",
                     "SELECT ModelInnerCode, ModelInnerName FROM InnerModel "
                     "WHERE ModelCode = :mcode AND ModelSubCode = :msub ORDER BY ModelInnerCode",
                     {&m, {}, {{":mcode", code}, {":msub", subCode}}}, rows);
    }

    // At most the rows of the one inner model m names; an unknown model gives no record and still
    // succeeds.
    int selectInkSlot(IfVexCallback *cb, const Model &m, Rows &rows) override
    {
        return _rows(cb, "selectInkSlot",
                     "SELECT ModelCode, ModelSubCode, ModelInnerCode, ModelInnerName, InksetMax, "
                     "InkCountMax, InksetUseHeadSet FROM InnerModel WHERE ModelCode = :code AND "
                     "ModelSubCode = :sub AND ModelInnerCode = :inner",
                     {&m, {}, {}}, rows);
    }

    int enumInkset(IfVexCallback *cb, const Model &m, Rows &rows) override
    {
        return _rows(cb, "enumInkset",
                     "SELECT InkTypeCode, InkTypeName, ColorsetCode, ColorsetName, InkCountMax "
                     "FROM Inkset WHERE ModelCode = :code AND ModelSubCode = :sub "
                     "ORDER BY InkTypeCode, ColorsetCode",
                     {&m, {}, {}}, rows);
    }

    // Compares the name exactly as SQLite compares text for that column. One ink type can come
    // with several colour sets, so more than one record is possible.
    int selectInkset(IfVexCallback *cb, const Model &m, const QString &name, Rows &rows) override
    {
        return _rows(cb, "selectInkset",
                     "SELECT InkTypeCode, InkTypeName, ColorsetCode, ColorsetName, InkCountMax "
                     "FROM Inkset WHERE ModelCode = :code AND ModelSubCode = :sub "
                     "AND InkTypeName = :name ORDER BY ColorsetCode",
                     {&m, {}, {{":name", name}}}, rows);
    }

    // The records follow the slot number, which is not itself returned: the caller learns the slot
    // order from the order of the records.
    int enumInksetInk(IfVexCallback *cb, const Model &m, int inkType, int colorset,
                      Rows &rows) override
    {
        return _rows(cb, "enumInksetInk",
                     "SELECT InkColorCode, InkColorName, InkColorInfo FROM InksetInk "
                     "WHERE ModelCode = :code AND ModelSubCode = :sub AND InkTypeCode = :type "
                     "AND ColorsetCode = :set ORDER BY SlotNo",
                     {&m, {{":type", inkType}, {":set", colorset}}, {}}, rows);
    }

    // Depends on the group alone. HalfToneCode settles equal SortOrder values, which keeps the
    // order the same from call to call.
    int enumHalftone(IfVexCallback *cb, const Model &m, int group, Rows &rows) override
    {
        return _rows(cb, "enumHalftone",
                     "SELECT HalfToneCode, HalfToneName FROM Halftone "
                     "WHERE HalfToneGroupCode = :group ORDER BY SortOrder, HalfToneCode",
                     {&m, {{":group", group}}, {}}, rows);
    }

    int getHeadunitCount(IfVexCallback *cb, const Model &m, int &count) override
    {
        return _int(cb, "getHeadunitCount",
                    "SELECT HeadunitCount FROM InnerModel WHERE ModelCode = :code AND "
                    "ModelSubCode = :sub AND ModelInnerCode = :inner",
                    {&m, {}, {}}, count);
    }

    int countInstalledSeparationProfile(IfVexCallback *cb, const Model &m, int &count) override
    {
        return _countDevice(cb, "countInstalledSeparationProfile", "S", m, count);
    }
    int enumInstalledSeparationProfileID(IfVexCallback *cb, const Model &m, Rows &rows) override
    {
        return _enumDevice(cb, "enumInstalledSeparationProfileID", "S", m, rows);
    }
    // An inner model without a row, or with NULL in this column, gives ERR_NOT_FOUND and leaves
    // code unchanged.
    int getDefaultSeparationProfile(IfVexCallback *cb, const Model &m, int &code) override
    {
        return _int(cb, "getDefaultSeparationProfile",
                    "SELECT DefaultSeparationProfile FROM InnerModel WHERE ModelCode = :code "
                    "AND ModelSubCode = :sub AND ModelInnerCode = :inner",
                    {&m, {}, {}}, code);
    }
    int countInstalledFullColorProfile(IfVexCallback *cb, const Model &m, int &count) override
    {
        return _countDevice(cb, "countInstalledFullColorProfile", "F", m, count);
    }
    int enumInstalledFullColorProfileID(IfVexCallback *cb, const Model &m, Rows &rows) override
    {
        return _enumDevice(cb, "enumInstalledFullColorProfileID", "F", m, rows);
    }
    int getDefaultFullColorProfile(IfVexCallback *cb, const Model &m, int &code) override
    {
        return _int(cb, "getDefaultFullColorProfile",
                    "SELECT DefaultFullColorProfile FROM InnerModel WHERE ModelCode = :code "
                    "AND ModelSubCode = :sub AND ModelInnerCode = :inner",
                    {&m, {}, {}}, code);
    }

    // An unknown code and a known but uninstalled profile both give false with VEX_SUCCESS; the
    // model plays no part in the search.
    int isDeviceProfileInstalled(IfVexCallback *cb, const Model &m, int code,
                                 bool &installed) override
    {
        return _exists(cb, "isDeviceProfileInstalled",
                       "SELECT 1 FROM DeviceProfile WHERE DeviceProfileCode = :pcode "
                       "AND Installed = 1",
                       {&m, {{":pcode", code}}, {}}, installed);
    }

    // Does not ask whether the profile is installed, unlike the count and enum queries. An unknown
    // code succeeds without adding a record.
    int selectDeviceProfile(IfVexCallback *cb, const Model &m, int code, Rows &rows) override
    {
        const QByteArray sql = QByteArray("SELECT ") + PROFILE_COLUMNS
            + " FROM DeviceProfile WHERE DeviceProfileCode = :pcode";
        return _rows(cb, "selectDeviceProfile", sql.constData(), {&m, {{":pcode", code}}, {}},
                     rows);
    }

    int enumProfilePass(IfVexCallback *cb, const Model &m, int code, Rows &rows) override
    {
        return _rows(cb, "enumProfilePass",
                     "SELECT Pass, HighSpeed FROM ProfilePass WHERE DeviceProfileCode = :pcode "
                     "ORDER BY SortOrder",
                     {&m, {{":pcode", code}}, {}}, rows);
    }

    int enumProfileInk(IfVexCallback *cb, const Model &m, int code, Rows &rows) override
    {
        return _rows(cb, "enumProfileInk",
                     "SELECT InkColorCode, InkColorName, InkColorInfo FROM ProfileInk "
                     "WHERE DeviceProfileCode = :pcode ORDER BY SortOrder",
                     {&m, {{":pcode", code}}, {}}, rows);
    }

    int enumAdjustableProfileInkV3(IfVexCallback *cb, const Model &m, int code,
                                   Rows &rows) override
    {
        return _rows(cb, "enumAdjustableProfileInkV3",
                     "SELECT InkColorCode, InkColorName, InkColorInfo FROM ProfileInk "
                     "WHERE DeviceProfileCode = :pcode AND Adjustable = 1 ORDER BY SortOrder",
                     {&m, {{":pcode", code}}, {}}, rows);
    }

    // The join reads the names from SpecialInkset, so an entry whose set code has no row there is
    // dropped. The order is the profile's own.
    int enumProfileSpecialInkset(IfVexCallback *cb, const Model &m, int code,
                                 Rows &rows) override
    {
        return _rows(cb, "enumProfileSpecialInkset",
                     "SELECT s.SpecialSetCode, s.SpecialSetName FROM ProfileSpecialInkset p "
                     "JOIN SpecialInkset s ON s.SpecialSetCode = p.SpecialSetCode "
                     "WHERE p.DeviceProfileCode = :pcode ORDER BY p.SortOrder",
                     {&m, {{":pcode", code}}, {}}, rows);
    }

    int enumSpecialInksetInk(IfVexCallback *cb, const Model &m, int setCode,
                             Rows &rows) override
    {
        return _rows(cb, "enumSpecialInksetInk",
                     "SELECT InkColorCode, InkColorName FROM SpecialInksetInk "
                     "WHERE SpecialSetCode = :set ORDER BY SortOrder",
                     {&m, {{":set", setCode}}, {}}, rows);
    }

    int getRecomendedFeedCorrection(IfVexCallback *cb, const Model &m, int code,
                                    int &value) override
    {
        return _recommended(cb, "getRecomendedFeedCorrection", "RecFeedCorrection", m, code,
                            value);
    }
    int getRecomendedPreHeaterTemperature(IfVexCallback *cb, const Model &m, int code,
                                          int &value) override
    {
        return _recommended(cb, "getRecomendedPreHeaterTemperature", "RecPreHeaterTemp", m,
                            code, value);
    }
    int getRecomendedPrintHeaterTemperature(IfVexCallback *cb, const Model &m, int code,
                                            int &value) override
    {
        return _recommended(cb, "getRecomendedPrintHeaterTemperature", "RecPrintHeaterTemp", m,
                            code, value);
    }
    int getRecomendedAfterHeaterTemperature(IfVexCallback *cb, const Model &m, int code,
                                            int &value) override
    {
        return _recommended(cb, "getRecomendedAfterHeaterTemperature", "RecAfterHeaterTemp", m,
                            code, value);
    }
    int getRecomendedMediaFeedSpeed(IfVexCallback *cb, const Model &m, int code,
                                    int &value) override
    {
        return _recommended(cb, "getRecomendedMediaFeedSpeed", "RecMediaFeedSpeed", m, code,
                            value);
    }

    // Works as _int does but for several columns at once: either all sizes are written to values
    // or none, and values needs room for DOT_SIZE_COUNT numbers.
    int getRecomendedDotSize(IfVexCallback *cb, const Model &m, int code, int *values) override
    {
        if (_begin(cb, "getRecomendedDotSize"))
            return _fail(cb, Failure{ERR_QUERY, VEX_ERR_CODE_ERRNO, EIO,
                                     QStringLiteral("getRecomendedDotSize")});
        Connection db(i_oIdle);
        bool found = false;
        std::optional<Failure> failure = db.open();
        if (!failure)
            failure = db.run("SELECT RecDotSize1, RecDotSize2, RecDotSize3 FROM DeviceProfile "
                             "WHERE DeviceProfileCode = :pcode",
                             {&m, {{":pcode", code}}, {}}, [&](sqlite3_stmt *s) {
                                 // Checks the whole row before the first write. With the sizes 1,
                                 // 2 and NULL it leaves found false, the caller's array stays
                                 // untouched and the call ends as ERR_NOT_FOUND. DOT_SIZE_COUNT
                                 // must not exceed the three columns the statement selects.
                                 for (int i = 0; i < DOT_SIZE_COUNT; ++i) {
                                     if (sqlite3_column_type(s, i) == SQLITE_NULL)
                                         return;
                                 }
                                 for (int i = 0; i < DOT_SIZE_COUNT; ++i)
                                     values[i] = sqlite3_column_int(s, i);
                                 found = true;
                             });
        if (!failure && !found)
            failure = Failure{ERR_NOT_FOUND, VEX_ERR_CODE_ERRNO, ENOENT,
                              QStringLiteral("RecDotSize %1").arg(code)};
        return failure ? _fail(cb, *failure) : VEX_SUCCESS;
    }

    int countInstalledRgbProfile(IfVexCallback *cb, const Model &m, int &count) override
    {
        return _countInput(cb, "countInstalledRgbProfile", "RGB", m, count);
    }
    int countInstalledCmykProfile(IfVexCallback *cb, const Model &m, int &count) override
    {
        return _countInput(cb, "countInstalledCmykProfile", "CMYK", m, count);
    }
    int enumInstalledRgbProfile(IfVexCallback *cb, const Model &m, Rows &rows) override
    {
        return _enumInput(cb, "enumInstalledRgbProfile", "RGB", m, rows);
    }
    int enumInstalledCmykProfile(IfVexCallback *cb, const Model &m, Rows &rows) override
    {
        return _enumInput(cb, "enumInstalledCmykProfile", "CMYK", m, rows);
    }
    int getDefaultRgbProfile(IfVexCallback *cb, const Model &m, int &code) override
    {
        return _defaultInput(cb, "getDefaultRgbProfile", "RGB", m, code);
    }
    int getDefaultCmykProfile(IfVexCallback *cb, const Model &m, int &code) override
    {
        return _defaultInput(cb, "getDefaultCmykProfile", "CMYK", m, code);
    }

    int isInputProfileInstalled(IfVexCallback *cb, const Model &m, int code,
                                bool &installed) override
    {
        return _exists(cb, "isInputProfileInstalled",
                       "SELECT 1 FROM InputProfile WHERE InputProfileCode = :pcode "
                       "AND Installed = 1",
                       {&m, {{":pcode", code}}, {}}, installed);
    }

    int selectInputProfile(IfVexCallback *cb, const Model &m, int code, Rows &rows) override
    {
        const QByteArray sql = QByteArray("SELECT ") + INPUT_COLUMNS
            + " FROM InputProfile WHERE InputProfileCode = :pcode";
        return _rows(cb, "selectInputProfile", sql.constData(), {&m, {{":pcode", code}}, {}},
                     rows);
    }

    // Passes -1 as the level, which in _curve matches only curves stored with an open level. The
    // same holds for the gray balance and ink limit curves.
    int getLinearizationCurve256(IfVexCallback *cb, const Model &m, int profile, int ink,
                                 int *curve) override
    {
        return _curve(cb, "getLinearizationCurve256", "Linearization", m, profile, ink, -1,
                      curve);
    }
    int getGrayBalanceCurve256(IfVexCallback *cb, const Model &m, int profile, int ink,
                               int *curve) override
    {
        return _curve(cb, "getGrayBalanceCurve256", "GrayBalance", m, profile, ink, -1, curve);
    }
    int getInkLimitCurve256(IfVexCallback *cb, const Model &m, int profile, int ink,
                            int *curve) override
    {
        return _curve(cb, "getInkLimitCurve256", "InkLimit", m, profile, ink, -1, curve);
    }
    // The one curve with a level. A curve stored for exactly this level goes before an open one
    // with the same profile and ink match.
    int getMultitInkLimitCurve256(IfVexCallback *cb, const Model &m, int profile, int ink,
                                  int level, int *curve) override
    {
        return _curve(cb, "getMultitInkLimitCurve256", "MultiInkLimit", m, profile, ink, level,
                      curve);
    }

    int queryCallCount(const QString &operation) override
    {
        std::scoped_lock guard(i_oCountLock);
        // Looks up with find instead of the index operator, so asking about an operation that was
        // not called adds no entry.
        const auto found = i_cntCall_m.find(operation);
        return found == i_cntCall_m.end() ? 0 : found->second;
    }

    void resetCallCounts() override
    {
        std::scoped_lock guard(i_oCountLock);
        i_cntCall_m.clear();
    }

private:
    // Counts the call; true when the failure switch names the operation.
    bool _begin(IfVexCallback *, const char *operation)
    {
        // The name passed in is the key both for queryCallCount and for the failure switch, so it
        // must match the public method's name.
        const QString name = QString::fromLatin1(operation);
        {
            // The inner block frees the mutex before the switch is asked. Counting comes first, so
            // calls that are forced to fail are counted as well.
            std::scoped_lock guard(i_oCountLock);
            ++i_cntCall_m[name];
        }
        return vexShouldFail(LIBRARY, name);
    }

    static int _fail(IfVexCallback *cb, const Failure &failure)
    {
        // A null callback is allowed: the failure is then told by the return value alone. File and
        // line are those of this function for each failure, so the detail number and text tell
        // them apart.
        if (cb)
            cb->notifyError(vexErrorId(failure.iDetail, failure.iCodeKind), failure.iCode,
                            failure.sAdd, QStringLiteral(__FILE__), __LINE__);
        return VEX_FAILED;
    }

    static Failure _switched(const char *operation)
    {
        return Failure{ERR_QUERY, VEX_ERR_CODE_ERRNO, EIO, QString::fromLatin1(operation)};
    }

    int _rows(IfVexCallback *cb, const char *operation, const char *sql, const Params &params,
              Rows &rows)
    {
        if (_begin(cb, operation))
            return _fail(cb, _switched(operation));
        // Taken after the switch was asked, so a forced failure touches neither the file nor the
        // parked handle.
        Connection db(i_oIdle);
        std::optional<Failure> failure = db.open();
        // Records go to the caller while the statement is still stepping. If a later step fails,
        // those already added stay in rows although the call returns VEX_FAILED.
        if (!failure)
            failure = db.run(sql, params, [&](sqlite3_stmt *s) { emitRow(s, rows); });
        // db is still alive while _fail notifies. A query made from within that callback finds no
        // parked handle and opens its own.
        return failure ? _fail(cb, *failure) : VEX_SUCCESS;
    }

    // The first column of the first row; no row, or a NULL there, is a failure.
    int _int(IfVexCallback *cb, const char *operation, const char *sql, const Params &params,
             int &value)
    {
        if (_begin(cb, operation))
            return _fail(cb, _switched(operation));
        Connection db(i_oIdle);
        std::optional<int> found;
        std::optional<Failure> failure = db.open();
        if (!failure)
            failure = db.run(sql, params, [&](sqlite3_stmt *s) {
                // Runs for every row but keeps the first value that is not NULL, so with several
                // rows the statement's ORDER BY decides.
                if (!found && sqlite3_column_type(s, 0) != SQLITE_NULL)
                    found = sqlite3_column_int(s, 0);
            });
        // COUNT(*) yields a row even when nothing matches, so a count of 0 is found here and
        // succeeds; a missing setting does not.
        if (!failure && !found)
            failure = Failure{ERR_NOT_FOUND, VEX_ERR_CODE_ERRNO, ENOENT,
                              QString::fromLatin1(operation)};
        if (failure)
            return _fail(cb, *failure);
        // Written only on success; on a failure the caller's variable keeps its old value.
        value = *found;
        return VEX_SUCCESS;
    }

    int _exists(IfVexCallback *cb, const char *operation, const char *sql, const Params &params,
                bool &exists)
    {
        if (_begin(cb, operation))
            return _fail(cb, _switched(operation));
        Connection db(i_oIdle);
        bool found = false;
        std::optional<Failure> failure = db.open();
        // The row's content does not matter, only that there is one. Having none is a valid answer
        // of false, where _int would report ERR_NOT_FOUND.
        if (!failure)
            failure = db.run(sql, params, [&](sqlite3_stmt *) { found = true; });
        if (failure)
            return _fail(cb, *failure);
        exists = found;
        return VEX_SUCCESS;
    }

    // Uses the same conditions as _enumDevice, so the count equals the number of records listed as
    // long as the database stays the same. A change to one has to be made in the other.
    int _countDevice(IfVexCallback *cb, const char *operation, const char *kind,
                     const Model &m, int &count)
    {
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM DeviceProfile WHERE ")
            + MODEL_WHERE + " AND ProfileKind = :kind AND Installed = 1";
        return _int(cb, operation, sql.constData(),
                    {&m, {}, {{":kind", QString::fromLatin1(kind)}}}, count);
    }

    int _enumDevice(IfVexCallback *cb, const char *operation, const char *kind, const Model &m,
                    Rows &rows)
    {
        // The statement is put together from constants only; the kind is still bound. The byte
        // array must live until _rows returns, since only its pointer is passed on.
        const QByteArray sql = QByteArray("SELECT DeviceProfileCode FROM DeviceProfile WHERE ")
            + MODEL_WHERE + " AND ProfileKind = :kind AND Installed = 1 "
                            "ORDER BY DeviceProfileCode";
        return _rows(cb, operation, sql.constData(),
                     {&m, {}, {{":kind", QString::fromLatin1(kind)}}}, rows);
    }

    // SQL parameters can stand for values but not for column names, so the column becomes part of
    // the text. A NULL recommendation is reported as ERR_NOT_FOUND and not as 0.
    int _recommended(IfVexCallback *cb, const char *operation, const char *column,
                     const Model &m, int code, int &value)
    {
        // The column name is one of this file's constants, never caller text.
        const QByteArray sql = QByteArray("SELECT ") + column
            + " FROM DeviceProfile WHERE DeviceProfileCode = :pcode";
        return _int(cb, operation, sql.constData(), {&m, {{":pcode", code}}, {}}, value);
    }

    // Input profiles are selected by kind alone: m is passed along, but the statement names no
    // model parameter.
    int _countInput(IfVexCallback *cb, const char *operation, const char *kind, const Model &m,
                    int &count)
    {
        return _int(cb, operation,
                    "SELECT COUNT(*) FROM InputProfile WHERE ProfileKind = :kind "
                    "AND Installed = 1",
                    {&m, {}, {{":kind", QString::fromLatin1(kind)}}}, count);
    }

    int _enumInput(IfVexCallback *cb, const char *operation, const char *kind, const Model &m,
                   Rows &rows)
    {
        const QByteArray sql = QByteArray("SELECT ") + INPUT_COLUMNS
            + " FROM InputProfile WHERE ProfileKind = :kind AND Installed = 1 "
              "ORDER BY InputProfileCode";
        return _rows(cb, operation, sql.constData(),
                     {&m, {}, {{":kind", QString::fromLatin1(kind)}}}, rows);
    }

    // Should several profiles of the kind be marked as default, the lowest code wins, because _int
    // keeps the first row. It does not look at Installed.
    int _defaultInput(IfVexCallback *cb, const char *operation, const char *kind,
                      const Model &m, int &code)
    {
        return _int(cb, operation,
                    "SELECT InputProfileCode FROM InputProfile WHERE ProfileKind = :kind "
                    "AND IsDefault = 1 ORDER BY InputProfileCode",
                    {&m, {}, {{":kind", QString::fromLatin1(kind)}}}, code);
    }

    // The most specific stored curve: exact selectors before open (-1) ones, the profile
    // weighing most.
    int _curve(IfVexCallback *cb, const char *operation, const char *kind, const Model &m,
               int profile, int ink, int level, int *curve)
    {
        if (_begin(cb, operation))
            return _fail(cb, _switched(operation));
        Connection db(i_oIdle);
        QString data;
        bool found = false;
        std::optional<Failure> failure = db.open();
        if (!failure)
            failure = db.run(
                "SELECT Data FROM Curve WHERE CurveKind = :kind "
                "AND Profile IN (:profile, -1) AND Ink IN (:ink, -1) AND Level IN (:level, -1) "
                "ORDER BY (Profile = -1), (Ink = -1), (Level = -1) LIMIT 1",
                {&m,
                 {{":profile", profile}, {":ink", ink}, {":level", level}},
                 {{":kind", QString::fromLatin1(kind)}}},
                [&](sqlite3_stmt *s) {
                    data = columnText(s, 0);
                    found = true;
                });
        if (!failure && !found)
            failure = Failure{ERR_NOT_FOUND, VEX_ERR_CODE_ERRNO, ENOENT,
                              QStringLiteral("%1 %2/%3/%4")
                                  .arg(QString::fromLatin1(kind))
                                  .arg(profile)
                                  .arg(ink)
                                  .arg(level)};
        if (!failure) {
            // Empty parts are skipped, so repeated spaces between numbers do no harm, but the
            // count must be exactly CURVE_SIZE.
            const QStringList parts = data.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool ok = parts.size() == CURVE_SIZE;
            // Parsed into a buffer first, so a bad number halfway leaves the caller's curve
            // untouched. The loop ends at the first part toInt rejects, because ok is then false.
            std::vector<int> values(CURVE_SIZE);
            for (int i = 0; ok && i < CURVE_SIZE; ++i)
                values[i] = parts[i].toInt(&ok);
            if (ok)
                std::copy(values.begin(), values.end(), curve);
            else
                failure = Failure{ERR_CURVE, VEX_ERR_CODE_NONE, 0, QString::fromLatin1(kind)};
        }
        return failure ? _fail(cb, *failure) : VEX_SUCCESS;
    }

    // Guards i_cntCall_m alone; the parked connection has a mutex of its own, so counting does not
    // wait for a connection being handed over.
    std::mutex i_oCountLock;
    std::map<QString, int> i_cntCall_m;
    // Shared by all calls on this object. Each Connection holds a reference to it, so it has to
    // outlive them; they are locals of this object's methods.
    IdleConnection i_oIdle;
};

} // namespace
} // namespace kelp::vex

// Stands in this source file because the class, being in an unnamed namespace, can be named
// nowhere else.
KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexPdbAccs7)
