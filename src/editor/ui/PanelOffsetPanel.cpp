/*
 * Edits a fraction stored in one job's edit parameters, with the numerator as the panel offset
 * child and the denominator as the mother. forceDisp() shows the target set before it and decides
 * whether the fields can be used. An edit arrives through update(), is held to a numerator between
 * 1 and one less than the denominator, is written to the job and is then reported to the mediator.
 * Changing either field can therefore alter the numerator, but never the denominator.
 */
#include "editor/ui/PanelOffsetPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfPanelMediator.h"
#include "editor/ImageEditState.h"
#include "editor/ui/EditPictures.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/NumberSpinnerExFactory.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelp::editor {

using jobmodel::XmlEdit;

namespace {

// The field's value as an integer, within the int range.
int panelOffsetFieldValue(gui::NumberSpinnerEx &spinner)
{
    // Committing first makes text still being typed count. The fraction is cut towards zero, so
    // 2.9 gives 2, and the clamp precedes the cast because converting a double outside the int
    // range is undefined.
    spinner.commitEdit();
    const double value = std::trunc(spinner.getNumber());
    return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// The listener is stopped so that a corrected value is not handled as a further edit.
void showPanelOffsetValue(gui::NumberSpinnerEx &spinner, int value)
{
    spinner.stopListener();
    spinner.setValue(value);
    spinner.startListener();
}

} // namespace

PanelOffsetPanel::PanelOffsetPanel(const QString &key, ImageEditState *state,
                                   IfPanelMediator *mediator, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_staImageEdit(state), i_mdtrPanel(mediator)
{
    _buildPanel();
    forceDisp();
}

PanelOffsetPanel::~PanelOffsetPanel() = default;

void PanelOffsetPanel::_createComponents()
{
    auto numbers = gui::NumberSpinnerExFactory::getInstance();
    i_spnNumerator = numbers->create(QString::fromLatin1(SPI_NUMERATOR), this, 0, 4);
    i_spnDenominator = numbers->create(QString::fromLatin1(SPI_DENOMINATOR), this, 0, 4);
    i_lblImage = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_IMAGE),
                                                          Qt::AlignCenter);
    const QPixmap picture = EditPictures::pixmap(QString::fromLatin1(PICTURE_DIVISION_LINE));
    // Without the picture a plain slash stands between the two fields.
    if (picture.isNull())
        i_lblImage->setText(QStringLiteral("/"));
    else
        i_lblImage->setPixmap(picture);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{i_spnNumerator, i_spnDenominator, i_lblImage})
        i_mprCmp.addComponent(widget);
}

void PanelOffsetPanel::_layoutComponents()
{
    // Like a written fraction: the numerator top left, the bar across both rows, the
    // denominator below right of it.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_spnNumerator, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(i_lblImage, 0, 1, 2, 1, Qt::AlignCenter);
    grid->addWidget(i_spnDenominator, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    // The empty column and row take the spare space, keeping the fraction together at the top
    // left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
}

void PanelOffsetPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(SPI_NUMERATOR))
            _updateOffsetChild();
        else if (name == QLatin1String(SPI_DENOMINATOR))
            _updateOffsetMother();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// A job without edit parameters counts as none. Fields and enabling follow only at the next
// forceDisp().
void PanelOffsetPanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job)
{
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

// The listener is stopped so that a value changed by the new range is not written to the job as an
// edit.
void PanelOffsetPanel::forceSetDenominatorLimit(int min, int max)
{
    i_spnDenominator->stopListener();
    i_spnDenominator->setMinimum(min);
    i_spnDenominator->setMaximum(max);
    i_spnDenominator->startListener();
}

// An unset offset shows as 1 over 2 without being written; the update methods compare against the
// same defaults, so these must stay in step.
void PanelOffsetPanel::forceDisp()
{
    i_spnNumerator->stopListener();
    i_spnDenominator->stopListener();
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        i_spnNumerator->setValue(edit.getPanelOffsetChild().value_or(1));
        i_spnDenominator->setValue(edit.getPanelOffsetMother().value_or(2));
    } else {
        i_spnNumerator->setValue(std::nullopt);
        i_spnDenominator->setValue(std::nullopt);
    }
    i_spnNumerator->startListener();
    i_spnDenominator->startListener();
    _setEnabled();
}

// The fields open only for a single job in panel edit mode whose panel type is IDX_PANEL_B or
// IDX_PANEL_C. The state is read just when this runs, so a change of mode or type needs another
// forceDisp().
void PanelOffsetPanel::_setEnabled()
{
    bool enabled = false;
    if (i_strctEditJob && i_staImageEdit &&
        i_staImageEdit->i_iJobState == ImageEditState::JOB_SINGLE &&
        i_staImageEdit->i_iEditMode == ImageEditState::EDIT_PANEL) {
        const int type = i_strctEditJob->getEditParam()->getPanelType().value_or(0);
        enabled = type == XmlEdit::IDX_PANEL_B || type == XmlEdit::IDX_PANEL_C;
    }
    i_spnNumerator->setEnabled(enabled);
    i_spnDenominator->setEnabled(enabled);
}

void PanelOffsetPanel::_updateOffsetMother()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    const int denominator = panelOffsetFieldValue(*i_spnDenominator);
    if (denominator == edit.getPanelOffsetMother().value_or(2))
        return;
    edit.setPanelOffsetMother(denominator);
    // The numerator must stay below the denominator. With 3 over 4, a new denominator of 3 lowers
    // the numerator to 2; both writes are covered by the one report below.
    if (panelOffsetFieldValue(*i_spnNumerator) >= denominator) {
        edit.setPanelOffsetChild(denominator - 1);
        showPanelOffsetValue(*i_spnNumerator, denominator - 1);
    }
    i_mdtrPanel->reportChangePanelOffset();
}

void PanelOffsetPanel::_updateOffsetChild()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    const int typed = panelOffsetFieldValue(*i_spnNumerator);
    const int denominator = panelOffsetFieldValue(*i_spnDenominator);
    // The upper bound is applied last. With a denominator of 4, an entry of 0 becomes 1 and an
    // entry of 9 becomes 3.
    int numerator = std::max(typed, 1);
    numerator = std::min(numerator, denominator - 1);
    // The field is put right before the test for a change. With 3 over 4 stored, typing 9 brings
    // the field back to 3, and nothing is written or reported.
    if (numerator != typed)
        showPanelOffsetValue(*i_spnNumerator, numerator);
    if (numerator == edit.getPanelOffsetChild().value_or(1))
        return;
    edit.setPanelOffsetChild(numerator);
    i_mdtrPanel->reportChangePanelOffset();
}

} // namespace kelp::editor
