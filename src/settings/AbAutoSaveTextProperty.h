// A text settings file that writes itself whenever a setter changes a value; setting the value
// already stored writes nothing, and filling in the defaults writes once at its end, not once a
// key. Owned like AbTextProperty; used on the thread that loads it.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

class AbAutoSaveTextProperty : public AbTextProperty {
public:
    using AbTextProperty::set;

    void set(const QString &key, bool value) override;
    void set(const QString &key, const QDateTime &value) override;
    void set(const QString &key, const QString &value) override;
    void set(const QString &key, qint64 value) override;
    void set(const QString &key, int value) override;
    void set(const QString &key, float value) override;
    void set(const QString &key, double value) override;

    void setDefaults() override;

protected:
    AbAutoSaveTextProperty() = default;
    AbAutoSaveTextProperty(const AbAutoSaveTextProperty &other) = default;

    void _versionChange(const QString &storedVersion, const QString &classVersion) override;

private:
    // Writes the file after a change, or marks it for the write at the end of a default fill.
    void _saveChange();
    // Runs fill with the writes held, then writes once if any key changed.
    template <class Fill> void _saveOnceAround(Fill fill);

    bool m_holdSaves = false;
    bool m_heldChange = false;
};

} // namespace kelp::settings
