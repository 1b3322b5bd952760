// The add-files dialog: the printer -> method -> condition cascade of its side panel, the
// remembered choices in the application values, the file filters per method, and what an
// approval and a cancel leave behind. Runs the real dialog under the off-screen platform.
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/ui/ConditionAccessory.h"
#include "jobstore/ui/SpoolFileSelector.h"

#include "foundation/AbConditionControler.h"
#include "foundation/logging/AppStat.h"
#include "foundation/ClassUtil.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/ToolTipLocalizer.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "settings/AbPropModel.h"
#include "settings/PropAppValue.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeView>

#include <functional>
#include <map>

namespace kelp::jobstore {
namespace {

// The saved conditions of one printer and method, by name.
class NamedConditions final : public foundation::AbConditionControler {
public:
    // Takes the list by value and moves it in, so the object keeps its own copy of the names.
    explicit NamedConditions(QStringList names) : i_sName_l(std::move(names)) {}
    QStringList enumAllCondition() const override { return i_sName_l; }

private:
    QStringList i_sName_l;
};

// Gives each test a clean set of process-wide state: text tables, application values, the last
// printer name and the registered condition controllers. The constructor and destructor reset the
// same things, so neither an earlier test nor a later one sees choices made here. Tests add
// printers with addPrinterWith before they build a selector, because the selector fills its lists
// and reads the remembered values while it is being constructed.
class AddFilesDialogTest : public jobstoretest::JobStoreFixture {
protected:
    AddFilesDialogTest()
    {
        // The program's own text tables, so the pictures show what an operator reads.
        for (const char *table : {"Literal.properties", "ToolTip.properties"}) {
            const QString name = QString::fromLatin1(table);
            // QFile::copy does not overwrite an existing file, so a table already in the folder
            // has to go first.
            QFile::remove(i_oDir.path() + QStringLiteral("/Localize/") + name);
            QFile::copy(test::sourcePath(QStringLiteral("install/Localize/") + name),
                        i_oDir.path() + QStringLiteral("/Localize/") + name);
        }
        // The resets follow the copying, so that texts looked up from here on come from the tables
        // just put in place.
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
        settings::PropAppValue::disposeInstance();
        ConditionAccessory::resetLastPrinterName();
        for (int method : {0, 1, 2, 3}) {
            const QString name = foundation::MethodLiteral::getMethodPrefix(method) +
                                 QStringLiteral("ConditionControlers");
            // A registration left under this name is dropped first, so that the function below is
            // the one that answers.
            foundation::ClassRegistry::getInstance().unregisterClass(name);
            // The function captures this and reads the fixture's maps, so it must not outlive the
            // fixture; the destructor unregisters the same four names.
            foundation::ClassRegistry::getInstance().registerConditionControlers(
                name, [this, method](int printerNo) -> foundation::AbConditionControler * {
                    // The controller is made on the first request and kept. Names put into
                    // i_sConditionNames_m after that no longer reach it, which is one more reason
                    // to add printers before building a selector.
                    auto &slot = i_oConditions_m[{printerNo, method}];
                    if (!slot)
                        slot = std::make_unique<NamedConditions>(
                            i_sConditionNames_m.value(printerNo * 10 + method));
                    // The caller gets a plain pointer; the map keeps ownership until the fixture
                    // is destroyed.
                    return slot.get();
                });
        }
        QDir().mkpath(inputDir());
    }
    ~AddFilesDialogTest() override
    {
        // The registered functions point into this object, so they are taken out before its
        // members go away.
        for (int method : {0, 1, 2, 3})
            foundation::ClassRegistry::getInstance().unregisterClass(
                foundation::MethodLiteral::getMethodPrefix(method) +
                QStringLiteral("ConditionControlers"));
        settings::PropAppValue::disposeInstance();
        ConditionAccessory::resetLastPrinterName();
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
    }

    // A printer whose model separates colours or not, with its saved conditions per method.
    // The model decides: printers of one model share their capability table.
    void addPrinterWith(int printerNo, bool separates, const QStringList &conditions)
    {
        // The two codes keep separating and non-separating printers on different models. With one
        // code for both, the flag set below for one printer would change the other as well.
        addPrinter(printerNo, separates ? QStringLiteral("010501") : QStringLiteral("020201"));
        const std::shared_ptr<settings::AbPropModel> table = i_oModels.getModelProperty(printerNo);
        // ASSERT_NE leaves only this helper when it fails. The failure is recorded, but the
        // calling test carries on.
        ASSERT_NE(table, nullptr);
        table->set(QString::fromLatin1(settings::AbPropModel::KEY_F_SEPARATION), separates);
        // Printer and method share one number: printer 2 with method 1 is key 21. The keys stay
        // distinct because the methods are below 10. Method 3 gets no entry, so value() gives it
        // an empty list.
        for (int method : {0, 1, 2})
            i_sConditionNames_m.insert(printerNo * 10 + method, conditions);
    }

    static QString method(int index) { return foundation::MethodLiteral::getMethodName(index); }
    static settings::PropAppValue &values() { return settings::PropAppValue::getInstance(); }
    QString inputDir() const { return i_oDir.path() + QStringLiteral("/Input"); }

    // Finds one of the side panel's lists by its component key. The callers check the pointer or
    // use it directly, so a wrong key shows up at once.
    static gui::StoppableComboBox *list(const SpoolFileSelector &selector, const char *key)
    {
        return selector.getAccessory()->getComponentMapper().getComponentAs<gui::StoppableComboBox>(
            QString::fromLatin1(key));
    }
    static QStringList items(QComboBox *combo)
    {
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }
    // The operator picks name in the list, as a click would.
    static void choose(QComboBox *combo, const QString &name)
    {
        // findText gives -1 for a name that is not in the list. The check matters because
        // setCurrentIndex(-1) would clear the choice instead of failing.
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        // The combo box signals a change only when the index differs, so choosing the entry that
        // is already current starts no cascade.
        combo->setCurrentIndex(index);
    }
    // The extensions of the dialog's current filter; empty for the all-files entry.
    static QStringList currentFilter(const SpoolFileSelector &selector)
    {
        // The dialog only knows the filter as text, so the text is matched against the panel's
        // filters to get back to the extensions. When none matches, the answer is an empty list.
        const QString current = selector.getFileDialog()->selectedNameFilter();
        for (const SpoolFileFilter &filter : selector.getAccessory()->getFileFilters())
            if (filter.isNameFilter(current))
                return filter.getExtensions();
        return {};
    }
    // Shows the selector; once the dialog runs, act works on it (approve or cancel).
    static void showAndAnswer(SpoolFileSelector &selector,
                              const std::function<void(QFileDialog *)> &act)
    {
        // Queued before show(), because show() returns only after the dialog has been answered.
        // The timer fires once the dialog's event loop runs. An act that neither accepts nor
        // rejects would leave the test hanging.
        QTimer::singleShot(0, selector.getFileDialog(),
                           [&selector, act] { act(selector.getFileDialog()); });
        selector.show();
    }

    // Condition names by printerNo * 10 + method, as addPrinterWith stores them.
    QHash<int, QStringList> i_sConditionNames_m;
    // Owns the controllers handed out through the class registry, by printer number and method.
    std::map<std::pair<int, int>, std::unique_ptr<NamedConditions>> i_oConditions_m;
};

TEST_F(AddFilesDialogTest, PrinterChoiceFillsMethodsAndMethodChoiceFillsConditions)
{
    addPrinterWith(1, true, {"Fine", "Std"});
    addPrinterWith(2, false, {"Draft", "Fine"});
    // The remembered choices must be stored before the selector exists, as it takes them over
    // during construction.
    values().set(QStringLiteral("Method"), 1);
    // Each method remembers its condition under its own key: this test uses ConditionAp for method
    // 1 and ConditionCl for method 0.
    values().set(QStringLiteral("ConditionAp"), QStringLiteral("Std"));

    SpoolFileSelector selector;
    gui::StoppableComboBox *printers = list(selector, ConditionAccessory::KEY_PRINTER_LIST);
    gui::StoppableComboBox *methods = list(selector, ConditionAccessory::KEY_METHOD_LIST);
    gui::StoppableComboBox *conditions = list(selector, ConditionAccessory::KEY_CONDITION_LIST);
    ASSERT_TRUE(printers && methods && conditions);

    EXPECT_EQ(items(printers), (QStringList{"Printer 1", "Printer 2"}));
    // Printer 1 separates colours, so all four methods are offered and the remembered method 1 can
    // be taken.
    EXPECT_EQ(items(methods), (QStringList{method(0), method(1), method(2), method(3)}));
    EXPECT_EQ(methods->currentText(), method(1));
    EXPECT_EQ(items(conditions), (QStringList{"Fine", "Std"}));
    EXPECT_EQ(selector.getPrinterNo(), 1);
    EXPECT_EQ(selector.getMethod(), 1);
    EXPECT_EQ(selector.getCondition(), QStringLiteral("Std"));

    // A printer that cannot separate colours offers the colour and printer-command methods
    // only; the remembered method is gone, so the first one is taken and remembered.
    choose(printers, QStringLiteral("Printer 2"));
    EXPECT_EQ(items(methods), (QStringList{method(0), method(3)}));
    EXPECT_EQ(selector.getPrinterNo(), 2);
    EXPECT_EQ(selector.getMethod(), 0);
    EXPECT_EQ(values().getInteger(QStringLiteral("Method")), 0);
    // The new printer changes the method, and the method in turn refills the conditions: one
    // choice by the operator runs through all three lists.
    EXPECT_EQ(items(conditions), (QStringList{"Draft", "Fine"}));
    // Std is not among the conditions of Printer 2, so the first entry, Draft, becomes the choice
    // and is stored without any click in the condition list.
    EXPECT_EQ(selector.getCondition(), QStringLiteral("Draft"));
    EXPECT_EQ(values().getString(QStringLiteral("ConditionCl")), QStringLiteral("Draft"));
    EXPECT_EQ(ConditionAccessory::getLastPrinterName(), QStringLiteral("Printer 2"));

    choose(conditions, QStringLiteral("Fine"));
    EXPECT_EQ(selector.getCondition(), QStringLiteral("Fine"));
    EXPECT_EQ(values().getString(QStringLiteral("ConditionCl")), QStringLiteral("Fine"));

    // The printer-command method has no conditions: the list empties and the condition chosen
    // before stays the answer.
    choose(methods, method(3));
    EXPECT_EQ(selector.getMethod(), 3);
    EXPECT_TRUE(items(conditions).isEmpty());
    EXPECT_EQ(selector.getCondition(), QStringLiteral("Fine"));
    EXPECT_EQ(values().getString(QStringLiteral("ConditionCl")), QStringLiteral("Fine"));
    // Only one filter is left for this method. The dialog adds the all-files entry itself, which
    // makes two in the next check.
    ASSERT_EQ(selector.getAccessory()->getFileFilters().size(), 1);
    EXPECT_EQ(selector.getFileDialog()->nameFilters().size(), 2); // all files and "vqx"
}

TEST_F(AddFilesDialogTest, RememberedChoicesComeBackInTheNextDialog)
{
    // Both printers separate colours, so that method 2 is still offered after the change to
    // Printer 2.
    addPrinterWith(1, true, {"Fine", "Std"});
    addPrinterWith(2, true, {"Fine", "Std"});
    {
        // The first selector lives in its own block, so it is gone before the values are read
        // again and the second one is built.
        SpoolFileSelector first;
        // The order follows the cascade: a printer choice refills the methods and a method choice
        // refills the conditions. A condition chosen first could be replaced by the later steps.
        choose(list(first, ConditionAccessory::KEY_PRINTER_LIST), QStringLiteral("Printer 2"));
        choose(list(first, ConditionAccessory::KEY_METHOD_LIST), method(2));
        choose(list(first, ConditionAccessory::KEY_CONDITION_LIST), QStringLiteral("Std"));
        auto *copy =
            first.getAccessory()->getComponentMapper().getComponentAs<gui::StoppableCheckBox>(
                QString::fromLatin1(AbConditionAccessory::KEY_FORCE_COPY));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->isChecked()); // the default
        copy->setChecked(false);
        EXPECT_FALSE(first.getForceCopy());
    }
    settings::PropAppValue::disposeInstance(); // read back from the file

    SpoolFileSelector second;
    // Nothing is chosen in the second selector. Its answers differ from the first entries of the
    // lists, so they can only be remembered ones.
    EXPECT_EQ(second.getPrinterNo(), 2);
    EXPECT_EQ(second.getMethod(), 2);
    EXPECT_EQ(second.getCondition(), QStringLiteral("Std"));
    EXPECT_FALSE(second.getForceCopy());
}

TEST_F(AddFilesDialogTest, ARemovedPrinterGivesWayToTheFirstOne)
{
    // The numbers 3 and 5 differ from the list positions 0 and 1, so a selector that confused
    // position with printer number would be caught.
    addPrinterWith(3, false, {"Std"});
    addPrinterWith(5, false, {"Std"});
    {
        SpoolFileSelector first;
        choose(list(first, ConditionAccessory::KEY_PRINTER_LIST), QStringLiteral("Printer 5"));
    }
    // The printer is removed between the two dialogs, which leaves its name remembered but no
    // longer in the list.
    ASSERT_TRUE(i_oModels.unregisterPrinter(5));

    SpoolFileSelector second;
    EXPECT_EQ(second.getPrinterNo(), 3);
    // The replacement is remembered too, so the name of the removed printer does not linger.
    EXPECT_EQ(ConditionAccessory::getLastPrinterName(), QStringLiteral("Printer 3"));
}

TEST_F(AddFilesDialogTest, NothingToChooseLeavesTheListsEmpty)
{
    {
        // No printer has been added yet at this point. The printer number is then -1, and the
        // method list stays empty too, because it depends on the printer.
        SpoolFileSelector noPrinter;
        EXPECT_EQ(list(noPrinter, ConditionAccessory::KEY_PRINTER_LIST)->count(), 0);
        EXPECT_EQ(list(noPrinter, ConditionAccessory::KEY_METHOD_LIST)->count(), 0);
        EXPECT_EQ(noPrinter.getPrinterNo(), -1);
    }
    // A method without saved conditions keeps the remembered name as the answer.
    addPrinterWith(1, false, {});
    values().set(QStringLiteral("Method"), 0);
    values().set(QStringLiteral("ConditionCl"), QStringLiteral("Gone"));
    SpoolFileSelector noCondition;
    // An empty combo box has the index -1. The answer below therefore comes from the remembered
    // value and not from the list.
    EXPECT_EQ(list(noCondition, ConditionAccessory::KEY_CONDITION_LIST)->currentIndex(), -1);
    EXPECT_EQ(noCondition.getCondition(), QStringLiteral("Gone"));
    // Opening the dialog must not overwrite the remembered name with an empty one.
    EXPECT_EQ(values().getString(QStringLiteral("ConditionCl")), QStringLiteral("Gone"));
}

TEST_F(AddFilesDialogTest, RememberedFilterIsChosenWhenTheMethodOffersIt)
{
    addPrinterWith(1, true, {"Std"});
    // An empty expected list stands for the all-files entry, since currentFilter returns one when
    // no panel filter matches.
    const struct {
        const char *name;
        int method;
        const char *remembered; // nullptr: never remembered
        QStringList expected;
    } cases[] = {
        {"UpperCaseTifPicksTiff", 0, "TIF", {"tif", "tiff"}},
        {"SecondExtensionPicksItsFilter", 2, "jpeg", {"jpg", "jpeg"}},
        {"CommandMethodHasNoTiff", 3, "TIF", {}},
        {"EmptyMeansAllFiles", 0, "", {}},
        {"NeverRemembered", 1, nullptr, {}},
    };
    // The rows show how a remembered extension is matched: TIF finds the tif and tiff filter
    // despite its case, and jpeg finds its filter although it comes second there. For method 3 the
    // same TIF finds nothing, as that method offers no such filter.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        values().set(QStringLiteral("Method"), c.method);
        // The application values outlive the selectors of the loop. Without the removal, the last
        // row would find the entry of an earlier one instead of none.
        if (c.remembered)
            values().set(QStringLiteral("FileFilter"), QString::fromLatin1(c.remembered));
        else
            values().remove(QStringLiteral("FileFilter"));
        SpoolFileSelector selector;
        // Checked first, because the expected filter only means something if the selector really
        // took the method of the row.
        EXPECT_EQ(selector.getMethod(), c.method);
        EXPECT_EQ(currentFilter(selector), c.expected);
    }
}

TEST_F(AddFilesDialogTest, ApprovalGivesThePathsAndRemembersFolderAndFilter)
{
    addPrinterWith(1, false, {"Std"});
    for (const char *name : {"a.pdf", "b.pdf"})
        writeFile(inputDir() + QLatin1Char('/') + QString::fromLatin1(name));
    // Stored before the selector is built, so the dialog opens with the pdf filter and the
    // approval has a filter to remember.
    values().set(QStringLiteral("FileFilter"), QStringLiteral("pdf"));

    SpoolFileSelector selector;
    selector.setSelectedFiles(
        {inputDir() + QStringLiteral("/a.pdf"), inputDir() + QStringLiteral("/b.pdf")});
    // QFileDialog declares accept as protected, while it is public in QDialog. The call through
    // the base class still reaches the file dialog's own version, because accept is virtual.
    showAndAnswer(selector, [](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->accept(); });

    // An approval fills the optional result. The assertion ends the test before the next line
    // could read an empty one.
    ASSERT_TRUE(selector.getPaths().has_value());
    EXPECT_EQ(*selector.getPaths(), (QStringList{inputDir() + QStringLiteral("/a.pdf"),
                                                 inputDir() + QStringLiteral("/b.pdf")}));
    // InputDir was not set in this test, so the value comes from the folder of the approved files.
    EXPECT_EQ(values().getString(QStringLiteral("InputDir")), inputDir());
    EXPECT_EQ(values().getString(QStringLiteral("FileFilter")), QStringLiteral("pdf"));
    EXPECT_EQ(selector.getCondition(), QStringLiteral("Std"));
}

TEST_F(AddFilesDialogTest, CancelLeavesNoPathsButRemembersTheFilter)
{
    addPrinterWith(1, false, {"Std"});
    values().set(QStringLiteral("InputDir"), inputDir());
    values().set(QStringLiteral("FileFilter"), QStringLiteral("jpeg"));

    SpoolFileSelector selector;
    EXPECT_EQ(selector.getFileDialog()->directory().absolutePath(), inputDir());
    // reject is public in QFileDialog, so no cast is needed here.
    showAndAnswer(selector, [](QFileDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(selector.getPaths().has_value());
    EXPECT_EQ(values().getString(QStringLiteral("InputDir")), inputDir());
    // The filter is remembered by its first extension: jpeg was stored, it picked the jpg and jpeg
    // filter, and jpg is written back.
    EXPECT_EQ(values().getString(QStringLiteral("FileFilter")), QStringLiteral("jpg"));

    // The all-files entry is remembered as an empty text, and the next dialog opens with it.
    showAndAnswer(selector, [](QFileDialog *dialog) {
        // The filter is changed while the dialog is open, so the cancel has to store the current
        // entry and not the one it opened with.
        dialog->selectNameFilter(AbConditionAccessory::allFilesNameFilter());
        dialog->reject();
    });
    // Qt treats a null and an empty QString as equal, so this accepts either form of the empty
    // text.
    EXPECT_EQ(values().getString(QStringLiteral("FileFilter")), QString());
    SpoolFileSelector next;
    EXPECT_TRUE(currentFilter(next).isEmpty());
}

TEST_F(AddFilesDialogTest, ClassRegistryHandsOutTheSelector)
{
    // Taken out first, so that registerClass below has to put the entry in by itself.
    foundation::ClassRegistry::getInstance().unregisterClass(
        QStringLiteral("kelp.spool.SpoolFileSelector"));
    // This assertion comes before the package name is changed, so an early end of the test leaves
    // the name as it was.
    ASSERT_TRUE(SpoolFileSelector::registerClass());
    const QString package = foundation::AppStat::getInstance().getPackageDesc();
    foundation::AppStat::getInstance().setPackageDesc(QStringLiteral("kelp"));
    const std::unique_ptr<foundation::AbSpoolFileSelector> made =
        foundation::ClassUtil::createSpoolFileSelectorInstance();
    // The package name and the registry are put back before the result is checked, so a failed
    // check cannot affect other tests. The made selector is owned by the pointer and is still
    // there for the cast.
    foundation::AppStat::getInstance().setPackageDesc(package);
    foundation::ClassRegistry::getInstance().unregisterClass(
        QStringLiteral("kelp.spool.SpoolFileSelector"));
    EXPECT_NE(dynamic_cast<SpoolFileSelector *>(made.get()), nullptr);
}

// The detail view of the file list shows every column title and value whole, with the folder's
// files listed: the dialog opens wide enough for the name, size, type and date columns and
// needs no sideways scrolling. One file was changed late in a December evening, the widest
// date there is.
TEST_F(AddFilesDialogTest, TheDetailListShowsEveryColumnTitleAndValueWhole)
{
    addPrinterWith(1, false, {"Std"});
    for (const char *name : {"Poster.pdf", "Banner.tif"})
        writeFile(inputDir() + QLatin1Char('/') + QString::fromLatin1(name));
    {
        // The block closes the file before the dialog lists the folder. ReadWrite opens it without
        // emptying it, and setFileTime needs an open file.
        QFile late(inputDir() + QStringLiteral("/Banner.tif"));
        ASSERT_TRUE(late.open(QIODevice::ReadWrite));
        ASSERT_TRUE(late.setFileTime(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)),
                                     QFileDevice::FileModificationTime));
    }
    values().set(QStringLiteral("InputDir"), inputDir());
    SpoolFileSelector selector;
    selector.getFileDialog()->setViewMode(QFileDialog::Detail);
    // Set only when the column checks have run. Without it the test would pass in silence if the
    // view were never found or never filled.
    bool looked = false;
    showAndAnswer(selector, [&looked](QFileDialog *dialog) {
        auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        // The file model reads the folder in the background, so the rows arrive some time after
        // the dialog appears. Measuring earlier would miss the widths of the values.
        if (details && test::waitUntil([details] {
                return details->isVisible() &&
                       details->model()->rowCount(details->rootIndex()) >= 2;
            })) {
            // Lets pending layout work finish, so the section sizes are the final ones.
            QApplication::processEvents();
            const QHeaderView *titles = details->header();
            const QAbstractItemView &view = *details;
            for (int column = 0; column < titles->count(); ++column) {
                // A column is wide enough when it covers both its title and its widest value, so
                // the larger of the two hints is the limit.
                EXPECT_GE(titles->sectionSize(column),
                          std::max(titles->sectionSizeHint(column), view.sizeHintForColumn(column)))
                    << test::str(details->model()->headerData(column, Qt::Horizontal).toString());
            }
            // The columns together must also fit the visible area; wide columns alone could still
            // push the date out of sight.
            EXPECT_LE(titles->length(), details->viewport()->width())
                << "dialog " << dialog->width() << " px wide";
            EXPECT_FALSE(details->horizontalScrollBar()->isVisible());
            looked = true;
        }
        // Stands outside the condition, so the dialog is closed and show() returns even when the
        // view was not ready.
        dialog->reject();
    });
    EXPECT_TRUE(looked);
}

TEST_F(AddFilesDialogTest, PictureOfTheDialog)
{
    addPrinterWith(1, true, {"Fine", "Std"});
    addPrinterWith(2, false, {"Draft"});
    for (const char *name : {"Poster.pdf", "Banner.tif", "Logo.eps"})
        writeFile(inputDir() + QLatin1Char('/') + QString::fromLatin1(name));
    values().set(QStringLiteral("InputDir"), inputDir());
    SpoolFileSelector selector;
    QFileDialog *dialog = selector.getFileDialog();
    dialog->resize(900, 480);
    // The dialog is shown directly and not through the selector's show(), so the call returns and
    // the test can look at the open dialog.
    dialog->show();
    QApplication::processEvents();

    // Every text of the panel comes from the tables: no undefined-text marker shows.
    const auto &mapper = selector.getAccessory()->getComponentMapper();
    for (const QString &key : mapper.getKeyIterator()) {
        // Components that are not labels give a null pointer here and are passed over.
        if (auto *label = mapper.getComponentAs<QLabel>(key)) {
            EXPECT_FALSE(label->text().isEmpty() || label->text().contains('!'))
                << key.toStdString();
        }
    }
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Files"));
    EXPECT_TRUE(selector.getAccessory()->isVisible());

    // The picture goes into a folder next to the test program, not into the fixture's own folder.
    const QString out = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(out);
    EXPECT_TRUE(dialog->grab().save(out + QStringLiteral("/AddFilesDialog.png")));
    dialog->hide();
}

} // namespace
} // namespace kelp::jobstore
