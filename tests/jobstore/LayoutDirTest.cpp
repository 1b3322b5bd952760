/*
 * Exercises LayoutDir, the object that stands for one layout folder and the layout, print and area
 * documents in it. The fixture registers two printers and makes an empty layout folder; its
 * helpers then save jobs and a layout document naming them. Most tests save through one LayoutDir
 * or JobDir and ask another, so the answers come from disk and not from a document still held in
 * memory. A layout stores no printer of its own here: it follows its first job, so jobs are saved
 * before anything bound to the printer is created.
 */
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbXmlProperty.h"
#include "settings/AccessXml.h"

#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <functional>

namespace kelp::jobstore {
namespace {

using foundation::MethodLiteral;
using jobmodel::AbXmlArea;
using jobmodel::XmlLayout;
using jobmodel::XmlPrint;

constexpr int METHOD = MethodLiteral::IDX_APP_SEP;
// JOB_A names both a job and the layout folder itself. The two do not clash, because job folders
// and layout folders lie in separate directories of the method.
const QString JOB_A = QStringLiteral("20240102_030405_006");
const QString JOB_B = QStringLiteral("20240102_030405_007");

class LayoutDirTest : public jobstoretest::JobStoreFixture {
protected:
    LayoutDirTest()
    {
        addPrinter(2, QStringLiteral("010501"));
        addPrinter(3, QStringLiteral("020201"));
        i_sLayout = makeLayoutFolder(METHOD, JOB_A);
    }

    // A saved job of this method on the printer.
    void makeJob(const QString &key, int printerNo) const
    {
        // A failed ASSERT in these helpers ends only the helper; the calling test runs on with the
        // failure recorded.
        JobDir job(METHOD, makeJobFolder(METHOD, key));
        job.setPrinterNo(printerNo);
        job.setLayoutDir(JOB_A);
        ASSERT_TRUE(job.savePropDir());
    }
    // A saved layout document naming the jobs in this order.
    void writeLayout(const QStringList &jobs) const
    {
        LayoutDir layout(METHOD, i_sLayout);
        XmlLayout *doc = layout.createLayoutParam();
        ASSERT_NE(doc, nullptr);
        for (const QString &key : jobs)
            doc->addJob(key);
        ASSERT_TRUE(layout.saveLayoutParam());
    }

    QString i_sLayout;
};

TEST_F(LayoutDirTest, NamesFollowTheFolder)
{
    LayoutDir layout(METHOD, i_sLayout);
    EXPECT_EQ(layout.getSubDir(), JOB_A);
    EXPECT_EQ(layout.getWrkDir(), i_sLayout + QStringLiteral("/wrk"));
    EXPECT_EQ(LayoutDir::getAreaFileName(), QStringLiteral("AreaParam.xml"));
}

TEST_F(LayoutDirTest, PrinterFollowsTheFirstJob)
{
    makeJob(JOB_A, 2);
    makeJob(JOB_B, 3);
    writeLayout({JOB_A, JOB_B});
    LayoutDir layout(METHOD, i_sLayout);
    EXPECT_EQ(layout.getPrinterNo(), 2);

    // A second JobDir on the same folder changes the job on disk while the layout stays open.
    JobDir first(METHOD, orgDir(METHOD) + QLatin1Char('/') + JOB_A);
    first.setPrinterNo(3);
    ASSERT_TRUE(first.savePropDir());
    EXPECT_EQ(layout.getPrinterNo(), 3) << "asked again, not remembered";

    // Removing A and adding it again puts it at the end, so the order becomes B, A. The change is
    // made in the held document and not saved.
    layout.getLayoutParam()->removeJob(JOB_A);
    layout.getLayoutParam()->addJob(JOB_A);
    // Job A held printer 3, the same as B. Setting it back to 2 tells the two apart: an answer of
    // 3 can now come only from B.
    first.setPrinterNo(2);
    ASSERT_TRUE(first.savePropDir());
    EXPECT_EQ(layout.getPrinterNo(), 3) << "B is first now";
}

TEST_F(LayoutDirTest, PrinterIsZeroWithoutAUsableFirstJob)
{
    struct Case {
        const char *name;
        QStringList jobs; // empty list: no layout document at all
        bool writeDocument;
    };
    const Case cases[] = {
        {"NoLayoutDocument", {}, false},
        {"EmptyLayout", {}, true},
        {"FirstJobLeadsOutOfTheOrgFolder", {QStringLiteral("../../Layout/Ap")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The backup has to go with the document, since a load could otherwise restore the
        // previous case's layout from it.
        QFile::remove(i_sLayout + QStringLiteral("/LayoutParam.xml"));
        QFile::remove(i_sLayout + QStringLiteral("/LayoutParam.xml.bak"));
        if (c.writeDocument)
            writeLayout(c.jobs);
        LayoutDir layout(METHOD, i_sLayout);
        EXPECT_EQ(layout.getPrinterNo(), 0);
    }
}

TEST_F(LayoutDirTest, PrintAndAreaDocumentsAreBoundToTheLayoutsPrinter)
{
    makeJob(JOB_A, 2);
    writeLayout({JOB_A});
    {
        // The inner scope ends this LayoutDir, so the one after it has to read what was saved.
        LayoutDir layout(METHOD, i_sLayout);
        EXPECT_FALSE(layout.isExistPrintParam());
        EXPECT_EQ(layout.getPrintParam(), nullptr);
        XmlPrint *print = layout.createPrintParam();
        ASSERT_NE(print, nullptr);
        EXPECT_EQ(print->getPrinterNo(), 2);
        ASSERT_TRUE(layout.savePrintParam());
        EXPECT_TRUE(layout.isExistPrintParam());

        EXPECT_FALSE(layout.isExistAreaParam());
        std::unique_ptr<settings::AbXmlProperty> made =
            settings::AccessXml::newProperty(QString::fromLatin1(AbXmlArea::CLASS_ROLL), 2);
        // The cast yields null if the created object is no AreaParam, which the next assert
        // catches. Ownership then moves on into the layout.
        std::unique_ptr<LayoutDir::AreaParam> area(
            dynamic_cast<LayoutDir::AreaParam *>(made.release()));
        ASSERT_NE(area, nullptr);
        ASSERT_TRUE(layout.saveAreaParam(std::move(area)));
        EXPECT_TRUE(layout.isExistAreaParam());
    }
    LayoutDir layout(METHOD, i_sLayout);
    ASSERT_NE(layout.getPrintParam(), nullptr);
    EXPECT_EQ(layout.getPrintParam()->getPrinterNo(), 2);
    // Asking twice gives the same object: the document is held after its first read.
    EXPECT_EQ(layout.getPrintParam(), layout.getPrintParam());
    ASSERT_NE(layout.getAreaParam(), nullptr);
    EXPECT_EQ(layout.getAreaParam()->getPrinterNo(), 2);

    layout.disposeAll();
    EXPECT_NE(layout.getLayoutParam(), nullptr) << "read again after dispose";
}

TEST_F(LayoutDirTest, APrintDocumentIsKnownCurrentWithoutALoadOnlyWhenIntact)
{
    makeJob(JOB_A, 2);
    writeLayout({JOB_A});
    const QString path = i_sLayout + QLatin1Char('/') + QString::fromLatin1(XmlPrint::MY_FILE_NAME);
    const QString bak = settings::AbXmlProperty::bakPathOf(path);
    auto edit = [](const QString &file, const QByteArray &from, const QByteArray &to) {
        ASSERT_TRUE(test::replaceInFile(file, from, to));
    };
    const QByteArray current = QByteArray("<string>") + XmlPrint::MY_VERSION + "</string>";
    const struct {
        const char *name;
        std::function<void()> change;
        bool current;
    } cases[] = {
        {"Intact", [] {}, true},
        {"BackupDiffers", [&] { edit(bak, "</java>", "</java>\n"); }, false},
        {"OlderVersion",
         [&] {
             // File and backup get the same older version, so they still match and only the
             // version can make the answer false.
             edit(path, current, "<string>1.13</string>");
             edit(bak, current, "<string>1.13</string>");
         },
         false},
        {"Missing", [&] { QFile::remove(path); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each round saves the document afresh, which undoes the damage of the round before.
            LayoutDir layout(METHOD, i_sLayout);
            ASSERT_NE(layout.createPrintParam(), nullptr);
            ASSERT_TRUE(layout.savePrintParam());
        }
        c.change();
        // Needs a new LayoutDir: once a document is held, the check answers false, as the end of
        // the intact case shows.
        LayoutDir layout(METHOD, i_sLayout);
        EXPECT_EQ(layout.isPrintParamCurrent(), c.current);
        if (c.current) {
            ASSERT_NE(layout.getPrintParam(), nullptr);
            EXPECT_FALSE(layout.isPrintParamCurrent()) << "a held document answers for itself";
        }
    }
}

TEST_F(LayoutDirTest, ALayoutDocumentIsReadableFromAnIntactFileOrAfterItsRestore)
{
    // No job folder is made for JOB_A; reading the layout document does not depend on one.
    writeLayout({JOB_A});
    const QString path =
        i_sLayout + QLatin1Char('/') + QString::fromLatin1(XmlLayout::MY_FILE_NAME);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    {
        LayoutDir layout(METHOD, i_sLayout);
        EXPECT_TRUE(layout.isLayoutParamReadable());
    }
    // A cut-off file is restored from its backup by the load the check falls back to.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(saved.left(saved.size() / 2));
    file.close();
    LayoutDir layout(METHOD, i_sLayout);
    EXPECT_TRUE(layout.isLayoutParamReadable());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The check itself has already repaired the file, byte for byte, before the document is asked
    // for. Calling it can therefore write to disk.
    EXPECT_EQ(file.readAll(), saved);
    ASSERT_NE(layout.getLayoutParam(), nullptr);
    EXPECT_EQ(layout.getLayoutParam()->queryJobCounts(), 1);
}

TEST_F(LayoutDirTest, PrintLoggerOpensOnce)
{
    LayoutDir layout(METHOD, i_sLayout);
    foundation::Logger *logger = layout.getPrintLogger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(layout.getPrintLogger(), logger);
    // The logger writes into the layout's own folder, so it is let go before the test ends.
    layout.disposePrintLogger();
}

} // namespace
} // namespace kelp::jobstore
