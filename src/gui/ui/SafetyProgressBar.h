// The progress bar of every progress panel and of the start-up window: a toolkit progress bar
// whose painting survives a failure inside the style's drawing (the bar misses that frame).
// Lives on the GUI thread, owned by its panel; value and range may be set from any thread
// through this class (the calls are queued to the GUI thread).
#pragma once

#include <QtWidgets/QProgressBar>

namespace kelp::gui {

class SafetyProgressBar : public QProgressBar {
    Q_OBJECT

public:
    SafetyProgressBar(Qt::Orientation orientation, int minimum, int maximum,
                      QWidget *parent = nullptr);
    ~SafetyProgressBar() override;

    // The toolkit's setters, callable from any thread. From the GUI thread they act at once;
    // from another thread they are posted and act in call order.
    void setValue(int value);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    void setRange(int minimum, int maximum);
    void reset();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <typename Work> void _onGuiThread(Work work);
};

} // namespace kelp::gui
