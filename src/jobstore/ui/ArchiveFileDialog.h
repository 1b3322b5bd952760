// What the job archive dialogs (backup save, restore open) share: the widget file dialog that
// carries a side panel, opened in the folder an application value remembers, and its modal run
// over the main window. GUI thread only.
#pragma once

#include <QtWidgets/QFileDialog>

#include <memory>

namespace kelp::jobstore {

class ArchiveFileDialog {
public:
    // The dialog titled by the literal key, in the folder of the application value; null
    // without a window system (every show then counts as a cancel).
    static std::unique_ptr<QFileDialog> create(const char *titleKey, const char *folderKey,
                                               QFileDialog::AcceptMode mode,
                                               QFileDialog::FileMode fileMode);
    // Runs the dialog modally over parent and hands it back unparented; the dialog's result.
    static int exec(QFileDialog &dialog, QWidget *parent);
    // Sizes the dialog for what it carries (its side panel included) and widens its list of
    // places to its longest entry.
    static void fitContent(QFileDialog &dialog);

private:
    ArchiveFileDialog() = delete;
};

} // namespace kelp::jobstore
