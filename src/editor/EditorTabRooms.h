// The room the job editor's colour and conditions tabs take (their size hints, limits and size
// policy), as learned when such a tab was made, kept for this process and for the installation
// ("EditorTabRooms.json" in the installation's cache folder, beside the profile caches). An open
// that finds a tab's room leaves the tab to its first showing behind a stand-in taking that room.
// A room is looked up by its tab (class, key, edit mode, printer number), the printer's model and
// the environment its size depends on (program, Qt, style, font, language, screen), which the
// window passes as one text; a room learned under another environment is never answered, and
// learning one drops those. The file is read once a process (again when the installation folder
// changes) and written whole, in place at once, at save when a room learned differs from it; a
// missing, unreadable or malformed file reads as no rooms, silently. Process-wide; GUI thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <optional>

namespace kelp::editor {

class EditorTabRooms {
public:
    // What a tab's room is made of; the size policy as QSizePolicy's parts.
    struct Room {
        QSize oMinimumHint;
        QSize oMinimum;
        QSize oMaximum;
        QSize oHint;
        int iHorizontalPolicy = 0;
        int iVerticalPolicy = 0;
        int iHorizontalStretch = 0;
        int iVerticalStretch = 0;
        int iControlType = 0;
        bool bHeightForWidth = false;
        bool bWidthForHeight = false;
        bool bRetainSizeWhenHidden = false;
        bool operator==(const Room &) const = default;
    };

    static constexpr const char *MY_FILE_NAME = "EditorTabRooms.json";
    // A file longer than this is not read (it is not one this program wrote).
    static constexpr qint64 MOST_FILE_BYTES = 1 << 20;

    static EditorTabRooms &getInstance();

    // The room of the tab under the printer model and environment: learned in this process or
    // read from the installation's file; nothing when neither knows it.
    std::optional<Room> find(const QString &tabKey, const QString &model,
                             const QString &environment);
    // A tab made: its room is known from now on, and saved when it differs from the file's.
    void learn(const QString &tabKey, const QString &model, const QString &environment,
               const Room &room);
    // Writes the installation's file when a room learned differs from what it holds; true when
    // there was nothing to write or the write succeeded (a failure is logged, never shown).
    bool save();
    // The file's path in the installation; empty without an environment document.
    static QString filePath();

    // Tests: forgets the rooms as a new process does (the file is read again at the next find).
    void forgetProcess();
    // Tests: as an installation no editor was open on (the file is removed too).
    void forgetInstallation();

private:
    EditorTabRooms() = default;
    // Reads the installation's file when it was not read for the current installation yet.
    void _loadIfNeeded();
    static QString _roomKey(const QString &tabKey, const QString &model);

    bool i_bLoaded = false;
    QString i_sPath;
    // The environment the rooms below were learned under.
    QString i_sEnvironment;
    QHash<QString, Room> i_oRoom_m;
    // A room learned differs from the file's (or the file could not be read).
    bool i_bChanged = false;
};

} // namespace kelp::editor
