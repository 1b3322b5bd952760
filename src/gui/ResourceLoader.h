// Loads the application's pictures (icons, logos, model pictures, start-up picture) from the
// image folder of the installation. Process-wide singleton; any thread. Also answers the GUI
// kit's image seam once installed.
#pragma once

#include "gui/IfImageResource.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

namespace kelp::gui {

class ResourceLoader final : public IfImageResource {
public:
    // Created on first use (class lock).
    static ResourceLoader &getInstance();
    // Forgets the loader; the next getInstance makes a new one (a reference taken before stays
    // valid).
    static void disposeInstance();

    std::optional<QImage> getActionImage(const QString &name) const;
    bool isExistActionImage(const QString &name) const;
    std::optional<QImage> getVersionImage(const QString &name) const;
    std::optional<QImage> getVendorIconImage(const QString &name) const;
    std::optional<QImage> getStartupImage(const QString &name) const;
    std::optional<QImage> getLogoImage(const QString &name) const;
    std::optional<QImage> getProductIconImage() const;
    std::optional<QImage> getModelImage(const QString &code, const QString &subCode) const;
    std::optional<QImage> getModelIconImage(const QString &code, const QString &subCode) const;
    // The picture of that file name in the image folder.
    std::optional<QImage> getImage(const QString &fileName) const;

    std::optional<QImage> loadImage(const QString &name) const override;
    bool isExistImage(const QString &name) const override;

    // Where the picture of that file name is looked for.
    static QString getPath(const QString &fileName);

private:
    ResourceLoader() = default;
};

} // namespace kelp::gui
