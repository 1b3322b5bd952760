// A text settings file that writes itself whenever a setter changes a value; setting the value
// already stored writes nothing. Owned like AbTextProperty; used on the thread that loads it.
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

protected:
    AbAutoSaveTextProperty() = default;
    AbAutoSaveTextProperty(const AbAutoSaveTextProperty &other) = default;
};

} // namespace kelp::settings
