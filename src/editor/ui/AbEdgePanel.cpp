/*
 * Builds a panel with one length field for each of the four edges and passes a change of a field
 * on to the handler of that edge. The fields are told apart by object name, which ties their
 * creation to update(). _createComponents() has to run before the layout, the limits or the
 * listener calls, as all of these use the fields it makes.
 */
#include "editor/ui/AbEdgePanel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthSpinnerExPanelFactory.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::editor {

AbEdgePanel::AbEdgePanel(const QString &key, QWidget *parent) : gui::AbMappablePanel(key, parent) {}

AbEdgePanel::~AbEdgePanel() = default;

void AbEdgePanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    auto lengths = gui::LengthSpinnerExPanelFactory::getInstance();
    i_lblTop = labels->create(QString::fromLatin1(LBL_TOP));
    // The field's object name must equal this key, since update() compares against the same
    // constant; the other three follow the same rule.
    i_spnTop = lengths->create(QString::fromLatin1(SPI_TOP), this, 2, 8);
    i_lblBottom = labels->create(QString::fromLatin1(LBL_BOTTOM));
    i_spnBottom = lengths->create(QString::fromLatin1(SPI_BOTTOM), this, 2, 8);
    i_lblLeft = labels->create(QString::fromLatin1(LBL_LEFT));
    i_spnLeft = lengths->create(QString::fromLatin1(SPI_LEFT), this, 2, 8);
    i_lblRight = labels->create(QString::fromLatin1(LBL_RIGHT));
    i_spnRight = lengths->create(QString::fromLatin1(SPI_RIGHT), this, 2, 8);
    for (QWidget *widget : std::initializer_list<QWidget *>{
             i_lblTop, i_spnTop, i_lblBottom, i_spnBottom, i_lblLeft, i_spnLeft, i_lblRight,
             i_spnRight})
        i_mprCmp.addComponent(widget);
}

void AbEdgePanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    int row = 0;
    for (auto [label, spinner] : {std::pair<QLabel *, QWidget *>{i_lblTop, i_spnTop},
                                  {i_lblBottom, i_spnBottom},
                                  {i_lblLeft, i_spnLeft},
                                  {i_lblRight, i_spnRight}}) {
        grid->addWidget(label, row, 0, west);
        grid->addWidget(spinner, row, 1, west);
        ++row;
    }
    // The empty column and the row after the last field take all spare space, so the fields stay
    // together at the top left when the panel grows.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
}

// Sources with other names are ignored, and a failure in an edge handler ends at the central
// handler instead of reaching the sender.
void AbEdgePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(SPI_TOP))
            _updateEdgeTop();
        else if (name == QLatin1String(SPI_LEFT))
            _updateEdgeLeft();
        else if (name == QLatin1String(SPI_RIGHT))
            _updateEdgeRight();
        else if (name == QLatin1String(SPI_BOTTOM))
            _updateEdgeBottom();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Gives all four fields the same range. Listening is paused meanwhile, because a new limit can
// move a value, which should not arrive in update() as an edit by the operator.
void AbEdgePanel::forceSetEdgeLimit(double min, double max)
{
    _stopListener();
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnTop, i_spnBottom, i_spnLeft, i_spnRight}) {
        spinner->setMinimum(min);
        spinner->setMaximum(max);
    }
    _startListener();
}

// Has to be paired with _startListener(), or edits of the fields are no longer reported.
void AbEdgePanel::_stopListener()
{
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnTop, i_spnBottom, i_spnLeft, i_spnRight})
        spinner->stopListener();
}

void AbEdgePanel::_startListener()
{
    for (gui::AbLengthSpinnerExPanel *spinner : {i_spnTop, i_spnBottom, i_spnLeft, i_spnRight})
        spinner->startListener();
}

} // namespace kelp::editor
