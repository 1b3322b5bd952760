// The output-port kinds a printer can be registered on, in the order the printer dialog lists
// them: code, the model capability key that offers it, the word of its settings classes and its
// dialog's panel key. Null and print-server ports have no entry (they have no dialog).
#pragma once

#include <QtCore/QString>

#include <span>

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::printers {

class PortKindTable {
public:
    struct Kind {
        int iCode;
        const char *sCapability;  // "P_USB2"
        const char *sWord;        // "Usb2"
        const char *sPanelKey;    // "pl___c507"
    };

    static std::span<const Kind> getKinds();
    // The kind of a port code; nullptr for a code without a dialog.
    static const Kind *find(int portCode);
    // Whether the model offers the kind (its capability key is true).
    static bool isSupported(const settings::AbPropModel &model, const Kind &kind);
};

} // namespace kelp::printers
