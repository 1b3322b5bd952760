// One tab of the options dialog: shows the dialog's working copy of the environment document
// and writes every change into it at once; values shown by the program fire no change. GUI
// thread only.
#pragma once

#include "gui/ui/AbTabablePanel.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace kelp::settings {
class XmlEnv;
}

namespace kelp::printers {

class OptionDialog;

class AbOptionPanel : public gui::AbTabablePanel {
    Q_OBJECT
public:
    ~AbOptionPanel() override;

    virtual void forceSetTarget(settings::XmlEnv *env);
    virtual void forceDisp();

protected:
    AbOptionPanel(OptionDialog *owner, const QString &key, QTabWidget *tabPane);

    // Sets the widgets from the working copy; called with every change listener quiet.
    virtual void _dispProperty() = 0;
    // Whether a redisplay is running (change handlers ignore what it sets).
    bool _isDisplaying() const { return i_bDisplaying; }

    // Keyed widgets filed in the panel's mapper.
    QLabel *_label(const QString &key);
    QSpinBox *_spinner(const QString &key, int minimum, int maximum, int columns);
    QCheckBox *_checkBox(const QString &key);
    QRadioButton *_radio(const QString &key);
    QSlider *_slider(const QString &key, int minimum, int maximum);

    OptionDialog *i_mdtrRoot;
    settings::XmlEnv *i_propEnv = nullptr;

private:
    bool i_bDisplaying = false;
};

} // namespace kelp::printers
