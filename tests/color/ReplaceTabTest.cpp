// The colour replacement tab on presets of the sample profile: the preset list, the mode boxes,
// the multi-colour and gradation setup panels and the mono-colour panel.
#include "ReplaceTestSupport.h"

#include "color/ReplaceTabler.h"
#include "color/ui/ReplacePresetFile.h"
#include "foundation/logging/ColorLiteral.h"
#include "foundation/files/DurableFile.h"
#include "settings/BackupCopy.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "settings/PropEditorWindow.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

#include <gtest/gtest.h>

#include <cerrno>

namespace kelp::color {
namespace {

using namespace replacetest;

class ReplaceTabTest : public ReplaceFixture {
protected:
    ReplaceTabTest() : i_pnlRep(new ReplacePanel(&i_oTabs, QStringLiteral("pl___r000"), nullptr)) {}

    // Targets the tab at the job naming the preset (empty: the standard entry).
    void target(const QString &profile, const QString &preset = QString())
    {
        i_oPrint.setDeviceProfileName(profile);
        i_oEdit.setColorReplaceFile(preset);
        i_pnlRep->forceSetTarget(&i_oEdit, &i_oPrint);
        i_pnlRep->forceDisp();
        opened();
    }
    // Until the preset the list opens on a worker has arrived.
    void opened() const
    {
        EXPECT_TRUE(test::waitUntil([this] { return !list()->isOpening(); }));
    }
    // The sample profile flags its process inks, which so take no columns: the tabs get four.
    void inkColumns()
    {
        for (AbMultiColorReplacePanel *tab : {static_cast<AbMultiColorReplacePanel *>(group()->getMultiPanel()),
                                              static_cast<AbMultiColorReplacePanel *>(group()->getGradationPanel())})
            tab->forceSetTarget(kInks);
    }
    ReplaceListPanel *list() const { return i_pnlRep->getListPanel(); }
    ReplaceGroup *group() const { return i_pnlRep->getGroup(); }
    MultiColorSetupPanel *multiSetup() const
    {
        return group()->getMultiPanel()->getMultiSetupPanel();
    }
    GradationSetupPanel *gradationSetup() const
    {
        return static_cast<GradationSetupPanel *>(group()->getGradationPanel()->getSetupPanel());
    }
    // Types a name into the preset box and presses add; until the new preset's save has ended.
    void add(const QString &name)
    {
        list()->getComboBox()->setEditText(name);
        list()->_processAddActionPerformed();
        EXPECT_TRUE(test::waitUntil([this] { return !list()->isAdding(); }));
    }
    int mode() const
    {
        return list()->getOpenProperty()->getInteger(
            QLatin1String(PropColorReplace::KEY_REPLACE_MODE));
    }
    // The page's colours: spot 1 "Brand" (KCMY 0x0000FFFF) and the vector colour 0x00FF0000.
    void pageColors(AbMultiColorReplacePanel *tab)
    {
        tab->forceSetReplaceInfo({{1, QStringLiteral("Brand")}}, {{1, 0x0000FFFF}}, {0x00FF0000});
    }

    QTabWidget i_oTabs;
    ReplacePanel *i_pnlRep;
};

TEST_F(ReplaceTabTest, PresetListRules)
{
    savedPreset(QStringLiteral("Kept"));
    target(kV2Profile);
    // The standard entry is the literal "v005", first in the list.
    EXPECT_EQ(list()->getComboBox()->itemText(0),
              foundation::LiteralLocalizer::getString(QStringLiteral("v005")));
    EXPECT_EQ(list()->getComboBox()->count(), 2);
    EXPECT_FALSE(list()->getRemoveButton()->isEnabled());

    // The stored name matches ignoring case and opens the preset.
    target(kV2Profile, QStringLiteral("KEPT"));
    ASSERT_TRUE(list()->getOpenProperty());
    EXPECT_EQ(list()->getComboBox()->currentText(), QStringLiteral("Kept"));
    EXPECT_TRUE(list()->getRemoveButton()->isEnabled());

    // The standard entry's text in any case is refused.
    add(list()->getStandardName().toUpper());
    EXPECT_EQ(i_sAdvice_l, QStringList{message("EJ0_PRP003_CANT_USE")});
    EXPECT_FALSE(i_ctlrRep->isExistProperty(kV2Profile, std::nullopt, list()->getStandardName()));
    // A later Add that saves says so: the refusal is no longer the newest guidance line.
    add(QStringLiteral("Other"));
    ASSERT_TRUE(list()->getOpenProperty());
    EXPECT_EQ(i_sAdvice_l.value(1), foundation::MsgLocalizer::getFormatString(
                                         QStringLiteral("IJ0_PRP006_CREATED"), {QStringLiteral("Other")}));
    target(kV2Profile, QStringLiteral("KEPT"));

    // Remove with a typed name that is no entry only puts the list back.
    list()->getComboBox()->setEditText(QStringLiteral("Typed"));
    list()->_processRemoveActionPerformed();
    EXPECT_EQ(list()->getComboBox()->currentText(), QStringLiteral("Kept"));
    EXPECT_TRUE(i_ctlrRep->isExistProperty(kV2Profile, std::nullopt, QStringLiteral("Kept")));

    // An uninstalled profile: the standard entry, combo box and add disabled.
    target(QStringLiteral("NoSuchProfile"), QStringLiteral("Kept"));
    EXPECT_EQ(list()->getComboBox()->currentIndex(), 0);
    EXPECT_FALSE(list()->getComboBox()->isEnabled());
    EXPECT_FALSE(list()->getAddButton()->isEnabled());
    EXPECT_FALSE(list()->getOpenProperty());
}

TEST_F(ReplaceTabTest, AddAsksBeforeOverwritingAndNoLeavesTheJobWithoutPreset)
{
    target(kV2Profile);
    add(QStringLiteral("Swap"));
    ASSERT_TRUE(list()->getOpenProperty());
    EXPECT_EQ(i_oEdit.getColorReplaceFile(), QStringLiteral("Swap"));
    EXPECT_TRUE(group()->getUpdateButton()->isEnabled());

    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    add(QStringLiteral("swap"));
    ASSERT_EQ(i_oPresenter.sQuestion_l.size(), 1);
    EXPECT_TRUE(i_oPresenter.sQuestion_l.first().contains(QStringLiteral("swap")));
    EXPECT_EQ(i_oEdit.getColorReplaceFile(), QString());
    EXPECT_FALSE(list()->getOpenProperty());
    EXPECT_EQ(list()->getComboBox()->currentIndex(), 0);
    EXPECT_FALSE(group()->getUpdateButton()->isEnabled());
    // The preset itself stays.
    EXPECT_TRUE(i_ctlrRep->isExistProperty(kV2Profile, std::nullopt, QStringLiteral("Swap")));

    // Choosing the entry again opens it; removing it leaves the standard entry.
    list()->getComboBox()->startListener();
    list()->getComboBox()->setCurrentIndex(1);
    opened();
    ASSERT_TRUE(list()->getOpenProperty());
    // The files go on a worker: the list changes when the worker is done, the editor busy
    // meanwhile.
    const int progress = i_nProgress;
    list()->_processRemoveActionPerformed();
    EXPECT_TRUE(list()->isRemoving());
    EXPECT_EQ(list()->getComboBox()->count(), 2);
    EXPECT_EQ(i_nProgress, progress + 1);
    // The editor is given back in the end.
    ASSERT_TRUE(
        test::waitUntil([this] { return !list()->isRemoving() && i_nProgress == 0; }));
    EXPECT_FALSE(list()->getOpenProperty());
    EXPECT_FALSE(i_ctlrRep->isExistProperty(kV2Profile, std::nullopt, QStringLiteral("Swap")));
    EXPECT_EQ(list()->getComboBox()->count(), 1);
    EXPECT_EQ(i_oEdit.getColorReplaceFile(), QString());
}

// Add over the open preset whose file cannot be written (its backup cannot be made) keeps the
// preset as its file holds it: read again on a worker, then shown with its entries.
TEST_F(ReplaceTabTest, AFailedOverwriteReadsTheOpenPresetAgainOnAWorker)
{
    savedPreset(QStringLiteral("Kept"));
    target(kV2Profile, QStringLiteral("Kept"));
    const auto preset = list()->getOpenProperty();
    ASSERT_TRUE(preset);
    preset->setColorValueToInk(0x00FF0000, {1, 2, 3, 4});
    ASSERT_TRUE(preset->saveProperty());
    const QString path = preset->getPath();
    const QByteArray before = test::readAll(path);
    ASSERT_TRUE(QFile::remove(preset->getBakPath()));
    ASSERT_TRUE(QDir().mkpath(preset->getBakPath() + QStringLiteral("/in-the-way")));

    i_oPresenter.iAnswer = foundation::MsgIssue::YES_OPTION;
    i_oPresenter.sMessage_l.clear();
    add(QStringLiteral("Kept"));
    // The save runs on a worker, so the read that follows may already be over here.
    opened();
    EXPECT_FALSE(i_oPresenter.sMessage_l.isEmpty());
    EXPECT_EQ(test::readAll(path), before);
    const auto reopened = list()->getOpenProperty();
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened, preset);
    EXPECT_EQ(reopened->getColorValueToInk(0x00FF0000), (PropColorReplace::Inks{1, 2, 3, 4}));
    EXPECT_EQ(group()->getProperty(), reopened);
    EXPECT_EQ(i_oEdit.getColorReplaceFile(), QStringLiteral("Kept"));
    ASSERT_TRUE(QDir(preset->getBakPath()).removeRecursively());
}

// Another writer (another program on the shared folder) puts its preset of the new name in
// place, with its backup copy, while the Add's save runs; the save then fails at the sync of its
// temporary.
QString g_sOtherWriterTarget;
QByteArray g_aOtherWriterBytes;

int otherWriterThenFailingSync(int fd)
{
    const QString temp = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
    if (g_sOtherWriterTarget.isEmpty() || !temp.startsWith(g_sOtherWriterTarget + u'.'))
        return 0;
    for (const QString &path : {g_sOtherWriterTarget, settings::BackupCopy::pathOf(g_sOtherWriterTarget)}) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(g_aOtherWriterBytes);
    }
    g_sOtherWriterTarget.clear();
    return EIO;
}

// A failed Add removes no file its save did not write: the other writer's preset and its
// backup copy stay, and the list shows that preset.
TEST_F(ReplaceTabTest, AFailedAddLeavesAnotherWritersPresetAlone)
{
    savedPreset(QStringLiteral("Kept"));
    target(kV2Profile, QStringLiteral("Kept"));
    const QString theirs =
        i_ctlrRep->getPropertyPath(kV2Profile, std::nullopt, QStringLiteral("Theirs"));
    // A preset of its own: the open one's entries and one more.
    g_aOtherWriterBytes = test::readAll(i_ctlrRep->getPropertyPath(kV2Profile, std::nullopt,
                                                                   QStringLiteral("Kept")))
                          + "OtherWriter=1\r\n";
    g_sOtherWriterTarget = theirs;
    const auto previous = foundation::DurableFile::setSyncForTest(&otherWriterThenFailingSync);
    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    i_oPresenter.sMessage_l.clear();
    add(QStringLiteral("Theirs"));
    foundation::DurableFile::setSyncForTest(previous);
    EXPECT_TRUE(g_sOtherWriterTarget.isEmpty()) << "the save reached its sync";
    EXPECT_FALSE(i_oPresenter.sMessage_l.isEmpty());
    EXPECT_EQ(test::readAll(theirs), g_aOtherWriterBytes);
    EXPECT_EQ(test::readAll(settings::BackupCopy::pathOf(theirs)), g_aOtherWriterBytes);
    EXPECT_TRUE(i_ctlrRep->isExistProperty(kV2Profile, std::nullopt, QStringLiteral("Theirs")));
}

// The output rows and the replacement texts name a special ink as its ink set does ("White"),
// the way the special-colour tabs do, not by the placeholder's colour name "Special"; an ink
// the set does not name keeps its colour name.
TEST_F(ReplaceTabTest, SpecialInkRowsTakeTheirInkSetName)
{
    AbMultiColorReplacePanel *tab = group()->getMultiPanel();
    tab->forceSetInkNames({{131, QStringLiteral("White")}});
    tab->forceSetTarget({1, 2, 3, 4, 131});
    const auto labelText = [this](int code, int row) {
        auto *label = multiSetup()->findChild<QLabel *>(MultiColorSetupPanel::_getInkLabelName(code, row));
        return label ? label->text() : QStringLiteral("(no label)");
    };
    EXPECT_EQ(test::str(labelText(131, 4)), "White");
    EXPECT_EQ(test::str(labelText(1, 0)),
              test::str(foundation::ColorLiteral::getColorName(1)));

    const ReplaceTabler::Texts named =
        ReplaceTabler::makeTexts({1, 131}, {{131, QStringLiteral("White")}});
    EXPECT_EQ(named.aInk, (QStringList{foundation::ColorLiteral::getColorShortName(1),
                                       QStringLiteral("White")}));
    // Unnamed, a special ink takes its colour name: the short-name table has none for it, nor
    // for a special ink the printer reports loaded (11, white).
    EXPECT_EQ(ReplaceTabler::makeTexts({131}).aInk,
              QStringList{foundation::ColorLiteral::getColorName(131)});
    EXPECT_EQ(ReplaceTabler::makeTexts({11}).aInk,
              QStringList{foundation::ColorLiteral::getColorName(11)});

    // The mono-colour tab's output boxes: the set's placeholder by the set's name, an ink the
    // printer reports loaded by its own.
    MonoColorReplacePanel *mono = group()->getMonoPanel();
    mono->forceSetTarget({1, 131, 0x85});
    mono->forceSetInkName({1, 131, 12}, {{131, QStringLiteral("White")}});
    QStringList boxes;
    for (const QAbstractButton *box : mono->getSetupPanel()->getInkBoxes())
        boxes << box->text();
    EXPECT_EQ(boxes, (QStringList{foundation::ColorLiteral::getColorName(1), QStringLiteral("White"),
                                  foundation::ColorLiteral::getColorName(12)}));
}

TEST_F(ReplaceTabTest, ModeBoxesCanOnlyBeTicked)
{
    // Without a preset both boxes are unticked and disabled.
    target(kV2Profile);
    gui::StoppableCheckBox *multi = group()->getMultiPanel()->getModeBox();
    gui::StoppableCheckBox *mono = group()->getMonoPanel()->getModeBox();
    for (gui::StoppableCheckBox *box : {multi, mono}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
    }

    savedPreset(QStringLiteral("Modes"));
    target(kV2Profile, QStringLiteral("Modes"));
    ASSERT_TRUE(list()->getOpenProperty());
    EXPECT_TRUE(multi->isChecked());
    EXPECT_FALSE(mono->isChecked());

    // Clicking the ticked box leaves it ticked and the mode as it was.
    multi->click();
    EXPECT_TRUE(multi->isChecked());
    EXPECT_EQ(mode(), PropColorReplace::IDX_COLOR_REPLACE_MULTI);

    // Clicking the other switches the mode and unticks the first.
    mono->click();
    EXPECT_EQ(mode(), PropColorReplace::IDX_COLOR_REPLACE_MONO);
    EXPECT_TRUE(mono->isChecked());
    EXPECT_FALSE(multi->isChecked());
    mono->click();
    EXPECT_TRUE(mono->isChecked());
    EXPECT_EQ(mode(), PropColorReplace::IDX_COLOR_REPLACE_MONO);
}

TEST_F(ReplaceTabTest, InkAmountsAreStoredInTheirUnitsAndReplaceALabEntry)
{
    savedPreset(QStringLiteral("Ink"));
    target(kV2Profile, QStringLiteral("Ink"));
    const auto preset = list()->getOpenProperty();
    ASSERT_TRUE(preset);
    inkColumns();
    const QList<int> inks = kInks;
    AbMultiColorReplacePanel *tab = group()->getMultiPanel();
    pageColors(tab);
    tab->forceSetSelecteReplaceInfo(std::nullopt, 0x00FF0000);
    MultiColorSetupPanel *setup = multiSetup();
    ASSERT_TRUE(setup->getSetupButton()->isEnabled());

    // A Lab entry shows Lab; setting ink amounts then replaces it.
    preset->setColorValueToLab(0x00FF0000, {50.0f, -20.5f, -3.0f});
    tab->forceSetSelecteReplaceInfo(std::nullopt, std::nullopt);
    tab->forceSetSelecteReplaceInfo(std::nullopt, 0x00FF0000);
    EXPECT_EQ(setup->getSetupMode(), MultiColorSetupPanel::MODE_LAB);
    EXPECT_EQ(setup->getLabField(1)->text(), QStringLiteral("-20.5"));
    setup->setSetupMode(MultiColorSetupPanel::MODE_INK);
    const int percents[3] = {50, 100, 1};
    for (int row = 0; row < 3; ++row)
        setup->getInkSpinner(row)->setValue(percents[row]);
    setup->getSetupButton()->click();
    const auto stored = preset->getColorValueToInk(0x00FF0000);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->mid(0, 3), QList<int>({128, 255, 3}));
    EXPECT_FALSE(preset->getColorValueToLab(0x00FF0000));

    // A stored 128 shows 50 %.
    tab->forceSetSelecteReplaceInfo(std::nullopt, std::nullopt);
    tab->forceSetSelecteReplaceInfo(std::nullopt, 0x00FF0000);
    EXPECT_EQ(setup->getInkSpinner(0)->getNumber(), 50.0);

    // A Lab entry typed for the spot replaces its ink entry and resets the spinners.
    tab->forceSetSelecteReplaceInfo(1, 0x0000FFFF);
    preset->setColorNameToInk(QStringLiteral("Brand"), QList<int>(inks.size(), 255));
    setup->setSetupMode(MultiColorSetupPanel::MODE_LAB);
    for (int i = 0; i < 3; ++i)
        setup->getLabField(i)->setText(QStringList{"50.0", "-20.5", "-3.0"}.at(i));
    setup->getSetupButton()->click();
    EXPECT_EQ(preset->getColorNameToLab(QStringLiteral("Brand")),
              std::optional<QList<float>>(QList<float>{50.0f, -20.5f, -3.0f}));
    EXPECT_FALSE(preset->getColorNameToInk(QStringLiteral("Brand")));
    EXPECT_EQ(setup->getInkSpinner(0)->getNumber(), 0.0);

    // In mono-colour mode the panel is disabled whatever is chosen.
    group()->getMonoPanel()->getModeBox()->click();
    tab->forceSetSelecteReplaceInfo(std::nullopt, 0x00FF0000);
    EXPECT_FALSE(setup->getSetupButton()->isEnabled());
}

TEST_F(ReplaceTabTest, FiveThousandEntriesRefuseANewColourButChangeAnExistingOne)
{
    savedPreset(QStringLiteral("Full"));
    target(kV2Profile, QStringLiteral("Full"));
    const auto preset = list()->getOpenProperty();
    ASSERT_TRUE(preset);
    inkColumns();
    const qsizetype inkCount = kInks.size();
    PropColorReplace::ValueMap<PropColorReplace::Inks> entries;
    for (int value = 1; value <= AbMultiColorSetupPanel::MAX_ENTRY; ++value)
        entries.insert(value, PropColorReplace::Inks(inkCount, 10));
    preset->setColorValueToInks(entries);
    ASSERT_EQ(preset->getEntryCount(), AbMultiColorSetupPanel::MAX_ENTRY);

    AbMultiColorReplacePanel *tab = group()->getMultiPanel();
    tab->forceSetReplaceInfo({}, {}, {7, 0x00FF0000});
    MultiColorSetupPanel *setup = multiSetup();
    struct Case {
        const char *name;
        int value;
        bool stored;
    };
    for (const Case &c : {Case{"NewColourRefused", 0x00FF0000, false},
                          Case{"ExistingColourChanged", 7, true}}) {
        SCOPED_TRACE(c.name);
        i_sWarning_l.clear();
        tab->forceSetSelecteReplaceInfo(std::nullopt, c.value);
        setup->getInkSpinner(0)->setValue(100);
        setup->getSetupButton()->click();
        EXPECT_EQ(preset->getColorValueToInk(c.value).has_value(), c.stored);
        EXPECT_EQ(i_sWarning_l.isEmpty(), c.stored);
        if (!c.stored)
            EXPECT_EQ(i_sWarning_l, QStringList{message("EJ0_EDT400_REPLACE_COUNT_OVER")});
        else
            EXPECT_EQ(preset->getColorValueToInk(c.value)->first(), 255);
        EXPECT_EQ(preset->getEntryCount(), AbMultiColorSetupPanel::MAX_ENTRY);
    }
}

TEST_F(ReplaceTabTest, GradationLimitsStayOrdered)
{
    savedPreset(QStringLiteral("Grad"));
    target(kV2Profile, QStringLiteral("Grad"));
    const auto preset = list()->getOpenProperty();
    inkColumns();
    AbMultiColorReplacePanel *tab = group()->getGradationPanel();
    const int key = int(0x03FF0303);
    tab->forceSetReplaceInfo({}, {}, {key});
    tab->forceSetSelecteReplaceInfo(std::nullopt, key);
    GradationSetupPanel *setup = gradationSetup();
    ASSERT_TRUE(setup->getSetupButton()->isEnabled());
    gui::NumberSpinner *upper = setup->getUpperSpinner(0);
    gui::NumberSpinner *lower = setup->getLowerSpinner(0);
    upper->setValue(60);
    lower->setValue(20);
    // A lower value above the upper snaps back to it, an upper below the lower likewise.
    lower->setValue(80);
    EXPECT_EQ(lower->getNumber(), 60.0);
    upper->setValue(10);
    EXPECT_EQ(upper->getNumber(), 60.0);
    setup->getSetupButton()->click();
    const auto stored = preset->getGradationValueToInk(key);
    ASSERT_TRUE(stored);
    const qsizetype n = group()->getGradationPanel()->getInks().size();
    ASSERT_EQ(stored->size(), 2 * n);
    EXPECT_EQ(stored->at(0), 153);
    EXPECT_EQ(stored->at(n), 153);

    // A spot colour chosen in the gradation tab cannot be set up.
    tab->forceSetReplaceInfo({{1, QStringLiteral("Brand")}}, {}, {key});
    tab->forceSetSelecteReplaceInfo(1, 0x0000FFFF);
    EXPECT_FALSE(setup->getSetupButton()->isEnabled());
}

TEST_F(ReplaceTabTest, MonoOutputsAreStoredAsPlaceholdersAndShownWithTheInstalledInk)
{
    savedPreset(QStringLiteral("Mono"));
    target(kV2Profile, QStringLiteral("Mono"));
    const auto preset = list()->getOpenProperty();
    MonoColorReplacePanel *tab = group()->getMonoPanel();
    MonoColorSetupPanel *setup = tab->getSetupPanel();
    // Cyan, magenta and a special-ink placeholder that the printer holds as white (11).
    tab->forceSetTarget({1, 2, 0x83});
    tab->forceSetInkName({1, 2, 11});
    ASSERT_EQ(setup->getInkBoxes().size(), 3);
    EXPECT_EQ(setup->getInkBoxes().at(2)->text(),
              foundation::LiteralLocalizer::getString(QStringLiteral("i011")));
    // In multi-colour mode everything is disabled but shows the stored choice.
    EXPECT_FALSE(setup->getInkBoxes().at(2)->isEnabled());
    preset->setMonoColorSrc(0);
    tab->forceDisp();
    EXPECT_TRUE(setup->getSourceButton(0)->isChecked());
    EXPECT_EQ(setup->getVisibleOutputImage(), QLatin1String(MonoColorSetupPanel::LBL_OUTPUT_CMYK_IMG));

    tab->getModeBox()->click();
    ASSERT_TRUE(setup->getInkBoxes().at(2)->isEnabled());
    setup->getSourceButton(4)->click();
    EXPECT_EQ(preset->getMonoColorSrc(), 4);
    EXPECT_EQ(setup->getVisibleOutputImage(), QLatin1String(MonoColorSetupPanel::LBL_OUTPUT_K_IMG));
    setup->getInkBoxes().at(2)->click();
    setup->getInkBoxes().at(0)->click();
    EXPECT_EQ(preset->getMonoColorDst(), QList<int>({1, 0x83}));

    // A stored code outside the list ticks nothing and stays until a box changes.
    preset->setMonoColorDst(QList<int>{0x85});
    tab->forceDisp();
    for (gui::StoppableCheckBox *box : setup->getInkBoxes())
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(preset->getMonoColorDst(), QList<int>({0x85}));
}

// The open preset's file, read once per open and watched: a change someone else makes is read
// again while the tab holds no unsaved edits; with edits in the tab the file is left to the
// operator's next store and the edits stay.
TEST_F(ReplaceTabTest, AChangeOfTheFileMadeElsewhereIsReadAgain)
{
    savedPreset(QStringLiteral("Shared"));
    target(kV2Profile, QStringLiteral("Shared"));
    ASSERT_TRUE(list()->getOpenProperty());
    const QString path =
        i_ctlrRep->getPropertyPath(kV2Profile, std::nullopt, QStringLiteral("Shared"));
    const auto written = [&path](const QByteArray &entry) {
        writeFile(path, "_VERSION=1.03\nProfileName=" + kV2Profile.toLatin1() +
                            "\nSpecialInkset=0\nMultiColorInk=1,2,3,4\nMultiColorInkCount=4\n"
                            "ColorValueToInkCount=1\nColorValueToInk_0000=" + entry + "\n");
    };
    const auto shownInks = [this]() -> std::optional<PropColorReplace::Inks> {
        const auto open = list()->getOpenProperty();
        return open && group()->getProperty() == open ? open->getColorValueToInk(0x00FF0000)
                                                       : std::nullopt;
    };

    written("0,255,0,0;10,20,30,40");
    ASSERT_TRUE(test::waitUntil(
        [&] { return shownInks() == PropColorReplace::Inks{10, 20, 30, 40}; }));
    EXPECT_TRUE(
        test::waitUntil([this] { return !list()->isOpening() && i_nProgress == 0; }));

    // An edit in the tab is kept over a later change of the file.
    list()->getOpenProperty()->setColorValueToInk(0x00FF0000, {1, 2, 3, 4});
    written("0,255,0,0;50,60,70,80");
    QElapsedTimer settle;
    settle.start();
    test::waitUntil([&] { return settle.elapsed() > 4 * ReplacePresetFile::SETTLE_MS; }, 10000);
    EXPECT_FALSE(list()->isOpening());
    EXPECT_EQ(shownInks(), (PropColorReplace::Inks{1, 2, 3, 4}));
}

// Update stores the preset on a worker: the click returns with the store on its way, and the
// preset opened again from its file holds what was stored.
TEST_F(ReplaceTabTest, UpdateStoresOnAWorkerAndAReopenShowsTheStoredEntries)
{
    savedPreset(QStringLiteral("Kept"));
    target(kV2Profile, QStringLiteral("Kept"));
    const auto preset = list()->getOpenProperty();
    ASSERT_TRUE(preset);
    PropColorReplace::ValueMap<PropColorReplace::Inks> entries;
    for (int value = 1; value <= 300; ++value)
        entries.insert(value, PropColorReplace::Inks{value % 256, 0, 0, 255});
    preset->setColorValueToInks(entries);

    group()->getUpdateButton()->click();
    EXPECT_TRUE(list()->isStoring());
    // Edits made while the store runs are not part of it.
    preset->setColorValueToInk(7, {9, 9, 9, 9});
    ASSERT_TRUE(test::waitUntil([this] { return !list()->isStoring(); }));
    EXPECT_TRUE(list()->getPresetFile()->hasUnsavedEdits());

    // The standard entry gives the preset back; choosing it again reads its file.
    target(kV2Profile);
    target(kV2Profile, QStringLiteral("Kept"));
    const auto reopened = list()->getOpenProperty();
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened, preset);
    EXPECT_EQ(reopened->getColorValueToInks(), entries);
    EXPECT_FALSE(list()->getPresetFile()->hasUnsavedEdits());
    EXPECT_TRUE(i_oPresenter.sMessage_l.isEmpty())
        << test::str(i_oPresenter.sMessage_l.join(u'\n'));
}

// A store that cannot write (the backup copy cannot be made) tells the operator, leaves the
// file as it was and the edits in the tab; the next Update stores them.
TEST_F(ReplaceTabTest, AFailedStoreReportsAndLosesNothing)
{
    savedPreset(QStringLiteral("Blocked"));
    target(kV2Profile, QStringLiteral("Blocked"));
    const auto preset = list()->getOpenProperty();
    ASSERT_TRUE(preset);
    const QString path = preset->getPath();
    const QByteArray before = test::readAll(path);
    preset->setColorValueToInk(0x00FF0000, {1, 2, 3, 4});
    ASSERT_TRUE(QFile::remove(preset->getBakPath()));
    ASSERT_TRUE(QDir().mkpath(preset->getBakPath() + QStringLiteral("/in-the-way")));

    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    i_oPresenter.sMessage_l.clear();
    group()->getUpdateButton()->click();
    ASSERT_TRUE(test::waitUntil([this] { return !list()->isStoring(); }));
    EXPECT_FALSE(i_oPresenter.sMessage_l.isEmpty());
    EXPECT_EQ(test::readAll(path), before);
    EXPECT_EQ(list()->getOpenProperty(), preset);
    EXPECT_EQ(preset->getColorValueToInk(0x00FF0000), (PropColorReplace::Inks{1, 2, 3, 4}));
    EXPECT_TRUE(list()->getPresetFile()->hasUnsavedEdits());

    ASSERT_TRUE(QDir(preset->getBakPath()).removeRecursively());
    group()->getUpdateButton()->click();
    ASSERT_TRUE(test::waitUntil([this] { return !list()->isStoring(); }));
    EXPECT_TRUE(test::readAll(path).contains("ColorValueToInk_0000=0,255,0,0;1,2,3,4"));
    EXPECT_FALSE(list()->getPresetFile()->hasUnsavedEdits());
}

// Add saves the new preset on a worker, the editor busy meanwhile: the click returns with the
// tab still on the preset it showed. A choice made before the save ends wins: the new preset
// is only listed.
TEST_F(ReplaceTabTest, AddSavesOnAWorkerAndALaterChoiceOvertakesIt)
{
    savedPreset(QStringLiteral("Kept"));
    target(kV2Profile, QStringLiteral("Kept"));
    ASSERT_TRUE(list()->getOpenProperty());

    struct Case {
        const char *name;
        bool chooseStandardMeanwhile;
    };
    for (const Case &c : {Case{"Fresh", false}, Case{"Later", true}}) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        const int progress = i_nProgress;
        list()->getComboBox()->setEditText(name);
        list()->_processAddActionPerformed();
        EXPECT_TRUE(list()->isAdding());
        EXPECT_TRUE(list()->isStoring());
        EXPECT_EQ(i_nProgress, progress + 1);
        ASSERT_TRUE(list()->getOpenProperty());
        EXPECT_EQ(group()->getProperty(), list()->getOpenProperty());
        EXPECT_NE(list()->getOpenProperty()->getName(), name);
        if (c.chooseStandardMeanwhile) {
            list()->getComboBox()->startListener();
            list()->getComboBox()->setCurrentIndex(0);
        }
        ASSERT_TRUE(test::waitUntil(
            [this] { return !list()->isAdding() && !list()->isOpening() && i_nProgress == 0; }));
        EXPECT_TRUE(QFile::exists(i_ctlrRep->getPropertyPath(kV2Profile, std::nullopt, name)));
        EXPECT_NE(list()->getComboBox()->findText(name), -1);
        if (c.chooseStandardMeanwhile) {
            EXPECT_FALSE(list()->getOpenProperty());
            EXPECT_FALSE(group()->getProperty());
            EXPECT_EQ(i_oEdit.getColorReplaceFile(), QString());
            EXPECT_EQ(list()->getComboBox()->currentIndex(), 0);
        } else {
            ASSERT_TRUE(list()->getOpenProperty());
            EXPECT_EQ(list()->getOpenProperty()->getName(), name);
            EXPECT_EQ(group()->getProperty(), list()->getOpenProperty());
            EXPECT_EQ(i_oEdit.getColorReplaceFile(), name);
            EXPECT_EQ(list()->getComboBox()->currentText(), name);
            EXPECT_FALSE(list()->getPresetFile()->hasUnsavedEdits());
        }
    }
    EXPECT_TRUE(i_oPresenter.sMessage_l.isEmpty())
        << test::str(i_oPresenter.sMessage_l.join(u'\n'));
}

// A new preset whose save cannot complete (a folder stands where its backup goes): the operator
// is told, no file of it is left, and the preset shown before stays open with its edits, still
// to be stored.
TEST_F(ReplaceTabTest, AFailedAddReportsAndKeepsTheOpenPresetsEdits)
{
    savedPreset(QStringLiteral("Kept"));
    target(kV2Profile, QStringLiteral("Kept"));
    const auto kept = list()->getOpenProperty();
    ASSERT_TRUE(kept);
    kept->setColorValueToInk(0x00FF0000, {1, 2, 3, 4});
    const QString blocked =
        i_ctlrRep->getPropertyPath(kV2Profile, std::nullopt, QStringLiteral("Blocked"));
    const QString inTheWay = settings::BackupCopy::pathOf(blocked) + QStringLiteral("/in-the-way");
    ASSERT_TRUE(QDir().mkpath(inTheWay));

    i_oPresenter.iAnswer = foundation::MsgIssue::NO_OPTION;
    i_oPresenter.sMessage_l.clear();
    add(QStringLiteral("Blocked"));
    EXPECT_EQ(i_nProgress, 0);
    EXPECT_FALSE(i_oPresenter.sMessage_l.isEmpty());
    EXPECT_EQ(list()->getOpenProperty(), kept);
    EXPECT_EQ(group()->getProperty(), kept);
    EXPECT_EQ(kept->getColorValueToInk(0x00FF0000), (PropColorReplace::Inks{1, 2, 3, 4}));
    EXPECT_TRUE(list()->getPresetFile()->hasUnsavedEdits());
    EXPECT_EQ(i_oEdit.getColorReplaceFile(), QStringLiteral("Kept"));
    EXPECT_FALSE(i_sAdvice_l.contains(
        editor::EditorControler::presetAddedText(QStringLiteral("Blocked"))));
    EXPECT_FALSE(QFile::exists(blocked));
    ASSERT_TRUE(QDir(settings::BackupCopy::pathOf(blocked)).removeRecursively());
}

// The editor's window gives the tab a larger font than it is built with: the colour values still
// fit their labels.
TEST_F(ReplaceTabTest, ColourValuesFitTheFontTheWindowGives)
{
    MultiColorInfoPanel *info = group()->getMultiPanel()->getInfoPanel();
    QFont larger = i_oTabs.font();
    larger.setPointSize(larger.pointSize() * 2);
    i_oTabs.setFont(larger);
    info->forceDispSetupInfo(std::nullopt, ColorUtil::toKcmy(0, 0, 255, 255));
    for (const char *key : {"lb_____im", "lb_____iy"}) {
        SCOPED_TRACE(key);
        const auto *value = info->findChild<QLabel *>(QLatin1String(key));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->font().pointSize(), larger.pointSize());
        EXPECT_EQ(value->text(), info->getValue(QLatin1String(key)));
        EXPECT_GE(value->minimumWidth(), value->fontMetrics().horizontalAdvance(value->text()));
    }
}

// The colour values appear only once a colour is chosen: without a divider of the operator's (the
// settings file's first value is none) the mode pane opens wide enough to show them all; a
// divider the operator left is kept.
TEST_F(ReplaceTabTest, AFirstOpenLeavesRoomForEveryColourValue)
{
    const struct {
        const char *sName;
        std::optional<int> iDivider; // none: the settings file's first value
    } rows[] = {{"first start", std::nullopt}, {"a divider left", 560}};
    settings::PropEditorWindow::disposeInstance();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.sName);
        settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
        settings.set(QLatin1String(ReplaceGroup::SPLIT_KEY),
                     row.iDivider.value_or(ReplaceGroup::SPLIT_DEFAULT));
        QTabWidget tabs;
        auto *panel = new ReplacePanel(&tabs, QStringLiteral("pl___r000"), nullptr);
        // The program's fonts are larger than the plain one the tab is built with.
        QFont larger = tabs.font();
        larger.setPointSize(larger.pointSize() * 3 / 2);
        tabs.setFont(larger);
        tabs.resize(1300, 560);
        tabs.show();
        QCoreApplication::processEvents();
        panel->loadProperty();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ReplaceGroup *replace = panel->getGroup();
        auto *split = replace->findChild<QSplitter *>(QLatin1String(ReplaceGroup::SPL_PREV));
        ASSERT_NE(split, nullptr);
        if (row.iDivider) {
            EXPECT_EQ(split->sizes().value(0), *row.iDivider);
            continue;
        }
        MultiColorInfoPanel *info = replace->getMultiPanel()->getInfoPanel();
        info->forceDispSetupInfo(std::nullopt, ColorUtil::toKcmy(255, 255, 255, 255));
        QCoreApplication::processEvents();
        ASSERT_TRUE(info->isCmykShown());
        for (const char *key : {"lb_____ic", "lb_____im", "lb_____iy", "lb_____ik"}) {
            const auto *value = info->findChild<QLabel *>(QLatin1String(key));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->visibleRegion().boundingRect().width(), value->width()) << key;
        }
    }
    settings::PropEditorWindow::disposeInstance();
}

} // namespace
} // namespace kelp::color
