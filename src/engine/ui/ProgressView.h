// The progress view of one executing job: one row per progress content, top to bottom, in
// inner panels of a little over 500 rows each. Rows are only added. Each row's widgets follow
// their content: a step's worker changes the content, the row hears of it and updates its
// widgets on the GUI thread. GUI thread only; owned by its parent (the executing-job tab).
#pragma once

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace kelp::gui {
class AbTimePanel;
class AbCountPanel;
class TileNumberPanel;
} // namespace kelp::gui

namespace kelp::engine {

class AbProgressContent;

class ProgressView : public QWidget {
    Q_OBJECT
public:
    // An inner panel takes more rows only while it holds no more than this many.
    static constexpr int MAX_PROGRESS = 500;

    explicit ProgressView(QWidget *parent = nullptr);
    ~ProgressView() override;

    // Adds the rows of the contents, in order, at the bottom of the view.
    void addContents(const std::vector<std::shared_ptr<AbProgressContent>> &contents);

    // Grid rows used in the last inner panel, and the inner panels made so far.
    int getProgressCount() const;
    int getInnerPanelCount() const;
    QWidget *getInnerPanel(int index) const;

    // The widgets of a content's row; null when the row has none or the content is not shown.
    QProgressBar *getProgressComponent(const AbProgressContent &content) const;
    QLabel *getProcessComponent(const AbProgressContent &content) const;
    gui::AbTimePanel *getPassedComponent(const AbProgressContent &content) const;
    gui::AbTimePanel *getRemainComponent(const AbProgressContent &content) const;
    gui::AbCountPanel *getPageComponent(const AbProgressContent &content) const;
    gui::AbCountPanel *getTimesComponent(const AbProgressContent &content) const;
    QLineEdit *getFileNameComponent(const AbProgressContent &content) const;
    gui::TileNumberPanel *getTileNumberComponent(const AbProgressContent &content) const;

private:
    class Row;

    QWidget *_addInnerPanel();
    Row *_findRow(const AbProgressContent &content) const;

    QGridLayout *i_oLayout = nullptr;
    int i_nProgress = 0;
    std::vector<QWidget *> i_pnlInner_l;
    int i_nInnerPnl = 0;
    std::vector<Row *> i_oRow_l;
};

} // namespace kelp::engine
