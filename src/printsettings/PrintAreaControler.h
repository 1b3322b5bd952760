// The controller of the print-area presets of one flatbed printer model, flat in
// "Adjust/Area/<code><sub>/", with one read-only default entry named by the text of "v006" (the
// model's default area), recreated at construction when missing. The preset class is the
// model's "PropArea<code><sub>"; a model without one has no controller. Made and kept by
// PrintAreaControlers; the printer-bound documents reach it through IfPrintAreaControler. Thread
// use as AbAdjustControler.
#pragma once

#include "printsettings/AbDefaultAdjustControler.h"

#include "settings/IfPrintAreaControler.h"

namespace kelp::printsettings {

class AbPropArea;

class PrintAreaControler final : public AbDefaultAdjustControler,
                                 public settings::IfPrintAreaControler {
public:
    static constexpr const char *DEFAULT_LITERAL = "v006";

    // Makes the model's folder when missing, lists it and recreates the default entry. Throws
    // foundation::ClassNotFoundException for a model without a preset class.
    explicit PrintAreaControler(const settings::ModelItem &model);
    ~PrintAreaControler() override;

    // Whether the model has print-area presets (a preset class).
    static bool isKnownModel(const settings::ModelItem &model);

    // A new removable preset with the model's defaults, entered but not saved (an existing file
    // of that name is loaded instead); nullptr for the default name or a name that is no single
    // file name.
    std::shared_ptr<AbPropArea> newProperty(const QString &name);
    // The loaded preset; otherwise a preset made as newProperty makes it (the default name too).
    std::shared_ptr<AbPropArea> getProperty(const QString &name);

    std::shared_ptr<settings::AbTextProperty> getAreaProperty(const QString &name) override;
    bool isExistProperty(const QString &name) override;
    QString getDefaultPropertyName() const override;

protected:
    void _initConcrete() override;
    // The model's preset class made for name with the removable flag; throws
    // foundation::ClassNotFoundException when the model has none.
    std::shared_ptr<AbPropArea> _newProperty(const QString &name, bool removable);
    std::shared_ptr<settings::AbTextProperty> _createProperty(const QString &name) override;
    void _checkDefaultProperty();
};

} // namespace kelp::printsettings
