// The picture in the media tab of a printer's status panel: the loaded roll (or the two rolls of
// a twin-roll printer) with a dimension line and the widths written on it, in millimetres or
// inches by the environment's length unit. GUI thread; owned by the media tab.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QList>
#include <QtGui/QColor>

#include <memory>

namespace kelp::settings {
class AbPrnStat;
class AbPropModel;
} // namespace kelp::settings

namespace kelp::printers {

class MediaImagePanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *FONT_NAME_SEL = "Courier";
    static constexpr int FONT_PT_SEL = 10;
    static constexpr int DOT_AREA_OUTSIDE = 10;
    static constexpr int DOT_ARROW_BASE = 10;
    static constexpr int DOT_ARROW_WIDTH = 5;
    static constexpr int DOT_ARROW_HEIGHT = 3;

    MediaImagePanel(const QString &key, std::shared_ptr<const settings::AbPrnStat> status,
                    std::shared_ptr<settings::AbPropModel> model);

    // The font the widths are written in: "Courier" where it is installed, otherwise the
    // system's fixed-pitch font.
    static QFont queryIndicatorFont();

    virtual void forceDisp();

    // One width written on the picture: its text and colour.
    struct SizeText {
        QString sText;
        QColor clrText;
        bool operator==(const SizeText &) const = default;
    };
    // What the picture writes now, left to right.
    QList<SizeText> querySizeTexts() const;
    // A width as the picture writes it: whole millimetres, or inches with one decimal.
    static QString querySizeText(double mm, bool inch);

    QSize sizeHint() const override;

protected:
    void _createComponents() override {}
    void _layoutComponents() override {}
    void paintEvent(QPaintEvent *event) override;

private:
    bool _isTwin() const;

    std::shared_ptr<const settings::AbPrnStat> i_statPrn;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    QFont i_fntInd;
    bool i_bInch;
};

} // namespace kelp::printers
