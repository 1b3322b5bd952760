// The media tab of a printer's status panel (roll-media models): the width in use, detected by
// the printer or entered by the operator, the media length, the two margins and a picture of
// the roll. The operator's changes go into the printer's set-up table, are saved at once and
// are passed on to every status listener of the printer as a media set-up event. Media010501
// adds thickness and remaining length; Media010201 never uses the detected width. GUI thread.
#pragma once

#include "printers/ui/AbStatusPanel.h"

namespace kelp::gui {
class AbLengthSpinnerExPanel;
}

namespace kelp::printers {

class MediaImagePanel;

class AbMediaPanel : public AbStatusPanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_CAPTION = "lb___c323";
    static constexpr const char *LBL_WIDTH = "lb___c817";
    static constexpr const char *RDB_AUTO = "rb100v025";
    static constexpr const char *RDB_USER = "rb101v030";
    static constexpr const char *SPN_WIDTH = "xf101_030";
    static constexpr const char *LBL_LENGTH = "lb___c818";
    static constexpr const char *FLD_LENGTH = "xf104_818";
    static constexpr const char *LBL_RIGHT = "lb___c324";
    static constexpr const char *SPN_RIGHT = "xf102_324";
    static constexpr const char *LBL_LEFT = "lb___c325";
    static constexpr const char *SPN_LEFT = "xf103_325";
    static constexpr const char *PNL_IMAGE = "xf100__mi";
    static constexpr const char *LBL_THICK = "lb___c327";
    static constexpr const char *FLD_THICK = "xf____327";
    static constexpr const char *LBL_RESIDUAL = "lb___c328";
    static constexpr const char *FLD_RESIDUAL = "xf____328";

    enum class Kind {
        Plain,
        WithThickness, // thickness and remaining length rows
        EnteredOnly,   // the entered width only: no detection, no length row
    };

    AbMediaPanel(const StatusTabArgs &args, Kind kind);
    explicit AbMediaPanel(const StatusTabArgs &args) : AbMediaPanel(args, Kind::Plain) {}

    void forceDisp() override { _disp(); }
    void mediaStatusChanged(const settings::PrnStatEvent &event) override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void loadProperty() override;
    void updateProperty() override;

    gui::AbLengthSpinnerExPanel *getSpinner(const char *key) const;
    MediaImagePanel *getImage() const { return i_pnlImage; }
    // The width the last display used, which a narrowing of the media is measured from.
    double getReferenceWidth() const { return i_dMediaScan; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    // The media width in use: the reported one with "AutoMediaWidth", else the entered one.
    virtual double _getMediaScan() const;
    virtual void _disp();
    // After a narrowing of the media, the left margin gives up the lost width (not below 0) and
    // the right margin is held to the new width; the new width becomes the reference.
    virtual void _crctMargin();

private:
    bool _isAuto() const;
    double _setupDouble(const char *key) const;
    void _store(const char *key, double value);
    void _storeAuto(bool automatic);
    void _report();
    void _marginChanged(const char *spinKey, const char *key, const char *otherKey);

    Kind i_eKind;
    int i_nRow = 0;
    double i_dMediaScan = 0;
    MediaImagePanel *i_pnlImage = nullptr;
};

} // namespace kelp::printers
