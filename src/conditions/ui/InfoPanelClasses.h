// The information panels made by class name ("rip.info.ClFileInfoPanel",
// "rip.info.RpPrintModeInfoPanel", ...): a compiled table of the known names, so a name built
// from a job's method can only ever reach one of these classes. An unknown name throws
// ClassNotFoundException, as a class that does not exist. GUI thread only.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QWidget;

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::conditions {

class AbPropertyInfoPanel;

class InfoPanelClasses {
public:
    static constexpr const char *PTN_FILE_INFO = "rip.info.{0}FileInfoPanel";
    static constexpr const char *PTN_ALL_IMAGE_EDIT = "rip.info.{0}AllImageEditInfoPanel";
    static constexpr const char *PTN_PRINT_MODE = "rip.info.{0}PrintModeInfoPanel";

    // The pattern's {0} filled with a method or kind prefix.
    static QString getClassName(const char *pattern, const QString &prefix);
    // Through the (key, model) constructor.
    static std::unique_ptr<AbPropertyInfoPanel> create(
        const QString &className, const QString &key,
        std::shared_ptr<const settings::AbPropModel> model);
    // Through the (key, printer number, model) constructor.
    static std::unique_ptr<AbPropertyInfoPanel> create(
        const QString &className, const QString &key, int printerNo,
        std::shared_ptr<const settings::AbPropModel> model);
    static QStringList getClassNames();

private:
    InfoPanelClasses() = delete;
};

} // namespace kelp::conditions
