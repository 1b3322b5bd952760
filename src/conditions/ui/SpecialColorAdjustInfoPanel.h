// The special-colour settings of a colour job or condition: special ink emphasis with its
// maximum density per ink and limits, composition (overprint, order, quality, automatic
// composition, area, density per ink), the same for clear ink, and the preset's name. The ink
// rows follow the print parameters' special ink set, placeholders resolved against the inks
// loaded in the printer. GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropEditPanel.h"
#include "conditions/ui/IfPropPrintPanel.h"

#include <QtCore/QList>

namespace kelp::conditions {

class SpecialColorAdjustInfoPanel : public AbPropertyInfoPanel,
                                    public IfPropPrintPanel,
                                    public IfPropEditPanel {
    Q_OBJECT

public:
    SpecialColorAdjustInfoPanel(const QString &key, int printerNo,
                                std::shared_ptr<const settings::AbPropModel> model);
    ~SpecialColorAdjustInfoPanel() override;

    // Rebuilds the ink rows for the document's special ink set; null keeps the old rows.
    void forceSetProperty(jobmodel::XmlPrint *print) override;
    void forceSetProperty(jobmodel::XmlEdit *edit) override { i_prmEdit = edit; }
    void forceDisp() override;

    // Colour code of each ink the rows were built for, placeholders resolved.
    QList<int> getInkCodes() const { return i_cdInk_a; }

    static int _ValueToPer(int value);

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

    void _setupInkPanel();
    QList<int> _getInks();
    // The special inks loaded in the printer (codes 9 to 128, slot order); nullopt without a
    // printer status.
    virtual std::optional<QList<int>> _geSpInks() const;
    static QString _getInkLabelName(const char *prefix, int code, int position);
    static QString _getInkSpinnerName(const char *prefix, int position);
    static QString _getUnitLabelName(const char *prefix, int position);
    bool _IsOnlyClear() const;
    bool _IsContainClear() const;

    int i_nmPrn;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    QList<int> i_cdInk_a;
    QList<int> i_cdSet_a; // the set's own codes at the time the rows were built

private:
    QList<int> _setCodes() const;
};

} // namespace kelp::conditions
