// The print-area preset controller of one printer's model (flatbed models), as far as the
// printer-bound documents read it. The print-settings subsystem derives the real controller;
// until then this base holds no presets. Shared by the printers of one model; any thread.
#pragma once

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class AbPropArea;

class PrintAreaControler {
public:
    virtual ~PrintAreaControler() = default;

    // The preset of that name; the real controller makes it on first access (loading its file
    // or applying the model's defaults) and keeps it. nullptr here.
    virtual std::shared_ptr<AbPropArea> getProperty(const QString &name);
    // Whether the controller holds a preset of that name (its file or the file's backup).
    virtual bool isExistProperty(const QString &name) const;
    // The name of the default preset, which new print-area documents name; empty here.
    virtual QString getDefaultPropertyName() const;

protected:
    PrintAreaControler() = default;
};

} // namespace kelp::settings
