// The add-files dialog: the platform's file-open dialog with the condition panel at its side.
// The shell's file-open command and the job list's drop handler make it through the class
// registry, show it and hand the chosen files to the spool start. Remembers the folder and the
// filter of the last use in the application values. GUI thread only; owned by its caller.
#pragma once

#include "foundation/AbSpoolFileSelector.h"

#include <memory>

class QFileDialog;
class QWidget;

namespace kelp::jobstore {

class AbConditionAccessory;

class SpoolFileSelector : public foundation::AbSpoolFileSelector {
public:
    static constexpr const char *KEY_APP_INPUT_DIR = "InputDir";

    SpoolFileSelector();
    ~SpoolFileSelector() override;

    // Enters the class in the class registry under the edition's name; false when taken.
    static bool registerClass();

    // Modal over the active window (the main window while the operator works in it).
    void show() override;
    void setSelectedFiles(const QStringList &files) override;
    int getPrinterNo() const override;
    std::optional<QStringList> getPaths() const override;
    int getMethod() const override;
    bool getForceCopy() const override;
    std::optional<QString> getCondition() const override;

    // The dialog and its panel, for the window that shows them and for tests.
    QFileDialog *getFileDialog() const { return i_chsFile.get(); }
    AbConditionAccessory *getAccessory() const { return i_cmpAcce; }

    // Puts a side panel at the right of a file dialog's own controls (the archive dialogs
    // carry theirs the same way).
    static void attachAccessory(QFileDialog *dialog, QWidget *accessory);
    // Opens the dialog in the folder of the first file with the files' names filled in.
    static void selectFiles(QFileDialog *dialog, const QStringList &files);

protected:
    virtual AbConditionAccessory *_createConditionAccessory(QFileDialog *dialog);

private:
    // Remembers the first extension of the chosen filter, or an empty text for all files.
    void _rememberFilter();

    std::unique_ptr<QFileDialog> i_chsFile;
    std::optional<QStringList> i_sPath_a;
    AbConditionAccessory *i_cmpAcce = nullptr;
};

} // namespace kelp::jobstore
