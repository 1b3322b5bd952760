// Fixture of the shell tests: the job store's temporary installation with registered printers
// and directory controllers, complete stored jobs with real thumbnails, and a main window that
// records what the job tabler tells it.
#pragma once

#include "../jobstore/IntakeTestSupport.h"

#include "shell/IfMainWindowMediator.h"
#include "shell/IfTablerMediator.h"
#include "shell/JobInfo.h"

#include "jobmodel/PropJobDir.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"
#include "jobstore/LayoutDir.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtGui/QImage>

namespace kelp::shell::shelltest {

// The main window as commands and enable checkers see it: the tabler and method the test sets,
// and guidance lines as "info <text>", "quiet <text>", "warn <text>", "error <text>",
// "advice <text>".
class GuidanceMainWindow : public IfMainWindowMediator {
public:
    AbJobTabler *getTabler() override { return i_pTabler; }
    int getMethod() override { return i_iMethod; }
    void showInfo(const QString &text) override { i_sLine_l << QStringLiteral("info ") + text; }
    void showQuietInfo(const QString &text) override
    {
        i_sLine_l << QStringLiteral("quiet ") + text;
    }
    void showWarning(const QString &text) override { i_sLine_l << QStringLiteral("warn ") + text; }
    void showError(const QString &text) override { i_sLine_l << QStringLiteral("error ") + text; }
    void showAdvice(const QString &text) override { i_sLine_l << QStringLiteral("advice ") + text; }
    QWidget *getWindowWidget() override { return nullptr; }

    AbJobTabler *i_pTabler = nullptr;
    int i_iMethod = 0;
    QStringList i_sLine_l;
};

// Records every call as one line: "quiet <text>", "info <text>", "warn <text>", "advice <text>",
// "progress <n>", "view <printer> <key>", "clear <printer>", "count <printer>", "jobs".
class RecordingMediator final : public IfTablerMediator {
public:
    void showQuietInfo(const QString &text) override
    {
        i_sLine_l << QStringLiteral("quiet ") + text;
    }
    void showInformation(const QString &text) override
    {
        i_sLine_l << QStringLiteral("info ") + text;
    }
    void showWarning(const QString &text) override { i_sLine_l << QStringLiteral("warn ") + text; }
    void showAdvice(const QString &text) override { i_sLine_l << QStringLiteral("advice ") + text; }
    void setProgress(int percent) override
    {
        i_sLine_l << QStringLiteral("progress %1").arg(percent);
    }
    void setProgressView(int printerNo, qint64 key) override
    {
        i_sLine_l << QStringLiteral("view %1 %2").arg(printerNo).arg(key);
    }
    void clearProgressView(int printerNo) override
    {
        i_sLine_l << QStringLiteral("clear %1").arg(printerNo);
    }
    void reportExecJobCountChanged(int printerNo) override
    {
        i_sLine_l << QStringLiteral("count %1").arg(printerNo);
    }
    void updateJobCount() override { i_sLine_l << QStringLiteral("jobs"); }
    QObject *getGuidancePane() override { return nullptr; }

    // The lines that start with the prefix, in order.
    QStringList lines(const QString &prefix) const
    {
        QStringList found;
        for (const QString &line : i_sLine_l)
            if (line.startsWith(prefix))
                found << line;
        return found;
    }
    QStringList i_sLine_l;
};

inline QString message(const char *key, const QVariant &a0 = QVariant(),
                       const QVariant &a1 = QVariant())
{
    QVariantList args;
    if (a0.isValid())
        args << a0;
    if (a1.isValid())
        args << a1;
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), args);
}

// What a stored job made by the fixture holds.
struct StoredJob {
    QString sInput = QStringLiteral("Input.ps");
    QString sFormat = QStringLiteral("PostScript");
    int iSize = 1234;
    QDateTime dtDate = QDateTime(QDate(2024, 1, 31), QTime(14, 25, 1));
    int iPrinterNo = 1;
    QString sLayout = QString(); // the job's own key when empty
    QColor oThumb = Qt::red;
};

class TablerFixture : public jobstore::intaketest::StoreFixture {
protected:
    TablerFixture()
    {
        EXPECT_TRUE(i_oDirs.isRegistered());
        addPrinter(1, QStringLiteral("010501"));
    }

    static QString key(int n) { return jobstore::intaketest::StoreFixture::key(n); }

    // A stored editable job that counts as complete, its layout holding only itself unless
    // sLayout names a layout made with makeGroup.
    void makeStoredJob(int method, const QString &jobKey, const StoredJob &stored = StoredJob())
    {
        jobstore::JobDir job(method, makeJobFolder(method, jobKey));
        job.setPrinterNo(stored.iPrinterNo);
        const QString layoutName = stored.sLayout.isEmpty() ? jobKey : stored.sLayout;
        job.setLayoutDir(layoutName);
        job.setInputFilePath(job.getThisDir() + QLatin1Char('/') + stored.sInput);
        writeFile(job.getThisDir() + QLatin1Char('/') + stored.sInput, "%!PS\n");
        ASSERT_TRUE(job.savePropDir());
        jobmodel::XmlSpool *spool = job.createSpoolInfo();
        spool->setSpooled(foundation::AppStat::getInstance().getCore());
        spool->setPages(1);
        spool->setFormat(stored.sFormat);
        spool->setSpoolFileSize(stored.iSize);
        spool->setDate(stored.dtDate);
        spool->setPreviewFileBaseName(QStringLiteral("Preview"));
        spool->setThumbnailFileBaseName(QStringLiteral("Thumbnail"));
        ASSERT_TRUE(job.saveSpoolInfo());
        job.createEditParam();
        ASSERT_TRUE(job.saveEditParam());
        QImage thumb(8, 6, QImage::Format_RGB32);
        thumb.fill(stored.oThumb);
        const QString thumbPath =
            job.getThisDir() + QLatin1Char('/') + spool->queryThumbnailFileName(1);
        ASSERT_TRUE(thumb.save(thumbPath, "JPG")) << thumbPath.toStdString();
        writeFile(job.getThisDir() + QLatin1Char('/') + spool->queryJpegFileName(1));
        if (stored.sLayout.isEmpty())
            makeGroup(method, jobKey, {jobKey}, foundation::JobStatLiteral::IDX_GRP_NONE);
    }

    // A layout folder placing the jobs, of that group kind.
    void makeGroup(int method, const QString &name, const QStringList &jobs, int groupKind)
    {
        jobstore::LayoutDir layout(method, makeLayoutFolder(method, name));
        layout.createPrintParam();
        ASSERT_TRUE(layout.savePrintParam());
        jobmodel::XmlLayout *document = layout.createLayoutParam();
        for (const QString &job : jobs)
            document->addJob(job);
        document->setGroupKind(groupKind);
        ASSERT_TRUE(layout.saveLayoutParam());
        writeFile(layout.getThisDir() + QLatin1Char('/') + jobstore::LayoutDir::getAreaFileName(),
                  QByteArray("<java/>"));
    }

    jobstore::jobstoretest::RegisteredDirControlers i_oDirs;
    RecordingMediator i_oMediator;
};

} // namespace kelp::shell::shelltest
