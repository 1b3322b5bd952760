// A test's answer to a file dialog, given the way the operator gives it.
#pragma once

#include "TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

namespace kelp::test {

// Opens the folder of path in the shown dialog, types the file's name into the name field and
// accepts, as the operator does. QFileDialog::selectFile would not do: it leaves a name field
// that has the focus as it is, and whether the dialog's activation came before the answer is the
// machine's timing; the dialog then held its folder as the choice, and a save dialog opens a
// chosen folder instead of closing. A dialog still open after the answer (it refused the name)
// fails the test and is cancelled, so whoever waits for it goes on.
inline void chooseFile(QFileDialog *dialog, const QString &path)
{
    const QFileInfo file(path);
    dialog->setDirectory(file.absolutePath());
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        ADD_FAILURE() << "the file dialog has no name field";
        dialog->reject();
        return;
    }
    name->setText(file.fileName());
    static_cast<QDialog *>(dialog)->accept();
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the file dialog did not take " << str(path) << "; it holds "
                      << str(dialog->selectedFiles().join(u' '));
        dialog->reject();
    }
}

} // namespace kelp::test
