// Where an update run looks: the updater's own folder (with "Module.list" and "Module"), the
// all-users program menu and desktop folders that hold the shortcuts, and the locale whose
// language picks the language code. Value type.
#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace kelp::updater {

struct UpdatePlaces {
    QString sExeFolder;
    QString sProgramsFolder;
    QString sDesktopFolder;
    QLocale oLocale;

    // The running updater's places: its executable's folder; the shell folders of the platform
    // stand-in ("KELP_COMMON_PROGRAMS" and "KELP_COMMON_DESKTOP", else "Kelp/Programs" and
    // "Kelp/Desktop" in the user's data folder); the system locale.
    static UpdatePlaces fromSystem();
};

} // namespace kelp::updater
