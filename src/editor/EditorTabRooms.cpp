/*
 * Keeps the learned rooms in a hash and mirrors them to a JSON file. find() and learn() first call
 * _loadIfNeeded(), which fills the shared state from the file at the current path. learn() then
 * updates the hash and raises i_bChanged, and save() writes the whole hash only while that flag is
 * up. The hash holds rooms of one environment at a time, named by i_sEnvironment. A room travels
 * to and from JSON as a plain array of integers, so roomNumbers() and roomOfNumbers() must agree
 * on its order.
 */
#include "editor/EditorTabRooms.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/files/DurableFile.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <array>
#include <cmath>

namespace kelp::editor {

namespace {

// The file's format; another number reads as no rooms.
constexpr int c_iRoomFormat = 1;
// QWIDGETSIZE_MAX: the largest width or height a widget takes.
constexpr int c_iMostExtent = (1 << 24) - 1;
// Eight extents, two policies, two stretches, the control type and a word of flags: 8 + 2 + 2 + 1
// + 1 = 14. Reordering the numbers keeps this count, so older files would pass the size check and
// be misread unless c_iRoomFormat changes too.
constexpr int c_iRoomNumbers = 14;

void logRooms(const foundation::LogLevel &level, const QString &text)
{
    if (foundation::Logger *logger = foundation::AppLogger::getLogger())
        logger->log(level, text);
}

// A size as written: -1 stands for an unset width or height.
bool isRoomExtent(int value)
{
    return value >= -1 && value <= c_iMostExtent;
}

// QSizePolicy::Policy: Fixed, Minimum, MinimumExpanding, Maximum, Preferred, Expanding, Ignored.
bool isRoomPolicy(int value)
{
    return value == 0 || value == 1 || value == 3 || value == 4 || value == 5 || value == 7 ||
           value == 13;
}

// QSizePolicy::ControlType: one flag of 0x1 to 0x4000.
bool isRoomControlType(int value)
{
    // value & (value - 1) clears the lowest set bit, so it is zero for a single flag: 8 & 7 is 0
    // and passes, 6 & 5 is 4 and fails. Zero itself would pass that test, hence value > 0.
    return value > 0 && value <= 0x4000 && (value & (value - 1)) == 0;
}

QJsonArray roomNumbers(const EditorTabRooms::Room &room)
{
    // The position is the only label a number has in the file. The last one packs the three
    // booleans as bits: height for width (1) and retained size (4) give 5.
    const std::array<int, c_iRoomNumbers> numbers{
        room.oMinimumHint.width(),
        room.oMinimumHint.height(),
        room.oMinimum.width(),
        room.oMinimum.height(),
        room.oMaximum.width(),
        room.oMaximum.height(),
        room.oHint.width(),
        room.oHint.height(),
        room.iHorizontalPolicy,
        room.iVerticalPolicy,
        room.iHorizontalStretch,
        room.iVerticalStretch,
        room.iControlType,
        (room.bHeightForWidth ? 1 : 0) | (room.bWidthForHeight ? 2 : 0) |
            (room.bRetainSizeWhenHidden ? 4 : 0)};
    QJsonArray array;
    for (int n : numbers)
        array.append(n);
    return array;
}

// The room of a written entry; nothing when any number is missing or out of its range.
std::optional<EditorTabRooms::Room> roomOfNumbers(const QJsonArray &array)
{
    // Also refuses a missing or mistyped "room" value, which toArray() turns into an empty array.
    if (array.size() != c_iRoomNumbers)
        return std::nullopt;
    std::array<int, c_iRoomNumbers> n{};
    for (int i = 0; i < c_iRoomNumbers; ++i) {
        const QJsonValue value = array.at(i);
        // Every number written lies between -1 and the largest extent.
        const double number = value.toDouble(-2.0);
        // Must come before the cast below, since converting a double outside int's range is
        // undefined. A fraction such as 1.5 differs from its floor and is refused.
        if (!value.isDouble() || number < -1.0 || number > double(c_iMostExtent) ||
            number != std::floor(number))
            return std::nullopt;
        n[size_t(i)] = int(number);
    }
    for (int i = 0; i < 8; ++i)
        if (!isRoomExtent(n[size_t(i)]))
            return std::nullopt;
    // The loop let -1 and large values through for every position; these fields are narrower. A
    // stretch takes 0 to 255, and three flag bits make at most 7.
    if (!isRoomPolicy(n[8]) || !isRoomPolicy(n[9]) || n[10] < 0 || n[10] > 255 || n[11] < 0 ||
        n[11] > 255 || !isRoomControlType(n[12]) || n[13] < 0 || n[13] > 7)
        return std::nullopt;
    EditorTabRooms::Room room;
    room.oMinimumHint = QSize(n[0], n[1]);
    room.oMinimum = QSize(n[2], n[3]);
    room.oMaximum = QSize(n[4], n[5]);
    room.oHint = QSize(n[6], n[7]);
    room.iHorizontalPolicy = n[8];
    room.iVerticalPolicy = n[9];
    room.iHorizontalStretch = n[10];
    room.iVerticalStretch = n[11];
    room.iControlType = n[12];
    // Unpacks the flag word: 5 gives true, false, true.
    room.bHeightForWidth = n[13] & 1;
    room.bWidthForHeight = n[13] & 2;
    room.bRetainSizeWhenHidden = n[13] & 4;
    return room;
}

} // namespace

EditorTabRooms &EditorTabRooms::getInstance()
{
    static EditorTabRooms c_oInstance;
    return c_oInstance;
}

QString EditorTabRooms::filePath()
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    // Folder and name are joined without a separator, so the folder text has to end in one. With
    // an empty path the rooms live in memory only: nothing is read and save() writes nothing.
    return env ? env->queryProfileCacheDir_() + QLatin1String(MY_FILE_NAME) : QString();
}

QString EditorTabRooms::_roomKey(const QString &tabKey, const QString &model)
{
    // save() splits the key at its first line break, so tabKey must not contain one; the model
    // may.
    return tabKey + QLatin1Char('\n') + model;
}

void EditorTabRooms::_loadIfNeeded()
{
    const QString path = filePath();
    if (i_bLoaded && path == i_sPath)
        return;
    // Marked as loaded before reading, so a missing or malformed file is not tried again at every
    // find(). The state is emptied first, so each early return below leaves no rooms, and rooms of
    // a previous path are dropped.
    i_bLoaded = true;
    i_sPath = path;
    i_sEnvironment.clear();
    i_oRoom_m.clear();
    i_bChanged = false;
    if (path.isEmpty())
        return;
    // Anything but a whole file of this format is no rooms: the tabs are made at the open, and
    // the next save writes the file anew.
    const std::optional<QByteArray> bytes = foundation::FileOperation::readWholeFile(
        path, nullptr, [](QByteArrayView) { return MOST_FILE_BYTES; });
    if (!bytes)
        return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    const QJsonObject root = document.object();
    // A missing or non-numeric format reads as 0 and so fails the comparison. object() gives an
    // empty object when the document is not one, which makes the lookups harmless after a parse
    // error.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        root.value(QLatin1String("format")).toInt() != c_iRoomFormat ||
        !root.value(QLatin1String("environment")).isString() ||
        !root.value(QLatin1String("rooms")).isArray()) {
        logRooms(foundation::LogLevel::FINE, QStringLiteral("Editor tab rooms not read: ") + path);
        return;
    }
    // Collected aside and handed over only after the last entry, so one bad entry rejects the
    // whole file instead of leaving half of it in the hash.
    QHash<QString, Room> rooms;
    for (const QJsonValue &entry : root.value(QLatin1String("rooms")).toArray()) {
        const QJsonObject object = entry.toObject();
        const QJsonValue tab = object.value(QLatin1String("tab"));
        const QJsonValue model = object.value(QLatin1String("model"));
        const std::optional<Room> room =
            roomOfNumbers(object.value(QLatin1String("room")).toArray());
        if (!tab.isString() || !model.isString() || !room) {
            logRooms(foundation::LogLevel::FINE,
                     QStringLiteral("Editor tab rooms not read: ") + path);
            return;
        }
        rooms.insert(_roomKey(tab.toString(), model.toString()), *room);
    }
    i_sEnvironment = root.value(QLatin1String("environment")).toString();
    i_oRoom_m = rooms;
}

std::optional<EditorTabRooms::Room> EditorTabRooms::find(const QString &tabKey,
                                                         const QString &model,
                                                         const QString &environment)
{
    _loadIfNeeded();
    if (environment != i_sEnvironment)
        return std::nullopt;
    const auto found = i_oRoom_m.constFind(_roomKey(tabKey, model));
    if (found == i_oRoom_m.constEnd())
        return std::nullopt;
    return *found;
}

void EditorTabRooms::learn(const QString &tabKey, const QString &model,
                           const QString &environment, const Room &room)
{
    _loadIfNeeded();
    // Rooms of another environment never fit this one: the file keeps this one's.
    if (environment != i_sEnvironment) {
        // The file has one environment text for all its rooms, so the old ones must go before the
        // new text is set; otherwise they would be answered as fitting it.
        i_oRoom_m.clear();
        i_sEnvironment = environment;
        i_bChanged = true;
    }
    const QString key = _roomKey(tabKey, model);
    const auto found = i_oRoom_m.constFind(key);
    // An unchanged room does not raise the flag, so opening the same tabs again causes no write.
    if (found != i_oRoom_m.constEnd() && *found == room)
        return;
    i_oRoom_m.insert(key, room);
    i_bChanged = true;
}

bool EditorTabRooms::save()
{
    // Rooms loaded for another path are not written into the current folder; they stay in memory
    // until the next find() or learn() reloads.
    if (!i_bLoaded || !i_bChanged || i_sPath.isEmpty() || i_sPath != filePath())
        return true;
    QJsonArray rooms;
    // In key order, so the same rooms make the same file.
    QStringList keys = i_oRoom_m.keys();
    // QHash order can differ from one process to the next.
    keys.sort();
    for (const QString &key : std::as_const(keys)) {
        const qsizetype cut = key.indexOf(QLatin1Char('\n'));
        QJsonObject entry;
        entry.insert(QLatin1String("tab"), key.left(cut));
        entry.insert(QLatin1String("model"), key.mid(cut + 1));
        entry.insert(QLatin1String("room"), roomNumbers(i_oRoom_m.value(key)));
        rooms.append(entry);
    }
    QJsonObject root;
    root.insert(QLatin1String("format"), c_iRoomFormat);
    root.insert(QLatin1String("environment"), i_sEnvironment);
    root.insert(QLatin1String("rooms"), rooms);
    QString error;
    const QString folder = QFileInfo(i_sPath).absolutePath();
    // What a write cut short by a killed process left beside the file.
    foundation::DurableFile::removeLeftovers(i_sPath);
    // The write is tried only once the folder exists; if mkpath() fails, the logged error text is
    // empty.
    if (!QDir().mkpath(folder) ||
        !foundation::DurableFile::write(i_sPath, QJsonDocument(root).toJson(), &error)) {
        logRooms(foundation::LogLevel::WARNING,
                 QStringLiteral("Editor tab rooms not written: ") + i_sPath + QLatin1Char(' ') +
                     error);
        // i_bChanged stays up, so the next save() tries again.
        return false;
    }
    i_bChanged = false;
    return true;
}

void EditorTabRooms::forgetProcess()
{
    // Rooms learned but not saved are lost here, while the file stays as it is.
    i_bLoaded = false;
    i_sPath.clear();
    i_sEnvironment.clear();
    i_oRoom_m.clear();
    i_bChanged = false;
}

void EditorTabRooms::forgetInstallation()
{
    forgetProcess();
    const QString path = filePath();
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace kelp::editor
