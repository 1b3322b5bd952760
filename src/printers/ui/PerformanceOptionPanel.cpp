/*
 * Offers a single slider from 0 to 4 whose position is stored unchanged as the RIP notify sleep
 * setting of the options dialog's working copy. _createComponents connects the slider, and
 * _dispProperty sets it from the stored value.
 */
#include "printers/ui/PerformanceOptionPanel.h"

#include "settings/XmlEnv.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

namespace kelp::printers {

PerformanceOptionPanel::PerformanceOptionPanel(OptionDialog *owner, QTabWidget *tabPane)
    : AbOptionPanel(owner, KEY, tabPane)
{
    _buildPanel();
}

PerformanceOptionPanel::~PerformanceOptionPanel() = default;

void PerformanceOptionPanel::_createComponents()
{
    _label(QStringLiteral("lb___a080"));
    QSlider *slider = _slider(QStringLiteral("sd____pfm"), 0, 4);
    // valueChanged also fires when code moves the slider, so the handler writes only outside a
    // display pass and once a target is set.
    connect(slider, &QSlider::valueChanged, this, [this](int value) {
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setRipNotifySleep(value);
    });
    _label(QStringLiteral("lb___a081"));
    _label(QStringLiteral("lb___v007"));
    _label(QStringLiteral("lb___a082"));
}

void PerformanceOptionPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    const auto at = [this](const char *key) {
        return qobject_cast<QWidget *>(i_mprCmp.getComponent(QString::fromLatin1(key)));
    };
    grid->addWidget(at("lb___a080"), 0, 0, 1, 3);
    grid->addWidget(at("sd____pfm"), 1, 0, 1, 3);
    grid->addWidget(at("lb___a081"), 2, 0, Qt::AlignLeft);
    grid->addWidget(at("lb___v007"), 2, 1, Qt::AlignHCenter);
    grid->addWidget(at("lb___a082"), 2, 2, Qt::AlignRight);
    grid->setRowStretch(3, 1);
}

void PerformanceOptionPanel::_dispProperty()
{
    auto *slider = i_mprCmp.getComponentAs<QSlider>(QStringLiteral("sd____pfm"));
    const QSignalBlocker blocker(slider);
    // An unset value shows as 0. QSlider clamps to its range, so a stored 7 shows as 4, and the
    // blocker keeps i_propEnv at 7.
    slider->setValue(i_propEnv->getRipNotifySleep().value_or(0));
}

} // namespace kelp::printers
