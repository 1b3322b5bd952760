/*
 * Turns the selected jobs to the angle chosen in the combo box and keeps their stored ratio, size
 * and trims in step with the turned image. forceSetTarget() fills the job list, forceDisp() shows
 * the first job's angle from it, and _updateRotate() takes a choice back into each job before one
 * report goes to the mediator. Each job is converted from its own old angle, so a mixed selection
 * ends at the same angle with each job's values turned correctly.
 */
#include "editor/ui/BasicRotatePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfBasicMediator.h"

#include "gui/ui/StoppableComboBox.h"

#include "jobmodel/XmlEdit.h"

namespace kelp::editor {

using foundation::DimDouble;
using jobmodel::XmlEdit;

namespace {

bool rotationUpright(int degrees)
{
    return degrees == 0 || degrees == 180;
}

bool rotationSideways(int degrees)
{
    return degrees == 90 || degrees == 270;
}

} // namespace

BasicRotatePanel::BasicRotatePanel(ImageEditState *state, IfBasicMediator *mediator,
                                   QWidget *parent)
    : AbRotatePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state), i_mdtrBasic(mediator)
{
    _buildPanel();
    forceDisp();
}

BasicRotatePanel::~BasicRotatePanel() = default;

void BasicRotatePanel::forceSetTarget(const JobList &jobs)
{
    i_strctEditJob_l.clear();
    for (const auto &job : jobs) {
        if (job && job->getEditParam())
            i_strctEditJob_l.append(job);
    }
}

void BasicRotatePanel::forceDisp()
{
    _stopListener();
    // Index -1 leaves the combo box without a choice when no job is selected.
    i_cmbRotate->setCurrentIndex(
        i_strctEditJob_l.isEmpty()
            ? -1
            : indexOf(i_strctEditJob_l.first()->getEditParam()->getRotate().value_or(0)));
    _startListener();
    _setEnabled();
}

void BasicRotatePanel::_setEnabled()
{
    i_cmbRotate->setEnabled(!i_strctEditJob_l.isEmpty());
}

void BasicRotatePanel::_updateRotate(int degrees)
{
    bool changed = false;
    for (const auto &job : i_strctEditJob_l) {
        XmlEdit &edit = *job->getEditParam();
        const int old = edit.getRotate().value_or(0);
        if (old == degrees)
            continue;
        edit.setRotate(degrees);
        // Width and height change places only between upright and sideways: 0 to 90 exchanges
        // them, while 0 to 180 or 90 to 270 does not. A ratio or size that was not stored stays
        // unset.
        if ((rotationUpright(old) && rotationSideways(degrees)) ||
            (rotationSideways(old) && rotationUpright(degrees))) {
            if (auto ratio = edit.getScaleRatio()) {
                ratio->exchange();
                edit.setScaleRatio(ratio);
            }
            if (auto scale = edit.getScale()) {
                scale->exchange();
                edit.setScale(scale);
            }
        }
        // The turn is brought into 0 to 359: from 270 to 0 gives -270, which becomes 90, and from
        // 90 to 0 gives 270.
        int delta = degrees - old;
        if (delta < 0)
            delta += 360;
        // All four trims are read before the first is written, as each side takes its value from
        // another.
        const auto top = edit.getTrimTop(), right = edit.getTrimRight();
        const auto bottom = edit.getTrimBottom(), left = edit.getTrimLeft();
        // At a turn of 90 the right trim moves to the top and the top trim to the left; 270 is the
        // opposite turn.
        if (delta == 90) {
            edit.setTrimTop(right);
            edit.setTrimRight(bottom);
            edit.setTrimBottom(left);
            edit.setTrimLeft(top);
        } else if (delta == 180) {
            edit.setTrimTop(bottom);
            edit.setTrimBottom(top);
            edit.setTrimLeft(right);
            edit.setTrimRight(left);
        } else if (delta == 270) {
            edit.setTrimTop(left);
            edit.setTrimLeft(bottom);
            edit.setTrimBottom(right);
            edit.setTrimRight(top);
        }
        changed = true;
    }
    if (changed)
        i_mdtrBasic->reportChangeRotate();
}

} // namespace kelp::editor
