// The screen hard copy: saves the image of a window as "Screen_NNN.jpeg" into the folder of
// hot folder 1, whose watcher then takes it in as a job like any file dropped there. The
// number runs 1 to 999 and then 0 again, counted from the making of the instance.
// Process-wide singleton; captures run on worker threads, and the number step is serialised so
// two captures at one moment never share a file name.
#pragma once

#include "gui/IfHardCopyControler.h"

#include <QtCore/QMutex>

#include <memory>

namespace kelp::jobstore {

class HardCopyControler final : public gui::IfHardCopyControler {
public:
    // The hot folder whose watcher takes the copies in.
    static constexpr int HARD_COPY_HOT_FOLDER_NO = 1;
    static constexpr int MAX_COPY_NO = 999;

    // Made on first use (class lock).
    static std::shared_ptr<HardCopyControler> getInstance();
    // Drops the instance (class lock); the next one counts from 0 again. A capture still
    // running keeps the instance it started with.
    static void disposeInstance();
    // Makes the window bases hand their hard copies to this controller (start-up); false
    // removes that again.
    static void installInstance(bool install);

    // Never throws: a failure (no hot folder 1, an empty image, a write error) goes to the
    // central handler, which logs it.
    void spoolHardCopy(const QImage &windowImage, const QString &windowName) override;

    // "<hotDir>/Screen_NNN.jpeg", NNN with at least three digits.
    static QString queryFilePath(const QString &hotDir, int copyNo);

private:
    HardCopyControler() = default;
    // Steps the number and answers the new one.
    int _nextCopyNo();

    QMutex i_oCountLock;
    int i_cntCopy = 0;
};

} // namespace kelp::jobstore
