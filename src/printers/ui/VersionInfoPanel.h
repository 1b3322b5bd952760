// The version dialog's table: the operating system's product, service pack and version, the
// PostScript driver files, the port driver files, then one row per further key of the version
// record, in key order. Reads the version record only. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

class QGridLayout;
class QLabel;

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::printers {

class VersionInfoPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static inline const QString KEY = QStringLiteral("pl____dtl");

    // record: the version record ("Version.properties").
    VersionInfoPanel(QWidget *owner, const settings::AbTextProperty &record);
    ~VersionInfoPanel() override;

    // Fills the value labels and appends the component rows.
    void forceDisp();
    // The value shown beside a key's label (tests, and the screen hard copy's reader).
    QString getValueText(const QString &valueKey) const;
    // The component rows, as "key=value", in order.
    QStringList getComponentRows() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    QLabel *_valueLabel(const QString &key);

    const settings::AbTextProperty &i_oRecord;
    QGridLayout *i_grdInfo = nullptr;
    int i_idxRow = 0;
    int i_idxFirstComponent = 0;
    QStringList i_sComponent_l;
};

} // namespace kelp::printers
