/*
 * Turns a window image into a numbered JPEG in the folder of hot folder 1. Window code reaches it
 * through a forwarder registered by installInstance, which fetches the current singleton for each
 * copy. spoolHardCopy checks the image, looks up the folder, takes the next number and writes the
 * file. One lock guards the instance slot and another the counter; neither is held while the
 * picture is converted or written.
 */
#include "jobstore/HardCopyControler.h"

#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/SoundIssue.h"
#include "gui/ImageUtil.h"
#include "settings/IfVqxHotFolder.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <mutex>
#include <stdexcept>

namespace kelp::jobstore {

namespace {

namespace hardcopy {

std::mutex &classLock()
{
    static std::mutex c_oLock;
    return c_oLock;
}

std::shared_ptr<HardCopyControler> &instanceSlot()
{
    static std::shared_ptr<HardCopyControler> c_oInstance;
    return c_oInstance;
}

// What the window bases call: always the current instance, so a dispose between two copies
// starts the numbering again.
class Forwarder final : public gui::IfHardCopyControler {
public:
    void spoolHardCopy(const QImage &windowImage, const QString &windowName) override
    {
        // The returned shared_ptr lives until the call ends, so a dispose meanwhile cannot destroy
        // the instance under a running copy.
        HardCopyControler::getInstance()->spoolHardCopy(windowImage, windowName);
    }
};

} // namespace hardcopy

} // namespace

std::shared_ptr<HardCopyControler> HardCopyControler::getInstance()
{
    std::scoped_lock guard(hardcopy::classLock());
    std::shared_ptr<HardCopyControler> &slot = hardcopy::instanceSlot();
    if (!slot)
        slot.reset(new HardCopyControler());
    return slot;
}

void HardCopyControler::disposeInstance()
{
    std::scoped_lock guard(hardcopy::classLock());
    hardcopy::instanceSlot().reset();
}

void HardCopyControler::installInstance(bool install)
{
    // Static, so the registered pointer stays valid after this call and a later removal can
    // recognise it by address.
    static hardcopy::Forwarder c_oForwarder;
    if (install) {
        gui::IfHardCopyControler::setInstance(&c_oForwarder);
    } else if (gui::IfHardCopyControler *previous = gui::IfHardCopyControler::setInstance(nullptr);
               previous != &c_oForwarder) {
        // Someone else's controller was installed; leave it in place.
        gui::IfHardCopyControler::setInstance(previous);
    }
}

QString HardCopyControler::queryFilePath(const QString &hotDir, int copyNo)
{
    // Number 7 gives Screen_007.jpeg.
    return hotDir + QDir::separator() +
           QStringLiteral("Screen_%1.jpeg").arg(copyNo, 3, 10, QLatin1Char('0'));
}

int HardCopyControler::_nextCopyNo()
{
    QMutexLocker guard(&i_oCountLock);
    ++i_cntCopy;
    // After 999 the step gives 1000, which becomes 0; the copy after that gets 1. A new instance
    // starts with 1.
    if (i_cntCopy > MAX_COPY_NO)
        i_cntCopy = 0;
    return i_cntCopy;
}

void HardCopyControler::spoolHardCopy(const QImage &windowImage, const QString &)
{
    try {
        if (windowImage.isNull() || windowImage.width() <= 0 || windowImage.height() <= 0)
            throw std::runtime_error("screen hard copy: the window gave no image");
        // 8-bit red, green and blue without alpha, which is what a JPEG holds.
        const QImage picture = windowImage.convertToFormat(QImage::Format_RGB32);
        const std::optional<QString> hotDir =
            settings::IfVqxHotFolder::getInstance().queryHotDir(HARD_COPY_HOT_FOLDER_NO);
        if (!hotDir || hotDir->isEmpty())
            throw std::runtime_error("screen hard copy: hot folder 1 does not exist");
        // The number is taken only after the image and folder checks, so a failure there uses none
        // up; a failed write does.
        const QString path = queryFilePath(*hotDir, _nextCopyNo());
        if (!gui::ImageUtil::saveImage(picture, path))
            throw std::runtime_error("screen hard copy: cannot write " + path.toStdString());
        foundation::SoundIssue::detect();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // Reached after success and after a handled failure alike.
    foundation::MemStatControler::getInstance().invokeGc();
}

} // namespace kelp::jobstore
