// The colour tab of the colour method on the Orb engine: adds the colour-replacement and
// special-colour panels (the latter only while the condition names a special colour set) and
// moves colour matching, special-colour adjustment and the three adjustment file names. GUI
// thread only.
#pragma once

#include "conditionwindow/ui/AbClPropColorPanel.h"

namespace kelp::conditionwindow {

class OrbClPropColorPanel : public AbClPropColorPanel {
    Q_OBJECT

public:
    static inline const QString PNL_SPECIAL = QStringLiteral("pl___p600");

    OrbClPropColorPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                        conditions::AbEditableConditionControler *controler);
    ~OrbClPropColorPanel() override;

    void forceSetTarget(const std::shared_ptr<jobmodel::PropCondition> &condition) override;
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _processUpdateActionPerformed() override;
    void _processApplyActionPerformed(const QList<jobmodel::XmlEdit *> &jobs) override;

private:
    // The special-colour panel is shown only for a special colour set other than 0.
    void _checkSpecialColorset();
};

} // namespace kelp::conditionwindow
