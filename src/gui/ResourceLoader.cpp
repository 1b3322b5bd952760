/*
 * Finds the program's pictures by putting a name or code into a fixed file name pattern and
 * reading that file from the image directory. The methods that return a picture all end in
 * getImage, which turns a failure into a logged warning or a handled exception and an empty
 * result. The isExist methods only look for the file and log nothing. No picture is kept here, so
 * each request reads the file again.
 */
#include "gui/ResourceLoader.h"

#include "gui/IfResourceEnv.h"
#include "gui/ImageUtil.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/InstanceHolder.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>

namespace kelp::gui {

namespace {

QString named(const char *pattern, const QString &a)
{
    return QString::fromLatin1(pattern).arg(a);
}

// Both at once, so a "%2" inside the first argument is not taken for a place holder.
QString named(const char *pattern, const QString &a, const QString &b)
{
    return QString::fromLatin1(pattern).arg(a, b);
}

} // namespace

ResourceLoader &ResourceLoader::getInstance()
{
    return foundation::InstanceHolder<ResourceLoader>::get([] { return new ResourceLoader(); });
}

void ResourceLoader::disposeInstance()
{
    foundation::InstanceHolder<ResourceLoader>::dispose();
}

QString ResourceLoader::getPath(const QString &fileName)
{
    // Nothing is put between the two parts, so the directory text has to end with its own
    // separator.
    return IfResourceEnv::getInstance().queryImageDir_() + fileName;
}

std::optional<QImage> ResourceLoader::getActionImage(const QString &name) const
{
    return getImage(named("ActionIcon_%1.png", name));
}

bool ResourceLoader::isExistActionImage(const QString &name) const
{
    // Uses the same pattern as getActionImage; if one changes without the other, this answers for
    // a different file.
    return QFileInfo::exists(getPath(named("ActionIcon_%1.png", name)));
}

std::optional<QImage> ResourceLoader::getVersionImage(const QString &name) const
{
    return getImage(named("%1Version.gif", name));
}

std::optional<QImage> ResourceLoader::getVendorIconImage(const QString &name) const
{
    return getImage(named("%1Icon.png", name));
}

std::optional<QImage> ResourceLoader::getStartupImage(const QString &name) const
{
    return getImage(named("%1Startup.gif", name));
}

std::optional<QImage> ResourceLoader::getLogoImage(const QString &name) const
{
    return getImage(named("%1Logo.png", name));
}

std::optional<QImage> ResourceLoader::getProductIconImage() const
{
    // This pattern has a space before "Icon", unlike the one in getVendorIconImage.
    return getImage(named("%1 Icon.png", IfResourceEnv::getInstance().getProductName()));
}

std::optional<QImage> ResourceLoader::getModelImage(const QString &code,
                                                    const QString &subCode) const
{
    // The codes are joined without a separator: "12" and "a" give "Model12a.jpg", and an empty sub
    // code gives "Model12.jpg".
    return getImage(named("Model%1%2.jpg", code, subCode));
}

std::optional<QImage> ResourceLoader::getModelIconImage(const QString &code,
                                                        const QString &subCode) const
{
    return getImage(named("ModelIcon%1%2.png", code, subCode));
}

bool ResourceLoader::isExistImage(const QString &name) const
{
    // True says only that the path exists; loadImage can still return nothing if the file does not
    // decode.
    return QFileInfo::exists(getPath(name));
}

std::optional<QImage> ResourceLoader::loadImage(const QString &name) const
{
    return getImage(name);
}

std::optional<QImage> ResourceLoader::getImage(const QString &fileName) const
{
    std::optional<QImage> result;
    try {
        const QString path = getPath(fileName);
        result = ImageUtil::getImage(path);
        // An empty result can mean a missing file or one that did not decode; the warning is the
        // same for both and names the full path.
        if (!result) {
            foundation::AppLogger::getLogger()->log(
                foundation::LogLevel::WARNING,
                foundation::MsgLocalizer::getFormatString(QStringLiteral("EJ1_IMG000_CREATE"),
                                                          QVariantList{path}));
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        // Callers get an empty result instead of an exception, so they need to test for a picture
        // but not catch anything.
        result.reset();
    }
    return result;
}

} // namespace kelp::gui
