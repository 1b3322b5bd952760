// The sound settings the sound notifications read: whether to sound at all and the sound file
// of each message kind. The settings file ("Sound.properties") installs itself here once it
// exists; until then the defaults below apply. Read from any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfSoundSettings {
public:
    // Setting keys of the sound files.
    static constexpr const char *KEY_DETECT = "Detect";
    static constexpr const char *KEY_WARNING = "Warning";
    static constexpr const char *KEY_ERROR = "Error";
    static constexpr const char *KEY_ADVICE = "Advice";
    static constexpr const char *KEY_INFO = "Info";

    virtual ~IfSoundSettings() = default;

    // "Notify": sound notification on.
    virtual bool isNotify() const = 0;
    // The sound file named by key; empty when the setting is absent or empty.
    virtual QString getSoundFile(const QString &key) const = 0;

    // The default file of key: mediaDir (ending in a separator, or empty) followed by the file
    // name of the kind; empty for any other key.
    static QString getDefaultSoundFile(const QString &key, const QString &mediaDir);

    // The installed object, or the defaults (notification on, default files without a media
    // folder, since the folder tree does not exist yet) while none is.
    static IfSoundSettings &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static IfSoundSettings *setInstance(IfSoundSettings *instance);
};

} // namespace kelp::foundation
