// The options dialog: the workstation-wide settings of the environment document on a working
// copy, in the tabs job, performance, display, hot folder, disk and (when a registered printer's
// model powers off by itself) printer. OK copies the working copy into the live document, saves
// it and tells the disk monitor; Cancel drops it. The bounds are saved on every close. Modal:
// the constructor returns once it is closed. GUI thread only.
#pragma once

#include "gui/ui/AbOkCancelDialog.h"

#include <QtCore/QList>

#include <memory>

class QTabWidget;

namespace kelp::settings {
class AbPropModel;
class XmlEnv;
}

namespace kelp::printers {

class OptionDialog : public gui::AbOkCancelDialog {
    Q_OBJECT
public:
    static inline const QString TAB_PANE = QStringLiteral("tp_______");

    explicit OptionDialog(QWidget *owner);
    ~OptionDialog() override;

    // The class registry's entry for the settings menu's option command.
    static void registerClass();

    settings::XmlEnv *getWorkingCopy() const { return i_propEnv.get(); }

protected:
    bool _concreteInitialize(const std::any &initArg) override;
    void _createContents() override;
    void _layoutContents() override;
    void _buildDialog() override;
    void _processOk() override;
    void _processCancel() override;
    bool _isSupportedProperty(const QString &key) const;

private:
    void _close(int result);

    std::unique_ptr<settings::XmlEnv> i_propEnv;
    std::optional<QList<std::shared_ptr<settings::AbPropModel>>> i_propModel_s;
    QTabWidget *i_tpOption = nullptr;
};

} // namespace kelp::printers
