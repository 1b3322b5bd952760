// The edition's status controller of one printer ("kelp.printer.PrnStatControler"): the reading
// of AbPrnStatControler plus the component key of the printer's status panel. Made by
// PrnStatControlers through create, which the start-up installs as the registry's factory.
#pragma once

#include "settings/AbPrnStatControler.h"

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class PrnStatControler final : public AbPrnStatControler {
public:
    static constexpr const char *CLASS_NAME = "kelp.printer.PrnStatControler";
    static constexpr const char *PNL_STAT = "pl____s{0,number,##00}";

    explicit PrnStatControler(int printerNo);

    // The registry's factory: the printer's controller, or nullptr (reported) when it cannot be
    // made (the printer is not registered).
    static std::unique_ptr<AbPrnStatControler> create(int printerNo);

    // The component key of the printer's status panel ("pl____s01").
    QString getStatusPanelDesc() const;
};

} // namespace kelp::settings
