// A colour replace preset ("Color replace setting", version "1.03"): either a mono-colour
// replacement (one source ink printed with a list of destination inks) or a table of entries of
// six kinds that map a colour, by its packed KCMY value or by its name, to ink amounts, to a Lab
// target or to an ink gradation. Bound to one device profile and one special ink set and kept in
// "Adjust/Replace/<code><sub>/<profile>_<set>/"; owned by the colour replace controller's table
// and used on the GUI thread (the replacement table's worker reads it while the editor waits).
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QList>
#include <QtCore/QMap>

#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace kelp::settings {
class DeviceProfile;
class SortedProperties;
class SpecialInksetItem;
} // namespace kelp::settings

namespace kelp::printsettings {

class AbAdjustControler;

class PropColorReplace : public settings::AbTextProperty {
public:
    static constexpr const char *HEADER = "Color replace setting";
    static constexpr const char *MY_VERSION = "1.03";

    static constexpr int IDX_COLOR_REPLACE_MULTI = 0;
    static constexpr int IDX_COLOR_REPLACE_MONO = 1;

    static constexpr const char *KEY_PROFILE_NAME = "ProfileName";
    static constexpr const char *KEY_MULTI_COLOR_INK = "MultiColorInk";
    static constexpr const char *KEY_MULTI_COLOR_INK_COUNT = "MultiColorInkCount";
    static constexpr const char *KEY_REPLACE_MODE = "ReplaceMode";
    static constexpr const char *KEY_MONO_COLOR_SRC = "MonoColorSrc";
    static constexpr const char *KEY_MONO_COLOR_DST = "MonoColorDst";
    static constexpr const char *KEY_MONO_COLOR_DST_COUNT = "MonoColorDstCount";

    // The entry kinds; each stores "<kind>Count" and "<kind>_0000", "<kind>_0001", ...
    enum class Kind {
        ColorValueToInk,
        ColorValueToLab,
        ColorNameToInk,
        ColorNameToLab,
        GradationValueToInk,
        GradationNameToInk
    };

    // Ink amounts (n per entry, 2n for gradations) and Lab targets (L, a, b).
    using Inks = QList<int>;
    using Lab = QList<float>;
    // Colour values (packed KCMY) ordered as signed integers; names by character codes.
    template <class Value> using ValueMap = QMap<qint32, Value>;
    template <class Value> using NameMap = QMap<QString, Value>;

    // Load form: <registry folder>/<profile>_<set>/<name>.properties, loaded; a preset whose
    // profile is no longer installed does not load.
    PropColorReplace(AbAdjustControler *controler, const QString &profileName, int inksetCode,
                     const QString &name);
    // Kept form: the same file as the load form, with the content a load of it took before
    // (the file unchanged since); nothing is read. Like a load, it holds nothing when the
    // profile is no longer installed, and then tells it by isLoadedAsStored() false.
    PropColorReplace(AbAdjustControler *controler, const QString &profileName, int inksetCode,
                     const QString &name, const settings::SortedProperties &stored);
    // New form: bound to the profile and the ink set, with the defaults; nothing written.
    PropColorReplace(AbAdjustControler *controler, const QString &name,
                     const settings::DeviceProfile &profile,
                     const std::optional<settings::SpecialInksetItem> &inkset);

    // Migrate form: <registry folder>/<name>.properties (the older flat layout) is loaded and
    // moved into the folder of its profile and ink set; the object keeps only its new path.
    PropColorReplace(AbAdjustControler *controler, const QString &name);

    std::unique_ptr<settings::AbTextProperty> clone() const override;
    // Saves, and makes the controller forget the content it kept of the file. A preset whose
    // file was refused when read is not written over that file while it is there: it stays as
    // it is until the operator removes or replaces it.
    bool saveProperty() override;
    bool loadProperty() override;
    // Whether the file was refused when this preset was read.
    bool isDamaged() const { return i_bDamaged; }

    QString getName() const { return i_sReplace; }

    ValueMap<Inks> getColorValueToInks() const;
    ValueMap<Lab> getColorValueToLabs() const;
    NameMap<Inks> getColorNameToInks() const;
    NameMap<Lab> getColorNameToLabs() const;
    ValueMap<Inks> getGradationValueToInks() const;
    NameMap<Inks> getGradationNameToInks() const;

    std::optional<Inks> getColorValueToInk(qint32 value) const;
    std::optional<Lab> getColorValueToLab(qint32 value) const;
    std::optional<Inks> getColorNameToInk(const QString &name) const;
    std::optional<Lab> getColorNameToLab(const QString &name) const;
    std::optional<Inks> getGradationValueToInk(qint32 value) const;
    std::optional<Inks> getGradationNameToInk(const QString &name) const;

    // Rewrite the kind from the map, renumbered densely in map order; none empties the kind.
    void setColorValueToInks(const std::optional<ValueMap<Inks>> &entries);
    void setColorValueToLabs(const std::optional<ValueMap<Lab>> &entries);
    void setColorNameToInks(const std::optional<NameMap<Inks>> &entries);
    void setColorNameToLabs(const std::optional<NameMap<Lab>> &entries);
    void setGradationValueToInks(const std::optional<ValueMap<Inks>> &entries);
    void setGradationNameToInks(const std::optional<NameMap<Inks>> &entries);

    void setColorValueToInk(qint32 value, const Inks &inks);
    void setColorValueToLab(qint32 value, const Lab &lab);
    void setColorNameToInk(const QString &name, const Inks &inks);
    void setColorNameToLab(const QString &name, const Lab &lab);
    void setGradationValueToInk(qint32 value, const Inks &inks);
    void setGradationNameToInk(const QString &name, const Inks &inks);

    void deleteColorValueToInk(qint32 value);
    void deleteColorValueToLab(qint32 value);
    void deleteColorNameToInk(const QString &name);
    void deleteColorNameToLab(const QString &name);
    void deleteGradationValueToInk(qint32 value);
    void deleteGradationNameToInk(const QString &name);

    // The sum of the six entry counts.
    int getEntryCount() const;
    int getMonoColorSrc() const;
    void setMonoColorSrc(int ink);
    // Empty when missing, empty or not numeric.
    QList<int> getMonoColorDst() const;
    // None stores count 0 and the empty list.
    void setMonoColorDst(const std::optional<QList<int>> &inks);
    QList<int> getMultiColorInk() const;
    QList<int> getSpInks() const;
    QString getSpecialInksetDesc() const;
    // <registry folder>/<stored "ProfileName">_<stored set>; a null text when the stored name
    // is not one plain path component.
    QString getDir() const;

    // "<kind>" and "<kind>_<index as at least 4 digits>".
    static QString kindName(Kind kind);
    static QString entryKey(Kind kind, int index);
    // The packed colour value of K, C, M, Y.
    static qint32 colorValue(int k, int c, int m, int y);

protected:
    // The copy takes over the entries already parsed: a listing's copy need not parse them again.
    PropColorReplace(const PropColorReplace &other);

    // Files before 1.02 move their value-to-ink entries into gradations that end at zero.
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;
    void _setDefaults() override;
    using settings::AbTextProperty::_setDefaults;
    // The profile named by "ProfileName" must be installed.
    bool _checkLoadConcrete(QString &reason) override;

private:
    // The copy of other, whose table was at revision before when the copy began.
    PropColorReplace(const PropColorReplace &other, quint64 before);
    // The version, header and file path of this preset under the profile and ink set.
    void _setPresetPath(const QString &profileName, int inksetCode);
    // Entries of a kind as (colour value or name, amounts as texts converted by the caller).
    struct Entry {
        qint32 iValue = 0;
        QString sName;
        QList<double> aNumber;
    };
    // canonical (when given) receives whether the stored entries are as a rewrite stores them:
    // every index present and well formed, in ascending key order.
    QList<Entry> _readKind(Kind kind, bool *canonical = nullptr) const;
    // One stored entry of the kind; false for a malformed one.
    bool _parseEntry(Kind kind, const QString &text, Entry &entry) const;
    // The stored text of an entry whose amounts have the kind's length.
    QString _entryText(Kind kind, const Entry &entry) const;
    // Rewrites the kind with the entries whose amounts have the kind's length.
    void _writeKind(Kind kind, const std::optional<QList<Entry>> &entries);
    int _count(Kind kind) const;
    int _inkCount() const;
    // The number of amounts an entry of the kind holds.
    int _length(Kind kind) const;

    template <class Key, class Value>
    QMap<Key, Value> _readMap(Kind kind, bool *canonical = nullptr) const;
    // The same with the cache's lock held by the caller.
    template <class Key, class Value>
    QMap<Key, Value> _readMapLocked(Kind kind, bool *canonical) const;
    template <class Key, class Value>
    void _writeMap(Kind kind, const std::optional<QMap<Key, Value>> &entries);
    template <class Key, class Value>
    void _putEntry(Kind kind, const Key &key, const std::optional<Value> &value);

    // The entry kinds as last parsed, valid for the key table's revision they were parsed at:
    // the tab looks single entries up on every click, and a preset holds up to 5,000 of them.
    struct ParsedKinds {
        static constexpr int KINDS = 6;
        quint64 nRevision = 0;
        std::optional<ValueMap<Inks>> aValueInks[KINDS];
        std::optional<ValueMap<Lab>> aValueLab[KINDS];
        std::optional<NameMap<Inks>> aNameInks[KINDS];
        std::optional<NameMap<Lab>> aNameLab[KINDS];
        bool aCanonical[KINDS] = {};

        template <class Key, class Value> std::optional<QMap<Key, Value>> &slot(Kind kind)
        {
            const int at = int(kind);
            if constexpr (std::is_same_v<Key, QString>) {
                if constexpr (std::is_same_v<Value, Lab>)
                    return aNameLab[at];
                else
                    return aNameInks[at];
            } else if constexpr (std::is_same_v<Value, Lab>) {
                return aValueLab[at];
            } else {
                return aValueInks[at];
            }
        }
    };
    // Copied empty; the copy constructor takes the parsed kinds over for an unchanged table.
    struct EntryCache {
        EntryCache() = default;
        EntryCache(const EntryCache &) {}
        EntryCache &operator=(const EntryCache &) { return *this; }
        std::mutex oLock;
        ParsedKinds oKinds;
    };

    AbAdjustControler *i_ctlrAdj;
    QString i_sReplace;
    mutable EntryCache i_oParsed;
    bool i_bDamaged = false;
};

} // namespace kelp::printsettings
