// The print-area preset controller of one flatbed printer's model as the printer-bound
// documents read it: the presets' names, whether one exists, and the preset itself as a text
// settings file holding the keys below. The print-settings subsystem's PrintAreaControler
// implements it and installs the lookup by printer at start-up; until then no printer has one.
// Controllers are shared by the printers of one model and live as long as their registry keeps
// them; any thread.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace kelp::settings {

class AbTextProperty;

class IfPrintAreaControler {
public:
    // The keys of a print-area preset. Lengths are millimetres.
    static constexpr const char *KEY_AREA_X = "AreaX";
    static constexpr const char *KEY_AREA_Y = "AreaY";
    static constexpr const char *KEY_AREA_SCAN = "AreaScan";
    static constexpr const char *KEY_AREA_FEED = "AreaFeed";
    static constexpr const char *KEY_ORG_X = "OrgX";
    static constexpr const char *KEY_ORG_Y = "OrgY";
    // Placement policies across and along.
    static constexpr const char *KEY_PLCY_SCAN = "PlcyScan";
    static constexpr const char *KEY_PLCY_FEED = "PlcyFeed";

    // The printer's controller; nullptr for a printer without one.
    using Lookup = std::function<IfPrintAreaControler *(int printerNo)>;

    virtual ~IfPrintAreaControler() = default;
    IfPrintAreaControler(const IfPrintAreaControler &) = delete;
    IfPrintAreaControler &operator=(const IfPrintAreaControler &) = delete;

    // The preset of that name: loaded on first access, or made with the model's defaults when
    // no file exists (not saved); nullptr when it cannot be made.
    virtual std::shared_ptr<AbTextProperty> getAreaProperty(const QString &name) = 0;
    // Whether the preset's file (or the file's backup) exists.
    virtual bool isExistProperty(const QString &name) = 0;
    // The default preset's name, which new print-area documents name.
    virtual QString getDefaultPropertyName() const = 0;

    // The installed lookup's controller of the printer; nullptr without a lookup.
    static IfPrintAreaControler *getControler(int printerNo);
    // Installs lookup (an empty one removes it) and answers the previous one, so tests can put
    // it back. Documents hold the controllers they were bound to: this runs at start-up (or in
    // tests) before any document is bound.
    static Lookup setLookup(Lookup lookup);

protected:
    IfPrintAreaControler() = default;
};

} // namespace kelp::settings
