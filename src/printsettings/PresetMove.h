// Moves a preset file of the older flat layout (directly in the model folder) into its
// sub-folder: an identical file there is kept, a different one is replaced only when the
// operator agrees, and the flat file and its backup copy are then deleted. Runs on the thread
// that lists the registry (it may ask the operator).
#pragma once

#include <QtCore/QString>

#include <functional>

namespace kelp::printsettings {

class PresetMove {
public:
    // Copies flat to unique (unless the operator keeps a different file there), makes the
    // copy's backup with backup(unique) and deletes the flat file and its backup. A failure
    // ends through an abnormal return and leaves the flat file in place.
    static void moveFile(const QString &flat, const QString &unique,
                         const std::function<bool(const QString &path)> &backup);
    // "{0}\n\n    {1} : {2}\n        {3} : {4} , {5} : {6}\n\n    {7} : {8}\n        {9} ...".
    static QString overwriteQuestion(const QString &existing, const QString &incoming);

private:
    PresetMove() = delete;
};

} // namespace kelp::printsettings
