// Stand-in of the shell's link objects: a shortcut (".lnk") is a small JSON document with the
// members "Path", "Arguments", "WorkingDirectory" and "Description"; members it does not know
// are kept when it is saved. As with the shell's links, a link is rewritten only after it was
// loaded: save() without a loaded file writes nothing, so a missing shortcut is never created.
// Value type; one owner at a time.
#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace kelp::updater {

class ShellLinkFile {
public:
    // Reads the link; false (and nothing loaded) for a missing or malformed file.
    bool load(const QString &path);
    // Writes the link back to the file it was loaded from, through a temporary file.
    bool save() const;
    bool isLoaded() const { return !i_sPath.isEmpty(); }

    void setPath(const QString &target);
    void setArguments(const QString &arguments);
    void setWorkingDirectory(const QString &folder);
    void setDescription(const QString &text);

    QString getPath() const;
    QString getArguments() const;
    QString getWorkingDirectory() const;
    QString getDescription() const;

    // Writes a new link file with these members (for installers and tests).
    static bool create(const QString &path, const QString &target, const QString &arguments,
                       const QString &workingDir, const QString &description);

private:
    QString i_sPath;
    QJsonObject i_oLink;
};

} // namespace kelp::updater
