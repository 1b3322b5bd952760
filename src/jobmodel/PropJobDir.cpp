/*
 * Keeps the settings of one job folder in a key table whose storage and file work lie in the base
 * class. Construction sets header, version and path first, then either loads the existing file or
 * fills defaults in memory. Stored input paths older than 1.01 are split into a folder and a file
 * name during the version change, with the job root from XmlEnv deciding whether the folder is
 * kept.
 */
#include "jobmodel/PropJobDir.h"

#include "settings/XmlEnv.h"

#include "foundation/values/BOOLEAN.h"

#include <stdexcept>

namespace kelp::jobmodel {

using foundation::BOOLEAN;
using settings::AbTextProperty;
using settings::XmlEnv;

namespace {

QString propJobDirKey(const char *name)
{
    return QString::fromLatin1(name);
}

// Old files were written on a system whose separator is "\", so both separators count.
qsizetype lastSeparator(const QString &path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// Whether path lies in root or below it, ignoring case; an unknown (empty) root holds nothing.
bool isBelow(const QString &path, const QString &root)
{
    // Trailing separators are cut so that "C:\Jobs\" and "C:\Jobs" compare alike; one character is
    // left so that a root of "/" survives.
    QString r = root;
    while (r.size() > 1 && (r.endsWith(QLatin1Char('/')) || r.endsWith(QLatin1Char('\\'))))
        r.chop(1);
    if (r.isEmpty() || !path.startsWith(r, Qt::CaseInsensitive))
        return false;
    if (path.size() == r.size())
        return true;
    // A shared prefix is not enough: with root "C:\Jobs", the path "C:\Jobs2\a.tif" also starts
    // with it, but its next character is "2", so it lies outside.
    const QChar next = path.at(r.size());
    return next == QLatin1Char('/') || next == QLatin1Char('\\') || r.endsWith(QLatin1Char('/')) ||
           r.endsWith(QLatin1Char('\\'));
}

} // namespace

PropJobDir::PropJobDir(const QString &jobFolder)
{
    i_sHeader = propJobDirKey(MY_HEADER);
    i_sPropVersion = propJobDirKey(MY_VERSION);
    i_sMyFullPath = jobFolder + QLatin1Char('/') + getFileName();
    BOOLEAN exists;
    // When the existence check itself fails, neither loading nor defaults run, and the table stays
    // as the base made it.
    if (!_isExistProperty(exists))
        return;
    if (exists.booleanValue()) {
        if (!loadProperty())
            throw std::runtime_error(
                (QStringLiteral("cannot load ") + i_sMyFullPath).toStdString());
    } else {
        _setDefaults();
    }
}

PropJobDir::PropJobDir(const PropJobDir &other) = default;

PropJobDir::~PropJobDir() = default;

std::unique_ptr<AbTextProperty> PropJobDir::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropJobDir(*this));
}

void PropJobDir::_setDefaults()
{
    AbTextProperty::_setDefaults();
    const XmlEnv *env = XmlEnv::getInstance();
    // Writes a key that is still missing and leaves a present one as it is, so defaults can run
    // over a table that already has values.
    auto fill = [this](const char *name, const QString &value) {
        if (!containsKey(propJobDirKey(name)))
            set(propJobDirKey(name), value);
    };
    if (!containsKey(propJobDirKey(KEY_PRINTER_NO)))
        set(propJobDirKey(KEY_PRINTER_NO), 1);
    fill(KEY_MODEL_CODE, env ? env->getModelCode() : QString(""));
    fill(KEY_MODEL_SUB_CODE, env ? env->getModelSubCode() : QString(""));
    fill(KEY_MODEL_INNER_CODE, env ? env->getModelInnerCode() : QString(""));
    fill(KEY_LAYOUT_DIR, QString(""));
    fill(KEY_INPUT_DIR, QString(""));
    fill(KEY_INPUT_FILE, QString(""));
    if (!containsKey(propJobDirKey(KEY_THROUGH_HOT)))
        set(propJobDirKey(KEY_THROUGH_HOT), false);
    fill(KEY_THROUGH_HOT_DIR, QString(""));
    if (!containsKey(propJobDirKey(KEY_THROUGH_PRINTER_DRIVER)))
        set(propJobDirKey(KEY_THROUGH_PRINTER_DRIVER), false);
}

void PropJobDir::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    if (_isVersionBelow(storedVersion, 1.01) && containsKey(propJobDirKey(KEY_INPUT_PATH)))
        _splitInputPath();
    AbTextProperty::_versionChange(storedVersion, classVersion);
}

void PropJobDir::_splitInputPath()
{
    const QString inputPath = getString(propJobDirKey(KEY_INPUT_PATH));
    // For "D:\in\a.tif" the cut is 5, giving file "a.tif" and folder "D:\in". Without a separator
    // it is -1, so mid(0) takes the whole text and the folder becomes empty.
    const qsizetype cut = lastSeparator(inputPath);
    set(propJobDirKey(KEY_INPUT_FILE), inputPath.mid(cut + 1));
    // An input inside the job tree was copied into the job folder, so it has no folder of its own.
    const XmlEnv *env = XmlEnv::getInstance();
    const QString root = env ? env->getJobRootDirectory() : QString();
    if (isBelow(inputPath, root))
        set(propJobDirKey(KEY_INPUT_DIR), QString(""));
    else
        set(propJobDirKey(KEY_INPUT_DIR), cut < 0 ? QString("") : inputPath.left(cut));
    // With the old key gone, the containsKey test in _versionChange no longer asks for a split.
    remove(propJobDirKey(KEY_INPUT_PATH));
}

} // namespace kelp::jobmodel
