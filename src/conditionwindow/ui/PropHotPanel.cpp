/*
 * Shows the settings of a condition's hot folder in read-only fields and has the folder created or
 * removed on a worker thread. Setting the target only stores the condition, so forceDisp must
 * follow to bring buttons and fields into step with it. A button press comes in through update and
 * goes by _create or _remove to _startChange, which raises the application's changing flag, runs
 * the controller's forcePort on the worker and queues the closing steps back to the GUI thread.
 * While the flag is up, no second change starts from here.
 */
#include "conditionwindow/ui/PropHotPanel.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionPropGroup.h"

#include "conditions/AbEditableConditionControler.h"

#include "jobmodel/PropCondition.h"

#include "settings/AbTextProperty.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/PanelFactory.h"
#include "gui/ui/ScrollPaneFactory.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/AbHotControler.h"
#include "foundation/logging/AppStat.h"
#include "foundation/ClassUtil.h"
#include "foundation/native/IfHotFolderDriverInfo.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <array>

namespace kelp::conditionwindow {

namespace {

// The label and field keys serve both to create the components and to find them again, so
// creation, layout and display walk the same table and a new row there appears in all three.
struct HotRow {
    const char *sLabel;
    const char *sField;
    const char *sHotKey;
};

// The five rows: label, field and the hot-folder settings key each shows.
constexpr std::array<HotRow, 5> c_aHotRow{{
    {"lb___a101", "xf201____", "HotDir"},
    {"lb___a105", "xf205____", "HotShare"},
    {"lb___a102", "xf202____", "PrinterName"},
    {"lb___a103", "xf203____", "SharedPrinter"},
    {"lb___a104", "xf204____", "PortName"},
}};

QString hotText(const char *key, const QString &name)
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), name);
}

} // namespace

PropHotPanel::PropHotPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                           conditions::AbEditableConditionControler *controler)
    : gui::AbTabablePanel(key, tabPane), i_mdtrGrp(group), i_ctlrCnd(controler)
{
    // The components must exist before the two calls below look them up. No condition is set yet,
    // so both buttons start disabled and the fields start blank.
    _buildPanel();
    _setEnabled();
    _dispProperty();
}

PropHotPanel::~PropHotPanel() = default;

void PropHotPanel::_createComponents()
{
    QWidget *all = gui::PanelFactory::getInstance()->create(QStringLiteral("pl____all"));
    i_mprCmp.addComponent(all);
    for (const HotRow &row : c_aHotRow) {
        QLabel *label = gui::LabelFactory::getInstance()->create(QString::fromLatin1(row.sLabel));
        label->setParent(all);
        i_mprCmp.addComponent(label);
        QLineEdit *field =
            gui::TextFieldFactory::getInstance()->create(QString::fromLatin1(row.sField));
        field->setParent(all);
        field->setReadOnly(true);
        i_mprCmp.addComponent(field);
    }
    for (const QString &key : {BTN_CREATE, BTN_REMOVE}) {
        QPushButton *button = gui::ButtonFactory::getInstance()->create(key, this);
        button->setParent(all);
        i_mprCmp.addComponent(button);
    }
    QScrollArea *scroll = gui::ScrollPaneFactory::getInstance()->createShowingAll(
        QStringLiteral("sp_______"), Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->horizontalScrollBar()->setSingleStep(20);
    scroll->verticalScrollBar()->setSingleStep(20);
    // Qt makes the panel a child of the scroll area here, so the labels, fields and buttons
    // parented to the panel live and scroll with it.
    scroll->setWidget(all);
    i_mprCmp.addComponent(scroll);
}

void PropHotPanel::_layoutComponents()
{
    QWidget *all = i_mprCmp.getComponentAs<QWidget>(QStringLiteral("pl____all"));
    auto *grid = new QGridLayout(all);
    grid->setContentsMargins(5, 5, 5, 5);
    int row = 0;
    for (const HotRow &hot : c_aHotRow) {
        grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(hot.sLabel)), row++,
                        0, 1, 2);
        grid->addWidget(i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(hot.sField)), row++,
                        0, 1, 2);
    }
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(BTN_CREATE), row++, 1);
    grid->addWidget(i_mprCmp.getComponentAs<QWidget>(BTN_REMOVE), row++, 1);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(i_mprCmp.getComponentAs<QWidget>(QStringLiteral("sp_______")), 0, 0);
}

QString PropHotPanel::getText(const QString &fieldKey) const
{
    auto *field = i_mprCmp.getComponentAs<QLineEdit>(fieldKey);
    // A lookup that gives null reads the same as an empty field.
    return field ? field->text() : QString();
}

void PropHotPanel::forceDisp()
{
    _setEnabled();
    _dispProperty();
}

void PropHotPanel::_setEnabled()
{
    auto *create = i_mprCmp.getComponentAs<QPushButton>(BTN_CREATE);
    auto *remove = i_mprCmp.getComponentAs<QPushButton>(BTN_REMOVE);
    // The null test comes first, and hot is worked out only when may is true, so a missing
    // condition is not dereferenced. At most one button ends up enabled: create without a hot
    // folder, remove with one.
    const bool may = i_propCnd &&
                     i_propCnd->getBoolean(QString::fromLatin1(
                         jobmodel::PropCondition::KEY_REMOVABLE)) &&
                     !foundation::AppStat::getInstance().isHotFolderChanging();
    const bool hot =
        may && i_propCnd->getBoolean(QString::fromLatin1(jobmodel::PropCondition::KEY_HOT_FOLDER));
    create->setEnabled(may && !hot);
    remove->setEnabled(may && hot);
}

void PropHotPanel::_dispProperty()
{
    // Stays null without a condition, a hot folder, a controller or a matching property; the loop
    // below then blanks the fields, so texts of the condition shown before do not linger.
    const settings::AbTextProperty *hot = nullptr;
    if (i_propCnd &&
        i_propCnd->getBoolean(QString::fromLatin1(jobmodel::PropCondition::KEY_HOT_FOLDER))) {
        if (foundation::AbHotControler *hots = foundation::ClassUtil::getHotControlerInstance())
            hot = dynamic_cast<const settings::AbTextProperty *>(hots->getProperty(
                i_propCnd->getInteger(QString::fromLatin1(jobmodel::PropCondition::KEY_PORT_NO))));
    }
    for (const HotRow &row : c_aHotRow) {
        auto *field = i_mprCmp.getComponentAs<QLineEdit>(QString::fromLatin1(row.sField));
        field->setText(hot ? hot->getString(QString::fromLatin1(row.sHotKey)) : QString());
    }
}

void PropHotPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || event.eType != gui::ComponentEvent::Type::Action)
        return;
    // Exceptions from either action are handled here and do not travel on into the event delivery
    // that called this method.
    try {
        if (source->objectName() == BTN_CREATE)
            _create();
        else if (source->objectName() == BTN_REMOVE)
            _remove();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void PropHotPanel::_create()
{
    if (!i_propCnd || foundation::AppStat::getInstance().isHotFolderChanging())
        return;
    const QString name = i_propCnd->getName();
    // A name of 11 characters goes straight on; one of 12 brings up the question first.
    if (name.length() > MAX_OLD_WIN_NAME) {
        const QString question = foundation::MsgIssue::concat(
            foundation::MsgLocalizer::getFormatString(
                QStringLiteral("AJ1_CND060_OVER_OLD_WIN_NAME"), QStringLiteral("11")),
            foundation::MsgLocalizer::getString(QStringLiteral("CJ0_MSC003_OK")));
        // Only "no" stops; closing the question goes on.
        if (foundation::MsgIssue::warningYesNo(i_mdtrGrp->getWindow()->getGuidance(), question) ==
            foundation::MsgIssue::NO_OPTION)
            return;
    }
    _startChange(true);
}

void PropHotPanel::_remove()
{
    if (!i_propCnd || foundation::AppStat::getInstance().isHotFolderChanging())
        return;
    _startChange(false);
}

void PropHotPanel::_startChange(bool create)
{
    // Tested and set on the GUI thread before the worker exists: a second click finds it set.
    foundation::AppStat &stat = foundation::AppStat::getInstance();
    // The callers tested the flag too, but _create may have waited for an answer since then.
    if (stat.isHotFolderChanging())
        return;
    stat.setHotFolderChanging(true);
    AbConditionWindowFrame *window = i_mdtrGrp->getWindow();
    // The flag is already up at this point, so a colleague that reads it in response to the
    // report, as _setEnabled does, sees the change in progress.
    i_mdtrGrp->reportHotFolderChanging(this, true);
    window->startProgress();
    // Copied now, so that the worker and the closing message keep the name the change began with
    // even if the tab is given another condition meanwhile.
    const QString name = i_propCnd->getName();
    conditions::AbEditableConditionControler *controler = i_ctlrCnd;
    QObject *pane = window->getGuidance();
    // The window or the tab may be gone when the worker ends; these pointers then read null, and
    // they are tested on the GUI thread, where the widgets are destroyed.
    QPointer<AbConditionWindowFrame> frame(window);
    QPointer<PropHotPanel> tab(this);
    // The end, on the GUI thread and in every outcome: message, progress, flag, redisplay.
    const auto finish = [frame, tab, name, create](bool done) {
        // Posting to the application object lets the closing steps run even without the window.
        // The queued connection also delays them until after _startChange when finish is called
        // directly from it.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [frame, tab, name, create, done] {
            try {
                if (frame) {
                    if (done)
                        frame->showInfo(hotText(create ? "IJ1_HOT010_CREATED" : "IJ1_HOT011_REMOVED",
                                                name));
                    else
                        frame->showWarning(
                            hotText(create ? "EJ1_HOT008_CREATE" : "EJ1_HOT009_REMOVE", name));
                }
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
            }
            // Stands outside the try block and the window test: a flag left up would block later
            // changes. It is lowered before the report below, so that a redisplay finds the
            // buttons free again.
            foundation::AppStat::getInstance().setHotFolderChanging(false);
            if (frame) {
                frame->stopProgress();
                frame->reportHotFolderChanging(tab.data(), false);
            }
        }, Qt::QueuedConnection);
    };
    const bool started = foundation::ThreadOwner::getInstance().start(
        [controler, pane, name, create, finish](std::stop_token) {
            bool done = false;
            try {
                // A false result and an exception both count as failure, so finish is reached
                // either way.
                done = controler->forcePort(name, create, pane);
            } catch (...) {
                foundation::SimpleExceptionHandler::handleCurrent();
                done = false;
            }
            finish(done);
        });
    // With no worker to call finish, the flag and the progress display would stay on; it is called
    // here instead and shows the failure warning.
    if (!started)
        finish(false);
}

} // namespace kelp::conditionwindow
