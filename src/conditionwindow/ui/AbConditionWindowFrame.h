// The print-condition window of one printer and print method: the conditions in a list with
// add and remove, the selected condition's tabs (hot folder, image, colour, print and, on
// flatbed models, print area), a guidance pane, a close button and a progress bar. It fills the
// foundation's condition-window base, so the method's condition controller, which owns the
// window, reaches it. GUI thread; add and remove of conditions and hot folders run on workers
// that touch no widget: the operations of the foundation base may be called from any thread
// and are queued onto this one.
#pragma once

#include "foundation/AbConditionWindow.h"
#include "gui/ui/AbMappableFrame.h"

#include <memory>

class QProgressBar;
class QShowEvent;
class QPushButton;
class QSplitter;
class QTimer;

namespace kelp::conditions {
class AbEditableConditionControler;
}
namespace kelp::jobmodel {
class PropCondition;
}
namespace kelp::gui {
class SafetyProgressBar;
}

namespace kelp::conditionwindow {

class ConditionGuidancePanel;
class ConditionListPanel;
class ConditionPropGroup;
class ConditionWindowAdapter;

class AbConditionWindowFrame : public gui::AbMappableFrame, public foundation::AbConditionWindow {
    Q_OBJECT

public:
    static inline const QString PNL_LIST = QStringLiteral("pl______l");
    static inline const QString PNL_GROUP = QStringLiteral("pl______v");
    static inline const QString SPL_HORZ = QStringLiteral("pp______h");
    static inline const QString PNL_BOTTOM = QStringLiteral("pl______b");
    static inline const QString SPL_VERT = QStringLiteral("pp______v");
    static inline const QString PRB_PROC = QStringLiteral("pb200____");
    static inline const QString BTN_CLOSE = QStringLiteral("bt290o030");
    static inline const QString PNL_GUIDE = QStringLiteral("pl______g");

    ~AbConditionWindowFrame() override;

    int getMethod() const { return i_idxMethod; }
    conditions::AbEditableConditionControler *getControler() const { return i_ctlrCnd; }
    ConditionListPanel *getListPanel() const { return i_pnlLst; }
    ConditionPropGroup *getPropGroup() const { return i_pnlGrp; }
    QProgressBar *getProgressBar() const;
    QPushButton *getCloseButton() const;

    // Any thread: queued onto the GUI thread when called elsewhere.
    void forceEnabled(bool on) override;
    void forceToFront() override;
    QObject *getGuidance() const override;
    void showWarning(const QString &text) override;
    void showQuietInfo(const QString &text) override;
    void showInfo(const QString &text) override;
    void showError(const QString &text) override;
    void showAdvice(const QString &text) override;
    void startProgress() override;
    void stopProgress() override;
    void showForwardAnimation() override;
    void showReverseAnimation() override;
    void showForwardReverseAnimation() override;
    void showReverseForwardAnimation() override;

    // GUI thread.
    // The list saves the selected condition's file.
    void reportPropertyChanged();
    void reportNewConditionCreated(const std::shared_ptr<jobmodel::PropCondition> &condition);
    // A hot-folder change began or ended: close button, list and tabs follow the flag.
    void reportHotFolderChanging(QObject *source, bool changing);
    // The list's selection (null: none) goes to the tabs.
    void reportConditionSelectionChanged(const std::shared_ptr<jobmodel::PropCondition> &condition);

    // Stores bounds and dividers in "ConditionWindow.properties" and saves it.
    bool updateProperty() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QMainWindow::update;

protected:
    // method: the print method index of the concrete window; the most-derived constructor
    // calls _buildFrame().
    AbConditionWindowFrame(int printerNo, int method);

    void _createComponents() override;
    void _layoutComponents() override;
    void _loadProperty() override;
    void _buildFrame() override;
    void _addListeners() override;
    void _setIcon();

private:
    // The animations step the progress bar from a GUI-side timer.
    void _animate(const QList<int> &values);
    template <class Work> void _onGui(Work work);

    const int i_idxMethod;
    conditions::AbEditableConditionControler *i_ctlrCnd = nullptr;
    ConditionGuidancePanel *i_pnlGuide = nullptr;
    ConditionListPanel *i_pnlLst = nullptr;
    ConditionPropGroup *i_pnlGrp = nullptr;
    QSplitter *i_splVert = nullptr;
    QSplitter *i_splHorz = nullptr;
    gui::SafetyProgressBar *i_pbProc = nullptr;
    QTimer *i_tmAnimation = nullptr;
    QList<int> i_iAnimation_l;
    ConditionWindowAdapter *i_adptWin = nullptr;
};

} // namespace kelp::conditionwindow
