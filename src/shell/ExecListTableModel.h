// The executing jobs of one printer, in the order their structures queued them; the date
// column holds each job's execution key. GUI thread for changes.
#pragma once

#include "shell/AbGroupJobTableModel.h"

namespace kelp::shell {

class ExecListTableModel final : public AbGroupJobTableModel {
    Q_OBJECT

public:
    explicit ExecListTableModel(int printerNo, QObject *parent = nullptr);

    int getPrinterNo() const { return i_nmPrn; }

private:
    const int i_nmPrn;
};

} // namespace kelp::shell
