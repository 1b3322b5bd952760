/*
 * Holds the process-wide installation answers in an atomic pointer; until some are installed, the
 * fallback derives the image folder from the executable's location.
 */
#include "gui/IfResourceEnv.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <atomic>

namespace kelp::gui {

namespace {

class InstallationBesideExecutable final : public IfResourceEnv {
public:
    QString queryImageDir_() const override
    {
        // The executable lives in <install>/Bin.
        QDir dir(QCoreApplication::applicationDirPath());
        dir.cdUp();
        // From "/opt/app/Bin" the step up gives "/opt/app", and the result is "/opt/app/Image/";
        // the slash is added because absoluteFilePath does not append one.
        return dir.absoluteFilePath(QStringLiteral("Image")) + QLatin1Char('/');
    }
    QString getProductName() const override { return {}; }
};

std::atomic<const IfResourceEnv *> c_pIfResourceEnv{nullptr};

} // namespace

const IfResourceEnv &IfResourceEnv::getInstance()
{
    static const InstallationBesideExecutable c_oDefault;
    const IfResourceEnv *installed = c_pIfResourceEnv.load();
    return installed ? *installed : c_oDefault;
}

const IfResourceEnv *IfResourceEnv::setInstance(const IfResourceEnv *instance)
{
    return c_pIfResourceEnv.exchange(instance);
}

} // namespace kelp::gui
