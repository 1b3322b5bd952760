/*
 * Builds the keyed widgets of an options tab and guards its redisplay. A target must be set before
 * forceDisp shows anything; forceDisp then hands over to the subclass's _dispProperty with
 * i_bDisplaying raised, so change handlers can tell program-set values from the operator's. The
 * factory helpers name a widget by its key and file it in i_mprCmp.
 */
#include "printers/ui/AbOptionPanel.h"

#include "printers/ui/OptionDialog.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

namespace kelp::printers {

AbOptionPanel::AbOptionPanel(OptionDialog *owner, const QString &key, QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrRoot(owner)
{
}

AbOptionPanel::~AbOptionPanel() = default;

void AbOptionPanel::forceSetTarget(settings::XmlEnv *env)
{
    i_propEnv = env;
}

void AbOptionPanel::forceDisp()
{
    // A redisplay that triggers another one stops here, so _dispProperty doesn't run inside
    // itself.
    if (!i_propEnv || i_bDisplaying)
        return;
    i_bDisplaying = true;
    _dispProperty();
    i_bDisplaying = false;
}

QLabel *AbOptionPanel::_label(const QString &key)
{
    auto *label = new QLabel(this);
    label->setObjectName(key);
    i_mprCmp.addComponent(label);
    return label;
}

QSpinBox *AbOptionPanel::_spinner(const QString &key, int minimum, int maximum, int columns)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(key);
    spin->setRange(minimum, maximum);
    // Room for the given number of digits plus 40 pixels: with a digit 8 pixels wide, 4 columns
    // give 72.
    spin->setMinimumWidth(spin->fontMetrics().horizontalAdvance(QLatin1Char('0')) * columns + 40);
    i_mprCmp.addComponent(spin);
    return spin;
}

QCheckBox *AbOptionPanel::_checkBox(const QString &key)
{
    auto *box = new QCheckBox(this);
    box->setObjectName(key);
    i_mprCmp.addComponent(box);
    return box;
}

QRadioButton *AbOptionPanel::_radio(const QString &key)
{
    auto *radio = new QRadioButton(this);
    radio->setObjectName(key);
    i_mprCmp.addComponent(radio);
    return radio;
}

QSlider *AbOptionPanel::_slider(const QString &key, int minimum, int maximum)
{
    auto *slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(key);
    slider->setRange(minimum, maximum);
    slider->setTickPosition(QSlider::TicksBelow);
    // Ticks stand at quarters of the range, 0 to 100 giving 25; for 0 to 3 the division yields 0,
    // which qMax raises to 1.
    slider->setTickInterval(qMax(1, (maximum - minimum) / 4));
    slider->setPageStep(1);
    i_mprCmp.addComponent(slider);
    return slider;
}

} // namespace kelp::printers
