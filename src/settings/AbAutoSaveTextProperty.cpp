#include "settings/AbAutoSaveTextProperty.h"

#include <utility>

namespace kelp::settings {

// Each setter compares with the typed reading of the stored text, so "1.50" and 1.5 are the same
// value; a missing key always counts as a change, and a NaN never equals anything. A write that
// fails has told the operator (the save asks whether to try again); the value stays in memory
// and the next change writes it, so the setters go on.

void AbAutoSaveTextProperty::set(const QString &key, bool value)
{
    const bool changed = !containsKey(key) || getBoolean(key) != value;
    AbTextProperty::set(key, value);
    if (changed)
        _saveChange();
}

void AbAutoSaveTextProperty::set(const QString &key, const QDateTime &value)
{
    // Compared in the stored form: the file keeps dates to the second.
    const bool changed = !containsKey(key) || getString(key) != formatDate(value);
    AbTextProperty::set(key, value);
    if (changed)
        _saveChange();
}

void AbAutoSaveTextProperty::set(const QString &key, const QString &value)
{
    const bool changed = !containsKey(key) || getString(key) != value;
    AbTextProperty::set(key, value);
    if (changed)
        _saveChange();
}

void AbAutoSaveTextProperty::set(const QString &key, qint64 value)
{
    const bool changed = !containsKey(key) || getLong(key) != value;
    AbTextProperty::set(key, value);
    if (changed)
        _saveChange();
}

void AbAutoSaveTextProperty::set(const QString &key, int value)
{
    const bool changed = !containsKey(key) || getInteger(key) != value;
    AbTextProperty::set(key, value);
    if (changed)
        _saveChange();
}

void AbAutoSaveTextProperty::set(const QString &key, float value)
{
    const bool changed = !containsKey(key) || !(getFloat(key) == value);
    AbTextProperty::set(key, value);
    if (changed)
        _saveChange();
}

void AbAutoSaveTextProperty::set(const QString &key, double value)
{
    const bool changed = !containsKey(key) || !(getDouble(key) == value);
    AbTextProperty::set(key, value);
    if (changed)
        _saveChange();
}

void AbAutoSaveTextProperty::setDefaults()
{
    _saveOnceAround([this] { AbTextProperty::setDefaults(); });
}

void AbAutoSaveTextProperty::_versionChange(const QString &storedVersion,
                                            const QString &classVersion)
{
    _saveOnceAround(
        [&] { AbTextProperty::_versionChange(storedVersion, classVersion); });
}

void AbAutoSaveTextProperty::_saveChange()
{
    if (m_holdSaves)
        m_heldChange = true;
    else
        (void)saveProperty();
}

template <class Fill> void AbAutoSaveTextProperty::_saveOnceAround(Fill fill)
{
    // Nested fills (a version change filling defaults) write once, at the outer end.
    if (m_holdSaves) {
        fill();
        return;
    }
    m_holdSaves = true;
    m_heldChange = false;
    try {
        fill();
    } catch (...) {
        m_holdSaves = false;
        throw;
    }
    m_holdSaves = false;
    if (std::exchange(m_heldChange, false))
        (void)saveProperty();
}

} // namespace kelp::settings
