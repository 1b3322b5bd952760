// The editor's printer context gathered from the registries for a roll and a flat-bed printer.
#include "../settings/PrinterTestSupport.h"

#include "editor/EditorControler.h"

#include "settings/PortControler.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/PrinterEnv.h"

#include "EditorWindowStub.h"

#include "editor/IfJobEditorWindow.h"

#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/IfPrnStatListener.h"

#include "foundation/AbJobEditor.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/OutPortLiteral.h"
#include "foundation/values/UnitUtil.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <mutex>

namespace kelp::editor {
namespace {

// Checks what the editor controller gathers for a roll and a flat-bed printer and what happens
// when it opens a job editor. The fixture writes two printer registrations, loads the registry and
// disposes the controller, so that getInstance starts afresh. Tests then set the method and
// printer number before they read the context or call createJobEditor. EditorOpenTest adds message
// texts, recording editor windows and a log capture, and observes an opening through these. The
// controller, print-area lookup, class registry and logger outlive a test, so the destructors undo
// what was set.
class EditorControlerTest : public settings::printertest::PrinterFixture {
protected:
    EditorControlerTest()
    {
        writeRegistration(QStringLiteral("Printer_01.properties"), QStringLiteral("010501"),
                          QStringLiteral("Roll"), foundation::OutPortLiteral::PORT_FILE);
        writeRegistration(QStringLiteral("Printer_02.properties"), QStringLiteral("060105"),
                          QStringLiteral("Flat"), foundation::OutPortLiteral::PORT_FILE);
        // The registrations have to be on disk before the registry loads them.
        EXPECT_TRUE(i_oRegistry.load(std::nullopt));
        EditorControler::disposeInstance();
        // The print-area presets arrive with the print settings: the registry is asked only.
        i_oPrevArea = settings::IfPrintAreaControler::setLookup(
            [this](int printerNo) -> settings::IfPrintAreaControler * {
                // Notes which printer was asked for and answers that it has no presets. The tests
                // can so tell a printer that was asked without result from one that was never
                // asked.
                i_iAreaAsked_l.append(printerNo);
                return nullptr;
            });
    }
    ~EditorControlerTest() override
    {
        // The lookup installed by the constructor captures this fixture, so it must be replaced
        // before the fixture is gone.
        settings::IfPrintAreaControler::setLookup(i_oPrevArea);
        EditorControler::disposeInstance();
    }

    settings::IfPrintAreaControler::Lookup i_oPrevArea;
    QList<int> i_iAreaAsked_l;
};

TEST_F(EditorControlerTest, TheContextFollowsMethodAndModel)
{
    EditorControler &editor = EditorControler::getInstance();
    editor.setMethod(0);
    editor.setPrinterNo(1);
    EXPECT_EQ(editor.getPrinterNo(), 1);
    ASSERT_NE(editor.getPrinter(), nullptr);
    EXPECT_EQ(editor.getPrinter()->getPrinterName(), QStringLiteral("Roll"));
    // Compares pointers: the controller hands out the registry's own model object, not a copy.
    EXPECT_EQ(editor.getModelProperty(), i_oRegistry.getModelProperty(1));
    EXPECT_NE(editor.getPrnStatControler(), nullptr);
    EXPECT_NE(editor.getPrnCmdControler(), nullptr);
    ASSERT_NE(editor.getPortControler(), nullptr);
    EXPECT_EQ(editor.getPortControler()->getPrinterNo(), 1);
    // With method 0 the Cl profiles are present and the Sp ones are not. Method 2 below turns this
    // round.
    EXPECT_NE(editor.getClProfileControler(), nullptr);
    EXPECT_EQ(editor.getSpProfileControler(), nullptr);
    EXPECT_EQ(editor.getPrintAreaControler(), nullptr);
    EXPECT_TRUE(i_iAreaAsked_l.isEmpty());  // roll media have no print-area presets
    EXPECT_NE(editor.getConditionControler(), nullptr);
    // Every tab finds its presets: colour replacement and special colour adjustment always,
    // device adjustment when the model is adjustable.
    EXPECT_NE(editor.getColorReplaceControler(), nullptr);
    EXPECT_NE(editor.getSpecialColorAdjustControler(), nullptr);
    // Compares presence with the model's own answer, so the check holds for an adjustable model as
    // well as for one that is not.
    EXPECT_EQ(editor.getDeviceAdjustControler() != nullptr,
              editor.getModelProperty()->isDeviceAdjustable());

    // Another printer and method replaces every field, also with nothing.
    editor.setMethod(2);
    editor.setPrinterNo(2);
    EXPECT_EQ(editor.getPrinter()->getPrinterName(), QStringLiteral("Flat"));
    // These two had values or could have had them under the first printer and method. They must be
    // null now, not left over.
    EXPECT_EQ(editor.getClProfileControler(), nullptr);
    EXPECT_EQ(editor.getClColorAdjustControler(), nullptr);
    EXPECT_NE(editor.getSpProfileControler(), nullptr);
    // The lookup was asked once, for printer 2, after staying unasked for the roll printer.
    EXPECT_EQ(i_iAreaAsked_l, QList<int>{2});
    EXPECT_EQ(editor.getPortControler()->getPrinterNo(), 2);
}

// An editor window that records what the controller shows in it.
class RecordingEditor final : public editortest::EditorWindowStub {
public:
    explicit RecordingEditor(const QString &layout) : EditorWindowStub(layout) {}
    // Static because the window is made by a factory inside createJobEditor and the test holds no
    // pointer to it. The list survives the window, so it has to be cleared between openings.
    static inline QStringList c_sQuiet_l;

    void showQuietInfo(const QString &text) override { c_sQuiet_l.append(text); }
};

class MediaEventCounter final : public settings::IfPrnStatListener {
public:
    int iMedia = 0;
    void versionStatusChanged(const settings::PrnStatEvent &) override {}
    // Media events are the ones counted; the other overrides stay empty because the interface
    // demands them.
    void mediaStatusChanged(const settings::PrnStatEvent &) override { ++iMedia; }
    void inkStatusChanged(const settings::PrnStatEvent &) override {}
    void heaterStatusChanged(const settings::PrnStatEvent &) override {}
    void generalStatusChanged(const settings::PrnStatEvent &) override {}
    void areaStatusChanged(const settings::PrnStatEvent &) override {}
};

// Keeps the text of each published record for later counting. The lock covers both writing and
// reading, since records can be published from another thread while a test reads.
class ReportCapture final : public foundation::LogHandler {
public:
    void publish(const foundation::LogRecord &record) override
    {
        std::scoped_lock lock(i_oLock);
        i_sLine_l.append(record.getMessage());
    }
    void flush() override {}
    void close() override {}
    // Counts records, not occurrences: a message that contains the part twice still adds 1.
    int count(const QString &part)
    {
        std::scoped_lock lock(i_oLock);
        int found = 0;
        for (const QString &line : i_sLine_l)
            found += line.contains(part) ? 1 : 0;
        return found;
    }
    QStringList lines()
    {
        std::scoped_lock lock(i_oLock);
        return i_sLine_l;
    }

private:
    std::mutex i_oLock;
    QStringList i_sLine_l;
};

class EditorOpenTest : public EditorControlerTest {
protected:
    EditorOpenTest()
    {
        RecordingEditor::c_sQuiet_l.clear();
        // Appends to the files so that the entries already there stay in place. The literals start
        // with a line break in case the last existing line has none.
        QFile messages(i_oDir.path() + QStringLiteral("/Localize/Message.properties"));
        if (messages.open(QIODevice::Append))
            messages.write("IJ2_EDT105_MEDIA_WIDTH=Media width {0} ({1}).\n");
        QFile literals(i_oDir.path() + QStringLiteral("/Localize/Literal.properties"));
        if (literals.open(QIODevice::Append))
            literals.write("\nu011=mm\nv030=User setting\n");
        // The localizers are shared by the whole process, so they are reset for the texts added
        // here to be used.
        foundation::MsgLocalizer::resetForTest();
        foundation::LiteralLocalizer::resetForTest();
        // Editor classes are registered for method 0 with the model codes of the two printers.
        // Method 3 finds no class among them, which CommandFileMethodOpensNothing depends on.
        for (const char *name : {"rip.editor.ClEditor010501", "rip.editor.ClEditor060105"})
            foundation::ClassRegistry::getInstance().registerJobEditor(
                QString::fromLatin1(name),
                [](const QString &layout) { return std::make_unique<RecordingEditor>(layout); },
                {});
        if (foundation::Logger *logger = foundation::AppLogger::getLogger()) {
            i_oLevel = logger->getLevel();
            // With the level at ALL no record is held back by the logger's level, whatever was set
            // before. The old level is kept for the destructor.
            logger->setLevel(foundation::LogLevel::ALL);
            logger->addHandler(i_pCapture);
        }
    }
    ~EditorOpenTest() override
    {
        for (const char *name : {"rip.editor.ClEditor010501", "rip.editor.ClEditor060105"})
            foundation::ClassRegistry::getInstance().unregisterClass(QString::fromLatin1(name));
        if (foundation::Logger *logger = foundation::AppLogger::getLogger()) {
            logger->removeHandler(i_pCapture);
            logger->setLevel(i_oLevel);
        }
    }

    // Opens printer's editor with method 0 and the setup's media width settings; answers the
    // media events the printer fired meanwhile.
    int open(int printerNo, int method, bool autoWidth, int userWidth)
    {
        EditorControler &editor = EditorControler::getInstance();
        editor.setMethod(method);
        editor.setPrinterNo(printerNo);
        MediaEventCounter counter;
        settings::AbPrnStatControler *status = editor.getPrnStatControler();
        EXPECT_NE(status, nullptr);
        // No opening can yield -1 media events, so the caller's comparison with 0 or 1 fails as
        // well.
        if (!status)
            return -1;
        // The widths go into the setup before the editor is created, because the guidance line is
        // made during the opening. The listener is added after them, so events caused by these
        // settings would not be counted.
        if (auto setup = status->getSetupProperty()) {
            setup->set(QString::fromLatin1(settings::AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH),
                       autoWidth);
            setup->set(QString::fromLatin1(settings::AbPropPrnSetup::KEY_USER_MEDIA_WIDTH),
                       userWidth);
        }
        status->addPrnStatListener(&counter);
        editor.createJobEditor(QStringLiteral("20240101_090000_000"));
        // The counter lives on the stack, so it must be taken off the listeners before this method
        // returns.
        status->removePrnStatListener(&counter);
        return counter.iMedia;
    }

    // The logger's level before the test; stays empty if there was no logger.
    std::optional<foundation::LogLevel> i_oLevel;
    std::shared_ptr<ReportCapture> i_pCapture = std::make_shared<ReportCapture>();
};

TEST_F(EditorOpenTest, MediaWidthGuidanceOfRollPrintersOnly)
{
    // The user's width from the setup, with its label.
    EXPECT_EQ(open(1, 0, false, 1600), 1);
    EXPECT_TRUE(EditorControler::getInstance().isJobEditorAlive());
    // Builds the line from the message text with the width for {0} and the label for {1}. The
    // literal comparison further down pins the result, so a formatting error shared by test and
    // controller would still show.
    const QString expected = foundation::MsgLocalizer::getFormatString(
        QStringLiteral("IJ2_EDT105_MEDIA_WIDTH"),
        {foundation::UnitUtil::getLengthString(1600.0),
         foundation::LiteralLocalizer::getString(QStringLiteral("v030"))});
    EXPECT_EQ(RecordingEditor::c_sQuiet_l, QStringList{expected});
    EXPECT_EQ(expected, QStringLiteral("Media width 1,600 mm (User setting)."));
    // Closes the editor so that the next opening starts without one.
    EditorControler::getInstance().notifyEditorClosed(false);
    EXPECT_FALSE(EditorControler::getInstance().isJobEditorAlive());

    // No width: no line, but the panels still hear of the media.
    RecordingEditor::c_sQuiet_l.clear();
    EXPECT_EQ(open(1, 0, false, 0), 1);
    EXPECT_TRUE(RecordingEditor::c_sQuiet_l.isEmpty());
    EditorControler::getInstance().notifyEditorClosed(false);

    // Flatbed: neither.
    EXPECT_EQ(open(2, 0, false, 1600), 0);
    EXPECT_TRUE(EditorControler::getInstance().isJobEditorAlive());
    EXPECT_TRUE(RecordingEditor::c_sQuiet_l.isEmpty());
    EditorControler::getInstance().notifyEditorClosed(false);
}

TEST_F(EditorOpenTest, CommandFileMethodOpensNothing)
{
    // A registered printer whose model has no editor class for the method: the factory's
    // failure and the open's own abnormal return are both logged.
    EditorControler &editor = EditorControler::getInstance();
    editor.setMethod(3);
    editor.setPrinterNo(1);
    // Taken after the method and printer are set, so records from those steps do not count. What
    // remains is the opening alone, which must add exactly one of each.
    const int abnormal = i_pCapture->count(QStringLiteral("ABNORMAL RETURN"));
    const int handled = i_pCapture->count(QStringLiteral("EXCEPTION WAS HANDLED"));
    editor.createJobEditor(QStringLiteral("20240101_090000_000"));
    EXPECT_FALSE(editor.isJobEditorAlive());
    EXPECT_EQ(i_pCapture->count(QStringLiteral("ABNORMAL RETURN")), abnormal + 1)
        << i_pCapture->lines().join(u'\n').toStdString();
    EXPECT_EQ(i_pCapture->count(QStringLiteral("EXCEPTION WAS HANDLED")), handled + 1);
    EXPECT_TRUE(RecordingEditor::c_sQuiet_l.isEmpty());
}

TEST_F(EditorOpenTest, TheOldestJobUnderEditIsTheTop)
{
    EditorControler &editor = EditorControler::getInstance();
    editor.setMethod(0);
    EXPECT_TRUE(editor.getTopEditingJobDir().isEmpty());
    editor.addEditingJob(QStringLiteral("20240101_090000_000"));
    editor.addEditingJob(QStringLiteral("20231231_235900_000"));
    // The job added second is the top. The names begin with the date, so 20231231 sorts before
    // 20240101, and the order of adding plays no part.
    EXPECT_EQ(editor.getTopEditingJobDir(), QStringLiteral("20231231_235900_000"));
    EXPECT_EQ(editor.getEditingJobCount(), 2);
    EXPECT_TRUE(editor.isEditingJob(QStringLiteral("20240101_090000_000")));
    editor.removeEditingJob(QStringLiteral("20231231_235900_000"), false);
    EXPECT_EQ(editor.getTopEditingJobDir(), QStringLiteral("20240101_090000_000"));
    // Without an editor there is no edit document to answer.
    EXPECT_EQ(editor.getTopEditingJobEditParam(), nullptr);
}

} // namespace
} // namespace kelp::editor
