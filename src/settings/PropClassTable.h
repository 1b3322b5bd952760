// The compiled table of the model classes made by name: "rip.properties.PropModel<key>" and
// "rip.properties.PropSetup<key>" for the supported models. A name outside the table is a class
// that does not exist. Static and immutable; any thread.
#pragma once

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class AbPropModel;
class AbPropPrnSetup;
class ModelItem;
class PrinterEnv;

class PropClassTable {
public:
    // A new capability table of the class with this full name. Throws
    // foundation::ClassNotFoundException for a name outside the table.
    static std::shared_ptr<AbPropModel> createPropModel(const QString &className,
                                                        const ModelItem &item);
    // A new set-up table of the class with this full name, for a printer with its Env folder.
    // Throws foundation::ClassNotFoundException for a name outside the table.
    static std::unique_ptr<AbPropPrnSetup> createPropSetup(const QString &className,
                                                           const QString &folder,
                                                           const PrinterEnv &env);
    // Whether the 6-digit key names a supported model (both of its classes exist).
    static bool isKnownModel(const QString &modelKey);

private:
    PropClassTable() = delete;
};

} // namespace kelp::settings
