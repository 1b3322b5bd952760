// The hot-folder watch block of the job list: a caption and the start and stop buttons of one
// toggle group, showing the watch state at construction and switching it when pressed. GUI
// thread; owned by the job list panel.
#pragma once

#include "gui/ui/AbMappablePanel.h"

class QAbstractButton;
class QLabel;

namespace kelp::foundation {
class AbHotControler;
}

namespace kelp::shell {

class HotStatPanel final : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_HOT = "lb___c810";
    static constexpr const char *RDB_START = "rb000o046";
    static constexpr const char *RDB_STOP = "rb001o047";

    explicit HotStatPanel(const QString &key, QWidget *parent = nullptr);

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    QAbstractButton *getStartButton() const { return i_rdbStart; }
    QAbstractButton *getStopButton() const { return i_rdbStop; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    foundation::AbHotControler *i_ctlrHot;
    QLabel *i_lblHot = nullptr;
    QAbstractButton *i_rdbStart = nullptr;
    QAbstractButton *i_rdbStop = nullptr;
};

} // namespace kelp::shell
