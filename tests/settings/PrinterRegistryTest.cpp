// The printer registry over registration files in a temporary installation: loading, backup-only
// files, unknown models, registration with default conditions, the printer limit, removal, the
// "-p:" model filter and the checks of the registration dialog.
#include "PrinterTestSupport.h"

#include "settings/AbPropOutPort.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/PrinterEnv.h"
#include "settings/PropPrinter.h"

#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/logging/OutPortLiteral.h"

#include <gtest/gtest.h>

namespace kelp::settings::printertest {
namespace {

using foundation::OutPortLiteral;

class PrinterRegistryTest : public PrinterFixture {
protected:
    // Builds a record that is not registered yet. Its number is 0, because addPrinter() assigns
    // the real one and returns it. The model is always 0105, sub code 01, inner code 00, so tests
    // vary only the name and the port.
    PrinterEnv newRecord(const QString &name, int portCode) const
    {
        PrinterEnv record(0, name,
                          ModelItem(QStringLiteral("0105"), QStringLiteral("01"),
                                    QStringLiteral("00"), QStringLiteral("Model 010501")));
        record.setPortCode(portCode);
        return record;
    }
};

TEST_F(PrinterRegistryTest, LoadsFilesAndBackupCopiesThenRegistersUpToTheLimit)
{
    writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                      QStringLiteral("Alpha"), OutPortLiteral::PORT_USB2);
    // Printer 2 exists only as a backup copy. It must load like the others, and its main file must
    // be back afterwards.
    writeRegistration(QStringLiteral("Printer_02.properties.bak"), QStringLiteral("010501"),
                      QStringLiteral("Beta"), OutPortLiteral::PORT_FILE);
    writeRegistration(QStringLiteral("Printer_03.properties"), QStringLiteral("010401"),
                      QStringLiteral("Gamma"), OutPortLiteral::PORT_1394);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));

    EXPECT_EQ(i_oRegistry.getPrinterNoIterator(), (QList<int>{1, 2, 3}));
    for (int printerNo : {1, 2, 3}) {
        SCOPED_TRACE(printerNo);
        const auto printer = i_oRegistry.getPrinterEnv(printerNo);
        ASSERT_NE(printer, nullptr);
        EXPECT_NE(printer->getPropModel(), nullptr);
        EXPECT_NE(printer->getPropSetup(), nullptr);
        EXPECT_NE(printer->getPropFile(), nullptr);
        EXPECT_EQ(printer->getPropNull(), nullptr);  // only with the debug switch
        ASSERT_NE(printer->getCurrentPortProperty(), nullptr);
        // The current port property follows the port code of the registration, so printer 2,
        // registered with PORT_FILE, must answer with its file port.
        EXPECT_EQ(printer->getCurrentPortProperty()->queryPortCode(), printer->getPortCode());
        // The number is padded to two digits, so printer 1 has its settings under Printer/01/Env.
        // The check also ensures that no printer is bound to another's folder.
        EXPECT_TRUE(printer->getCurrentPortProperty()->getPath().startsWith(
            i_oDir.path() + QStringLiteral("/Printer/%1/Env/").arg(printerNo, 2, 10, QLatin1Char('0'))));
        EXPECT_TRUE(QFileInfo::exists(printer->getCurrentPortProperty()->getPath()));
    }
    EXPECT_EQ(i_oRegistry.getPrinterEnv(2)->getPrinterName(), QStringLiteral("Beta"));
    // Each model offers its own port kinds.
    EXPECT_NE(i_oRegistry.getPrinterEnv(1)->getPropUsb2(), nullptr);
    // Printer 3 is of model 0104, which has a 1394 port but no Usb2 port. Callers must expect null
    // for a kind that the model does not offer.
    EXPECT_EQ(i_oRegistry.getPrinterEnv(3)->getPropUsb2(), nullptr);
    EXPECT_NE(i_oRegistry.getPrinterEnv(3)->getProp1394(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_02.properties")));

    // Numbers 1 to 3 are taken, so the new printer gets 4, which also fills the registry up to its
    // limit.
    const int added = i_oRegistry.addPrinter(newRecord(QStringLiteral("Delta"),
                                                       OutPortLiteral::PORT_FILE),
                                             nullptr);
    ASSERT_EQ(added, 4);
    // The model does not separate: the colour and the command-file conditions only.
    EXPECT_EQ(i_sConditionLog_l, (QStringList{QStringLiteral("0:add:Delta"),
                                              QStringLiteral("0:port:Delta"),
                                              QStringLiteral("3:add:Delta$v")}));
    // A separate object opened for number 4 shows what reached the registration file, independent
    // of the record held by the registry.
    PropPrinter written(4);
    EXPECT_EQ(written.getPrinterName(), QStringLiteral("Delta"));
    EXPECT_EQ(written.getOutputPort(), OutPortLiteral::PORT_FILE);
    EXPECT_EQ(written.getModelCode(), QStringLiteral("0105"));

    // Emptied so that the checks after the removal cannot be satisfied by entries left from the
    // registration.
    i_sConditionLog_l.clear();
    // A fifth printer is refused with -1. The refusal must leave no trace, so the count stays at 4
    // and no file for number 5 appears.
    EXPECT_EQ(i_oRegistry.addPrinter(newRecord(QStringLiteral("Epsilon"), 0), nullptr), -1);
    EXPECT_EQ(i_oRegistry.getPrinterCount(), 4);
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_05.properties")));

    // Removal takes the record, the settings folder and the registration file together. If one
    // stayed behind, a later load or registration could meet remains of the old printer.
    ASSERT_TRUE(i_oRegistry.removePrinter(4, nullptr));
    EXPECT_EQ(i_oRegistry.getPrinter(4), nullptr);
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("04")));
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_04.properties")));
    // Only the presence of these two entries is checked, so their order and any further steps are
    // left open.
    EXPECT_TRUE(i_sConditionLog_l.contains(QStringLiteral("0:hot:")));
    EXPECT_TRUE(i_sConditionLog_l.contains(QStringLiteral("3:remove:")));
}

TEST_F(PrinterRegistryTest, AFailedDefaultConditionUndoesTheRegistration)
{
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    // Makes the port step fail. In a successful registration the add step comes before it, so at
    // this point there is already something to undo.
    i_sRefuse_l = {QStringLiteral("port")};
    EXPECT_EQ(i_oRegistry.addPrinter(newRecord(QStringLiteral("Alpha"), 0), nullptr), -1);
    // Undoing covers memory and disk alike: no record is counted, and neither the registration
    // file nor the settings folder of number 1 remains.
    EXPECT_EQ(i_oRegistry.getPrinterCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_01.properties")));
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("01")));
}

TEST_F(PrinterRegistryTest, AFileNamingAnUnknownModelIsSkippedAndKeepsItsNumber)
{
    // No model in the database has this code, so the file cannot become a printer. It still
    // belongs to someone and must survive everything the registry does here.
    writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("999901"),
                      QStringLiteral("Ghost"), 0);
    writeRegistration(QStringLiteral("Printer_02.properties"), QStringLiteral("010501"),
                      QStringLiteral("Beta"), 0);
    const QString ghostFile = printerRoot() + QStringLiteral("Printer_01.properties");
    const QString ghostSettings = printerRoot() + QStringLiteral("01/Env/PortFile.properties");
    // The folder and the file in it are made by hand, since a skipped printer gets no settings of
    // its own from loading. They show whether a later undo or registration reaches into number 1.
    QDir().mkpath(printerRoot() + QStringLiteral("01/Env"));
    textproptest::writeBytes(ghostSettings, "kept\r\n");
    // Taken before loading, because load() itself must not rewrite a file that it skips.
    const QByteArray before = test::readAll(ghostFile);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));

    EXPECT_EQ(i_oRegistry.getPrinterNoIterator(), QList<int>{2});
    EXPECT_EQ(test::readAll(ghostFile), before);
    // Its number stays taken while its file is there: a registration gets the next one, and
    // undoing a failed registration touches nothing of the unknown printer.
    EXPECT_EQ(i_oRegistry._getNewPrinterKey(), 3);
    // The same registration is tried twice, first refused and then allowed. Both use number 3, so
    // the failed attempt must have given the number back.
    i_sRefuse_l = {QStringLiteral("port")};
    EXPECT_EQ(i_oRegistry.addPrinter(newRecord(QStringLiteral("Gamma"), 0), nullptr), -1);
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_03.properties")));
    i_sRefuse_l.clear();
    EXPECT_EQ(i_oRegistry.addPrinter(newRecord(QStringLiteral("Gamma"), 0), nullptr), 3);
    // Read again after one failed and one successful registration, as either could have
    // overwritten the file of number 1.
    EXPECT_EQ(test::readAll(ghostFile), before);
    EXPECT_EQ(test::readAll(ghostSettings), QByteArray("kept\r\n"));
    EXPECT_EQ(i_oRegistry.getPrinterNoIterator(), (QList<int>{2, 3}));
}

TEST_F(PrinterRegistryTest, AFileNamedInAnotherLetterCaseIsReadUnderItsOwnName)
{
    // The loaded flag tells whether the model is known. Where it is false, the file must be left
    // alone just as under its standard name.
    struct Case {
        const char *name;
        const char *fileName;
        const char *model;
        bool loaded;
    };
    const Case cases[] = {
        {"LowerCasePrefix", "printer_02.properties", "010501", true},
        {"UpperCaseExtension", "Printer_02.PROPERTIES", "010501", true},
        {"AllUpperCase", "PRINTER_02.PROPERTIES", "010501", true},
        {"UnknownModelInAnotherCase", "printer_02.Properties", "999901", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty printer folder, so that the directory listing below holds
        // only what this case produced.
        QDir(printerRoot()).removeRecursively();
        const QString onDisk = printerRoot() + QString::fromLatin1(c.fileName);
        writeRegistration(QString::fromLatin1(c.fileName), QString::fromLatin1(c.model),
                          QStringLiteral("Beta"), OutPortLiteral::PORT_FILE);
        // The bytes are kept for comparison, since loading must neither rewrite nor rename the
        // file.
        const QByteArray before = test::readAll(onDisk);
        // A registry of its own for each case, so that no printer from an earlier case is still in
        // memory.
        ModelControler registry;
        ASSERT_TRUE(registry.load(std::nullopt));

        EXPECT_EQ(registry.getPrinterNoIterator(), c.loaded ? QList<int>{2} : QList<int>{});
        // Nothing of the standard name is written beside it (its own backup copy may be).
        const auto registrationFiles = [&] {
            QStringList names = QDir(printerRoot()).entryList(QDir::Files);
            names.removeAll(QString::fromLatin1(c.fileName) + QStringLiteral(".bak"));
            return names;
        };
        EXPECT_EQ(registrationFiles(), QStringList{QString::fromLatin1(c.fileName)});
        EXPECT_EQ(test::readAll(onDisk), before);
        // The lowest free number is given out and not the highest plus one: only 2 is taken, so
        // the next is 1. The answer is the same for the unknown model.
        EXPECT_EQ(registry._getNewPrinterKey(), 1);
        // An unknown model leaves no record to query, save or remove, so the rest does not apply
        // to it.
        if (!c.loaded)
            continue;
        ASSERT_NE(registry.getPrinterEnv(2), nullptr);
        EXPECT_EQ(registry.getPrinterEnv(2)->getPrinterName(), QStringLiteral("Beta"));
        EXPECT_EQ(registry.getPrinterEnv(2)->getPortCode(), OutPortLiteral::PORT_FILE);
        ASSERT_NE(registry.getPrinterProperty(2), nullptr);
        // The property object keeps the path as found on disk. Saving and removing depend on it,
        // because a path rebuilt from the number would name a different file where letter case
        // matters.
        EXPECT_EQ(registry.getPrinterProperty(2)->getPath(), onDisk);
        // A change is written into that file, and removal deletes it.
        ASSERT_TRUE(registry.savePrinterProperty(2));
        EXPECT_EQ(registrationFiles(), QStringList{QString::fromLatin1(c.fileName)});
        ASSERT_TRUE(registry.removePrinter(2, nullptr));
        // The list is not filtered this time, so the backup copy has to be gone as well as the
        // file.
        EXPECT_TRUE(QDir(printerRoot()).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(PrinterRegistryTest, TheRegistrationFileIsRemovedThroughTheRetryingDelete)
{
    // The retrying delete reclaims memory before its first attempt, as every retrying file
    // operation does; with the printer folder and the backup copy already gone only the file's
    // removal can.
    struct CountingReclaimer final : foundation::IfMemoryReclaimer {
        // Registers itself for as long as it lives and clears the instance on destruction, so no
        // pointer to this local object remains after the test.
        CountingReclaimer() { setInstance(this); }
        ~CountingReclaimer() override { setInstance(nullptr); }
        void forceGc() override { ++iCount; }
        int iCount = 0;
    };
    writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                      QStringLiteral("Alpha"), 0);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    // Clears away the other things removePrinter() would delete, since their removal could also
    // call the reclaimer and hide a missing call for the registration file.
    ASSERT_TRUE(QDir(printerRoot() + QStringLiteral("01")).removeRecursively());
    // The result is not checked, because the test only needs the backup copy to be absent and it
    // does not matter whether there was one.
    QFile::remove(printerRoot() + QStringLiteral("Printer_01.properties.bak"));

    // Created only after loading and clearing up, so the count holds nothing but calls made during
    // removePrinter().
    CountingReclaimer reclaimer;
    ASSERT_TRUE(i_oRegistry.removePrinter(1, nullptr));
    EXPECT_FALSE(QFileInfo::exists(printerRoot() + QStringLiteral("Printer_01.properties")));
    // At least one and not exactly one, since further attempts may reclaim memory again.
    EXPECT_GE(reclaimer.iCount, 1);
}

TEST_F(PrinterRegistryTest, ModelCodesOfTheCommandLineHideTheOtherModels)
{
    // The code is matched against the start of the model key, so "0104" lets every sub model of
    // 0104 through.
    ASSERT_TRUE(i_oRegistry.load(QStringList{QStringLiteral("0104")}));
    const QList<ModelItem> supported = i_oRegistry.getSupportedModels();
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_FALSE(supported.isEmpty());
    for (const ModelItem &item : supported)
        EXPECT_TRUE(item.getModelKey().startsWith(QLatin1String("0104"))) << test::str(item.getModelKey());
    // The filter narrows only the supported models. getAllModels() still gives all 28, the same
    // number that an unfiltered registry supports.
    EXPECT_EQ(i_oRegistry.getAllModels().size(), 28);

    // A second registry is loaded without a filter, so that the full list can be compared and a
    // model outside 0104 can be named.
    ModelControler unfiltered;
    ASSERT_TRUE(unfiltered.load(std::nullopt));
    EXPECT_EQ(unfiltered.getSupportedModels().size(), 28);
    // An inner code no inner model has reads as the first inner model.
    EXPECT_EQ(unfiltered.getModelName(QStringLiteral("0105"), QStringLiteral("01"),
                                      QStringLiteral("01")),
              QStringLiteral("Freestand RJ-0501 v01 Plus"));
    // Code 77 does not exist for this model and so gives the Standard name, while code 01 above
    // gives Plus. Callers get a usable name and not an empty one.
    EXPECT_EQ(unfiltered.getModelName(QStringLiteral("0105"), QStringLiteral("01"),
                                      QStringLiteral("77")),
              QStringLiteral("Freestand RJ-0501 v01 Standard"));
}

// The sample database names each inner model by what sets it apart, so the name shown for a
// printer (restore messages, the printer table) names its model once.
TEST_F(PrinterRegistryTest, EveryInnerModelOfTheSampleDatabaseNamesItsModelOnce)
{
    ModelControler models;
    ASSERT_TRUE(models.load(std::nullopt));
    for (const ModelItem &item : models.getAllModels()) {
        // A model without inner models would skip the inner loop and pass unchecked, so this stops
        // the test.
        ASSERT_FALSE(item.getInners().isEmpty()) << test::str(item.getModelKey());
        for (const foundation::IndexedTextItems &inner : item.getInners()) {
            const QString code = inner.getText(ModelItem::IDX_INNER_CODE).value_or(QString());
            const QString shown = models.getModelName(item.getCode(), item.getSubCode(), code);
            // Both checks are needed. If model "A" had an inner model called "A Plus", the shown
            // name would be "A A Plus": it starts correctly, but it contains the model twice,
            // which only the count reveals.
            EXPECT_TRUE(shown.startsWith(item.getModel() + QLatin1Char(' ')))
                << test::str(shown);
            EXPECT_EQ(shown.count(item.getModel()), 1) << test::str(shown);
        }
    }
}

TEST_F(PrinterRegistryTest, NameAndPortChecks)
{
    writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                      QStringLiteral("Alpha"), OutPortLiteral::PORT_USB2);
    writeRegistration(QStringLiteral("Printer_02.properties"), QStringLiteral("010501"),
                      QStringLiteral("Beta"), OutPortLiteral::PORT_1284);
    ASSERT_TRUE(i_oRegistry.load(std::nullopt));
    // The device name is set on the registry's own port object and never saved, so the Usb2 check
    // below has to read the live settings.
    i_oRegistry.getPortProperty(1, OutPortLiteral::PORT_USB2)
        ->set(QStringLiteral("PrinterName"), QStringLiteral("VX-1"));

    // The message has three meanings: a text is the exact refusal expected, an empty text means
    // that the name is accepted, and nullptr means that it is refused with wording left open.
    struct NameCase {
        const char *name;
        QString text;
        const char *message;
    };
    // Names are compared without regard to letter case, so "ALPHA" collides with the registered
    // "Alpha". The long name has 217 characters.
    const NameCase names[] = {
        {"Empty", QString(), "No name."},
        {"SameNameOtherCase", QStringLiteral("ALPHA"), "Exists."},
        {"Slash", QStringLiteral("a/b"), "Invalid /."},
        {"Backslash", QStringLiteral("a\\b"), "Invalid \\."},
        {"DotDot", QStringLiteral(".."), nullptr},
        {"ControlCharacter", QStringLiteral("a\tb"), nullptr},
        {"TooLong", QString(217, QLatin1Char('x')), "Too long."},
        {"Fine", QStringLiteral("Gamma"), ""},
    };
    for (const NameCase &c : names) {
        SCOPED_TRACE(c.name);
        QString message;
        const bool ok = i_oRegistry.checkPrinterName(c.text, message);
        // Only the empty text stands for acceptance. A null message and a non-empty one both count
        // as refusals.
        EXPECT_EQ(ok, c.message != nullptr && *c.message == '\0');
        if (c.message != nullptr && *c.message != '\0') {
            EXPECT_EQ(message, QString::fromLatin1(c.message));
        }
        // Holds for each refusal, including those whose wording is open: the dialog must have
        // something to show.
        if (!ok) {
            EXPECT_FALSE(message.isEmpty());
        }
    }

    // A port code of -1 selects the check by Usb2 device name, and then the device field is used.
    // With any other code the check goes by port code and the device is ignored.
    struct PortCase {
        const char *name;
        const char *printer;
        int portCode;
        QString device;
        const char *message;  // nullptr: allowed
    };
    // A printer never collides with itself, and it is recognised by name without regard to letter
    // case: "beta" may keep the port of Beta. By code alone Usb2 is always free, because several
    // such printers can exist, so a collision there is decided by the device name.
    const PortCase ports[] = {
        {"ParallelPortTaken", "Gamma", OutPortLiteral::PORT_1284, {}, "Port used by Beta."},
        {"OwnPortIsNoCollision", "beta", OutPortLiteral::PORT_1284, {}, nullptr},
        {"UsbParallelFree", "Gamma", OutPortLiteral::PORT_USB_PARA, {}, nullptr},
        {"Usb2AlwaysPassesByCode", "Gamma", OutPortLiteral::PORT_USB2, {}, nullptr},
        {"Usb2SameDevice", "Gamma", -1, QStringLiteral("VX-1"), "Printer used by Alpha."},
        {"Usb2OtherDevice", "Gamma", -1, QStringLiteral("VX-2"), nullptr},
        {"Usb2OwnDevice", "alpha", -1, QStringLiteral("VX-1"), nullptr},
    };
    for (const PortCase &c : ports) {
        SCOPED_TRACE(c.name);
        // The record carries port code 0, because the port to be tested is passed to the check
        // separately.
        const PrinterEnv record = newRecord(QString::fromLatin1(c.printer), 0);
        QString message;
        const bool ok = c.portCode == -1
            ? i_oRegistry.checkUsb2PortRedundance(record, c.device, message)
            : i_oRegistry.checkPortRedundance(record, c.portCode, message);
        // Here nullptr means allowed, the opposite of the name cases above, where it marks a
        // refusal.
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(message, QString::fromLatin1(c.message));
        }
    }
}

} // namespace
} // namespace kelp::settings::printertest
