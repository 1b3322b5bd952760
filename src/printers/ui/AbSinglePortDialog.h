// A port settings dialog with the one panel of its kind, editing a copy of the printer record.
// OK writes the registry-held values (the parallel port's DMA channel, the IEEE 1394 write
// time-out) first, then puts the edited port settings into the record and saves the printer's
// port settings file when it has one; Cancel and the close box write nothing. Modal; GUI thread
// only.
#pragma once

#include "printers/ui/AbPortDialog.h"

namespace kelp::printers {

class AbSinglePortDialog : public AbPortDialog {
    Q_OBJECT
public:
    ~AbSinglePortDialog() override;

protected:
    AbSinglePortDialog(QWidget *owner, int portCode, const QString &panelKey);

    bool _concreteInitialize(const std::any &initArg) override;
    void _createContents() override;
    void _layoutContents() override;
    void _buildDialog() override;
    void _initPanels() override;
    void _processOk() override;
    void _processCancel() override;

    int i_cdPort;
    QString i_sPanelKey;
    std::shared_ptr<settings::PrinterEnv> i_envPrn;
    std::shared_ptr<settings::PrinterEnv> i_envClone;
    QTabWidget *i_tpPort = nullptr;
};

} // namespace kelp::printers
