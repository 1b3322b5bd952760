// Head-unit rule that allows only runs of adjacent units (at least one unit). Owned like its
// base; GUI thread.
#pragma once

#include "AbProcessUseHeadunit.h"

#include <QtCore/QList>

namespace kelp::printsettings {

class ProcUseHead010501 : public AbProcessUseHeadunit {
public:
    explicit ProcUseHead010501(int headunitCount);

    void updateUseHeadunit(int index, bool on) override;
    QString getUseHeadunitToString() const override;
    QList<bool> getHeadunitState() const override;
    int getDefaultValue() override;

    // Every allowed mask, by run width, then by first unit (n = 4: 1, 2, 4, 8, 3, 6, 12, ...).
    const QList<int> &validValues() const { return i_validValues; }

private:
    QList<int> i_validValues;
};

} // namespace kelp::printsettings
