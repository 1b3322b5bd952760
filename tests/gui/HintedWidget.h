// A widget that asks for the size it is given, for the tests of layouts and panes.
#pragma once

#include <QtWidgets/QWidget>

namespace kelp::gui::coretest {

class HintedWidget final : public QWidget {
public:
    explicit HintedWidget(QSize hint) : i_oHint(hint) {}
    QSize sizeHint() const override { return i_oHint; }

private:
    QSize i_oHint;
};

} // namespace kelp::gui::coretest
