// A new user's two-page Letter PDF on `make run`'s demo installation for the 040202 flatbed,
// whose 420 mm table holds page 1 whole and only part of page 2, on the File port: through the
// hot folder, then RIP then print and RIP and print in one pass from the job list. Each ends in
// an error naming page 2 and how much of it lies outside the print area; nothing reaches the
// File port and the job reads "Failed". Opening the job in the editor and pressing Cancel leaves
// it failed. The editor's Update, answered yes to its question about the area cutting the job,
// lets the print cut it: it prints, and the layout's print log says which page was cut and by how
// much, after RIP then print and after RIP and print in one pass alike.
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "HandWrittenPdf.h"
#include "TestSupport.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

namespace kelp::startuptest {
namespace {

class PageOutsideAreaStartTest : public DemoProgramTest {
protected:
    void steps();
    // The text of every log of the installation.
    QString logs() const
    {
        QString text;
        QDirIterator files(demo(), {QStringLiteral("*.log*")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            text += QString::fromUtf8(test::readAll(files.next()));
        return text;
    }

    test::ScopedEnv i_oModel{"KELP_DEMO_MODEL", QStringLiteral("040202")};
};

void PageOutsideAreaStartTest::steps()
{
    started();
    if (HasFatalFailure())
        return;
    // Two Letter pages (215.9 x 279.4 mm), grey, as another program writes them.
    const double w = 215.9 * 72.0 / 25.4;
    const double h = 279.4 * 72.0 / 25.4;
    const PdfPage page{w, h,
                       "0.5 g 0 0 " + QByteArray::number(w) + " " + QByteArray::number(h) +
                           " re f\n"};
    const QString letter = QStringLiteral("letter.pdf");
    const QString source = i_oStore.path() + QLatin1Char('/') + letter;
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray pdf = pdfOfPages(QList<PdfPage>(2, page));
        ASSERT_EQ(file.write(pdf), pdf.size());
    }
    const int rows = i_pList->rowCount();
    ASSERT_TRUE(QFile::copy(source, demo() + QStringLiteral("/Hot/Demo/") + letter));
    ASSERT_TRUE(test::waitUntil([&] { return idle() && i_pList->rowCount() == rows + 1; }))
        << test::str(said());
    EditorSteps editing(*i_pWindow, *i_pList);
    const QString key = editing.subDirOf(letter);
    ASSERT_FALSE(key.isEmpty());

    // RIP then print, and RIP and print in one pass: refused naming page 2 and how much of it
    // lies outside, nothing sent, the job failed.
    const QDir output(demo() + QStringLiteral("/Output"));
    const QStringList before = output.entryList(QDir::Files);
    const QString refused = foundation::MsgLocalizer::getString(QStringLiteral("EN0_VEX_2cb"));
    const QString named = QStringLiteral("page 2 (");
    const QString howMuch = QStringLiteral("of 279.40 mm along the feed outside the print area)");
    for (const char *command : {"ac011o119", "ac010o118"}) {
        SCOPED_TRACE(command);
        const qsizetype earlier = logs().count(refused);
        runCommandOn(letter, QString::fromLatin1(command));
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(test::waitUntil([&] {
            return idle()
                && (i_pStore->getJobStatus(key) == foundation::JobStatLiteral::IDX_JOB_PRINTED
                    || logs().count(refused) > earlier);
        })) << test::str(said());
        EXPECT_EQ(i_pStore->getJobStatus(key), foundation::JobStatLiteral::IDX_FAILED);
        EXPECT_EQ(output.entryList(QDir::Files), before);
        const QString text = logs();
        EXPECT_GT(text.count(refused), earlier) << test::str(said());
        const qsizetype at = text.lastIndexOf(refused);
        const QString line = text.mid(at, text.indexOf(u'\n', at) - at);
        EXPECT_TRUE(line.contains(named) && line.contains(howMuch)) << test::str(line);
        QCoreApplication::processEvents();
        auto *pane = qobject_cast<QWidget *>(i_pWindow->getGuidancePane());
        const auto *shown = pane ? pane->findChild<QTextEdit *>() : nullptr;
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->toPlainText().contains(named)) << test::str(shown->toPlainText());
    }

    // Looking at the failed job in the editor and cancelling changes nothing.
    editing.edit({letter});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    EditorSteps::openEditor()->reportCancelEdit();
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
        << test::str(said());
    EXPECT_EQ(i_pStore->getJobStatus(key), foundation::JobStatLiteral::IDX_FAILED);

    // Saved in the editor with the operator's yes to the area cutting it, the job prints cut,
    // and its log says which page was cut and by how much.
    const QString ask = foundation::MsgLocalizer::getString(QStringLiteral("CJ0_EDT009_JOB_OUT_RANGE"));
    editing.edit({letter});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    EditorSteps::openEditor()->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
        << test::str(said());
    EXPECT_TRUE(said().contains(ask)) << test::str(said());
    std::optional<test::VexPrintData> data;
    print(letter, data);
    if (HasFatalFailure())
        return;
    const QString text = logs();
    const qsizetype cut = text.lastIndexOf(named);
    ASSERT_GE(cut, 0) << test::str(text.right(2000));
    EXPECT_TRUE(text.mid(cut, 120).contains(howMuch)) << test::str(text.mid(cut, 120));

    // The cut is logged where the docs say, in the layout's print log, also when the job is
    // RIPped and printed in one pass; the job's RIP log never names it.
    const std::shared_ptr<jobstore::JobDir> job = i_pStore->getJobDir(key);
    ASSERT_NE(job, nullptr);
    auto *layouts = dynamic_cast<jobstore::AbEditableDirControler *>(i_pStore);
    ASSERT_NE(layouts, nullptr);
    const std::shared_ptr<jobstore::LayoutDir> layout = layouts->getLayoutDir(job->getLayoutDir());
    ASSERT_NE(layout, nullptr);
    const auto cutsIn = [](const QString &folder, const QString &log) {
        QString text;
        for (const QString &name : QDir(folder).entryList({log + QLatin1Char('*')}, QDir::Files))
            text += QString::fromUtf8(test::readAll(folder + QLatin1Char('/') + name));
        return text.count(QStringLiteral("Printed cut as the layout allows: page 2 ("));
    };
    const qsizetype printed = cutsIn(layout->getThisDir(), QStringLiteral("Print.log"));
    EXPECT_GE(printed, 1);
    print(letter, data, QStringLiteral("ac010o118"));
    if (HasFatalFailure())
        return;
    EXPECT_GT(cutsIn(layout->getThisDir(), QStringLiteral("Print.log")), printed);
    EXPECT_EQ(cutsIn(job->getThisDir(), QStringLiteral("Rip.log")), 0);
}

TEST_F(PageOutsideAreaStartTest, ALetterPageTheTableCutsFailsNamingItUntilTheEditorLetsItBeCut)
{
    runProgram([this] { steps(); });
}

} // namespace
} // namespace kelp::startuptest
