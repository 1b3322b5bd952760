/*
 * Builds one model's capability table and derives answers from its flags. The constructor sets
 * header, version and path; _init() then loads the file and lets the virtual _setDefaults()
 * complete it. Most queries read or combine stored flags, so an edited file changes the answers.
 * Number lists are kept as comma-separated text, which the setters join and the getters split
 * again.
 */
#include "settings/AbPropModel.h"

#include "settings/ModelDefaultTable.h"
#include "settings/SortedProperties.h"
#include "settings/XmlEnv.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QVariantList>

#include <stdexcept>

namespace kelp::settings {

using foundation::JavaMessageFormat;

namespace {

bool flag(const AbPropModel &table, const char *key)
{
    return table.getBoolean(QString::fromLatin1(key));
}

} // namespace

AbPropModel::AbPropModel(const ModelItem &item) : i_itmModel(item)
{
    i_sHeader = JavaMessageFormat::format(QStringLiteral("Model setting({0})"),
                                          QVariantList{item.getModel()});
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    // Without an environment document there is no Env folder: the path stays null and the
    // existence check in _init() fails, which leaves the table empty.
    if (const XmlEnv *env = XmlEnv::getInstance()) {
        // Code "05" with sub-code "02" gives "Model0502.properties" right behind the folder text,
        // which must bring its own trailing separator.
        i_sMyFullPath = JavaMessageFormat::format(
            QStringLiteral("{0}{1}{2}{3}.{4}"),
            QVariantList{env->queryEnvDir_(), QString::fromLatin1(FILE_PREFIX), item.getCode(),
                         item.getSubCode(), QString::fromLatin1(FILE_EXTENSION)});
    }
}

AbPropModel::~AbPropModel() = default;

// Loading comes before the defaults because _fill() and _fillModelDefaults() skip keys already
// present; that is how stored values win over the model's.
void AbPropModel::_init()
{
    foundation::BOOLEAN exists;
    if (!_isExistProperty(exists))
        return;
    // A refused file (unreadable, or no version) must not lend single keys to the table: the
    // model's values replace all of it.
    if (exists.booleanValue() && !_loadProperty())
        clear();
    // A loaded file of the current version keeps what it holds and is completed in memory; an
    // older one was completed and saved by the version change already, which is harmless here.
    _setDefaults();
}

bool AbPropModel::isVertical() const
{
    return flag(*this, KEY_IS_VERTICAL);
}

// F_Composition decides between this and isLayeredCompositionable(): with automatic special colour
// composition on, off means simultaneous and on means layered. As written here the two are not
// true together, and both are false without the automatic flag.
bool AbPropModel::isSimultaneouslyCompositionable() const
{
    return flag(*this, KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION) && !flag(*this, KEY_F_COMPOSITION);
}

bool AbPropModel::isSeparationable() const
{
    return flag(*this, KEY_F_SEPARATION);
}

bool AbPropModel::isPagesJobEditable() const
{
    return true;
}

bool AbPropModel::isLayeredCompositionable() const
{
    return flag(*this, KEY_F_AUTO_SPECIAL_COLOR_COMPOSITION) && flag(*this, KEY_F_COMPOSITION);
}

// One adjustable heater is enough. These are the same three D_ keys that getAppliableHeaterCount()
// counts, so the two must change together.
bool AbPropModel::isHeaterAdjustable() const
{
    return flag(*this, KEY_D_PRE_HEATER_TEMP) || flag(*this, KEY_D_PRINT_HEATER_TEMP) ||
           flag(*this, KEY_D_AFTER_HEATER_TEMP);
}

// Goes through the virtual isVertical(), so a derived class that overrides that one keeps both
// answers consistent.
bool AbPropModel::isFlat() const
{
    return !isVertical();
}

bool AbPropModel::isDeviceAdjustable() const
{
    // The media feed speed alone does not make the device-adjust tab worth showing.
    return flag(*this, KEY_D_FEED_CORRECTION) || isHeaterAdjustable();
}

bool AbPropModel::isColorReplaceable() const
{
    return true;
}

QList<int> AbPropModel::getUvIlluminationValue() const
{
    return _getIntList(KEY_O_UV_ILLUMINATION_VALUE);
}

// Returns the pieces unchecked: for "10,x" this gives both texts, while getUvIlluminationValue()
// reports the fault and gives an empty list.
QStringList AbPropModel::getUvIlluminationString() const
{
    return _getTextList(KEY_O_UV_ILLUMINATION_VALUE);
}

QString AbPropModel::getModelSubCode() const
{
    return i_itmModel.getSubCode();
}

QString AbPropModel::getModelCode() const
{
    return i_itmModel.getCode();
}

// The print heater sets 2 whether or not the pre-heater flag is on, so both together still make 2,
// not 3. With the after-heater and external heater added, the highest result is 4.
int AbPropModel::getHeaterStatusCount() const
{
    int count = 0;
    if (flag(*this, KEY_S_PRINT_HEATER))
        count = 2;
    else if (flag(*this, KEY_S_PRE_HEATER))
        count = 1;
    if (flag(*this, KEY_S_AFTER_HEATER))
        ++count;
    if (flag(*this, KEY_S_EXTERNAL_HEATER))
        ++count;
    return count;
}

QList<int> AbPropModel::getDotSizeDefault() const
{
    return _getIntList(KEY_O_DEF_DOT_SIZE);
}

QString AbPropModel::getDefaultRgbProfileName() const
{
    return getString(QString::fromLatin1(KEY_C_DEFAULT_RGB_PROFILE));
}

QString AbPropModel::getDefaultCmykProfileName() const
{
    return getString(QString::fromLatin1(KEY_C_DEFAULT_CMYK_PROFILE));
}

// Counts one per adjustable temperature, 0 to 3, from the D_ keys. getHeaterStatusCount() uses the
// S_ keys and weighs the print heater as 2, so the two numbers are not interchangeable.
int AbPropModel::getAppliableHeaterCount() const
{
    int count = 0;
    for (const char *key : {KEY_D_PRE_HEATER_TEMP, KEY_D_PRINT_HEATER_TEMP,
                            KEY_D_AFTER_HEATER_TEMP}) {
        if (flag(*this, key))
            ++count;
    }
    return count;
}

// Replaces any stored value. The list 10, 20, 30 becomes "10,20,30", without blanks because
// _getIntList() refuses them; an empty list becomes empty text and reads back as an empty list.
void AbPropModel::_setUvIlluminationValue(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    set(QString::fromLatin1(KEY_O_UV_ILLUMINATION_VALUE), texts.join(QLatin1Char(',')));
}

void AbPropModel::_setDotSizeDefault(const QList<int> &values)
{
    QStringList texts;
    for (int value : values)
        texts.append(QString::number(value));
    set(QString::fromLatin1(KEY_O_DEF_DOT_SIZE), texts.join(QLatin1Char(',')));
}

// The first value set for a key stays, so the order of _fill() calls decides which default counts.
void AbPropModel::_fill(const char *key, bool value)
{
    const QString name = QString::fromLatin1(key);
    if (!containsKey(name))
        set(name, value);
}

void AbPropModel::_fillModelDefaults(const QString &modelKey)
{
    const QString section = QString::fromLatin1(ModelDefaultTable::SECTION_MODEL);
    for (const auto &[key, value] : ModelDefaultTable::getRows(modelKey, section)) {
        if (!containsKey(key))
            set(key, value);
    }
}

// The empty check is needed because splitting an empty text yields one empty element, which
// _getIntList() would report as a bad number.
QStringList AbPropModel::_getTextList(const char *key) const
{
    const QString text = getString(QString::fromLatin1(key));
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char(','));
}

// All or nothing: a bad element is thrown and caught right here, so the caller sees an empty list
// and no exception.
QList<int> AbPropModel::_getIntList(const char *key) const
{
    QList<int> values;
    try {
        for (const QString &element : _getTextList(key)) {
            bool ok = false;
            const int value = element.toInt(&ok, 10);
            // toInt() tolerates blanks around a number, so the comparison with the trimmed text is
            // what refuses "10, 20".
            if (!ok || element.trimmed() != element) {
                throw std::invalid_argument(
                    QStringLiteral("%1: \"%2\" is no integer")
                        .arg(QString::fromLatin1(key), element)
                        .toStdString());
            }
            values.append(value);
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        // Drops the elements converted before the bad one: "10,x,30" gives an empty list, not 10
        // alone.
        values.clear();
    }
    return values;
}

} // namespace kelp::settings
