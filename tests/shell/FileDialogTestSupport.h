// Modal file dialogs answered by the test: the answer runs once the dialog shows.
#pragma once

#include "FileDialogAnswer.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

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
    test::chooseFile(dialog, folder + QLatin1Char('/') + name);
}

} // namespace kelp::shell::shelltest
