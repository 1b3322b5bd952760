// The saved conditions of one printer for printer-command files ("Vq"): a condition holds no
// documents and exists to own a hot folder (a negative port, without a driver printer). Made
// by VqConditionControlers; threads as AbConditionStore.
#pragma once

#include "conditions/AbConditionStore.h"

namespace kelp::conditions {

class VqConditionControler final : public AbConditionStore {
public:
    explicit VqConditionControler(int printerNo);

    // Makes the condition folder and its condition file, then its hot folder (whose failure
    // leaves the condition without one). An existing condition is left as it is (true).
    bool addCondition(const QString &name, bool removable, QObject *target) override;
    // Unbinds the hot folder, then deletes the condition folder.
    bool removeCondition(const QString &name, QObject *target) override;
    // Copies nothing: a printer-command condition is its hot folder.
    bool copyCondition(const QString &source, const QString &destination,
                       QObject *target) override;

protected:
    bool _addHot(const QString &name, jobmodel::PropCondition &condition, QObject *target);
    bool _removeHot(const QString &name, jobmodel::PropCondition &condition, QObject *target);
};

} // namespace kelp::conditions
