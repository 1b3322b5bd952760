/*
 * Edits the job settings in the options dialog's working copy and shows them again from that same
 * copy. _createComponents builds the controls and connects them to setters, _layoutComponents
 * finds them by key and places them, and _dispProperty loads the stored values into them. Edits go
 * straight into i_propEnv as they are made, and nothing here saves a file. The handlers write
 * nothing while _isDisplaying() holds or no target is set, so filling the controls is not taken
 * for an edit.
 */
#include "printers/ui/JobOptionPanel.h"

#include "foundation/logging/AppStat.h"
#include "settings/XmlEnv.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

namespace kelp::printers {

namespace {

// What is deleted after printing: the job, or its CMYK and halftoned raster files.
constexpr int DELETE_JOB = 1;
// Both values double as button ids in i_grpDelete, so a clicked id can be stored as the flags
// unchanged. 0 stays free for the hidden button that stands for no deletion.
constexpr int DELETE_FILES = 12;

} // namespace

JobOptionPanel::JobOptionPanel(OptionDialog *owner, QTabWidget *tabPane)
    : AbOptionPanel(owner, KEY, tabPane)
{
    _buildPanel();
}

JobOptionPanel::~JobOptionPanel() = default;

void JobOptionPanel::_createComponents()
{
    _label(QStringLiteral("lb800a065"));
    i_grpThreading = new QButtonGroup(this);
    const QStringList threading{QStringLiteral("rb802c080"), QStringLiteral("rb803c081"),
                                QStringLiteral("rb804c082")};
    // The list index is both the button id and the stored level: rb803c081 gets id 1, so clicking
    // it calls setJobThreading(1).
    for (int i = 0; i < threading.size(); ++i)
        i_grpThreading->addButton(_radio(threading[i]), i);
    connect(i_grpThreading, &QButtonGroup::idClicked, this, [this](int level) {
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setJobThreading(level);
    });

    _label(QStringLiteral("lb___a067"));
    // A printer limit of 0 would put the upper bound below the lower bound of 1, so it is raised
    // to 1.
    const int maxPrinter = qMax(1, foundation::AppStat::getInstance().getMaxPrinter());
    QSpinBox *parallel = _spinner(QStringLiteral("sn821____"), 1, maxPrinter, 2);
    connect(parallel, &QSpinBox::valueChanged, this, [this](int value) {
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setJobMaxPrintParallel(value);
    });

    QCheckBox *create = _checkBox(QStringLiteral("cb801a064"));
    connect(create, &QCheckBox::toggled, this, [this](bool on) {
        if (_isDisplaying() || !i_propEnv)
            return;
        // One check box drives two settings, so they change together; _dispProperty reads only the
        // second one back.
        i_propEnv->setRipPrintCreateCmyk(on);
        i_propEnv->setRipPrintCreateBinary(on);
    });

    QCheckBox *remove = _checkBox(QStringLiteral("cb802a061"));
    connect(remove, &QCheckBox::toggled, this, [this](bool on) {
        if (_isDisplaying() || !i_propEnv)
            return;
        // Ticking starts with DELETE_FILES, and the radio buttons can then switch to DELETE_JOB.
        // Unticking stores 0 only over a nonzero value, so an unset setting stays unset.
        if (on)
            i_propEnv->setJobDeleteFlags(DELETE_FILES);
        else if (i_propEnv->getJobDeleteFlags().value_or(0) != 0)
            i_propEnv->setJobDeleteFlags(0);
        forceDisp();
    });
    i_grpDelete = new QButtonGroup(this);
    i_grpDelete->addButton(_radio(QStringLiteral("rb800a062")), DELETE_JOB);
    i_grpDelete->addButton(_radio(QStringLiteral("rb801a063")), DELETE_FILES);
    // Selected while nothing is chosen; never shown.
    i_rbNoDelete = new QRadioButton(this);
    i_rbNoDelete->hide();
    // An exclusive button group does not let its checked button be unchecked directly, so the
    // visible choice is cleared by checking this third button.
    i_grpDelete->addButton(i_rbNoDelete, 0);
    connect(i_grpDelete, &QButtonGroup::idClicked, this, [this](int flags) {
        if (!_isDisplaying() && i_propEnv && flags != 0)
            i_propEnv->setJobDeleteFlags(flags);
    });

    QCheckBox *ink = _checkBox(QStringLiteral("cb803a066"));
    connect(ink, &QCheckBox::toggled, this, [this](bool on) {
        if (!_isDisplaying() && i_propEnv)
            i_propEnv->setCalculateInkConsumption(on);
    });
}

void JobOptionPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    const auto at = [this](const char *key) {
        return qobject_cast<QWidget *>(i_mprCmp.getComponent(QString::fromLatin1(key)));
    };
    int row = 0;
    grid->addWidget(at("lb800a065"), row++, 0, 1, 3);
    for (const char *key : {"rb802c080", "rb803c081", "rb804c082"})
        grid->addWidget(at(key), row++, 1, 1, 2);
    // The label does not advance the row because the spinner shares it.
    grid->addWidget(at("lb___a067"), row, 0, 1, 2);
    grid->addWidget(at("sn821____"), row++, 2, Qt::AlignLeft);
    grid->addWidget(at("cb801a064"), row++, 0, 1, 3);
    grid->addWidget(at("cb802a061"), row++, 0, 1, 3);
    grid->addWidget(at("rb800a062"), row++, 1, 1, 2);
    grid->addWidget(at("rb801a063"), row++, 1, 1, 2);
    grid->addWidget(at("cb803a066"), row++, 0, 1, 3);
    // Column 0 indents the radio buttons, which start in column 1, under the entry they belong to.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(row, 1);
}

void JobOptionPanel::_dispProperty()
{
    const QSignalBlocker threadingBlocker(i_grpThreading);
    // An unset level counts as 2, and a level other than 1 or 2 selects button 0. A stored 3
    // therefore shows as 0, while i_propEnv keeps the 3.
    const int threading = i_propEnv->getJobThreading().value_or(2);
    i_grpThreading->button(threading == 1 ? 1 : threading == 2 ? 2 : 0)->setChecked(true);

    auto *parallel = i_mprCmp.getComponentAs<QSpinBox>(QStringLiteral("sn821____"));
    {
        const QSignalBlocker blocker(parallel);
        // QSpinBox clamps to its range: with a limit of 4, a stored 8 shows as 4. The blocker
        // keeps that 4 from being written back.
        parallel->setValue(i_propEnv->getJobMaxPrintParallel().value_or(1));
    }
    auto *create = i_mprCmp.getComponentAs<QCheckBox>(QStringLiteral("cb801a064"));
    {
        const QSignalBlocker blocker(create);
        create->setChecked(i_propEnv->getRipPrintCreateBinary().value_or(false));
    }
    const int flags = i_propEnv->getJobDeleteFlags().value_or(0);
    auto *remove = i_mprCmp.getComponentAs<QCheckBox>(QStringLiteral("cb802a061"));
    {
        const QSignalBlocker blocker(remove);
        const QSignalBlocker groupBlocker(i_grpDelete);
        remove->setChecked(flags != 0);
        const bool enabled = flags != 0;
        i_grpDelete->button(DELETE_JOB)->setEnabled(enabled);
        i_grpDelete->button(DELETE_FILES)->setEnabled(enabled);
        // A nonzero value other than DELETE_JOB, say 5, shows as DELETE_FILES; the stored value is
        // not touched.
        if (flags == 0)
            i_rbNoDelete->setChecked(true);
        else
            i_grpDelete->button(flags == DELETE_JOB ? DELETE_JOB : DELETE_FILES)->setChecked(true);
    }
    auto *ink = i_mprCmp.getComponentAs<QCheckBox>(QStringLiteral("cb803a066"));
    const QSignalBlocker inkBlocker(ink);
    ink->setChecked(i_propEnv->getCalculateInkConsumption().value_or(false));
}

} // namespace kelp::printers
