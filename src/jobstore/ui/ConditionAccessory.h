// The add-files dialog's side panel of this edition: the printer list, then the method list of
// the chosen printer, then the condition list of the chosen method. Choosing in one list refills
// the lists after it. The printer chosen last is remembered for the run of the program. GUI
// thread only; owned by the dialog it serves.
#pragma once

#include "jobstore/ui/AbConditionAccessory.h"

namespace kelp::jobstore {

class ConditionAccessory : public AbConditionAccessory {
    Q_OBJECT

public:
    static constexpr const char *KEY_PRINTER_LABEL = "lb___a102";
    static constexpr const char *KEY_PRINTER_LIST = "mx003____";
    static constexpr const char *KEY_METHOD_LIST = "mx000____";
    static constexpr const char *KEY_CONDITION_LIST = "mx001____";

    explicit ConditionAccessory(QFileDialog *dialog, QWidget *parent = nullptr);
    ~ConditionAccessory() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // The printer name chosen last in any add-files dialog of this run; null when none was.
    static QString getLastPrinterName();
    // Forgets it (tests).
    static void resetLastPrinterName();

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _buildPanel() override;
    void _updateCurrentCondition() override;
    void _initConcrete() override;
    virtual void _initMethod();
    virtual void _initCondition();
    void _initPrinter();

private:
    // Printer name to number, sorted by name.
    QMap<QString, int> i_sPrn_m;
};

} // namespace kelp::jobstore
