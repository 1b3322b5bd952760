/*
 * Opens, loads, saves and migrates a key/value preset that is bound to one device profile and
 * shadowed by a backup file. Loading goes through _loadProperty, which repeats _readOnce until the
 * table is read and bound to a profile, then writes converted values back and refreshes the
 * backup. Saving copies the table once, writes the copy, reads the file back and compares it
 * before the backup follows. Failures in these steps are thrown, caught at the end of the same
 * method and turned into its bool by the shared exception handler. The accessors for curves,
 * control points and interpolation types hand the same table to CurveCodec.
 */
#include "printsettings/AbPropCurve.h"

#include "printsettings/AbAdjustControler.h"
#include "printsettings/CurveCodec.h"
#include "printsettings/PresetMove.h"

#include "settings/DeviceProfile.h"
#include "settings/ProfileUtil.h"
#include "settings/SortedProperties.h"
#include "settings/XmlEnv.h"

#include "foundation/files/DurableFile.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <span>
#include <stdexcept>

namespace kelp::printsettings {

using foundation::BOOLEAN;
using foundation::ExceptionUtil;
using foundation::FileOperation;
using foundation::MsgIssue;
using foundation::MsgLocalizer;

namespace {

foundation::AbExceptionHandler &curveHandler()
{
    return foundation::SimpleExceptionHandler::getInstance();
}

// Logs a failure that the caller answers with its failure value, as an abnormal return.
void curveLogAbnormal(const QString &text)
{
    // The throw is caught right here, so the text passes through the same handler as a real
    // failure while the caller simply carries on.
    try {
        ExceptionUtil::abnormalReturn(text);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

QString curveMessage(const char *key, const QString &argument)
{
    return MsgLocalizer::getFormatString(QString::fromLatin1(key), QVariantList{argument});
}

// Reads the file into table (merging, as a properties load does); throws when it cannot be read.
void curveReadInto(const QString &path, settings::SortedProperties &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            (QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString())
                .toStdString());
    const QByteArray data = file.readAll();
    // readAll hands over whatever bytes it got even when reading stops half way, so the file error
    // is tested first; otherwise a partial text could be loaded as a whole preset.
    if (file.error() != QFileDevice::NoError || !table.load(data))
        throw std::runtime_error((QStringLiteral("cannot read ") + path).toStdString());
}

} // namespace

AbPropCurve::AbPropCurve(AbAdjustControler *controler, const QString &name, const QString &version,
                         const QString &header)
    : i_ctlrAdj(controler), i_sAdjust(name)
{
    i_sPropVersion = version;
    i_sHeader = header;
}

AbPropCurve::AbPropCurve(const AbPropCurve &other) = default;

AbPropCurve::~AbPropCurve() = default;

void AbPropCurve::_openLoad(std::shared_ptr<const settings::DeviceProfile> profile)
{
    // Bound before the path is built, because the profile's name selects the sub-folder; without a
    // profile a null name is passed on.
    i_propProf = std::move(profile);
    const QString folder = i_ctlrAdj->getSubDirPath(i_propProf ? i_propProf->getName() : QString());
    i_sMyFullPath =
        folder + QDir::separator() + i_sAdjust + QLatin1Char('.') + QLatin1String(FILE_EXTENSION);
    _initCoodinates();
    // A failed load still leaves an object behind, and isComplete() is how its owner tells the two
    // outcomes apart.
    i_bComplete = _loadProperty(i_sMyFullPath);
}

void AbPropCurve::_openNew(std::shared_ptr<const settings::DeviceProfile> profile)
{
    i_propProf = std::move(profile);
    _initCoodinates();
    if (i_propProf) {
        // A profile without a code leaves the key out of the table instead of storing a
        // placeholder number.
        const std::optional<int> code = i_propProf->getCode();
        if (code)
            set(QString::fromLatin1(PROFILE_CODE), *code);
        set(QString::fromLatin1(PROFILE_NAME), i_propProf->getName());
    }
    // Runs after i_propProf is set, since the defaults read the profile's major version.
    _setDefaults();
    i_sMyFullPath = i_ctlrAdj->getSubDirPath(i_propProf ? i_propProf->getName() : QString()) +
                    QDir::separator() + i_sAdjust + QLatin1Char('.') +
                    QLatin1String(FILE_EXTENSION);
    // Complete here means bound to a profile. The file itself appears only when the preset is
    // saved.
    i_bComplete = i_propProf != nullptr;
}

void AbPropCurve::_openMigrate()
{
    // The flat location has no profile folder in it. _moveUnique takes this path as its source and
    // replaces it with the new one when the move succeeds.
    i_sMyFullPath = i_ctlrAdj->getPropertyDir() + QDir::separator() + i_sAdjust + QLatin1Char('.') +
                    QLatin1String(FILE_EXTENSION);
    _initCoodinates();
    // The result is not turned into i_bComplete: this object exists for the move, and its table is
    // emptied once that is done.
    _moveUnique();
}

bool AbPropCurve::equals(const settings::AbTextProperty *other) const
{
    // The base comparison comes first, then the type, then the binding. Two presets without a
    // profile count as equal, while one bound and one unbound preset differ.
    if (!AbTextProperty::equals(other))
        return false;
    const auto *curve = dynamic_cast<const AbPropCurve *>(other);
    if (!curve)
        return false;
    if (!i_propProf || !curve->i_propProf)
        return !i_propProf && !curve->i_propProf;
    return i_propProf->equals(*curve->i_propProf);
}

void AbPropCurve::setInterpolationType(const QString &key, int type)
{
    set(key, type);
}

void AbPropCurve::setInitialCurve(const QString &curveKey, const QString &ctrlKey,
                                  const QString &suppKey, const std::optional<Curve> &curve)
{
    _setInitialCurve(curveKey, ctrlKey, suppKey, curve);
}

void AbPropCurve::_setInitialCurve(const QString &curveKey, const QString &ctrlKey,
                                   const QString &suppKey, const std::optional<Curve> &curve)
{
    setCurve(curveKey, curve);
    if (curve && !curve->isEmpty()) {
        // The points are keyed by input level. A curve of 256 values running from 0 to 240 gives
        // (0,0) and (255,240); a curve of a single value has last = 0, so the second insert
        // replaces the first and one point remains.
        Controls ends;
        const int last = int(curve->size()) - 1;
        ends.insert(0, QPoint(0, curve->first()));
        ends.insert(last, QPoint(last, curve->last()));
        setControls(ctrlKey, ends);
    } else {
        setControls(ctrlKey, std::nullopt);
    }
    // Stored in both branches, so that the triple of curve, points and type is written as a whole
    // even when there is no curve.
    setInterpolationType(suppKey, SUPP_LINE);
}

void AbPropCurve::_setInitialCurveIfMissing(const QString &curveKey, const QString &ctrlKey,
                                            const QString &suppKey,
                                            const std::optional<Curve> &curve)
{
    // The triple is kept only when all three keys are present. If just the type is missing, the
    // curve and its points are rewritten too, so the three parts always come from the same source.
    if (containsKey(curveKey) && containsKey(ctrlKey) && containsKey(suppKey))
        return;
    _setInitialCurve(curveKey, ctrlKey, suppKey, curve);
}

void AbPropCurve::setCurve(const QString &key, const std::optional<Curve> &curve)
{
    CurveCodec::setCurve(*this, key, curve);
}

void AbPropCurve::setControls(const QString &key, const std::optional<Controls> &controls)
{
    CurveCodec::setControls(*this, key, controls);
}

void AbPropCurve::setControl(const QString &key, const QPoint &point)
{
    CurveCodec::setControl(*this, key, point);
}

int AbPropCurve::getInterpolationType(const QString &key) const
{
    return CurveCodec::getInterpolationType(*this, key);
}

QString AbPropCurve::getDir() const
{
    // Goes by the name stored in the table and not by i_propProf, so the table has to be filled
    // before this is asked.
    const QString profile = _getSafeProfileName();
    if (profile.isNull())
        return QString();
    return i_ctlrAdj->getSubDirPath(profile);
}

std::optional<AbPropCurve::Curve> AbPropCurve::getDefaultLimitCurve(int ink, int limitIndex) const
{
    return _getDefaultLimitCurve(ink, limitIndex);
}

std::optional<AbPropCurve::Curve> AbPropCurve::getDefaultLimitCurve(int ink) const
{
    return _getDefaultLimitCurve(ink);
}

std::optional<AbPropCurve::Curve> AbPropCurve::getCurve(const QString &key) const
{
    return CurveCodec::getCurve(*this, key);
}

std::optional<AbPropCurve::Controls> AbPropCurve::getControls(const QString &key) const
{
    return CurveCodec::getControls(*this, key);
}

std::optional<QPoint> AbPropCurve::deleteControl(const QString &key, int x)
{
    return CurveCodec::deleteControl(*this, key, x);
}

QString AbPropCurve::inkKey(const char *prefix, int ink)
{
    // Four digits is a minimum width: ink 12 gives "_0012", while 12345 keeps its five digits.
    // Stored files are searched by these exact texts, so a change of the padding would hide
    // existing curves.
    return QString::fromLatin1(prefix) + QLatin1Char('_') +
           QStringLiteral("%1").arg(ink, 4, 10, QLatin1Char('0'));
}

QString AbPropCurve::inkKey(const char *prefix, int ink, int limitIndex)
{
    // The limit index stands before the ink in the key, the reverse of the parameter order: prefix
    // "LimitCurve", ink 7 and limit 2 give "LimitCurve_02_0007".
    return QString::fromLatin1(prefix) + QLatin1Char('_') +
           QStringLiteral("%1").arg(limitIndex, 2, 10, QLatin1Char('0')) + QLatin1Char('_') +
           QStringLiteral("%1").arg(ink, 4, 10, QLatin1Char('0'));
}

QString AbPropCurve::getLimitCurvKey(int ink)
{
    return inkKey(LIMIT_CURVE, ink);
}

QString AbPropCurve::getLimitCurvKey(int ink, int limitIndex)
{
    return inkKey(LIMIT_CURVE, ink, limitIndex);
}

QString AbPropCurve::getLimitCtrlKey(int ink)
{
    return inkKey(LIMIT_CTRL, ink);
}

QString AbPropCurve::getLimitCtrlKey(int ink, int limitIndex)
{
    return inkKey(LIMIT_CTRL, ink, limitIndex);
}

QString AbPropCurve::getLimitSuppKey(int ink)
{
    return inkKey(LIMIT_SUPP, ink);
}

QString AbPropCurve::getLimitSuppKey(int ink, int limitIndex)
{
    return inkKey(LIMIT_SUPP, ink, limitIndex);
}

void AbPropCurve::_setDefaults()
{
    AbTextProperty::_setDefaults();
    if (!i_propProf) {
        curveLogAbnormal(QStringLiteral("no device profile for the defaults of ") + i_sMyFullPath);
        return;
    }
    // Fills in a missing version only, so a value read from a file outlives a later run of the
    // defaults.
    if (!containsKey(QString::fromLatin1(PROFILE_VERSION)))
        set(QString::fromLatin1(PROFILE_VERSION), i_propProf->getMajorVersion());
}

std::optional<AbPropCurve::Curve> AbPropCurve::_getDefaultLimitCurve(int ink, int limitIndex) const
{
    return _askLimitCurve(ink, limitIndex);
}

std::optional<AbPropCurve::Curve> AbPropCurve::_getDefaultLimitCurve(int ink) const
{
    return _askLimitCurve(ink, std::nullopt);
}

std::optional<AbPropCurve::Curve> AbPropCurve::_askLimitCurve(int ink,
                                                              std::optional<int> limitIndex) const
{
    const std::optional<int> code = i_propProf ? i_propProf->getCode() : std::nullopt;
    // The database is asked by profile code, so an unbound preset or a profile without a code gets
    // no curve, and nothing is logged for it.
    if (!code)
        return std::nullopt;
    // One element for each input level from 0 to 255.
    Curve curve(256);
    const auto env = settings::ProfileUtil::queryDbEnv(i_ctlrAdj->getEnv().get());
    // The database writes straight into the list's own buffer through this span, so the curve must
    // not be resized or copied before the call returns.
    const std::span<int> out(curve.data(), std::size_t(curve.size()));
    foundation::ProfileDbAccess &db = foundation::ProfileDbAccess::getInstance();
    // The presence of the index picks the query, not its value: an index of 0 would still ask for
    // the two-limit curve.
    const int rc = limitIndex ? db.getMultitInkLimitCurve256(env, *code, ink, *limitIndex, out)
                              : db.getInkLimitCurve256(env, *code, ink, out);
    // Any non-zero answer drops the buffer, whatever was written into it. The log shows limit 0
    // for the single-limit form.
    if (rc != 0) {
        curveLogAbnormal(QStringLiteral("no ink-limit curve %1/%2 of profile %3")
                             .arg(ink)
                             .arg(limitIndex.value_or(0))
                             .arg(*code));
        return std::nullopt;
    }
    return curve;
}

bool AbPropCurve::_convertProfileCode()
{
    const std::optional<int> code = i_propProf ? i_propProf->getCode() : std::nullopt;
    if (!code)
        return false;
    const QString key = QString::fromLatin1(PROFILE_CODE);
    // Compared as text, so a stored "012" differs from code 12 and is replaced by "12". Returning
    // true makes _loadProperty save the file.
    if (getString(key) == QString::number(*code))
        return false;
    set(key, *code);
    return true;
}

void AbPropCurve::_appendNoProfile(QString &reason, const QString &storedNameOrCode)
{
    // A file without the key names no profile at all: an empty text, not "null".
    const QString text = curveMessage(
        "EJ1_PRP002_NO_PROFILE", storedNameOrCode.isNull() ? QStringLiteral("") : storedNameOrCode);
    // Reasons pile up in one text, which _loadProperty shows to the user if the load fails in the
    // end.
    reason = reason.isEmpty() ? text : MsgIssue::concat(reason, text);
}

QString AbPropCurve::_getSafeProfileName() const
{
    // The name comes from a file that may have arrived inside a restored job archive: it names
    // a folder only when it is one plain component.
    const QString name = getString(QString::fromLatin1(PROFILE_NAME));
    return foundation::NameCheck::isSingleComponent(name) ? name : QString();
}

QString AbPropCurve::_getUniquePath() const
{
    const QString dir = getDir();
    // Callers test for null. Joining a null folder would instead produce a path that begins at the
    // separator.
    if (dir.isNull())
        return QString();
    return dir + QDir::separator() + i_sAdjust + QLatin1Char('.') + QLatin1String(FILE_EXTENSION);
}

// Makes one attempt at reading and checking the file. A false result has two meanings: with
// readError set the file could not be read at all, without it the content was read but refused.
// _loadProperty offers a retry only for the first.
bool AbPropCurve::_readOnce(const QString &path, QString &reason, bool &readError, bool &markSave)
{
    // Reset on each round, so that a conversion noted for a refused file does not cause a save
    // after its backup has been read.
    readError = false;
    markSave = false;
    // A restored backup is read into an empty table, so nothing of the refused file survives.
    i_propThis->clear();
    try {
        curveReadInto(path, *i_propThis);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        readError = true;
        return false;
    }
    bool result = false;
    try {
        // Checked before the profile is looked up: a text without the version key is not taken as
        // a preset of this program, whatever else it holds.
        if (!containsKey(QString::fromLatin1(VERSION))) {
            const QString text = MsgLocalizer::getFormatString(
                QStringLiteral("EJ1_PRP001_OTHER_RIP"),
                QVariantList{foundation::IfProductInfo::getInstance().getProductName()});
            reason = reason.isEmpty() ? text : MsgIssue::concat(reason, text);
            ExceptionUtil::abnormalReturn(QStringLiteral("no version in ") + path);
        }
        if (!_getProfileProperty(reason))
            ExceptionUtil::abnormalReturn(QStringLiteral("no device profile for ") + path);
        // Needs the profile bound by the step above, because it compares the stored code with that
        // profile's.
        markSave = _convertProfileCode();
        const QString stored = getString(QString::fromLatin1(VERSION));
        if (stored != i_sPropVersion) {
            // Changes the table in memory only; markSave has the caller write the result to disk.
            _versionChange(stored, i_sPropVersion);
            markSave = true;
        }
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// Reads the preset, falling back on the backup or on the user's retry, then brings file and backup
// up to date. Each way out of the loop is a successful read or an exception, so the code after it
// can rely on a bound and converted table.
bool AbPropCurve::_loadProperty(const QString &path)
{
    QString reason;
    bool result = false;
    try {
        // Allows the backup to be used once. Without this flag a backup that is refused as well
        // would be restored and read again without end.
        bool restored = false;
        bool markSave = false;
        // A file that lost its end reads as a shorter preset with a known profile: the
        // complete backup is what was saved last.
        if (_isCutShort(path)) {
            // Done before the first read, because the shortened text could pass all the checks in
            // _readOnce and would then be accepted.
            if (!_recoverProperty(path))
                ExceptionUtil::abnormalReturn(QStringLiteral("cut short, not restored: ") + path);
            restored = true;
        }
        for (;;) {
            bool readError = false;
            if (_readOnce(path, reason, readError, markSave))
                break;
            BOOLEAN bakExists;
            const bool hasBak =
                FileOperation::isExist(_bakPathOf(path), bakExists, curveHandler()) &&
                bakExists.booleanValue();
            if (hasBak && !restored && _recoverProperty(path)) {
                restored = true;
                continue;
            }
            // Only a file that cannot be read at all is worth asking about again.
            if (!hasBak && readError &&
                MsgIssue::warningYesNo(MsgIssue::concat(
                    curveMessage("EJ1_FLE000_READ", path),
                    MsgLocalizer::getString(QStringLiteral("CJ0_MSC001_RETRY")))) !=
                    MsgIssue::NO_OPTION)
                continue;
            // The object outlives the failed load, so the kind's defaults are applied to its table
            // before the failure is raised.
            _setDefaults();
            ExceptionUtil::abnormalReturn(QStringLiteral("gave up reading ") + path);
        }
        // Told only now, when the restored content has also been read and accepted.
        if (restored)
            MsgIssue::info(curveMessage("IJ1_FLE008_RECOVER", path));
        // The result is not looked at: the converted table is already in memory, so the load
        // counts as successful even if the write is not.
        if (markSave)
            _saveProperty(path);
        // The backup keeps the last content read whole; it is refreshed unless already equal,
        // and never from a file that stops without its line end.
        BOOLEAN bakExists;
        BOOLEAN same;
        const QString bakPath = _bakPathOf(path);
        // Decides whether the backup stays as it is. After a save just above, both files are
        // normally equal and no second copy is made; with no backup yet, the comparison is skipped
        // and a file with its line end is copied.
        const bool keep = (FileOperation::isExist(bakPath, bakExists, curveHandler()) &&
                           bakExists.booleanValue() &&
                           FileOperation::compareFile(path, bakPath, same, curveHandler()) &&
                           same.booleanValue()) ||
                          !_isComplete(path);
        if (!keep)
            _backupProperty(path);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
        if (!result) {
            const QString text = curveMessage("EJ1_FLE000_READ", path);
            MsgIssue::warning(reason.isEmpty() ? text : MsgIssue::concat(text, reason));
        }
    }
    return result;
}

bool AbPropCurve::_writeSnapshot(const QString &path, const settings::SortedProperties &snapshot)
{
    // Written as every settings file is: a synced temporary renamed into place, so a failed
    // write or a crash leaves the previous content.
    foundation::DurableFile::removeLeftovers(path);
    // Turned into bytes once, ahead of the loop, so every retry writes the same content.
    const QByteArray bytes = snapshot.store(i_sHeader);
    for (;;) {
        QString error;
        if (foundation::DurableFile::write(path, bytes, &error))
            return true;
        curveLogAbnormal(QStringLiteral("cannot write %1: %2").arg(path, error));
        // Any answer but no, closing the question included, writes again.
        if (MsgIssue::warningYesNo(
                MsgIssue::concat(curveMessage("EJ1_FLE001_SAVE", path),
                                 MsgLocalizer::getString(QStringLiteral("CJ0_MSC001_RETRY")))) ==
            MsgIssue::NO_OPTION)
            return false;
    }
}

bool AbPropCurve::_saveProperty(const QString &path)
{
    bool result = false;
    // Cleared when the user has declined the retry in _writeSnapshot, who would otherwise get a
    // second warning about the same file.
    bool warn = true;
    try {
        if (path.isNull())
            ExceptionUtil::abnormalReturn(QStringLiteral("no path to save to"));
        // The editors may go on changing the table: what is written and verified is one copy.
        const settings::SortedProperties snapshot(*i_propThis);
        const QString parent = QFileInfo(path).absolutePath();
        if (!QFileInfo::exists(parent) && !FileOperation::makeDirsRetry(parent, curveHandler()))
            ExceptionUtil::abnormalReturn(QStringLiteral("no folder ") + parent);
        // Taken before the write, so the previous content is at hand if the new file turns out
        // wrong. A failed backup stops the save while the old file is still untouched.
        if (!_backupProperty(path))
            ExceptionUtil::abnormalReturn(QStringLiteral("no backup of ") + path);
        if (!_writeSnapshot(path, snapshot)) {
            warn = false;
            ExceptionUtil::abnormalReturn(QStringLiteral("save refused: ") + path);
        }
        // Runs before the file is read back, so the comparison covers the file as this step leaves
        // it.
        _afterWrite(path);
        // A new table, because curveReadInto merges into what is already there and leftover keys
        // would spoil the comparison.
        settings::SortedProperties written;
        curveReadInto(path, written);
        if (!written.equals(snapshot))
            _dropUnverifiedWrite(path);
        // The first backup held the old content; this one follows the file that has just been read
        // back.
        if (!_backupProperty(path))
            ExceptionUtil::abnormalReturn(QStringLiteral("backup not refreshed: ") + path);
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
        if (!result && warn)
            MsgIssue::warning(curveMessage("EJ1_FLE001_SAVE", path));
    }
    return result;
}

bool AbPropCurve::_moveUnique()
{
    // Kept apart because i_sMyFullPath changes further down.
    const QString flat = i_sMyFullPath;
    bool result = false;
    try {
        // The target folder is named inside the file, so the preset must be loaded before its
        // destination is known. Loading also converts an older version and so moves the updated
        // content.
        if (!_loadProperty(flat))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot move ") + flat);
        // Has to be worked out before the table is cleared, since it reads the stored profile
        // name.
        const QString unique = _getUniquePath();
        if (unique.isNull())
            ExceptionUtil::abnormalReturn(QStringLiteral("no profile folder for ") + flat);
        PresetMove::moveFile(flat, unique,
                             [this](const QString &path) { return _backupProperty(path); });
        // Set only after the move went through; after a failure the object still points at the
        // flat file.
        i_sMyFullPath = unique;
        // This object only moved the file; the registry finds the preset in its new folder.
        i_propThis->clear();
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

} // namespace kelp::printsettings
