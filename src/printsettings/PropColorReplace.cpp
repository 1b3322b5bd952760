/*
 * Keeps colour replacement entries as texts in a property table and serves them as sorted maps. An
 * entry is keyed by a packed colour value or a name and holds ink amounts, Lab numbers, or the
 * start and end amounts of a gradation. Reads parse a whole kind and cache it under a lock
 * together with the table's revision, so a changed table is parsed again. A change to one entry
 * edits the texts in place when they are in canonical form, and otherwise rewrites the kind. A
 * preset whose load was refused is marked damaged, which keeps a save from replacing its file.
 */
#include "printsettings/PropColorReplace.h"

#include "printsettings/AbAdjustControler.h"
#include "printsettings/ColorReplaceControler.h"
#include "printsettings/CurveCodec.h"
#include "printsettings/PresetMove.h"
#include "printsettings/SpecialInksetKeys.h"

#include "settings/ClProfileControlers.h"
#include "settings/DeviceProfile.h"
#include "settings/ProfileUtil.h"
#include "settings/SortedProperties.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/lang/JavaNumber.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <iterator>
#include <type_traits>

namespace kelp::printsettings {

namespace {

using ReplaceKind = PropColorReplace::Kind;

QString replaceKey(const char *key)
{
    return QString::fromLatin1(key);
}

// The handler works on the exception in flight, so one is raised and caught on the spot; the
// caller then goes on with the next entry.
void replaceLogSkipped(const QString &key, const QString &text)
{
    try {
        foundation::ExceptionUtil::abnormalReturn(
            QStringLiteral("malformed colour replace entry %1=%2").arg(key, text));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Java's String.split with a single-character separator: trailing empty parts are dropped.
QStringList replaceSplit(const QString &text, QChar separator)
{
    // Java gives one empty part for an empty text, while the loop below would drop it and leave
    // none.
    if (text.isEmpty())
        return {text};
    QStringList parts = text.split(separator);
    // "1,2,," gives two parts, whereas ",2" keeps its empty first part, so a leading gap still
    // counts as a field.
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    return parts;
}

// Tells entries keyed by four colour bytes from those keyed by a name; it decides which key field
// of Entry is filled and compared.
bool replaceIsValueKind(ReplaceKind kind)
{
    return kind == ReplaceKind::ColorValueToInk || kind == ReplaceKind::ColorValueToLab ||
           kind == ReplaceKind::GradationValueToInk;
}

bool replaceIsLabKind(ReplaceKind kind)
{
    return kind == ReplaceKind::ColorValueToLab || kind == ReplaceKind::ColorNameToLab;
}

bool replaceIsGradationKind(ReplaceKind kind)
{
    return kind == ReplaceKind::GradationValueToInk || kind == ReplaceKind::GradationNameToInk;
}

// One part of amounts: exactly count fields, each an integer (or a number for Lab parts).
bool replaceParsePart(const QString &part, int count, bool lab, QList<double> &numbers)
{
    // On failure numbers may already hold the fields before the bad one, so an entry that did not
    // parse has to be dropped whole, as the callers of _parseEntry do.
    const QStringList fields = replaceSplit(part, QLatin1Char(','));
    if (fields.size() != count)
        return false;
    for (const QString &field : fields) {
        if (lab) {
            const std::optional<double> value = foundation::JavaNumber::parseDouble(field);
            if (!value)
                return false;
            // Rounded to single precision at once, so the number held is the one replaceNumberText
            // writes back.
            numbers.append(double(float(*value)));
        } else {
            const std::optional<int> value = CurveCodec::parseInt(field);
            if (!value)
                return false;
            numbers.append(*value);
        }
    }
    return true;
}

// Ink amounts travel as doubles next to the Lab numbers; a double holds each 32-bit integer
// exactly, so the way back through int loses nothing of a parsed amount.
QString replaceNumberText(double number, bool lab)
{
    return lab ? foundation::JavaNumber::toString(float(number)) : QString::number(int(number));
}

template <class Value> Value replaceValueOf(const QList<double> &numbers)
{
    Value value;
    for (double number : numbers)
        value.append(typename Value::value_type(number));
    return value;
}

} // namespace

// Sets version, header and path together. The folder is the profile name, an underscore and the
// inkset code, the same form getDir builds from the stored keys, so a moved preset lands where
// this path looks for it.
void PropColorReplace::_setPresetPath(const QString &profileName, int inksetCode)
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(HEADER);
    i_sMyFullPath = i_ctlrAdj->getSubDirPath(profileName + QLatin1Char('_') +
                                             SpecialInksetKeys::codeText(inksetCode)) +
                    QDir::separator() + i_sReplace + QLatin1Char('.') +
                    QLatin1String(FILE_EXTENSION);
}

PropColorReplace::PropColorReplace(AbAdjustControler *controler, const QString &profileName,
                                   int inksetCode, const QString &name)
    : i_ctlrAdj(controler), i_sReplace(name)
{
    // The path has to stand before loadProperty, which reads the file found there.
    _setPresetPath(profileName, inksetCode);
    loadProperty();
}

PropColorReplace::PropColorReplace(AbAdjustControler *controler, const QString &profileName,
                                   int inksetCode, const QString &name,
                                   const settings::SortedProperties &stored)
    : i_ctlrAdj(controler), i_sReplace(name)
{
    // Takes over a table read elsewhere: no file is opened, and neither the version change nor the
    // defaults are run from here. Only the profile check decides whether the table is kept.
    _setPresetPath(profileName, inksetCode);
    *i_propThis = stored;
    QString reason;
    i_bLoadedAsStored = _checkLoadConcrete(reason);
    // A refused table is emptied below, and the mark keeps a later save from putting that empty
    // table over the file.
    i_bDamaged = !i_bLoadedAsStored;
    if (!i_bLoadedAsStored)
        clear();
}

bool PropColorReplace::loadProperty()
{
    const bool loaded = AbTextProperty::loadProperty();
    // The mark alone does not block saving: saveProperty also asks whether something lies at the
    // path, so a preset without a file can still be written.
    i_bDamaged = !loaded;
    return loaded;
}

bool PropColorReplace::saveProperty()
{
    // QFileInfo::exists follows links and is false for one whose target is gone; the second test
    // covers that case, so such a link is not written through either.
    if (i_bDamaged && (QFileInfo::exists(getPath()) || QFileInfo(getPath()).isSymLink())) {
        try {
            foundation::ExceptionUtil::abnormalReturn(
                QStringLiteral("not written over a file that was refused: ") + getPath());
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        foundation::MsgIssue::warning(foundation::MsgLocalizer::getFormatString(
            QStringLiteral("EJ1_FLE001_SAVE"), QVariantList{getPath()}));
        return false;
    }
    // The cast gives null for a controller of another type, which then has no content to forget.
    auto *replace = dynamic_cast<ColorReplaceControler *>(i_ctlrAdj);
    if (replace)
        replace->forgetContent(getPath());
    // Content is forgotten on both sides of the write: a reader in between could take the old file
    // in again, and a failed write may still have changed the file.
    const bool saved = AbTextProperty::saveProperty();
    if (replace)
        replace->forgetContent(getPath());
    // After a good save the file is this object's own, so later saves go through.
    if (saved)
        i_bDamaged = false;
    return saved;
}

PropColorReplace::PropColorReplace(AbAdjustControler *controler, const QString &name,
                                   const settings::DeviceProfile &profile,
                                   const std::optional<settings::SpecialInksetItem> &inkset)
    : i_ctlrAdj(controler), i_sReplace(name)
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(HEADER);
    set(replaceKey(KEY_PROFILE_NAME), profile.getName());
    // Stored first, because getSpInks below reads the special inks back from this same table.
    SpecialInksetKeys::setInkset(*this, inkset);
    // The multi-colour columns: the profile's own inks that are not flagged (bit 0 of their
    // attribute), then the special inks but the clear ones.
    QList<int> columns;
    for (const settings::InkItem &ink : profile.getProfileInks()) {
        // An attribute of 2 has bit 0 clear and gives a column, 3 does not; a missing attribute
        // counts as 0 and gives one. Inks without a code are passed over.
        if (ink.getCode() && (ink.getAttr().value_or(0) & 1) == 0)
            columns.append(*ink.getCode());
    }
    for (int code : getSpInks()) {
        // A special ink the profile carries among its own inks is already a column.
        if (!foundation::InkLiteral::isClearInk(code) && !columns.contains(code))
            columns.append(code);
    }
    set(replaceKey(KEY_MULTI_COLOR_INK), SpecialInksetKeys::joinCodes(columns));
    set(replaceKey(KEY_MULTI_COLOR_INK_COUNT), int(columns.size()));
    // Runs after the keys above are set: it fills only missing ones, so the inkset and columns
    // chosen here stay.
    _setDefaults();
    // Only the path is prepared; the constructor itself neither loads nor saves.
    i_sMyFullPath =
        i_ctlrAdj->getSubDirPath(profile.getName() + QLatin1Char('_') +
                                 SpecialInksetKeys::codeText(SpecialInksetKeys::codeOf(inkset))) +
        QDir::separator() + name + QLatin1Char('.') + QLatin1String(FILE_EXTENSION);
}

// The revision is read as an argument, before the delegated constructor copies the table, so a
// change during the copy shows up as a difference.
PropColorReplace::PropColorReplace(const PropColorReplace &other)
    : PropColorReplace(other, other.i_propThis->revision())
{
}

PropColorReplace::PropColorReplace(const PropColorReplace &other, quint64 before)
    : settings::AbTextProperty(other), i_ctlrAdj(other.i_ctlrAdj), i_sReplace(other.i_sReplace),
      i_bDamaged(other.i_bDamaged)
{
    // Revisions are never reused: the same one before and after the table was copied means the
    // copy holds the table the parsed kinds were read from.
    std::scoped_lock guard(other.i_oParsed.oLock);
    if (other.i_oParsed.oKinds.nRevision == before && other.i_propThis->revision() == before) {
        i_oParsed.oKinds = other.i_oParsed.oKinds;
        // The copied table has a revision of its own; without this stamp the first read would
        // throw the copied kinds away.
        i_oParsed.oKinds.nRevision = i_propThis->revision();
    }
}

// Moves a preset from the flat folder into its profile's folder. Failures raised inside the try
// block end in its handler, so the object is still built; when the move did not succeed, its path
// stays the flat one.
PropColorReplace::PropColorReplace(AbAdjustControler *controler, const QString &name)
    : i_ctlrAdj(controler), i_sReplace(name)
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(HEADER);
    const QString flat = i_ctlrAdj->getPropertyDir() + QDir::separator() + name + QLatin1Char('.') +
                         QLatin1String(FILE_EXTENSION);
    // The load goes by this path, so it has to name the old place first.
    i_sMyFullPath = flat;
    try {
        if (!loadProperty())
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("cannot move ") + flat);
        // The target folder depends on the profile name and inkset in the loaded table, so it can
        // be asked for only after the load. It is null when the name cannot serve as a folder
        // name.
        const QString dir = getDir();
        if (dir.isNull())
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no folder for ") + flat);
        const QString unique =
            dir + QDir::separator() + name + QLatin1Char('.') + QLatin1String(FILE_EXTENSION);
        PresetMove::moveFile(flat, unique,
                             [this](const QString &path) { return _backupProperty(path); });
        // Switched only once the move has returned; an exception before this leaves the flat path
        // standing.
        i_sMyFullPath = unique;
        // This object only moved the file; the registry finds the preset in its new folder.
        clear();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

std::unique_ptr<settings::AbTextProperty> PropColorReplace::clone() const
{
    // The copy constructor also brings the parsed kinds along when they match the table, so a
    // clone need not parse again.
    return std::unique_ptr<settings::AbTextProperty>(new PropColorReplace(*this));
}

QString PropColorReplace::kindName(Kind kind)
{
    // These names are the stems of the stored keys, so changing one would orphan the entries in
    // existing files. The last kind leaves the switch for the final return, which gives the
    // function a result on each path without a default label.
    switch (kind) {
    case Kind::ColorValueToInk:
        return QStringLiteral("ColorValueToInk");
    case Kind::ColorValueToLab:
        return QStringLiteral("ColorValueToLab");
    case Kind::ColorNameToInk:
        return QStringLiteral("ColorNameToInk");
    case Kind::ColorNameToLab:
        return QStringLiteral("ColorNameToLab");
    case Kind::GradationValueToInk:
        return QStringLiteral("GradationValueToInk");
    case Kind::GradationNameToInk:
        break;
    }
    return QStringLiteral("GradationNameToInk");
}

QString PropColorReplace::entryKey(Kind kind, int index)
{
    // _count reads the index back with toInt, so what follows the underscore has to stay a plain
    // number.
    return kindName(kind) + QLatin1Char('_') + SpecialInksetKeys::codeText(index);
}

// Packs K, C, M, Y into one key: 255, 0, 0, 1 gives 0xFF000001, which is -16777215 as a signed
// number. Keys with K of 128 or more are therefore negative and sort before the others. The parts
// are added, not masked, so a Y of 256 carries into M.
qint32 PropColorReplace::colorValue(int k, int c, int m, int y)
{
    // (K << 24) + (C << 16) + (M << 8) + Y in 32-bit arithmetic, as the file's writer did.
    return qint32((quint32(k) << 24) + (quint32(c) << 16) + (quint32(m) << 8) + quint32(y));
}

int PropColorReplace::_inkCount() const
{
    // A missing or unreadable count gives 0 columns; the expected length of ink entries follows
    // from this number.
    return SpecialInksetKeys::readInteger(*this, replaceKey(KEY_MULTI_COLOR_INK_COUNT)).value_or(0);
}

int PropColorReplace::_count(Kind kind) const
{
    const int count =
        SpecialInksetKeys::readInteger(*this, kindName(kind) + QStringLiteral("Count")).value_or(0);
    // Each entry takes a key of its own, so a count no larger than the table is plausible and
    // taken as it is, with negative ones raised to 0.
    if (count <= getProperty().size())
        return qMax(count, 0);
    // More entries than the file has keys: the count reaches no further than the last entry
    // present, so a damaged count never sends the readers and writers through it.
    const QString prefix = kindName(kind) + QLatin1Char('_');
    // The underscore in the prefix keeps the kind's own Count key out of the search.
    int end = 0;
    for (const QString &key : getProperty().keys()) {
        if (!key.startsWith(prefix))
            continue;
        bool ok = false;
        const int index = key.mid(prefix.size()).toInt(&ok);
        // With a count of 1000000 in a table of 20 keys that has entries 0 and 3, the result is 4:
        // one past the highest index, the gap included. Key order does not matter.
        if (ok && index >= end && index < count)
            end = index + 1;
    }
    return end;
}

// The number of amounts one entry must hold: with 6 ink columns a colour has 6, a gradation 12,
// and a Lab entry 3 whatever the columns.
int PropColorReplace::_length(Kind kind) const
{
    if (replaceIsLabKind(kind))
        return 3;
    return replaceIsGradationKind(kind) ? 2 * _inkCount() : _inkCount();
}

// Splits one stored text into its key and its amounts. The entry is usable only when the result is
// true, as it may be partly filled on failure.
bool PropColorReplace::_parseEntry(Kind kind, const QString &text, Entry &entry) const
{
    const int parts = replaceIsGradationKind(kind) ? 2 : 1;
    const int fields = replaceIsLabKind(kind) ? 3 : _inkCount();
    QStringList amountParts;
    bool ok = true;
    if (replaceIsValueKind(kind)) {
        const QStringList split = replaceSplit(text, QLatin1Char(';'));
        const QStringList bytes = replaceSplit(split.first(), QLatin1Char(','));
        // The colour bytes take one part, so a gradation needs at least three. Further parts are
        // ignored here, but _readKind then finds the text unlike a rewrite's.
        ok = split.size() > parts && bytes.size() == 4;
        int kcmy[4] = {0, 0, 0, 0};
        for (int b = 0; ok && b < 4; ++b) {
            const std::optional<int> value = CurveCodec::parseInt(bytes.at(b));
            ok = value.has_value();
            kcmy[b] = value.value_or(0);
        }
        entry.iValue = colorValue(kcmy[0], kcmy[1], kcmy[2], kcmy[3]);
        amountParts = split.mid(1, parts);
    } else {
        // Names are split from the right, so a spot name holding ";" keeps it.
        qsizetype end = text.size();
        for (int p = 0; ok && p < parts; ++p) {
            // At end 0 the start position would be -1, which lastIndexOf takes as the last
            // character; the test stops the search from beginning again at the right.
            const qsizetype at = end > 0 ? text.lastIndexOf(QLatin1Char(';'), end - 1) : -1;
            ok = at >= 0;
            if (ok) {
                // Working from the right meets the end amounts first; prepending restores start
                // before end. "A;B;0,0;5,5" as a gradation gives the name "A;B" and the parts
                // "0,0" and "5,5".
                amountParts.prepend(text.mid(at + 1, end - at - 1));
                end = at;
            }
        }
        entry.sName = text.left(end);
    }
    // Both parts of a gradation go into one list, start amounts first, which is the layout
    // _entryText cuts in two again.
    for (int p = 0; ok && p < amountParts.size(); ++p)
        ok = replaceParsePart(amountParts.at(p), fields, replaceIsLabKind(kind), entry.aNumber);
    return ok;
}

// Reads the entries of a kind in index order. Gaps and malformed texts are passed over, the latter
// logged, and the flag tells whether the texts are exactly what a rewrite would produce, the
// condition for _putEntry to edit in place.
QList<PropColorReplace::Entry> PropColorReplace::_readKind(Kind kind, bool *canonical) const
{
    const int count = _count(kind);
    bool ordered = true;
    QList<Entry> entries;
    for (int i = 0; i < count; ++i) {
        const QString key = entryKey(kind, i);
        const QString text = getString(key);
        if (text.isNull()) {
            ordered = false;
            continue;
        }
        Entry entry;
        if (!_parseEntry(kind, text, entry)) {
            replaceLogSkipped(key, text);
            ordered = false;
            continue;
        }
        if (!entries.isEmpty()) {
            const Entry &last = entries.constLast();
            // Keys must rise strictly, so a repeated key also spoils the flag. The comparisons are
            // those of QMap, which makes the position in the map equal to the stored index.
            ordered = ordered && (replaceIsValueKind(kind) ? last.iValue < entry.iValue
                                                           : last.sName < entry.sName);
        }
        // A text written otherwise than a rewrite writes it is rewritten with the next change.
        ordered = ordered && (entry.aNumber.size() == _length(kind) && text == _entryText(kind, entry));
        entries.append(entry);
    }
    if (canonical)
        *canonical = ordered;
    return entries;
}

// The entry must hold _length(kind) numbers, as they are fetched by index; the callers check that
// first. Value -16777215 with amounts 10 and 20 gives "255,0,0,1;10,20".
QString PropColorReplace::_entryText(Kind kind, const Entry &entry) const
{
    const int length = _length(kind);
    const bool lab = replaceIsLabKind(kind);
    QString text;
    if (replaceIsValueKind(kind)) {
        // Unsigned, so the shift brings in zeros; a signed shift would turn a K of 255 into -1.
        const quint32 value = quint32(entry.iValue);
        text = QStringLiteral("%1,%2,%3,%4")
                   .arg(value >> 24)
                   .arg((value >> 16) & 0xFF)
                   .arg((value >> 8) & 0xFF)
                   .arg(value & 0xFF);
    } else {
        text = entry.sName;
    }
    // A gradation holds its start amounts, then its end amounts, as two parts.
    const int partCount = replaceIsGradationKind(kind) ? 2 : 1;
    // A gradation over 2 inks has 4 numbers and 2 per part: indexes 0 and 1 are the start, 2 and 3
    // the end.
    const int perPart = length / partCount;
    for (int p = 0; p < partCount; ++p) {
        QStringList numbers;
        for (int k = p * perPart; k < (p + 1) * perPart; ++k)
            numbers.append(replaceNumberText(entry.aNumber.at(k), lab));
        text += QLatin1Char(';') + numbers.join(QLatin1Char(','));
    }
    return text;
}

void PropColorReplace::_writeKind(Kind kind, const std::optional<QList<Entry>> &entries)
{
    // Read before the Count key is overwritten below, as it tells how many old entries may be left
    // over.
    const int oldCount = _count(kind);
    const int length = _length(kind);
    int j = 0;
    if (entries) {
        for (const Entry &entry : *entries) {
            // An entry of the wrong length is left out and does not use up an index, so the stored
            // numbering has no gap.
            if (entry.aNumber.size() != length)
                continue;
            set(entryKey(kind, j), _entryText(kind, entry));
            ++j;
        }
    }
    // After 3 entries replace 5, the texts at 3 and 4 go. Without entries j is 0, so the whole
    // kind is emptied.
    for (int i = j; i < oldCount; ++i)
        remove(entryKey(kind, i));
    set(kindName(kind) + QStringLiteral("Count"), j);
}

template <class Key, class Value>
QMap<Key, Value> PropColorReplace::_readMap(Kind kind, bool *canonical) const
{
    // Locking is kept apart from the parsing, so that _putEntry can parse and change the cache
    // under one hold of the lock.
    std::scoped_lock guard(i_oParsed.oLock);
    return _readMapLocked<Key, Value>(kind, canonical);
}

template <class Key, class Value>
QMap<Key, Value> PropColorReplace::_readMapLocked(Kind kind, bool *canonical) const
{
    // Taken before the parse: a change made meanwhile is parsed again on the next call.
    const quint64 revision = i_propThis->revision();
    // The revision covers the whole table, so a change to whichever key drops the parsed maps of
    // all kinds, not just the one asked for.
    if (i_oParsed.oKinds.nRevision != revision) {
        i_oParsed.oKinds = ParsedKinds();
        i_oParsed.oKinds.nRevision = revision;
    }
    std::optional<QMap<Key, Value>> &parsed = i_oParsed.oKinds.template slot<Key, Value>(kind);
    if (!parsed) {
        QMap<Key, Value> map;
        bool ordered = false;
        // Of two entries with the same key the later one stands; the flag is then false, so the
        // next change rewrites the kind without the repeat.
        for (const Entry &entry : _readKind(kind, &ordered)) {
            if constexpr (std::is_same_v<Key, QString>)
                map.insert(entry.sName, replaceValueOf<Value>(entry.aNumber));
            else
                map.insert(entry.iValue, replaceValueOf<Value>(entry.aNumber));
        }
        parsed = std::move(map);
        i_oParsed.oKinds.aCanonical[int(kind)] = ordered;
    }
    if (canonical)
        *canonical = i_oParsed.oKinds.aCanonical[int(kind)];
    // Returned by value: the caller's map shares its data with the cache until either changes, and
    // stays valid once the lock is gone.
    return *parsed;
}

template <class Key, class Value>
void PropColorReplace::_writeMap(Kind kind, const std::optional<QMap<Key, Value>> &entries)
{
    if (!entries) {
        _writeKind(kind, std::nullopt);
        return;
    }
    QList<Entry> list;
    // The map runs in key order, so the texts come out in the order that lets later single changes
    // be made in place.
    for (auto it = entries->cbegin(); it != entries->cend(); ++it) {
        Entry entry;
        if constexpr (std::is_same_v<Key, QString>)
            entry.sName = it.key();
        else
            entry.iValue = it.key();
        for (auto number : it.value())
            entry.aNumber.append(double(number));
        list.append(entry);
    }
    _writeKind(kind, list);
}

// Sets one entry, or deletes it when value is empty. The short way touches only the texts that
// change or move; the long way at the end rewrites the kind from the map.
template <class Key, class Value>
void PropColorReplace::_putEntry(Kind kind, const Key &key, const std::optional<Value> &value)
{
    QMap<Key, Value> map;
    {
        std::scoped_lock guard(i_oParsed.oLock);
        bool canonical = false;
        map = _readMapLocked<Key, Value>(kind, &canonical);
        const auto found = map.constFind(key);
        // Stored as a rewrite stores them, the entries need no rewrite: a changed entry gets its
        // new text in place, a new one goes in at its place in key order and a deleted one goes
        // out, the entries after it moving one index with their texts as they are. A missing
        // entry deleted changes nothing.
        if (canonical && !value && found == map.cend())
            return;
        const int count = _count(kind);
        // Equal sizes mean that map position and stored index agree. Amounts of another length
        // take the long way, where _writeKind leaves them out.
        if (canonical && int(map.size()) == count && (!value || value->size() == _length(kind))) {
            // The const view keeps lowerBound from detaching the map, which shares its data with
            // the cache; its iterators would then belong to another copy than found.
            const QMap<Key, Value> &entries = map;
            // With keys 10, 20 and 40, a new 30 gets position 2, that of the first larger key; a
            // key above them all gets position 3, the end.
            const int at = int(std::distance(
                entries.cbegin(), found != entries.cend() ? found : entries.lowerBound(key)));
            QString text;
            if (value) {
                Entry entry;
                if constexpr (std::is_same_v<Key, QString>)
                    entry.sName = key;
                else
                    entry.iValue = key;
                for (auto number : *value)
                    entry.aNumber.append(double(number));
                text = _entryText(kind, entry);
            }
            if (value && found != map.cend()) {
                set(entryKey(kind, at), text);
            } else if (value) {
                // Moves from the end backwards, since going forwards would overwrite texts not yet
                // moved. For the new 30 the text of 40 goes from 2 to 3, then 2 is free.
                for (int i = count - 1; i >= at; --i)
                    set(entryKey(kind, i + 1), getString(entryKey(kind, i)));
                set(entryKey(kind, at), text);
                set(kindName(kind) + QStringLiteral("Count"), count + 1);
            } else {
                // Here forwards is right: deleting 10 moves 20 to 0 and 40 to 1, and the leftover
                // text at 2 is removed.
                for (int i = at; i + 1 < count; ++i)
                    set(entryKey(kind, i), getString(entryKey(kind, i + 1)));
                remove(entryKey(kind, count - 1));
                set(kindName(kind) + QStringLiteral("Count"), count - 1);
            }
            // The cache takes the change as the next parse reads it; the keys of the other
            // kinds were not touched. Anything unexpected leaves it to that parse. (The copy
            // goes first: the cache then changes without copying its entries.)
            map = QMap<Key, Value>();
            std::optional<QMap<Key, Value>> &parsed =
                i_oParsed.oKinds.template slot<Key, Value>(kind);
            bool same = parsed.has_value();
            if (value) {
                Entry stored;
                // The new text is parsed back, so the cache gets the numbers a fresh read would
                // give, and a key that does not survive the round trip is noticed.
                same = same && _parseEntry(kind, text, stored);
                if constexpr (std::is_same_v<Key, QString>)
                    same = same && stored.sName == key;
                else
                    same = same && stored.iValue == key;
                if (same)
                    parsed->insert(key, replaceValueOf<Value>(stored.aNumber));
            } else if (same) {
                parsed->remove(key);
            }
            // Stamping the new revision keeps the cache valid. Without the stamp the old revision
            // no longer matches and the next read parses again.
            if (same)
                i_oParsed.oKinds.nRevision = i_propThis->revision();
            return;
        }
    }
    if (value)
        map.insert(key, *value);
    else
        map.remove(key);
    // The lock is released by now. The writes leave the cached revision behind, so the next read
    // picks up the rewritten texts.
    _writeMap<Key, Value>(kind, map);
}

PropColorReplace::ValueMap<PropColorReplace::Inks> PropColorReplace::getColorValueToInks() const
{
    // The template types must fit the kind, as they select the cache slot: qint32 for value keys,
    // QString for names, Lab for the two Lab kinds and Inks for the rest.
    return _readMap<qint32, Inks>(Kind::ColorValueToInk);
}

PropColorReplace::ValueMap<PropColorReplace::Lab> PropColorReplace::getColorValueToLabs() const
{
    return _readMap<qint32, Lab>(Kind::ColorValueToLab);
}

PropColorReplace::NameMap<PropColorReplace::Inks> PropColorReplace::getColorNameToInks() const
{
    return _readMap<QString, Inks>(Kind::ColorNameToInk);
}

PropColorReplace::NameMap<PropColorReplace::Lab> PropColorReplace::getColorNameToLabs() const
{
    return _readMap<QString, Lab>(Kind::ColorNameToLab);
}

// Each list holds the start amounts followed by the end amounts, twice as many numbers as there
// are ink columns.
PropColorReplace::ValueMap<PropColorReplace::Inks> PropColorReplace::getGradationValueToInks() const
{
    return _readMap<qint32, Inks>(Kind::GradationValueToInk);
}

PropColorReplace::NameMap<PropColorReplace::Inks> PropColorReplace::getGradationNameToInks() const
{
    return _readMap<QString, Inks>(Kind::GradationNameToInk);
}

namespace {

// Copies the value out, because the map passed in is a temporary of the calling getter. An empty
// result means the key is absent, which differs from an entry of zeros.
template <class Map, class Key>
std::optional<typename Map::mapped_type> replaceFind(const Map &map, const Key &key)
{
    const auto found = map.constFind(key);
    return found == map.constEnd() ? std::nullopt
                                   : std::optional<typename Map::mapped_type>(found.value());
}

} // namespace

// The value is the packed form made by colorValue.
std::optional<PropColorReplace::Inks> PropColorReplace::getColorValueToInk(qint32 value) const
{
    return replaceFind(getColorValueToInks(), value);
}

std::optional<PropColorReplace::Lab> PropColorReplace::getColorValueToLab(qint32 value) const
{
    return replaceFind(getColorValueToLabs(), value);
}

std::optional<PropColorReplace::Inks> PropColorReplace::getColorNameToInk(const QString &name) const
{
    return replaceFind(getColorNameToInks(), name);
}

std::optional<PropColorReplace::Lab> PropColorReplace::getColorNameToLab(const QString &name) const
{
    return replaceFind(getColorNameToLabs(), name);
}

std::optional<PropColorReplace::Inks> PropColorReplace::getGradationValueToInk(qint32 value) const
{
    return replaceFind(getGradationValueToInks(), value);
}

std::optional<PropColorReplace::Inks>
PropColorReplace::getGradationNameToInk(const QString &name) const
{
    return replaceFind(getGradationNameToInks(), name);
}

// Replaces the whole kind: stored entries that are not in the map are removed, and std::nullopt
// empties the kind just as an empty map does.
void PropColorReplace::setColorValueToInks(const std::optional<ValueMap<Inks>> &entries)
{
    _writeMap<qint32, Inks>(Kind::ColorValueToInk, entries);
}

void PropColorReplace::setColorValueToLabs(const std::optional<ValueMap<Lab>> &entries)
{
    _writeMap<qint32, Lab>(Kind::ColorValueToLab, entries);
}

void PropColorReplace::setColorNameToInks(const std::optional<NameMap<Inks>> &entries)
{
    _writeMap<QString, Inks>(Kind::ColorNameToInk, entries);
}

void PropColorReplace::setColorNameToLabs(const std::optional<NameMap<Lab>> &entries)
{
    _writeMap<QString, Lab>(Kind::ColorNameToLab, entries);
}

// Lists need start and end amounts for each column; those of another length are left out by
// _writeKind.
void PropColorReplace::setGradationValueToInks(const std::optional<ValueMap<Inks>> &entries)
{
    _writeMap<qint32, Inks>(Kind::GradationValueToInk, entries);
}

void PropColorReplace::setGradationNameToInks(const std::optional<NameMap<Inks>> &entries)
{
    _writeMap<QString, Inks>(Kind::GradationNameToInk, entries);
}

// Adds the entry or replaces the one with the same key, leaving the others as they are.
void PropColorReplace::setColorValueToInk(qint32 value, const Inks &inks)
{
    _putEntry<qint32, Inks>(Kind::ColorValueToInk, value, inks);
}

void PropColorReplace::setColorValueToLab(qint32 value, const Lab &lab)
{
    _putEntry<qint32, Lab>(Kind::ColorValueToLab, value, lab);
}

void PropColorReplace::setColorNameToInk(const QString &name, const Inks &inks)
{
    _putEntry<QString, Inks>(Kind::ColorNameToInk, name, inks);
}

void PropColorReplace::setColorNameToLab(const QString &name, const Lab &lab)
{
    _putEntry<QString, Lab>(Kind::ColorNameToLab, name, lab);
}

void PropColorReplace::setGradationValueToInk(qint32 value, const Inks &inks)
{
    _putEntry<qint32, Inks>(Kind::GradationValueToInk, value, inks);
}

void PropColorReplace::setGradationNameToInk(const QString &name, const Inks &inks)
{
    _putEntry<QString, Inks>(Kind::GradationNameToInk, name, inks);
}

void PropColorReplace::deleteColorValueToInk(qint32 value)
{
    // An empty value means deletion. The types are spelled out since std::nullopt gives the
    // template nothing to deduce them from.
    _putEntry<qint32, Inks>(Kind::ColorValueToInk, value, std::nullopt);
}

void PropColorReplace::deleteColorValueToLab(qint32 value)
{
    _putEntry<qint32, Lab>(Kind::ColorValueToLab, value, std::nullopt);
}

// Names match exactly, case included, as they are plain QString keys.
void PropColorReplace::deleteColorNameToInk(const QString &name)
{
    _putEntry<QString, Inks>(Kind::ColorNameToInk, name, std::nullopt);
}

void PropColorReplace::deleteColorNameToLab(const QString &name)
{
    _putEntry<QString, Lab>(Kind::ColorNameToLab, name, std::nullopt);
}

void PropColorReplace::deleteGradationValueToInk(qint32 value)
{
    _putEntry<qint32, Inks>(Kind::GradationValueToInk, value, std::nullopt);
}

void PropColorReplace::deleteGradationNameToInk(const QString &name)
{
    _putEntry<QString, Inks>(Kind::GradationNameToInk, name, std::nullopt);
}

// Goes by the stored counts without parsing, so gaps and malformed texts are included and the sum
// can exceed the sizes of the maps.
int PropColorReplace::getEntryCount() const
{
    int count = 0;
    for (Kind kind : {Kind::ColorValueToInk, Kind::ColorValueToLab, Kind::ColorNameToInk,
                      Kind::ColorNameToLab, Kind::GradationValueToInk, Kind::GradationNameToInk})
        count += _count(kind);
    return count;
}

int PropColorReplace::getMonoColorSrc() const
{
    return getInteger(replaceKey(KEY_MONO_COLOR_SRC));
}

void PropColorReplace::setMonoColorSrc(int ink)
{
    set(replaceKey(KEY_MONO_COLOR_SRC), ink);
}

QList<int> PropColorReplace::getMonoColorDst() const
{
    return SpecialInksetKeys::parseCodes(getString(replaceKey(KEY_MONO_COLOR_DST)))
        .value_or(QList<int>());
}

// List and count are written together to keep them in step; std::nullopt stores an empty list and
// a count of 0.
void PropColorReplace::setMonoColorDst(const std::optional<QList<int>> &inks)
{
    const QList<int> codes = inks.value_or(QList<int>());
    set(replaceKey(KEY_MONO_COLOR_DST), SpecialInksetKeys::joinCodes(codes));
    set(replaceKey(KEY_MONO_COLOR_DST_COUNT), int(codes.size()));
}

// Gives the columns by ink code, or an empty list when the text cannot be read. Entry lengths go
// by the separate count key, not by the size of this list.
QList<int> PropColorReplace::getMultiColorInk() const
{
    return SpecialInksetKeys::parseCodes(getString(replaceKey(KEY_MULTI_COLOR_INK)))
        .value_or(QList<int>());
}

QList<int> PropColorReplace::getSpInks() const
{
    return SpecialInksetKeys::getSpInks(*this);
}

QString PropColorReplace::getSpecialInksetDesc() const
{
    return SpecialInksetKeys::getSpecialInksetDesc(*this);
}

QString PropColorReplace::getDir() const
{
    // The name comes from a file that may have arrived inside a restored job archive.
    const QString profile = getString(replaceKey(KEY_PROFILE_NAME));
    // A name with more than one path part could lead out of the preset folders. The null result
    // makes the moving constructor give up.
    if (!foundation::NameCheck::isSingleComponent(profile))
        return QString();
    return i_ctlrAdj->getSubDirPath(profile + QLatin1Char('_') + getSpecialInksetDesc());
}

void PropColorReplace::_setDefaults()
{
    AbTextProperty::_setDefaults();
    // Fills gaps only, so values loaded from a file or set by a constructor beforehand are kept.
    const auto setMissing = [this](const QString &key, const QString &value) {
        if (!containsKey(key))
            set(key, value);
    };
    setMissing(replaceKey(KEY_REPLACE_MODE), QStringLiteral("0"));
    for (Kind kind : {Kind::ColorValueToInk, Kind::ColorValueToLab, Kind::ColorNameToInk,
                      Kind::ColorNameToLab, Kind::GradationValueToInk, Kind::GradationNameToInk})
        setMissing(kindName(kind) + QStringLiteral("Count"), QStringLiteral("0"));
    setMissing(replaceKey(KEY_MONO_COLOR_SRC), QStringLiteral("4"));
    setMissing(replaceKey(KEY_MONO_COLOR_DST_COUNT), QStringLiteral("1"));
    setMissing(replaceKey(KEY_MONO_COLOR_DST), QStringLiteral("4"));
    const QString inksetKey = replaceKey(SpecialInksetKeys::KEY_SPECIAL_INKSET);
    if (!containsKey(inksetKey)) {
        // Files without the key name their set by its inks only.
        const auto inkset = settings::ClProfileControlers::getInstance().getSpecialInksetItem(
            getString(replaceKey(SpecialInksetKeys::KEY_SPECIAL_INK)));
        set(inksetKey, SpecialInksetKeys::codeOf(inkset));
    }
}

void PropColorReplace::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // With two inks, an old entry of 10, 20 becomes the gradation 10, 20, 0, 0, which fades from
    // those amounts to none. The old entries are cleared only after the gradations are stored.
    if (_isVersionBelow(storedVersion, 1.02)) {
        // Older value-to-ink entries were gradations that end at no ink.
        const int n = _inkCount();
        ValueMap<Inks> gradations;
        const ValueMap<Inks> entries = getColorValueToInks();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            gradations.insert(it.key(), it.value() + Inks(n, 0));
        setGradationValueToInks(gradations);
        setColorValueToInks(std::nullopt);
    }
    AbTextProperty::_versionChange(storedVersion, classVersion);
}

bool PropColorReplace::_checkLoadConcrete(QString &reason)
{
    const QString profile = getString(replaceKey(KEY_PROFILE_NAME));
    // A preset is of use only with its device profile present, so a table naming an unknown one is
    // refused.
    if (settings::ProfileUtil::isExistDeviceProfile(profile))
        return true;
    const QString text = foundation::MsgLocalizer::getFormatString(
        QStringLiteral("EJ1_PRP002_NO_PROFILE"),
        QVariantList{profile.isNull() ? QStringLiteral("") : profile});
    // A reason already given is kept and this one joined to it.
    reason = reason.isEmpty() ? text : foundation::MsgIssue::concat(reason, text);
    return false;
}

} // namespace kelp::printsettings
