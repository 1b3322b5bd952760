/*
 * Builds the display tab's controls, places them in a grid and fills them from i_propEnv.
 * _createComponents registers the controls under keys, and the other two methods find them by
 * those same keys, so a key has to be changed everywhere at once. An edit by the user goes
 * straight into i_propEnv from the control's own signal; there is no separate step here that
 * collects the values. Values set by _dispProperty travel the other way and must not come back as
 * edits.
 */
#include "printers/ui/DispOptionPanel.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "settings/PropAppValue.h"
#include "settings/XmlEnv.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

namespace kelp::printers {

namespace {

// "{0}({1})" of two literal texts.
QString dispEndText(const char *a, const char *b)
{
    using foundation::LiteralLocalizer;
    // Both texts go into one arg() call, which fills the places in a single pass, so a "%2" inside
    // the first text would stay as it is.
    return QStringLiteral("%1(%2)").arg(LiteralLocalizer::getString(QString::fromLatin1(a)),
                                        LiteralLocalizer::getString(QString::fromLatin1(b)));
}

} // namespace

DispOptionPanel::DispOptionPanel(OptionDialog *owner, QTabWidget *tabPane)
    : AbOptionPanel(owner, KEY, tabPane)
{
    // Started here and not left to the base constructor, since virtual calls made there would not
    // yet reach this class's overrides.
    _buildPanel();
}

DispOptionPanel::~DispOptionPanel() = default;

void DispOptionPanel::_createComponents()
{
    _label(QStringLiteral("lb___a021"));
    QSlider *preview = _slider(QStringLiteral("sd____prv"), 256, 600);
    preview->setPageStep(10);
    // valueChanged is also emitted when code moves the slider, so the handler stores nothing while
    // the panel is displaying. The other controls follow the same rule.
    connect(preview, &QSlider::valueChanged, this, [this](int value) {
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setLongEdgePreviewSize(value);
    });
    // The ends name both the size and what it suits; the middle is the plain label.
    auto *low = new QLabel(dispEndText("v026", "v014"), this);
    // The two end labels are not added to i_mprCmp; the layout finds them as children by this
    // object name.
    low->setObjectName(QStringLiteral("lb_____low"));
    auto *high = new QLabel(dispEndText("v027", "v015"), this);
    high->setObjectName(QStringLiteral("lb____high"));
    _label(QStringLiteral("lb___v007"));

    _label(QStringLiteral("lb___a201"));
    QSpinBox *interval = _spinner(QStringLiteral("sn800____"), 10, 600, 4);
    connect(interval, &QSpinBox::valueChanged, this, [this](int value) {
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setPrinterStatusInterval(value);
    });
    _label(QStringLiteral("lb___u053"));

    QCheckBox *tips = _checkBox(QStringLiteral("cb800a206"));
    connect(tips, &QCheckBox::toggled, this, [this](bool on) {
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setShowToolTip(on);
    });

    _label(QStringLiteral("lb___u000"));
    _label(QStringLiteral("lb___u010"));
    auto *unit = new QComboBox(this);
    unit->setObjectName(QStringLiteral("mx____len"));
    // Filled before the signal is connected: the first item added to an empty combo box makes
    // index 0 current, which would otherwise be stored as the user's choice.
    unit->addItems({foundation::LiteralLocalizer::getString(QStringLiteral("u011")),
                    foundation::LiteralLocalizer::getString(QStringLiteral("u014"))});
    i_mprCmp.addComponent(unit);
    // The index itself is the stored unit, so the order of the two items matters. Qt reports -1
    // when nothing is selected, and that is not stored.
    connect(unit, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!_isDisplaying() && i_propEnv && index >= 0)
            i_propEnv->setLengthUnit(index);
    });
}

void DispOptionPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    // Looks in the component map first and then among the children by object name, which is how
    // lb_____low and lb____high are found.
    const auto at = [this](const char *key) -> QWidget * {
        if (QWidget *widget = qobject_cast<QWidget *>(i_mprCmp.getComponent(QString::fromLatin1(key))))
            return widget;
        return findChild<QWidget *>(QString::fromLatin1(key));
    };
    int row = 0;
    grid->addWidget(at("lb___a021"), row++, 0, 1, 3);
    grid->addWidget(at("sd____prv"), row++, 0, 1, 3);
    // The row number moves on only with the third label, so all three stand side by side under the
    // slider.
    grid->addWidget(at("lb_____low"), row, 0, Qt::AlignLeft);
    grid->addWidget(at("lb___v007"), row, 1, Qt::AlignHCenter);
    grid->addWidget(at("lb____high"), row++, 2, Qt::AlignRight);
    // A widget rather than a bare layout, because a layout cannot be hidden and this row is shown
    // or hidden as a whole.
    auto *status = new QWidget(this);
    status->setObjectName(QStringLiteral("pl____sts"));
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 8, 0, 0);
    statusRow->addWidget(at("lb___a201"));
    statusRow->addWidget(at("sn800____"));
    statusRow->addWidget(at("lb___u053"));
    statusRow->addStretch(1);
    // The interval matters only while the status is read by itself.
    status->setVisible(settings::PropAppValue::getInstance().getBoolean(
        QStringLiteral("AutoPrinterStatusUpdate")));
    grid->addWidget(status, row++, 0, 1, 3);
    grid->addWidget(at("cb800a206"), row++, 0, 1, 3);
    grid->addWidget(at("lb___u000"), row++, 0, 1, 3);
    auto *unitRow = new QHBoxLayout();
    unitRow->addSpacing(16);
    unitRow->addWidget(at("lb___u010"));
    unitRow->addWidget(at("mx____len"));
    unitRow->addStretch(1);
    grid->addLayout(unitRow, row++, 0, 1, 3);
    // By now row is 7, one past the last used row; the empty row takes the spare height and keeps
    // the controls at the top.
    grid->setRowStretch(row, 1);
}

void DispOptionPanel::_dispProperty()
{
    auto *preview = i_mprCmp.getComponentAs<QSlider>(QStringLiteral("sd____prv"));
    auto *interval = i_mprCmp.getComponentAs<QSpinBox>(QStringLiteral("sn800____"));
    auto *tips = i_mprCmp.getComponentAs<QCheckBox>(QStringLiteral("cb800a206"));
    auto *unit = i_mprCmp.getComponentAs<QComboBox>(QStringLiteral("mx____len"));
    // With the signals blocked, showing a value does not store it. An unset preview size, for
    // example, appears as 428 while the settings still hold none.
    const QSignalBlocker b1(preview);
    const QSignalBlocker b2(interval);
    const QSignalBlocker b3(tips);
    const QSignalBlocker b4(unit);
    preview->setValue(i_propEnv->getLongEdgePreviewSize().value_or(428));
    interval->setValue(i_propEnv->getPrinterStatusInterval().value_or(10));
    tips->setChecked(i_propEnv->getShowToolTip().value_or(true));
    // A stored unit outside the list still selects an entry: 5 shows the second and -1 the first,
    // and the stored value stays as it was.
    unit->setCurrentIndex(qBound(0, i_propEnv->getLengthUnit(), 1));
}

} // namespace kelp::printers
