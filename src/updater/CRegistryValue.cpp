/*
 * Reads and writes string values in a RegistryStore by walking a backslash-separated key path, one
 * name at a time, down from a root node. Both directions share the path check. Reading gives up at
 * the first missing key, while writing creates keys on its way, inside the callback handed to
 * modify.
 */
#include "updater/CRegistryValue.h"

#include "RegistryStore.h"

#include <QtCore/QStringList>

#include <optional>

namespace kelp::updater {

namespace {

// The key path's names; a trailing backslash is allowed, "." and ".." never name a key.
std::optional<QStringList> registryKeyPath(const QString &subkey)
{
    // Skipping empty parts makes "A\B\" give just A and B; an empty subkey gives no names and so
    // means the root itself.
    QStringList names = subkey.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            return std::nullopt;
    }
    return names;
}

} // namespace

// The limit counts bytes: 50 admits 24 UTF-16 units, as (24 + 1) * 2 = 50, while 25 units need 52.
bool CRegistryValue::readString(const QString &subkey, const QString &valueName, QString &text,
                                int byteLimit)
{
    text.clear();
    const std::optional<QStringList> path = registryKeyPath(subkey);
    if (!path)
        return false;
    vex::RegistryStore store;
    vex::RegistryStore::Failure failure;
    const vex::RegistryStore::Node *node = store.read(HKEY_LOCAL_MACHINE, failure);
    for (qsizetype i = 0; node && i < path->size(); ++i)
        node = node->findKey(path->at(i));
    const vex::RegistryStore::Entry *entry = node ? node->findEntry(valueName) : nullptr;
    if (!entry || entry->bDword)
        return false;
    // The value and its terminating null must fit the caller's buffer.
    if ((entry->sText.size() + 1) * 2 > byteLimit)
        return false;
    text = entry->sText;
    return true;
}

bool CRegistryValue::writeString(int root, const QString &subkey, const QString &valueName,
                                 const QString &text)
{
    const std::optional<QStringList> path = registryKeyPath(subkey);
    if (!path || valueName.isEmpty())
        return false;
    vex::RegistryStore store;
    vex::RegistryStore::Failure failure;
    return store.modify(root, [&](vex::RegistryStore::Node &top) {
        vex::RegistryStore::Node *node = &top;
        for (const QString &name : *path)
            node = &node->makeKey(name);
        // Indexing by the folded name inserts a blank entry for a new value; its null sName tells
        // it from an existing one.
        vex::RegistryStore::Entry &slot = node->oEntry_m[vex::RegistryStore::fold(valueName)];
        // A value written again keeps the name it was created with.
        const QString name = slot.sName.isNull() ? valueName : slot.sName;
        // The whole entry is replaced, so a former DWORD becomes a string.
        slot = vex::RegistryStore::Entry{name, false, text, 0};
        return true;
    }, failure);
}

} // namespace kelp::updater
