// The right-click step menu of the extended spinners: offers step sizes in the shown unit and
// makes the chosen one the step. Owned by its spinner; GUI thread only.
#pragma once
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <memory>
#include <optional>
class QActionGroup;
class QMenu;
class QPoint;
namespace kelp::gui {
class IfComponentObserver;
class NumberSpinner;
class SpinnerStepMenu : public QObject {
    Q_OBJECT
public:
    // lowerTop: the largest power-of-ten entry is at most 100.
    SpinnerStepMenu(NumberSpinner *spinner, IfComponentObserver *observer, bool lowerTop);
    ~SpinnerStepMenu() override;
    // Entries offered instead of the powers of ten; absent for the powers of ten.
    void setSteps(std::optional<QList<double>> steps);
    // Refills the menu for the spinner's decimals, limits and step (bringing the step into the
    // offered range first) and returns it, not yet shown.
    QMenu *prepare();
    // prepare, then show at the global position.
    void popup(const QPoint &globalPos);
    // The entry texts: the default locale's grouping and at most three decimals.
    static QString formatStep(double step);
    static std::optional<double> parseStep(const QString &text);
    // Watches the spinner's children for the popup gesture.
    bool eventFilter(QObject *watched, QEvent *event) override;
private:
    QList<double> _powerEntries();
    NumberSpinner *i_spiOwner;
    IfComponentObserver *i_oObserver;
    bool i_bLowerTop;
    std::optional<QList<double>> i_dPmnStepSize_a;
    std::unique_ptr<QMenu> i_pmnStep;
    QPointer<QActionGroup> i_grpStep;
};
} // namespace kelp::gui
