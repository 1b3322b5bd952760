// String values of the registry, read and written in the registry stand-in's file (the same
// key tree the main program reads "InstallDir" from). Stateless; each call reads the file anew.
#pragma once

#include <QtCore/QString>

namespace kelp::updater {

class CRegistryValue {
public:
    static constexpr int HKEY_LOCAL_MACHINE = static_cast<int>(0x80000002u);

    // Reads a string value of the key under the local machine. Any failure (key or value
    // missing, not a string, or longer than byteLimit bytes of UTF-16 with the terminating
    // null) leaves text empty and yields false.
    static bool readString(const QString &subkey, const QString &valueName, QString &text,
                           int byteLimit);
    // Creates the key when needed and stores the text as a string value; false on failure.
    static bool writeString(int root, const QString &subkey, const QString &valueName,
                            const QString &text);
};

} // namespace kelp::updater
