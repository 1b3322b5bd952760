/*
 * Shows the automatic discharge choice of one edit job as three radio buttons, with a hidden
 * fourth standing for no choice, and stores what the user picks. _disp reads the job's edit
 * document into the buttons; a click arrives at update, which writes the value back and tells the
 * mediator. Setting a target only stores it, so forceDisp has to follow before the buttons show
 * it. Whether they can be used depends on the ink type that the lookup finds for the print
 * parameters' device profile.
 */
#include "editor/ui/CompositeDischargePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/IfCompositeDischargeMediator.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/StoppableRadioButton.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"

#include "foundation/ClassUtil.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::editor {

CompositeDischargePanel::InkTypeLookup CompositeDischargePanel::editorInkTypeLookup()
{
    // Printer number and method are read once, here. The returned function keeps only the plain
    // pointer to the profile controller, so that controller has to outlive it.
    const EditorControler &controler = EditorControler::getInstance();
    auto *profiles = dynamic_cast<settings::AbDeviceProfileControler *>(
        foundation::ClassUtil::getDeviceProfileControlerInstance(controler.getPrinterNo(),
                                                                 controler.getMethod()));
    return [profiles](const QString &name) -> std::optional<int> {
        // A controller of another type leaves the pointer null after the cast, and every name then
        // gives no ink type.
        if (!profiles || name.isEmpty())
            return std::nullopt;
        const std::shared_ptr<const settings::DeviceProfile> profile =
            profiles->getProfileInfo(name);
        if (!profile)
            return std::nullopt;
        return profile->getInteger(QStringLiteral("InkTypeCode"));
    };
}

CompositeDischargePanel::CompositeDischargePanel(ImageEditState *state,
                                                 IfCompositeDischargeMediator *mediator,
                                                 QWidget *parent)
    : CompositeDischargePanel(state, mediator, editorInkTypeLookup(), parent)
{
}

CompositeDischargePanel::CompositeDischargePanel(ImageEditState *state,
                                                 IfCompositeDischargeMediator *mediator,
                                                 InkTypeLookup inkType, QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrCompositeDischarge(mediator), i_ctlrProf(std::move(inkType))
{
    // forceDisp dereferences the buttons, so the panel is built first. With no job set yet, it
    // checks the hidden button and disables the other three.
    _buildPanel();
    forceDisp();
}

CompositeDischargePanel::~CompositeDischargePanel() = default;

void CompositeDischargePanel::_createComponents()
{
    i_lblAutoDischarge =
        gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_AUTO_DISCHARGE));
    i_grpAutoDischarge = gui::RadioButtonGroupFactory::getInstance()->create(
        {QString::fromLatin1(RDO_AUTO_DISCHARGE_DUMMY), QString::fromLatin1(RDO_AUTO_DISCHARGE_OFF),
         QString::fromLatin1(RDO_AUTO_DISCHARGE_WHOLE),
         QString::fromLatin1(RDO_AUTO_DISCHARGE_VALID)},
        this);
    i_grpAutoDischarge->setParent(this);
    // Buttons are taken by position, so the indexes below must follow the order of the names
    // above. The cast relies on the factory making this button type.
    const auto buttonAt = [this](int index) {
        return static_cast<gui::StoppableRadioButton *>(i_grpAutoDischarge->buttons().value(index));
    };
    i_rdoDummy = buttonAt(0);
    i_rdoOff = buttonAt(1);
    i_rdoWhole = buttonAt(2);
    i_rdoValid = buttonAt(3);
    // The grid never takes this button and so would not make the panel its parent; that is done
    // here.
    i_rdoDummy->setParent(this);
    i_rdoDummy->hide();
    for (QWidget *widget : std::initializer_list<QWidget *>{i_lblAutoDischarge, i_rdoDummy,
                                                            i_rdoOff, i_rdoWhole, i_rdoValid})
        i_mprCmp.addComponent(widget);
}

void CompositeDischargePanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_lblAutoDischarge, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(i_rdoOff, 0, 1, west);
    grid->addWidget(i_rdoWhole, 1, 1, west);
    grid->addWidget(i_rdoValid, 2, 1, west);
    // The empty column 2 and row 3 take the spare space, which keeps the label and buttons
    // together at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

void CompositeDischargePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    // The hidden button's name is not matched below, so selecting it writes nothing.
    if (source == nullptr || event.eType != gui::ComponentEvent::Type::ItemSelected)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(RDO_AUTO_DISCHARGE_OFF))
            _updateAutoDischarge(VALUE_OFF);
        else if (name == QLatin1String(RDO_AUTO_DISCHARGE_WHOLE))
            _updateAutoDischarge(VALUE_WHOLE);
        else if (name == QLatin1String(RDO_AUTO_DISCHARGE_VALID))
            _updateAutoDischarge(VALUE_VALID);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void CompositeDischargePanel::forceSetTarget(const jobmodel::XmlPrint *printParams,
                                             const std::shared_ptr<EditJobStructure> &job)
{
    i_prmPrint = printParams;
    // A job without an edit document counts as no job, so the other methods need to check only the
    // job before they dereference getEditParam().
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void CompositeDischargePanel::forceDisp()
{
    _disp();
}

void CompositeDischargePanel::forceDeviceProfileChanged()
{
    // A new profile can change whether the choice is offered, so the enabled state is worked out
    // again.
    _disp();
}

bool CompositeDischargePanel::forceCheckDischargeProfile(const jobmodel::XmlPrint *printParams)
{
    // Parameters already held win: the answer is about them even when the caller passes others.
    if (!i_prmPrint)
        i_prmPrint = printParams;
    return _checkDischargeProfile();
}

bool CompositeDischargePanel::_checkDischargeProfile() const
{
    // Without print parameters or a known device profile nothing says a discharge plate can
    // be made, so it is not offered.
    if (!i_prmPrint || !i_ctlrProf)
        return true;
    const std::optional<int> inkType = i_ctlrProf(i_prmPrint->getDeviceProfileName());
    // A missing ink type rules the choice out, and so does a discharge ink type; only a known ink
    // type of another kind gives false.
    return !inkType || foundation::InkLiteral::isDischargeInkType(*inkType);
}

void CompositeDischargePanel::_disp()
{
    // Checking a button below would otherwise come back through update as if the user had picked
    // it.
    for (gui::StoppableRadioButton *button : {i_rdoDummy, i_rdoOff, i_rdoWhole, i_rdoValid})
        button->stopListener();
    // No job or no stored value becomes -1, which matches none of the choices. A stored 1 checks
    // i_rdoWhole, while -1 or an unknown 7 checks the hidden button, so no visible choice looks
    // selected.
    const int value = i_strctEditJob
                          ? i_strctEditJob->getEditParam()->getAutoDischargeComposition().value_or(-1)
                          : -1;
    (value == VALUE_OFF     ? i_rdoOff
     : value == VALUE_WHOLE ? i_rdoWhole
     : value == VALUE_VALID ? i_rdoValid
                            : i_rdoDummy)
        ->setChecked(true);
    for (gui::StoppableRadioButton *button : {i_rdoDummy, i_rdoOff, i_rdoWhole, i_rdoValid})
        button->startListener();
    _setEnabled();
}

void CompositeDischargePanel::_setEnabled()
{
    // The check returns true when discharge is ruled out, hence the negation. Disabling leaves the
    // stored value and the checked button as they are.
    const bool enabled = i_strctEditJob && !_checkDischargeProfile();
    for (gui::StoppableRadioButton *button : {i_rdoOff, i_rdoWhole, i_rdoValid})
        button->setEnabled(enabled);
}

void CompositeDischargePanel::_updateAutoDischarge(int value)
{
    if (!i_strctEditJob)
        return;
    jobmodel::XmlEdit &edit = *i_strctEditJob->getEditParam();
    // An empty stored value equals no choice, so a first pick is always written; picking the
    // stored value again causes no report.
    if (edit.getAutoDischargeComposition() == value)
        return;
    // Stored before the report, so the mediator already finds the new value in the edit document.
    edit.setAutoDischargeComposition(value);
    i_mdtrCompositeDischarge->reportChangeAutoDischarge();
}

} // namespace kelp::editor
