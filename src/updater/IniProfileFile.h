// A profile (INI) file read with the rules of the Windows profile functions the updater was
// written against: sections and keys match without regard to case, the first section and the
// first key of a name win, blanks around names and values are dropped, one pair of matching
// quotes around a value is removed, and a text is cut to its buffer width. The file is read
// once, when the object is made; a missing or unreadable file reads as empty. Value type.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace kelp::updater {

class IniProfileFile {
public:
    IniProfileFile() = default;
    explicit IniProfileFile(const QString &path);

    bool exists() const { return i_bExists; }

    // The value of the key, cut to width - 1 characters (the text a buffer of width characters
    // receives); defaultText when the section or the key is missing.
    QString readString(const QString &section, const QString &key, int width,
                       const QString &defaultText = QString()) const;
    // The value read as a number the way the profile functions do: blanks, a sign, then "0x",
    // "0o" or "0b" for another base, digits up to the first one that does not belong; a key
    // that is missing or empty gives defaultValue, one without digits 0.
    int readInt(const QString &section, const QString &key, int defaultValue) const;

    // The number parsing of readInt, for a text at hand.
    static int parseInt(const QString &text);

private:
    struct Key {
        QString sName;
        QString sValue;
    };
    struct Section {
        QString sName;
        QList<Key> oKey_l;
    };

    const QString *_find(const QString &section, const QString &key) const;

    bool i_bExists = false;
    QList<Section> i_oSection_l;
};

} // namespace kelp::updater
