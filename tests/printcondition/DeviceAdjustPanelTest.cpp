// The device-adjust tab of the conditions tab on a printer with every adjustment item: the
// preset the document names, the read-only default presets, adding and removing presets, the
// heater off box, the apply button's state and what it would send, and a picture of the
// item tabs.
#include "PrintConditionTestSupport.h"

#include "printcondition/HeaterApplyPlan.h"
#include "printcondition/ui/ClConditionsPanel.h"
#include "printcondition/ui/DeviceAdjustGroup.h"
#include "printcondition/ui/DeviceAdjustListPanel.h"
#include "printcondition/ui/DeviceAdjustPanel.h"

#include "gui/ui/ListPane.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableRadioButton.h"

#include "printsettings/DeviceAdjustControler.h"
#include "printsettings/PropDeviceAdjust.h"

#include "settings/PortControler.h"

#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"
#include "foundation/values/UnitUtil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringListModel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>
#include <atomic>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace kelp::printcondition {
namespace {

using printsettings::PropDeviceAdjust;

const QString kProfile = QStringLiteral("01050100_Full_Banner_1440x1440_v2");
// The same media and inks at half the feed resolution, recommending no print heater.
const QString kProfileNoPrintHeater = QStringLiteral("01050100_Full_Banner_1440x720_v2");

class DeviceAdjustPanelTest : public conditiontest::ConditionFixture {
protected:
    DeviceAdjustPanelTest() { usePrinter(QStringLiteral("010501"), 0, kProfile); }

    void open()
    {
        i_pPanel = std::make_unique<ClConditionsPanel>(nullptr, QStringLiteral("pl___t202"));
        i_pPanel->resize(900, 700);
        i_pPanel->forceSetTarget(&i_oPrint);
        i_pPanel->forceDisp();
        i_pDevice = i_pPanel->findChild<DeviceAdjustPanel *>(QStringLiteral("pl___p400"));
        ASSERT_NE(i_pDevice, nullptr);
    }
    std::shared_ptr<printsettings::DeviceAdjustControler> registry() const
    {
        return editor::EditorControler::getInstance().getDeviceAdjustControler();
    }
    // A saved user preset whose pre-heater is on the user value.
    void saveUserPreset(const QString &name, int preHeater)
    {
        auto preset = registry()->newProperty(name);
        ASSERT_NE(preset, nullptr);
        preset->setHeaterMethod(PropDeviceAdjust::HEATER_PRE, PropDeviceAdjust::TYPE_USER);
        preset->setHeaterValue(PropDeviceAdjust::HEATER_PRE, preHeater);
        ASSERT_TRUE(registry()->saveProperty(name));
        registry()->disposeProperty(name);
        registry()->listupProperties();
    }
    gui::StoppableList *list() const
    {
        return i_pDevice->findChild<gui::ListPane *>(QStringLiteral("lt600____"))->getList();
    }
    QString selected() const
    {
        auto *model = qobject_cast<QStringListModel *>(list()->model());
        return model->stringList().value(list()->getSelectedIndex());
    }
    QStringList names() const
    {
        return qobject_cast<QStringListModel *>(list()->model())->stringList();
    }
    template <class T> T *in(const char *tab, const QString &key) const
    {
        return i_pDevice->findChild<QWidget *>(QLatin1String(tab))->findChild<T *>(key);
    }
    QPushButton *button(const char *key) const
    {
        return i_pDevice->findChild<QPushButton *>(QLatin1String(key));
    }
    void add(const QString &name)
    {
        i_pDevice->findChild<QLineEdit *>(QStringLiteral("xf606____"))->setText(name);
        i_pDevice->getListPanel()->_processAddActionPerformed();
    }

    std::unique_ptr<AbConditionsPanel> i_pPanel;
    DeviceAdjustPanel *i_pDevice = nullptr;
};

TEST_F(DeviceAdjustPanelTest, TheDocumentsPresetIsSelectedAndNamed)
{
    const QString panelDefault = registry()->getDefaultPropertyName();
    saveUserPreset(QStringLiteral("ABC"), 40);
    struct Case {
        const char *name;
        QString stored;
        QString selected;
    };
    const Case cases[] = {
        {"an empty name selects the first default and the document names it", QString(),
         panelDefault},
        {"letter case does not matter", QStringLiteral("abc"), QStringLiteral("ABC")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPrint.setDeviceAdjustSet(c.stored);
        open();
        EXPECT_EQ(selected(), c.selected);
        EXPECT_EQ(i_oPrint.getDeviceAdjustSet(), c.selected);
    }
    // A user preset: remove and update are enabled, and every choice is.
    EXPECT_TRUE(button("bt601o007")->isEnabled());
    EXPECT_TRUE(button("bt600o021")->isEnabled());
    EXPECT_TRUE(in<gui::StoppableRadioButton>("pl___p402", QStringLiteral("rb603v017"))->isEnabled());
}

TEST_F(DeviceAdjustPanelTest, DefaultPresetsAreReadOnly)
{
    i_oPrint.setDeviceAdjustSet(QString());
    open();
    EXPECT_FALSE(button("bt601o007")->isEnabled());
    EXPECT_FALSE(button("bt600o021")->isEnabled());
    // Only the radio button of the stored choice (the printer's own setting) is enabled.
    EXPECT_TRUE(in<gui::StoppableRadioButton>("pl___p402", QStringLiteral("rb602v016"))->isEnabled());
    EXPECT_TRUE(in<gui::StoppableRadioButton>("pl___p402", QStringLiteral("rb602v016"))->isChecked());
    EXPECT_FALSE(in<gui::StoppableRadioButton>("pl___p402", QStringLiteral("rb603v017"))->isEnabled());
    EXPECT_FALSE(in<gui::StoppableRadioButton>("pl___p402", QStringLiteral("rb604v018"))->isEnabled());
    EXPECT_FALSE(in<gui::NumberSpinner>("pl___p402", QStringLiteral("xf605____"))->isEnabled());
    EXPECT_FALSE(in<gui::StoppableCheckBox>("pl___p403", QStringLiteral("cb603s041"))->isEnabled());
    // The apply button follows whether the printer's port takes commands.
    const auto port = editor::EditorControler::getInstance().getPortControler();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(button("bt603o038")->isEnabled(), port->isCommandActive());
}

TEST_F(DeviceAdjustPanelTest, AddingAndRemovingPresets)
{
    i_oPrint.setDeviceAdjustSet(QString());
    open();
    const QStringList before = names();
    // A default name in another letter case is refused.
    add(registry()->getDefaultPropertyName().toUpper());
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(i_oPresenter.sMessage_l.contains(foundation::MsgLocalizer::getFormatString(
        QStringLiteral("EJ0_PRP003_CANT_USE"), {})))
        << i_oPresenter.sMessage_l.join(u'\n').toStdString();
    EXPECT_EQ(i_oPrint.getDeviceAdjustSet(), registry()->getDefaultPropertyName());

    // A new preset starts from what the tabs show, is saved, listed and named.
    add(QStringLiteral("Mine"));
    EXPECT_TRUE(names().contains(QStringLiteral("Mine")));
    EXPECT_EQ(selected(), QStringLiteral("Mine"));
    EXPECT_EQ(i_oPrint.getDeviceAdjustSet(), QStringLiteral("Mine"));
    EXPECT_TRUE(QFile::exists(registry()->getPropertyPath(QStringLiteral("Mine"))));
    EXPECT_TRUE(button("bt601o007")->isEnabled());

    // Declining to overwrite an existing preset changes nothing.
    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    add(QStringLiteral("mine"));
    EXPECT_EQ(i_oPresenter.sQuestion_l.size(), 1);
    EXPECT_EQ(names().filter(QRegularExpression(QStringLiteral("^mine$"),
                                                QRegularExpression::CaseInsensitiveOption))
                  .size(),
              1);

    // Removing goes back to the default preset.
    i_pDevice->getListPanel()->_processRemoveActionPerformed();
    EXPECT_FALSE(names().contains(QStringLiteral("Mine")));
    EXPECT_FALSE(QFile::exists(registry()->getPropertyPath(QStringLiteral("Mine"))));
    EXPECT_EQ(i_oPrint.getDeviceAdjustSet(), registry()->getDefaultPropertyName());
    EXPECT_EQ(selected(), registry()->getDefaultPropertyName());
}

TEST_F(DeviceAdjustPanelTest, HeaterOffBoxAndUserValues)
{
    saveUserPreset(QStringLiteral("Cold"), 0);
    i_oPrint.setDeviceAdjustSet(QStringLiteral("Cold"));
    open();
    auto *off = in<gui::StoppableCheckBox>("pl___p403", QStringLiteral("cb603s041"));
    auto *value = in<gui::NumberSpinner>("pl___p403", QStringLiteral("xf605____"));
    // A pre-heater of 0 ticks the off box and leaves nothing to type.
    EXPECT_TRUE(off->isChecked());
    EXPECT_FALSE(value->isEnabled());
    // Clearing it raises the value to the model's lowest pre-heater temperature.
    off->setChecked(false);
    EXPECT_TRUE(value->isEnabled());
    EXPECT_DOUBLE_EQ(value->getNumber(), 20.0);
    const auto open = i_pDevice->getListPanel()->getOpenProperty();
    EXPECT_EQ(open->getHeaterValue(PropDeviceAdjust::HEATER_PRE), 20);
    // A typed value and choice go into the open preset at once; the file waits for update.
    in<gui::StoppableRadioButton>("pl___p404", QStringLiteral("rb604v018"))->setChecked(true);
    in<gui::NumberSpinner>("pl___p404", QStringLiteral("xf605____"))->setValue(35);
    EXPECT_EQ(open->getHeaterMethod(PropDeviceAdjust::HEATER_PRINT), PropDeviceAdjust::TYPE_USER);
    EXPECT_EQ(open->getHeaterValue(PropDeviceAdjust::HEATER_PRINT), 35);
    // Showing the tab again keeps the open preset and its edits.
    i_pPanel->forceDisp();
    EXPECT_EQ(i_pDevice->getListPanel()->getOpenProperty(), open);
    button("bt600o021")->click();
    registry()->disposeProperty(QStringLiteral("Cold"));
    EXPECT_EQ(registry()->getProperty(QStringLiteral("Cold"))->getHeaterValue(PropDeviceAdjust::HEATER_PRINT), 35);
    // The profile's value shows beside the profile choice.
    EXPECT_EQ(in<QLineEdit>("pl___p404", QStringLiteral("xf604____"))->text(), QStringLiteral("40"));
}

// The profile's recommended temperatures beside the profile choices: a value, or the "none"
// text for a profile whose heater is off.
TEST_F(DeviceAdjustPanelTest, ProfileHeaterValues)
{
    struct Case {
        const char *name;
        QString profile;
        QString printHeater;
    };
    const Case cases[] = {
        {"a profile value", kProfile, QStringLiteral("40")},
        {"a profile whose print heater is off", kProfileNoPrintHeater,
         foundation::LiteralLocalizer::getString(QStringLiteral("v003"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPrint.setDeviceProfileName(c.profile);
        i_oPrint.setDeviceAdjustSet(QString());
        open();
        EXPECT_EQ(in<QLineEdit>("pl___p404", QStringLiteral("xf604____"))->text(), c.printHeater);
        EXPECT_EQ(in<QLineEdit>("pl___p403", QStringLiteral("xf604____"))->text(), QStringLiteral("35"));
    }
}

// A preset whose file cannot be written: a new one goes again, an existing one keeps its file
// and is read from it again; the document keeps naming the preset it named.
TEST_F(DeviceAdjustPanelTest, FailedSaveLeavesThePresetsAsTheyWere)
{
    saveUserPreset(QStringLiteral("Kept"), 40);
    i_oPrint.setDeviceAdjustSet(QString());
    open();
    const QString before = i_oPrint.getDeviceAdjustSet();
    const QString keptPath = registry()->getPropertyPath(QStringLiteral("Kept"));
    QFile kept(keptPath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray keptBytes = kept.readAll();
    kept.close();
    test::ScopedEnv failing("KELP_VEX_FAIL", QStringLiteral("VexFileIo7.copyFile"));
    i_oPresenter.iAnswer = foundation::MsgIssue::YES_OPTION;
    struct Case {
        const char *name;
        QString typed;
        bool existed;
    };
    const Case cases[] = {
        {"a new preset", QStringLiteral("Fresh"), false},
        {"overwriting an existing preset", QStringLiteral("kept"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPresenter.sMessage_l.clear();
        add(c.typed);
        EXPECT_FALSE(i_oPresenter.sMessage_l.isEmpty()) << "the failure is reported";
        EXPECT_EQ(i_oPrint.getDeviceAdjustSet(), before);
        EXPECT_EQ(selected(), before);
        EXPECT_EQ(names().contains(c.typed, Qt::CaseInsensitive), c.existed);
        EXPECT_EQ(registry()->isExistProperty(c.typed), c.existed);
    }
    EXPECT_FALSE(QFile::exists(registry()->getPropertyPath(QStringLiteral("Fresh"))));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), keptBytes);
    EXPECT_EQ(registry()->getProperty(QStringLiteral("Kept"))->getHeaterValue(PropDeviceAdjust::HEATER_PRE), 40);
}

TEST_F(DeviceAdjustPanelTest, WhatTheApplyButtonSends)
{
    auto preset = registry()->getProperty(QStringLiteral("Plan"));
    ASSERT_NE(preset, nullptr);
    const QString panel = foundation::LiteralLocalizer::getString(QStringLiteral("v016"));
    struct Case {
        const char *name;
        int method;
        int userValue;
        std::optional<int> profile;
        int temp;
        QString text;
    };
    const Case cases[] = {
        {"the panel's setting sends nothing", PropDeviceAdjust::TYPE_OPNL, 30, 40, -1, panel},
        {"the profile's value is sent", PropDeviceAdjust::TYPE_PROF, 30, 40, 40,
         foundation::UnitUtil::getHeaterTempretureString(40)},
        {"a profile without a value sends nothing", PropDeviceAdjust::TYPE_PROF, 30, std::nullopt,
         -1, panel},
        {"the user value is sent", PropDeviceAdjust::TYPE_USER, 45, 40, 45,
         foundation::UnitUtil::getHeaterTempretureString(45)},
        {"an unknown stored choice sends nothing rather than off", 7, 45, 40, -1, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        preset->setHeaterMethod(PropDeviceAdjust::HEATER_PRE, c.method);
        preset->setHeaterValue(PropDeviceAdjust::HEATER_PRE, c.userValue);
        // A model without an after-heater: the two-heater command, nothing for heater 3.
        const HeaterApplyPlan plan =
            HeaterApplyPlan::make(*preset, {true, true, false}, {c.profile, std::nullopt, std::nullopt});
        EXPECT_EQ(plan.heater(1).iTemp, c.temp);
        EXPECT_EQ(plan.heater(1).sText, c.text);
        EXPECT_FALSE(plan.isThreeHeaters());
        EXPECT_FALSE(plan.heater(3).bPresent);
    }
    EXPECT_TRUE(HeaterApplyPlan::make(*preset, {true, true, true}, {}).isThreeHeaters());
}

// Collects what the editor controller logs when no editor window is open.
class LogCapture final : public foundation::LogHandler {
public:
    void publish(const foundation::LogRecord &record) override
    {
        std::scoped_lock lock(i_oLock);
        i_sLine_l.append(record.getMessage());
    }
    void flush() override {}
    void close() override {}
    bool contains(const QString &part)
    {
        std::scoped_lock lock(i_oLock);
        return std::any_of(i_sLine_l.begin(), i_sLine_l.end(),
                           [&part](const QString &line) { return line.contains(part); });
    }

private:
    std::mutex i_oLock;
    QStringList i_sLine_l;
};

TEST_F(DeviceAdjustPanelTest, ApplyingSendsTheHeatersToThePrinter)
{
    // A printer on a port that takes commands, answering through its simulation file.
    ++i_iPrinterNo;
    writeRegistration(QStringLiteral("Printer_%1.properties").arg(i_iPrinterNo, 2, 10, QLatin1Char('0')),
                      QStringLiteral("010501"), QStringLiteral("Usb"),
                      foundation::OutPortLiteral::PORT_USB2);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    writeSim(i_iPrinterNo, QJsonObject{{QStringLiteral("Online"), true}});
    editor::EditorControler::getInstance().setPrinterNo(i_iPrinterNo);
    ASSERT_TRUE(editor::EditorControler::getInstance().getPortControler()->isCommandActive());
    saveUserPreset(QStringLiteral("Warm"), 40);
    i_oPrint.setDeviceAdjustSet(QStringLiteral("Warm"));
    auto capture = std::make_shared<LogCapture>();
    foundation::Logger *logger = foundation::AppLogger::getLogger();
    ASSERT_NE(logger, nullptr);
    const std::optional<foundation::LogLevel> level = logger->getLevel();
    logger->setLevel(foundation::LogLevel::ALL);
    logger->addHandler(capture);
    open();
    DeviceAdjustGroup *group = i_pDevice->getGroup();
    ASSERT_TRUE(button("bt603o038")->isEnabled());
    button("bt603o038")->click();
    // Disabled until the printer answered on the worker.
    EXPECT_FALSE(button("bt603o038")->isEnabled());
    test::waitUntil([&] { return !group->isApplying(); });
    EXPECT_FALSE(group->isApplying());
    EXPECT_TRUE(button("bt603o038")->isEnabled());
    const QJsonArray sent = readSim(i_iPrinterNo).value(QStringLiteral("Commands")).toArray();
    ASSERT_FALSE(sent.isEmpty());
    // Three heaters on this model: the pre-heater's user value, nothing for the others.
    const QJsonObject last = sent.last().toObject();
    EXPECT_EQ(last.value(QStringLiteral("Pre")).toInt(), 40);
    EXPECT_EQ(last.value(QStringLiteral("Print")).toInt(), -1);
    EXPECT_EQ(last.value(QStringLiteral("After")).toInt(), -1);
    EXPECT_TRUE(capture->contains(foundation::MsgLocalizer::getFormatString(
        QStringLiteral("IJ1_EDT200_PRE_HEATER_APPLIED"),
        {foundation::UnitUtil::getHeaterTempretureString(40)})));
    logger->removeHandler(capture);
    logger->setLevel(level);
}

// The group waits for its heater commands when it goes; a command asks the operator from its
// worker (a port error with no editor window to show it, no memory). The tab closing meanwhile
// (the editor goes) serves the question, so neither hangs. The command here is one that asks at
// once, watched by the group as its own are.
TEST_F(DeviceAdjustPanelTest, ACommandsQuestionIsServedWhileTheTabCloses)
{
    open();
    DeviceAdjustGroup *group = i_pDevice->getGroup();
    std::atomic<bool> answered{false};
    auto *watcher = new QFutureWatcher<bool>(group);
    watcher->setFuture(QtConcurrent::run([&answered] {
        foundation::MsgIssue::warningYesNo(QStringLiteral("Send again?"));
        answered = true;
        return false;
    }));
    i_oPresenter.sQuestion_l.clear();
    i_pDevice = nullptr;
    i_pPanel.reset();
    EXPECT_TRUE(answered);
    EXPECT_EQ(i_oPresenter.sQuestion_l, QStringList{QStringLiteral("Send again?")});
}

TEST_F(DeviceAdjustPanelTest, PictureOfTheItemTabs)
{
    saveUserPreset(QStringLiteral("Warm"), 40);
    i_oPrint.setDeviceAdjustSet(QStringLiteral("Warm"));
    open();
    i_pPanel->getBottomPane()->setCurrentWidget(i_pDevice);
    QTabWidget *items = i_pDevice->getGroup()->getItemTabs();
    EXPECT_EQ(items->count(), 5);
    items->setCurrentIndex(1);
    i_pPanel->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(i_pPanel->grab().save(QDir::tempPath() + QStringLiteral("/kelp-print-conditions-device-items.png")));
    for (int i = 0; i < items->count(); ++i)
        EXPECT_FALSE(items->tabText(i).contains(QLatin1String("Undefined")));
}

} // namespace
} // namespace kelp::printcondition
