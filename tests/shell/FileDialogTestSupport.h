// Modal file dialogs answered by the test: the answer runs once the dialog shows.
#pragma once

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::shell::shelltest {

// Runs body; when the file dialog it opens shows, act answers it.
inline void withFileDialog(const std::function<void(QFileDialog *)> &act,
                           const std::function<void()> &body)
{
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
    body();
}

// Answers a save dialog with the name in the folder.
inline void saveFileAs(QFileDialog *dialog, const QString &folder, const QString &name)
{
    dialog->setDirectory(folder);
    if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        field->setText(name);
    else
        dialog->selectFile(name);
    static_cast<QDialog *>(dialog)->accept();
}

} // namespace kelp::shell::shelltest
