/*
 * Turns a class name held as text into a new information panel. getClassName() fills a pattern
 * with a prefix, and create() searches a fixed table for the result and calls the factory stored
 * beside it. There are two tables because the panels have two constructor shapes, with and without
 * a printer number, and each create() overload searches just its own. The caller owns the panel
 * returned.
 */
#include "conditions/ui/InfoPanelClasses.h"

#include "conditions/ui/ApAllImageEditInfoPanel.h"
#include "conditions/ui/ApPrintModeInfoPanel.h"
#include "conditions/ui/ClAllImageEditInfoPanel.h"
#include "conditions/ui/ClFileInfoPanel.h"
#include "conditions/ui/ClPrintModeInfoPanel.h"
#include "conditions/ui/RpAllImageEditInfoPanel.h"
#include "conditions/ui/RpPrintModeInfoPanel.h"
#include "conditions/ui/SpFileInfoPanel.h"

#include "foundation/lang/ClassNotFoundException.h"

#include <functional>

namespace kelp::conditions {

namespace {

using ModelPtr = std::shared_ptr<const settings::AbPropModel>;
using KeyFactory = std::function<std::unique_ptr<AbPropertyInfoPanel>(const QString &, ModelPtr)>;
using PrinterFactory =
    std::function<std::unique_ptr<AbPropertyInfoPanel>(const QString &, int, ModelPtr)>;

// Instantiating this for a class without a (key, model) constructor fails to compile, so a wrong
// table entry shows up at build time.
template <class T> KeyFactory keyFactory()
{
    return [](const QString &key, ModelPtr model) { return std::make_unique<T>(key, model); };
}

template <class T> PrinterFactory printerFactory()
{
    return [](const QString &key, int printerNo, ModelPtr model) {
        return std::make_unique<T>(key, printerNo, model);
    };
}

struct KeyClass {
    const char *sName;
    KeyFactory oMake;
};

struct PrinterClass {
    const char *sName;
    PrinterFactory oMake;
};

const std::vector<KeyClass> &keyClasses()
{
    // Built on the first call and kept from then on. A new panel class needs an entry here or in
    // printerClasses(), according to its constructor, before create() can make it.
    static const std::vector<KeyClass> table = {
        {"rip.info.ClFileInfoPanel", keyFactory<ClFileInfoPanel>()},
        {"rip.info.SpFileInfoPanel", keyFactory<SpFileInfoPanel>()},
        {"rip.info.ClAllImageEditInfoPanel", keyFactory<ClAllImageEditInfoPanel>()},
        {"rip.info.ApAllImageEditInfoPanel", keyFactory<ApAllImageEditInfoPanel>()},
        {"rip.info.RpAllImageEditInfoPanel", keyFactory<RpAllImageEditInfoPanel>()},
    };
    return table;
}

const std::vector<PrinterClass> &printerClasses()
{
    static const std::vector<PrinterClass> table = {
        {"rip.info.ClPrintModeInfoPanel", printerFactory<ClPrintModeInfoPanel>()},
        {"rip.info.ApPrintModeInfoPanel", printerFactory<ApPrintModeInfoPanel>()},
        {"rip.info.RpPrintModeInfoPanel", printerFactory<RpPrintModeInfoPanel>()},
    };
    return table;
}

} // namespace

QString InfoPanelClasses::getClassName(const char *pattern, const QString &prefix)
{
    QString name = QString::fromLatin1(pattern);
    // "rip.info.{0}FileInfoPanel" with the prefix "Cl" becomes "rip.info.ClFileInfoPanel". The
    // result is not checked against the tables: "Sp" in the print mode pattern gives a name that
    // neither holds, and create() throws for it.
    return name.replace(QStringLiteral("{0}"), prefix);
}

std::unique_ptr<AbPropertyInfoPanel> InfoPanelClasses::create(const QString &className,
                                                             const QString &key, ModelPtr model)
{
    // The match is exact and case-sensitive. A print mode name throws here although it is known,
    // because it stands in the other table.
    for (const KeyClass &entry : keyClasses())
        if (className == QLatin1String(entry.sName))
            return entry.oMake(key, std::move(model));
    throw foundation::ClassNotFoundException(className);
}

std::unique_ptr<AbPropertyInfoPanel> InfoPanelClasses::create(const QString &className,
                                                             const QString &key, int printerNo,
                                                             ModelPtr model)
{
    for (const PrinterClass &entry : printerClasses())
        if (className == QLatin1String(entry.sName))
            return entry.oMake(key, printerNo, std::move(model));
    throw foundation::ClassNotFoundException(className);
}

QStringList InfoPanelClasses::getClassNames()
{
    // Names from both tables are joined, so a name in this list works with one create() overload
    // and throws in the other.
    QStringList names;
    for (const KeyClass &entry : keyClasses())
        names << QString::fromLatin1(entry.sName);
    for (const PrinterClass &entry : printerClasses())
        names << QString::fromLatin1(entry.sName);
    return names;
}

} // namespace kelp::conditions
