// The printer windows' dialogs on a test installation with the sample profile database: the
// port dialogs' units, switches and registry values and what OK, Default and Cancel write; the
// printer dialog's inner models and connected-printer rule; the options dialog's tabs; the
// version table; the job folder chooser.
#include "../settings/PrinterTestSupport.h"

#include "printers/ui/AbPortDialog.h"
#include "printers/ui/JobFolderSelector.h"
#include "printers/ui/OptionDialog.h"
#include "printers/PrinterTableModel.h"
#include "printers/ui/PrinterPanel.h"
#include "printers/ui/PrinterRegisterDialog.h"
#include "printers/ui/PrinterTabler.h"
#include "printers/ui/PrnManageWindow.h"

#include "gui/ui/GuidancePane.h"
#include "printers/ui/VersionInfoPanel.h"

#include "settings/AbPropOutPort.h"
#include "settings/DocumentBounds.h"
#include "settings/PrinterEnv.h"
#include "settings/PropOptionDialog.h"
#include "settings/PropPortDialog.h"
#include "settings/PropVersion.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/AppStat.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/IfDiskStatListener.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/RegistryLiteral.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::printers {
namespace {

using foundation::OutPortLiteral;
using foundation::RegistryAccess;

// Questions are answered with answer; every text is kept.
class AnsweringPresenter final : public foundation::IfMessagePresenter {
public:
    // setInstance hands back the presenter it replaces and the destructor puts that one back, so a
    // presenter must be destroyed before the one it replaced.
    AnsweringPresenter() : i_pPrevious(setInstance(this)) {}
    ~AnsweringPresenter() override { setInstance(i_pPrevious); }
    void showMessage(QObject *, const QString &text, const QString &, int) override { sText_l << text; }
    // Answers at once without opening a box. A real question box would itself become the active
    // modal widget and hold up the click that asked the question. The answer is yes unless a test
    // changes iAnswer first.
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        sText_l << text;
        return iAnswer;
    }
    QStringList sText_l;
    int iAnswer = foundation::MsgIssue::YES_OPTION;

private:
    IfMessagePresenter *i_pPrevious;
};

// Runs act on the modal dialog once it shows; one still open afterwards is closed.
void whenModal(std::function<void(QDialog *)> act)
{
    // The zero timer fires only when an event loop runs, so whenModal is called before the dialog
    // is opened and the dialog's own loop then runs act. The function returns long before that,
    // which is why act is captured by value. Locals that act itself captures by reference must
    // live until the dialog has closed.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failed ASSERT returns from this lambda only; the test body goes on after it.
        ASSERT_NE(dialog, nullptr);
        // Becomes null if act leads to the dialog being deleted, so the check below never touches
        // a dead object.
        QPointer<QDialog> guard(dialog);
        act(dialog);
        // Without this a dialog that act failed to close would keep its modal loop running and the
        // test would hang instead of failing.
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            guard->done(QDialog::Rejected);
        }
    });
}

// Finds a widget by its object name and type. A missing one is recorded as a failure but null is
// still returned, because ASSERT cannot be used in a function that returns a value; a caller that
// uses the result directly relies on the name being right.
template <class T> T *child(QWidget *dialog, const char *key)
{
    T *widget = dialog->findChild<T *>(QString::fromLatin1(key));
    EXPECT_NE(widget, nullptr) << key;
    return widget;
}

// Goes through click(), which does nothing on a disabled button, so a press has the effect the
// operator's click would have.
void press(QWidget *dialog, const char *key)
{
    if (auto *button = child<QPushButton>(dialog, key))
        button->click();
}

class PrinterDialogsTest : public settings::printertest::PrinterFixture {
protected:
    PrinterDialogsTest()
    {
        // Appending keeps the messages the fixture wrote. The texts must be in the file before the
        // localizer is reset below, so that its next load finds them.
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        if (messages.open(QIODevice::Append))
            messages.write("EJ0_ENV079_NOT_SPECIFY=Choose the connected printer.\n"
                           "EJ0_PRP000_NO_NAME=Enter a name.\n"
                           "EJ1_PRP001_BAD_PATTERN=Bad pattern {0}.\n"
                           "EJ1_PRP007_TOO_MANY_PATTERNS=At most {0} patterns.\n"
                           "CJ1_ENV004_SET_MODEL2=Register {0}?\n"
                           "EJ0_ENV075_MAX_OVER=No more printers can be registered.\n");
        foundation::MsgLocalizer::resetForTest();
        // The dialogs' property objects are shared by the whole process; dropping them before and
        // after each test keeps one test's values out of the next.
        settings::PropPortDialog::disposeInstance();
        settings::PropOptionDialog::disposeInstance();
    }
    ~PrinterDialogsTest() override
    {
        settings::PropPortDialog::disposeInstance();
        settings::PropOptionDialog::disposeInstance();
        // One test extends the literal file of its own folder, so literals loaded from there must
        // not stay for later tests.
        foundation::LiteralLocalizer::resetForTest();
    }

    // A registered printer on the parallel port with its files, given settings files of every
    // port kind with a dialog in its settings folder.
    std::shared_ptr<const settings::PrinterEnv> registered()
    {
        writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                          QStringLiteral("Roll"), OutPortLiteral::PORT_1284);
        EXPECT_TRUE(i_oRegistry.load(std::nullopt));
        const auto env = i_oRegistry.getPrinterEnv(1);
        if (!env)
            return nullptr;
        // The registry hands out a const record, so the missing ports are filled in on a clone and
        // the registry's own record stays as loaded.
        std::shared_ptr<settings::PrinterEnv> full = env->clone();
        const QString folder = settings::ModelControler::_getPrinterEnvDir(1);
        // The folder must exist because a port's settings are later saved into it, by OK or by
        // saveProperty.
        QDir().mkpath(folder);
        for (int kind : {OutPortLiteral::PORT_USB2, OutPortLiteral::PORT_1394,
                         OutPortLiteral::PORT_1284, OutPortLiteral::PORT_USB_PARA,
                         OutPortLiteral::PORT_FILE}) {
            // Only a port kind the record lacks is created, so settings that came with the
            // registration are kept. The class name is put together from the common prefix and the
            // port's description.
            if (!full->getPortProperty(kind))
                full->setPortProperty(settings::AbPropOutPort::createByName(
                    QString::fromLatin1(settings::AbPropOutPort::CLASS_PREFIX)
                        + OutPortLiteral::getOutPortDesc(kind),
                    folder));
        }
        return full;
    }

    qint32 registryValue(const QString &key, const char *entry)
    {
        return RegistryAccess::getInstance()->getDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key,
                                                            QString::fromLatin1(entry));
    }
    void setRegistryValue(const QString &key, const char *entry, qint32 value)
    {
        RegistryAccess::getInstance()->setDwordEntry(RegistryAccess::HKEY_LOCAL_MACHINE, key,
                                                     QString::fromLatin1(entry), value);
    }
    // Each parallel port has its own key below the common one: port 2 gives a path ending in
    // \LPT2.
    static QString dmaKey(int portNo)
    {
        return QStringLiteral("%1\\LPT%2")
            .arg(QString::fromLatin1(foundation::RegistryLiteral::RKEY_PAR1284))
            .arg(portNo);
    }
    static QString fwpKey() { return QString::fromLatin1(foundation::RegistryLiteral::RKEY_PRNFWP); }

    // As a member it is installed before the constructor body runs and removed only after the
    // destructor body, so every message raised within a test is kept here.
    AnsweringPresenter i_oPresenter;
};

// A spinner shows a stored value in its own unit and stores what the operator enters.
struct UnitCase {
    const char *name;
    int portCode;
    // Object name of the spinner; it may be a whole-number or a one-decimal one, and the test
    // finds out which.
    const char *spinner;
    // What the spinner must show before anything is entered, in the spinner's unit.
    double shown;
    double entered;
    const char *portKey;   // stored in the port settings ("" when the registry holds it)
    qint32 stored;         // in the port settings, or tenths of a second in the registry
};

class PortUnits : public PrinterDialogsTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(PortUnits, ShowsTheUnitAndStoresTheEnteredValueOnOk)
{
    const UnitCase &c = GetParam();
    const auto record = registered();
    ASSERT_NE(record, nullptr);
    // Tenths of a second: 50 is what the IEEE 1394 case expects to see as 5.0. The other cases
    // take their value from the port settings.
    setRegistryValue(fwpKey(), "WriteDataTimeOut", 50);
    std::shared_ptr<settings::PrinterEnv> copy = record->clone();
    whenModal([&](QDialog *dialog) {
        // Plain findChild, since not finding a whole-number spinner is no failure here. QSpinBox
        // and QDoubleSpinBox are not derived from each other, so the first lookup cannot pick up a
        // decimal spinner; only when both lookups fail does child report it.
        if (auto *whole = dialog->findChild<QSpinBox *>(QString::fromLatin1(c.spinner))) {
            EXPECT_EQ(whole->value(), int(c.shown));
            whole->setValue(int(c.entered));
        } else if (auto *tenths = child<QDoubleSpinBox>(dialog, c.spinner)) {
            // Comparing the text, not the value, also checks that exactly one decimal is shown:
            // 5.0 and not 5.
            EXPECT_EQ(tenths->text(), QString::number(c.shown, 'f', 1));
            tenths->setValue(c.entered);
        }
        press(dialog, "bt___o000");
    });
    // True means that the port has a dialog and it was shown, not that OK was pressed; cancelled
    // dialogs in the tests below return true as well.
    ASSERT_TRUE(AbPortDialog::openForPort(c.portCode, nullptr, copy));
    // An empty key starts with the terminating zero, so this is false for the case whose value
    // lives in the registry.
    if (*c.portKey)
        EXPECT_EQ(copy->getPortProperty(c.portCode)->getInteger(QString::fromLatin1(c.portKey)), c.stored);
    else
        EXPECT_EQ(registryValue(fwpKey(), "WriteDataTimeOut"), c.stored);
}

// The stored numbers follow from the units: 512 kilobytes are 512 * 1024 = 524288 bytes, 2 seconds
// are 2000 milliseconds, and 2.55 seconds must end as 25 tenths, not 26.
INSTANTIATE_TEST_SUITE_P(Cases, PortUnits, ::testing::Values(
    UnitCase{"BufferInKilobytes", OutPortLiteral::PORT_1284, "sn810____", 1024, 512, "OutBufSize", 524288},
    UnitCase{"WriteTimeOutInSeconds", OutPortLiteral::PORT_1284, "sn811____", 180, 2, "WriteTmOut", 2000},
    UnitCase{"Usb2WriteTimeOut", OutPortLiteral::PORT_USB2, "sn811____", 3, 7, "WriteTmOut", 7000},
    UnitCase{"Ieee1394TimeOutTruncatedToTenths", OutPortLiteral::PORT_1394, "sn813____", 5.0, 2.55, "", 25}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrinterDialogsTest, ParallelPortSwitchesAndRangesFollowTheSettings)
{
    const auto record = registered();
    ASSERT_NE(record, nullptr);
    // Only LPT2 gets a channel, so the 1 expected further down can come only from switching the
    // dialog to port number 2.
    setRegistryValue(dmaKey(2), "DMA", 1);
    std::shared_ptr<settings::PrinterEnv> copy = record->clone();
    whenModal([&](QDialog *dialog) {
        auto *buffer = child<QSpinBox>(dialog, "sn810____");
        EXPECT_EQ(buffer->minimum(), 4);
        EXPECT_EQ(buffer->maximum(), 1024);
        auto *ecp = child<QCheckBox>(dialog, "cb811a124");
        auto *dma = child<QCheckBox>(dialog, "cb812a125");
        auto *channel = child<QComboBox>(dialog, "mx800____");
        // Switching this box off clears the DMA box and locks both it and the channel. Switching
        // it on again unlocks the DMA box but does not tick it again, which is why UseDMA is false
        // in the end.
        ecp->setChecked(false);
        EXPECT_FALSE(dma->isChecked());
        EXPECT_FALSE(dma->isEnabled());
        EXPECT_FALSE(channel->isEnabled());
        ecp->setChecked(true);
        EXPECT_TRUE(dma->isEnabled());
        EXPECT_FALSE(dma->isChecked());
        // The channel shown is the registry's of the port number shown.
        child<QSpinBox>(dialog, "sn812____")->setValue(2);
        EXPECT_EQ(channel->currentText(), QStringLiteral("1"));
        // The second entry stands for channel 3, not 2, as the registry value checked after OK
        // shows.
        channel->setCurrentIndex(1);
        press(dialog, "bt___o000");
    });
    ASSERT_TRUE(AbPortDialog::openForPort(OutPortLiteral::PORT_1284, nullptr, copy));
    // The channel goes to the key of the port number shown, LPT2, and it is written although the
    // DMA box was left unticked.
    EXPECT_EQ(registryValue(dmaKey(2), "DMA"), 3);
    const auto port = copy->getPortProperty(OutPortLiteral::PORT_1284);
    EXPECT_FALSE(port->getBoolean(QStringLiteral("UseDMA")));
    // OK saved the printer's port settings file.
    EXPECT_TRUE(test::readAll(port->getPath()).contains("UseDMA=false"));

    // The USB-to-parallel buffer cannot be changed.
    whenModal([](QDialog *dialog) {
        auto *buffer = child<QSpinBox>(dialog, "sn810____");
        EXPECT_FALSE(buffer->isEnabled());
        // The value is in kilobytes, the same 4 that is the lower end of the parallel port's
        // range.
        EXPECT_EQ(buffer->value(), 4);
        press(dialog, "bt___o001");
    });
    ASSERT_TRUE(AbPortDialog::openForPort(OutPortLiteral::PORT_USB_PARA, nullptr, copy));
    // Null and print-server ports have no dialog.
    EXPECT_FALSE(AbPortDialog::openForPort(OutPortLiteral::PORT_PSVR, nullptr, copy));
}

TEST_F(PrinterDialogsTest, CancelAndDefaultWriteNothing)
{
    const auto record = registered();
    ASSERT_NE(record, nullptr);
    setRegistryValue(dmaKey(1), "DMA", 1);
    setRegistryValue(fwpKey(), "WriteDataTimeOut", 50);
    const QString portFile = record->getPortProperty(OutPortLiteral::PORT_1284)->getPath();
    // The file has to exist before its bytes are taken, otherwise the comparison at the end would
    // only compare two empty reads.
    ASSERT_TRUE(record->getPortProperty(OutPortLiteral::PORT_1284)->saveProperty());
    const QByteArray before = test::readAll(portFile);
    for (int code : {OutPortLiteral::PORT_1284, OutPortLiteral::PORT_1394}) {
        std::shared_ptr<settings::PrinterEnv> copy = record->clone();
        whenModal([](QDialog *dialog) {
            // On the parallel port the spinner's range starts at 4, so 1 is clamped to 4 there;
            // that still differs from the default.
            child<QSpinBox>(dialog, "sn810____")->setValue(1);
            // Default comes between two rounds of edits, so Cancel has to drop the defaults as
            // well as what was entered before and after them.
            press(dialog, "bt810o008");
            // The two dialogs do not have the same widgets, so this box and the tenths spinner are
            // looked up without calling their absence a failure.
            if (auto *ecp = dialog->findChild<QCheckBox *>(QStringLiteral("cb811a124")))
                ecp->setChecked(false);
            if (auto *tenths = dialog->findChild<QDoubleSpinBox *>(QStringLiteral("sn813____")))
                tenths->setValue(9.9);
            press(dialog, "bt___o001");
        });
        ASSERT_TRUE(AbPortDialog::openForPort(code, nullptr, copy));
        // Cancel must leave the caller's record equal to the one it was cloned from; the file and
        // the registry are checked after the loop.
        EXPECT_TRUE(copy->equals(*record)) << code;
    }
    EXPECT_EQ(test::readAll(portFile), before);
    EXPECT_EQ(registryValue(dmaKey(1), "DMA"), 1);
    EXPECT_EQ(registryValue(fwpKey(), "WriteDataTimeOut"), 50);
    // Default then OK: the defaults reach the record, the registry's channel stays the operator's.
    std::shared_ptr<settings::PrinterEnv> copy = record->clone();
    // 8192 bytes are 8 kilobytes, well away from the default. The 1024 seen after Default
    // therefore proves the reset, and OK stores it as 1024 * 1024 = 1048576 bytes.
    copy->getPortProperty(OutPortLiteral::PORT_1284)->set(QStringLiteral("OutBufSize"), 8192);
    whenModal([](QDialog *dialog) {
        press(dialog, "bt810o008");
        EXPECT_EQ(child<QSpinBox>(dialog, "sn810____")->value(), 1024);
        // The first entry is channel 1, the value already in the registry, so OK must leave it at
        // 1.
        child<QComboBox>(dialog, "mx800____")->setCurrentIndex(0);
        press(dialog, "bt___o000");
    });
    ASSERT_TRUE(AbPortDialog::openForPort(OutPortLiteral::PORT_1284, nullptr, copy));
    EXPECT_EQ(copy->getPortProperty(OutPortLiteral::PORT_1284)->getInteger(QStringLiteral("OutBufSize")),
              1048576);
    EXPECT_EQ(registryValue(dmaKey(1), "DMA"), 1);
}

TEST_F(PrinterDialogsTest, RegisterDialogStoresTheOnlyInnerModelAndAsksForAConnectedPrinter)
{
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    // Takes the first supported model with exactly one inner model, whatever the sample database
    // calls it. The assertion below matters because the name is later looked up in the list and
    // the first match used without a check.
    QString single;
    for (const settings::ModelItem &item : i_oRegistry.getSupportedModels()) {
        if (item.getInners().size() == 1 && single.isEmpty())
            single = item.getModel();
    }
    ASSERT_FALSE(single.isEmpty());
    settings::PrinterEnv empty;
    empty.createDefaultPortProperties();

    // USB 2.0 with no printer connected: OK is refused and nothing changes.
    std::shared_ptr<settings::PrinterEnv> usb = empty.clone();
    // PrinterRegisterDialog runs its modal loop inside the constructor, so the block below only
    // builds it, and by the closing brace the operator's part is over. What OK accepts is written
    // into the record passed in.
    whenModal([&](QDialog *dialog) {
        auto *ports = child<QListWidget>(dialog, "lt901____");
        const auto usb2 = ports->findItems(OutPortLiteral::getOutPortName(OutPortLiteral::PORT_USB2),
                                           Qt::MatchExactly);
        // When the list does not offer USB 2.0 the dialog is closed at once, and only the
        // unchanged record is checked.
        if (usb2.isEmpty()) {
            dialog->done(QDialog::Rejected);
            return;
        }
        ports->setCurrentItem(usb2.first());
        // This list holds the connected printers; it being empty is what makes OK refuse although
        // a name has been entered.
        EXPECT_EQ(child<QListWidget>(dialog, "lt903____")->count(), 0);
        child<QLineEdit>(dialog, "xf900____")->setText(QStringLiteral("Roll U"));
        press(dialog, "bt___o000");
        // Refusal shows in two ways: the dialog is still open and the operator was told why.
        // Cancel then has to close it, or whenModal reports a failure.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(i_oPresenter.sText_l.contains(QStringLiteral("Choose the connected printer.")));
        press(dialog, "bt___o001");
    });
    { PrinterRegisterDialog dialog(nullptr, usb); }
    EXPECT_TRUE(usb->equals(empty));

    // A model of one inner model on the file port: the inner list shows it chosen, OK stores it.
    std::shared_ptr<settings::PrinterEnv> file = empty.clone();
    whenModal([&](QDialog *dialog) {
        auto *models = child<QListWidget>(dialog, "lt900____");
        // Choosing the model fills the inner list, so the list is read only after this.
        models->setCurrentItem(models->findItems(single, Qt::MatchExactly).first());
        auto *inners = child<QListWidget>(dialog, "lt902____");
        EXPECT_EQ(inners->count(), 1);
        EXPECT_EQ(inners->currentRow(), 0);
        auto *ports = child<QListWidget>(dialog, "lt901____");
        const auto fileRow = ports->findItems(OutPortLiteral::getOutPortName(OutPortLiteral::PORT_FILE),
                                              Qt::MatchExactly);
        // Leaves only this lambda; whenModal then closes the dialog and adds its own failure.
        ASSERT_FALSE(fileRow.isEmpty());
        ports->setCurrentItem(fileRow.first());
        // The list is empty here too, but on the file port that does not stop OK.
        EXPECT_EQ(child<QListWidget>(dialog, "lt903____")->count(), 0);
        child<QLineEdit>(dialog, "xf900____")->setText(QStringLiteral("Roll F"));
        press(dialog, "bt___o000");
    });
    { PrinterRegisterDialog dialog(nullptr, file); }
    EXPECT_EQ(file->getModel(), single);
    EXPECT_EQ(file->getPrinterName(), QStringLiteral("Roll F"));
    EXPECT_EQ(file->getPortCode(), OutPortLiteral::PORT_FILE);
    EXPECT_FALSE(file->getInnerCode().isEmpty());
    // OK asks before it stores. The presenter's default answer is yes and the printer name takes
    // the place of {0} in the message.
    EXPECT_TRUE(i_oPresenter.sText_l.contains(QStringLiteral("Register Roll F?")));
}

class RecordingDiskListener final : public foundation::IfDiskStatListener {
public:
    // Counts calls only; the test wants to know that the change was announced, not what the event
    // holds.
    void capacityStatusChanged(const foundation::DiskStatEvent &) override { ++iHeard; }
    int iHeard = 0;
};

TEST_F(PrinterDialogsTest, OptionTabsEditTheWorkingCopyAndOnlyOkSavesIt)
{
    settings::XmlEnv &live = *settings::XmlEnv::getInstance();
    // None of the levels offered stands for 5, so the dialog falls back to showing the first one
    // as chosen. The stored 5 must survive as long as the operator does not choose a level.
    live.setJobThreading(5);
    // Only one of the two create flags is set on purpose: the box that writes both is expected to
    // show unticked.
    live.setRipPrintCreateCmyk(true);
    ASSERT_TRUE(live.saveProperty());
    const QByteArray saved = test::readAll(envFile());
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    // The program's own literals after the fixture's few: the dialog shows its real texts.
    {
        QFile source(test::sourcePath(QStringLiteral("install/Localize/Literal.properties")));
        QFile target(i_oDir.path() + QStringLiteral("/Localize/Literal.properties"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(target.open(QIODevice::Append));
        // Keeps the first appended literal from running into the fixture's last line if that has
        // no line end.
        target.write("\r\n");
        target.write(source.readAll());
    }
    // The localizer has to load again, now from the extended file, before the dialog is built.
    foundation::LiteralLocalizer::resetForTest();

    whenModal([](QDialog *dialog) {
        auto *tabs = child<QTabWidget>(dialog, "tp_______");
        // No registered printer: no printer tab.
        EXPECT_EQ(tabs->count(), 5);
        // Each threading level reads as what it is, none as the "no value" dash.
        const auto textOf = [dialog](const char *key) {
            const auto *radio = child<QRadioButton>(dialog, key);
            return radio ? radio->text() : QStringLiteral("(none)");
        };
        EXPECT_EQ(textOf("rb802c080"), QStringLiteral("One channel"));
        EXPECT_EQ(textOf("rb803c081"), QStringLiteral("Two channels"));
        EXPECT_EQ(textOf("rb804c082"), QStringLiteral("Three channels"));
        const auto *levelZero = child<QRadioButton>(dialog, "rb802c080");
        EXPECT_TRUE(levelZero && levelZero->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "cb801a064")->isChecked());
        child<QCheckBox>(dialog, "cb802a061")->setChecked(true);
        child<QLineEdit>(dialog, "xf800____")->setText(QStringLiteral("abc"));
        press(dialog, "bt801o006");
        // The size is the one thing Cancel does keep: the dialog's Width must be in its own
        // property object afterwards, while the settings file and the live settings stay as they
        // were.
        dialog->resize(dialog->width() + 40, dialog->height() + 30);
        press(dialog, "bt___o001");
    });
    { OptionDialog dialog(nullptr); }
    EXPECT_EQ(test::readAll(envFile()), saved);
    EXPECT_EQ(live.getJobDeleteFlags().value_or(0), 0);
    EXPECT_TRUE(settings::PropOptionDialog::getInstance().containsKey(QStringLiteral("Width")));

    // A step acts on the dialog and then checks the working copy. The steps build on each other,
    // so their order matters: ticking the delete box gives 12, the first radio button turns that
    // into 1, and unticking the box gives 0.
    struct Step {
        const char *name;
        std::function<void(QDialog *)> act;
        std::function<void(settings::XmlEnv *)> check;
    };
    // One after the other in one dialog, each checked on the working copy.
    const Step steps[] = {
        {"DeleteBoxGivesTwelve", [](QDialog *d) { child<QCheckBox>(d, "cb802a061")->setChecked(true); },
         [](settings::XmlEnv *e) { EXPECT_EQ(e->getJobDeleteFlags().value_or(-1), 12); }},
        {"FirstRadioGivesOne", [](QDialog *d) { child<QRadioButton>(d, "rb800a062")->click(); },
         [](settings::XmlEnv *e) { EXPECT_EQ(e->getJobDeleteFlags().value_or(-1), 1); }},
        {"UntickingGivesZero", [](QDialog *d) {
             child<QCheckBox>(d, "cb802a061")->setChecked(false);
             // The radio buttons only refine the delete box, so they are locked while it is
             // unticked.
             EXPECT_FALSE(child<QRadioButton>(d, "rb800a062")->isEnabled());
         },
         [](settings::XmlEnv *e) { EXPECT_EQ(e->getJobDeleteFlags().value_or(-1), 0); }},
        {"CreateBoxWritesBothFlags", [](QDialog *d) { child<QCheckBox>(d, "cb801a064")->setChecked(true); },
         [](settings::XmlEnv *e) {
             EXPECT_TRUE(e->getRipPrintCreateCmyk().value_or(false));
             EXPECT_TRUE(e->getRipPrintCreateBinary().value_or(false));
         }},
        {"ThreadingIsWrittenOnlyWhenChosen", [](QDialog *) {},
         [](settings::XmlEnv *e) { EXPECT_EQ(e->getJobThreading().value_or(-1), 5); }},
    };
    whenModal([&](QDialog *dialog) {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            step.act(dialog);
            // The cast holds because the modal dialog here is the OptionDialog built below. The
            // working copy follows each edit at once, with no OK needed.
            step.check(static_cast<OptionDialog *>(dialog)->getWorkingCopy());
        }
        // Cancel, so none of the steps reaches the live settings and the next dialog starts from
        // them unchanged.
        press(dialog, "bt___o001");
    });
    { OptionDialog dialog(nullptr); }

    // Hot-folder words: a word already there changes nothing, a new one is sorted in, an
    // invalid pattern is refused; OK saves and the disk monitor hears of it.
    RecordingDiskListener listener;
    // The controller is given the address of a local object, so the listener is removed again
    // before it goes out of scope.
    foundation::DiskStatControler::getInstance().addDiskStatListener(&listener);
    whenModal([&](QDialog *dialog) {
        auto *field = child<QLineEdit>(dialog, "xf800____");
        auto *list = child<QListWidget>(dialog, "lt800___");
        field->setText(QStringLiteral("^AI Temp"));
        press(dialog, "bt801o006");
        // Counted only after the word was added once, so the loop below holds whether or not the
        // list had it from the start.
        const int words = list->count();
        // A duplicate, an unclosed bracket that is no valid pattern, and an empty field: none may
        // add a row. The last two each bring a message, checked after the dialog has closed.
        for (const char *word : {"^AI Temp", "(", ""}) {
            field->setText(QString::fromLatin1(word));
            press(dialog, "bt801o006");
            EXPECT_EQ(list->count(), words) << word;
        }
        field->setText(QStringLiteral("abc"));
        press(dialog, "bt801o006");
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // QString sorts by character code, so the list must do the same: "^AI Temp" comes before
        // "abc" because ^ has a lower code than a.
        QStringList sorted = shown;
        sorted.sort();
        EXPECT_EQ(shown, sorted);
        EXPECT_TRUE(shown.contains(QStringLiteral("abc")));
        press(dialog, "bt___o000");
    });
    { OptionDialog dialog(nullptr); }
    foundation::DiskStatControler::getInstance().removeDiskStatListener(&listener);
    EXPECT_GE(listener.iHeard, 1);
    EXPECT_TRUE(i_oPresenter.sText_l.contains(QStringLiteral("Enter a name.")));
    EXPECT_TRUE(i_oPresenter.sText_l.contains(QStringLiteral("Bad pattern (.")));
    ASSERT_TRUE(live.getIgnoreHotDetectionWords());
    EXPECT_EQ(live.getIgnoreHotDetectionWords()->count(QStringLiteral("abc")), 1u);
    EXPECT_NE(test::readAll(envFile()), saved);
}

// The hot-folder patterns stop at the bound the environment document keeps when it is read
// again: past it a new pattern is refused with a message; one already there changes nothing.
TEST_F(PrinterDialogsTest, HotFolderPatternsStopAtTheirBound)
{
    settings::XmlEnv &live = *settings::XmlEnv::getInstance();
    // Zero-padded numbers make the words ^w0000, ^w0001 and so on, all different, so the set holds
    // exactly the bound.
    auto full = std::make_shared<settings::XmlEnv::WordSet>();
    for (int i = 0; i < settings::DocumentBounds::MAX_IGNORE_PATTERNS; ++i)
        full->insert(QStringLiteral("^w%1").arg(i, 4, 10, QLatin1Char('0')));
    live.setIgnoreHotDetectionWords(full);
    whenModal([](QDialog *dialog) {
        auto *field = child<QLineEdit>(dialog, "xf800____");
        // The first word is already there and must pass without a message even though the list is
        // full; only abc hits the bound. That is why exactly one message is expected at the end.
        for (const char *word : {"^w0000", "abc"}) {
            field->setText(QString::fromLatin1(word));
            press(dialog, "bt801o006");
        }
        EXPECT_EQ(child<QListWidget>(dialog, "lt800___")->count(),
                  settings::DocumentBounds::MAX_IGNORE_PATTERNS);
        press(dialog, "bt___o000");
    });
    { OptionDialog dialog(nullptr); }
    ASSERT_TRUE(live.getIgnoreHotDetectionWords());
    EXPECT_EQ(qsizetype(live.getIgnoreHotDetectionWords()->size()),
              settings::DocumentBounds::MAX_IGNORE_PATTERNS);
    EXPECT_EQ(live.getIgnoreHotDetectionWords()->count(QStringLiteral("abc")), 0u);
    EXPECT_EQ(i_oPresenter.sText_l.filter(QStringLiteral("At most")).size(), 1);
}

TEST_F(PrinterDialogsTest, OkKeepsTheDialogOpenWhenTheSettingsCannotBeWritten)
{
    settings::XmlEnv &live = *settings::XmlEnv::getInstance();
    ASSERT_TRUE(live.saveProperty());
    // The flags must start at 0, or the same check after the failed save would prove nothing.
    ASSERT_EQ(live.getJobDeleteFlags().value_or(0), 0);
    // A folder now holds the settings file's name: no write can succeed, and the operator
    // declines to try again.
    ASSERT_TRUE(QFile::remove(envFile()));
    // Creating a folder below the settings file's path makes that path a folder, and one that is
    // not empty, so it cannot simply be replaced by a file either.
    ASSERT_TRUE(QDir().mkpath(envFile() + QStringLiteral("/blocked")));
    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    bool stayedOpen = false;
    whenModal([&stayedOpen](QDialog *dialog) {
        child<QCheckBox>(dialog, "cb802a061")->setChecked(true);
        press(dialog, "bt___o000");  // OK
        // Noted inside the dialog's loop, since Cancel closes the dialog before the test body goes
        // on.
        stayedOpen = dialog->isVisible();
        // The entered value is still there for another try.
        EXPECT_TRUE(child<QCheckBox>(dialog, "cb802a061")->isChecked());
        press(dialog, "bt___o001");  // Cancel
    });
    { OptionDialog dialog(nullptr); }
    EXPECT_TRUE(stayedOpen);
    // The live settings never took what the file does not hold.
    EXPECT_EQ(live.getJobDeleteFlags().value_or(0), 0);
    EXPECT_FALSE(i_oPresenter.sText_l.isEmpty());
}

TEST_F(PrinterDialogsTest, PrinterTabOnlyForAModelThatPowersOffByItself)
{
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    QString powerOff;
    for (const settings::ModelItem &item : i_oRegistry.getSupportedModels()) {
        const auto table = i_oRegistry.getModelProperty(item.getCode(), item.getSubCode());
        // The key is looked for first, so a model whose table does not mention it counts as one
        // that does not power off by itself.
        if (powerOff.isEmpty() && table && table->containsKey(QStringLiteral("F_AutoPowerOff"))
            && table->getBoolean(QStringLiteral("F_AutoPowerOff")))
            powerOff = item.getCode() + item.getSubCode();
    }
    // This depends on the sample database, so its lack of such a model skips the test instead of
    // failing it.
    if (powerOff.isEmpty())
        GTEST_SKIP() << "no sample model powers off by itself";
    writeRegistration(QStringLiteral("Printer_01.properties"), powerOff, QStringLiteral("Roll"),
                      OutPortLiteral::PORT_FILE);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    whenModal([](QDialog *dialog) {
        // One more than the five tabs shown when no printer is registered.
        EXPECT_EQ(child<QTabWidget>(dialog, "tp_______")->count(), 6);
        EXPECT_NE(dialog->findChild<QSpinBox *>(QStringLiteral("sn822____")), nullptr);
        press(dialog, "bt___o001");
    });
    OptionDialog dialog(nullptr);
}

TEST_F(PrinterDialogsTest, VersionTableRows)
{
    // Works on a clone, so clearing it does not touch the version record the rest of the program
    // shares.
    std::unique_ptr<settings::AbTextProperty> record = settings::PropVersion::getInstance().clone();
    record->clear();
    record->set(QStringLiteral("WIN_VERSION"), QStringLiteral("10.0"));
    record->set(QStringLiteral("pscript5.DLL"), QStringLiteral("0.3.1"));
    record->set(QStringLiteral("Build"), QStringLiteral("77"));
    record->set(QStringLiteral("Version"), QStringLiteral("6.34"));
    record->set(QStringLiteral("RIP.EXE"), QStringLiteral("6.34"));
    record->set(QStringLiteral("AAA.DLL"), QStringLiteral("1.0"));
    // A component without a version must not get a row.
    record->set(QStringLiteral("EMPTY.DLL"), QStringLiteral(""));
    VersionInfoPanel panel(nullptr, *record);
    panel.forceDisp();
    EXPECT_EQ(panel.getValueText(QStringLiteral("lb____wvv")), QStringLiteral("10.0"));
    EXPECT_EQ(panel.getValueText(QStringLiteral("lb____p5v")), QStringLiteral("0.3.1"));
    // The rows come sorted by name, not in the order of setting: AAA.DLL was set after RIP.EXE.
    // The Windows and pscript5.DLL versions have labels of their own, and Build and Version are
    // not components, so none of these is a row.
    EXPECT_EQ(panel.getComponentRows(),
              (QStringList{QStringLiteral("AAA.DLL=1.0"), QStringLiteral("RIP.EXE=6.34")}));
    // The panel was built before this entry existed and still shows it after forceDisp, so it
    // reads the record it was given again; the record must outlive it. The value brings its own
    // dot and is simply appended: 10.0 and .19045 give 10.0.19045.
    record->set(QStringLiteral("WIN_SUB_VERSION"), QStringLiteral(".19045"));
    panel.forceDisp();
    EXPECT_EQ(panel.getValueText(QStringLiteral("lb____wvv")), QStringLiteral("10.0.19045"));
    // Still two: the new entry is no component, and a second display replaces the rows instead of
    // adding to them.
    EXPECT_EQ(panel.getComponentRows().size(), 2);
}

TEST_F(PrinterDialogsTest, FolderChooserWithoutAJobFolderStartsInJobsAndCancelGivesNothing)
{
    settings::XmlEnv &live = *settings::XmlEnv::getInstance();
    live.setJobRootDirectory(QString());
    // The folder must exist, otherwise the chooser could not start in it.
    QDir().mkpath(live.getDefaultJobRootDir());
    QString startedIn;
    // Does not use whenModal because the test needs the file chooser's own type, to read its
    // folder and mode before rejecting it.
    QTimer::singleShot(0, [&startedIn] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        startedIn = chooser->directory().absolutePath();
        EXPECT_EQ(chooser->fileMode(), QFileDialog::Directory);
        chooser->reject();
    });
    JobFolderSelector selector;
    EXPECT_EQ(selector.getFolder(QString()), QString());
    // Compared as QDir rather than as text, so a different spelling of the same path does not
    // matter.
    EXPECT_EQ(QDir(startedIn), QDir(live.getDefaultJobRootDir()));
}

TEST_F(PrinterDialogsTest, RegisteringBeyondTheLimitOnlyAdvises)
{
    for (int no = 1; no <= 4; ++no)
        writeRegistration(QStringLiteral("Printer_%1.properties").arg(no, 2, 10, QLatin1Char('0')),
                          QStringLiteral("010501"), QStringLiteral("Roll %1").arg(no),
                          OutPortLiteral::PORT_FILE);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    // Four registrations must fill the installation exactly; with a place left, the register
    // dialog would rightly open.
    ASSERT_EQ(i_oRegistry.getPrinterCount(), i_oRegistry.getMaxPrinter());
    PrnManageWindow window;
    EXPECT_EQ(window.getTabler()->getModel()->rowCount(), 4);
    bool dialogShown = false;
    // Does not use whenModal, which fails when no dialog shows, and here none should. Should one
    // open after all, it is closed so that the test can go on and report it.
    QTimer::singleShot(0, [&dialogShown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->done(QDialog::Rejected);
        }
    });
    window.getPrinterPanel()->processRegister();
    // Waiting lets events run, which also gives the timer above its chance to fire. The text
    // looked for is the limit message the fixture added.
    EXPECT_TRUE(test::waitUntil([&window] {
        return window.getGuidance()->findChild<QTextEdit *>()->toPlainText().contains(
            QStringLiteral("No more printers"));
    }, 5000));
    // One more round of events, so that a dialog opened late would still be noticed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown);
    // A refused registration must not leave the hot folders marked as changing.
    EXPECT_FALSE(foundation::AppStat::getInstance().isHotFolderChanging());
}

} // namespace
} // namespace kelp::printers
