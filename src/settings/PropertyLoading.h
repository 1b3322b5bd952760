// The loading rules the settings files apply when they are made, and the defaults step that
// fills only missing keys. Stateless; runs on the thread that makes the settings object.
#pragma once

#include <QtCore/QString>

namespace kelp::settings {

class AbTextProperty;

class PropertyLoading {
public:
    // File (or its restored backup) present: load it; absent: defaults, written at once. When
    // the existence test itself fails the table stays empty.
    static void loadOrCreate(AbTextProperty &property);
    // File present: load it, then, with fillAfterLoad, fill missing keys in memory; absent:
    // defaults in memory only. When the existence test fails the table stays empty.
    static void loadOrDefaults(AbTextProperty &property, bool fillAfterLoad);

    // The environment document's Env folder with a trailing separator; throws
    // std::runtime_error while there is no environment document.
    static QString envDir_();
    // The file of that name in the Env folder; empty (the failure reported) while there is no
    // environment document, so the existence test fails and the table stays empty.
    static QString envPath(const QString &fileName);

    // Sets key only when it is missing: stored values are never overwritten by a default.
    static void fill(AbTextProperty &property, const char *key, int value);
    static void fill(AbTextProperty &property, const char *key, bool value);
    static void fill(AbTextProperty &property, const char *key, const QString &value);
    static void fill(AbTextProperty &property, const char *key, const char *value);
};

} // namespace kelp::settings
