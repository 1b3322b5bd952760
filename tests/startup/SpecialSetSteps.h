// The job editor's conditions tab worked as an operator works it to print with special inks:
// the device profile with special ink sets chosen from the profile table (its filters set to
// all), then the special ink set by its name.
#pragma once

#include "EditorSteps.h"
#include "TestSupport.h"

#include "color/ui/ColorEditFrames.h"
#include "color/ui/SpecialColorAdjustPanel.h"
#include "color/ui/SpecialInkPanels.h"

#include "printcondition/AbProfileTableModel.h"
#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/AbPrintModePanel.h"
#include "printcondition/ui/AbProfileTabler.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include "jobmodel/XmlPrint.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::startuptest {

inline void chooseSpecialSet(editor::AbJobEditor &window, const QString &profile,
                             const QString &set)
{
    auto *conditions =
        qobject_cast<printcondition::AbConditionsPanel *>(EditorSteps::showTab(window, "pl___t202"));
    ASSERT_NE(conditions, nullptr);
    window.findChild<QTabWidget *>(QStringLiteral("tp_______"))->setCurrentWidget(conditions);
    QCoreApplication::processEvents();
    // The profile table lists the profiles like the current one: each of its filters (the
    // header row's lists) set to all.
    printcondition::AbProfileTabler *tabler = conditions->getTabler();
    for (const char *key : {printcondition::AbProfileTableModel::KEY_INKSET,
                            printcondition::AbProfileTableModel::KEY_MEDIA,
                            printcondition::AbProfileTableModel::KEY_RESOLUTION,
                            printcondition::AbProfileTableModel::KEY_VERSION,
                            printcondition::AbProfileTableModel::KEY_OTHER}) {
        QComboBox filter;
        filter.setObjectName(QLatin1String(key));
        const QStringList items = tabler->getComboBoxItems(&filter, QString());
        if (items.isEmpty())
            continue;
        filter.addItems(items);
        filter.setCurrentIndex(0);
        tabler->update(&filter, gui::ComponentEvent::of(gui::ComponentEvent::Type::ItemSelected, 0,
                                                        items.first()));
        QCoreApplication::processEvents();
    }
    const int row = tabler->getModel()->getProfileIndex(profile);
    QStringList shown;
    for (int r = 1; tabler->getModel()->getProfile(r); ++r)
        shown << tabler->getModel()->getProfile(r)->getName();
    ASSERT_GE(row, 0) << test::str(window.getEditingPrintParam()->getDeviceProfileName()) << " of "
                      << test::str(shown.join(u','));
    conditions->getProfilePanel()->getTable()->selectRow(row);
    QCoreApplication::processEvents();
    jobmodel::XmlPrint *printParam = window.getEditingPrintParam();
    ASSERT_NE(printParam, nullptr);
    ASSERT_EQ(test::str(printParam->getDeviceProfileName()), test::str(profile));
    printcondition::AbPrintModePanel *mode = conditions->getPrintModePanel();
    ASSERT_NE(mode, nullptr);
    auto *sets = mode->findChild<gui::StoppableComboBox *>(QStringLiteral("lt603____"));
    ASSERT_NE(sets, nullptr);
    const int index = sets->findText(set);
    ASSERT_GT(index, 0);
    sets->setCurrentIndex(index);
    QCoreApplication::processEvents();
}

// The colour tab's special colour composition switched on, as the operator ticks it.
inline void composeSpecialColour(editor::AbJobEditor &window)
{
    auto *frame = qobject_cast<color::AbClColorEditPanel *>(EditorSteps::showTab(window, "pl___t201"));
    color::SpecialColorAdjustPanel *special = frame ? frame->getSpecialTab() : nullptr;
    ASSERT_NE(special, nullptr);
    ASSERT_NE(special->getCompositionTab(), nullptr);
    auto *compose = special->getCompositionTab()->findChild<gui::StoppableCheckBox *>(
        QLatin1String(color::SpecialColorCompositionPanel::CHK_COMPOSITION));
    ASSERT_NE(compose, nullptr);
    if (!compose->isChecked())
        compose->click();
    QCoreApplication::processEvents();
}

} // namespace kelp::startuptest
