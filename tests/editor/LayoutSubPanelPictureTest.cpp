// Every layout edit sub-panel in one host frame, with one job selected and with none, in
// millimetres and in inches: each text is a localised one (no undefined-text marker), and a
// picture of each frame is saved (KELP_SCREENSHOT_DIR, else the temporary folder) for a look.
#include "LayoutSubPanelTestSupport.h"

#include "../common/TestSupport.h"

#include "editor/PlaceAlignParam.h"
#include "editor/ui/BasicCopyPanel.h"
#include "editor/ui/BasicMirrorPanel.h"
#include "editor/ui/BasicMovePanel.h"
#include "editor/ui/BasicReversePanel.h"
#include "editor/ui/BasicRotatePanel.h"
#include "editor/ui/BasicScalePanel.h"
#include "editor/ui/CompositeDischargePanel.h"
#include "editor/ui/ImgBorderPanel.h"
#include "editor/ui/ImgEdgePanel.h"
#include "editor/ui/ImgTrimmingPanel.h"
#include "editor/ui/PlaceAlignPanel.h"
#include "editor/ui/PlaceAlignParamPanel.h"
#include "editor/ui/PlaceWholePanel.h"

#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerPanel.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/ToolTipLocalizer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace kelp::editor::editortest {
namespace {

// Puts the layout edit sub-panels into one frame and renders it in four passes: millimetres and
// inches, each with and without a job. The constructor provides the text tables and resets the
// localizers, which has to happen before a panel asks for a text. A pass hands out the targets,
// shows the frame, refreshes the panels, scans the widget texts for the undefined marker and saves
// a picture. The passes share one mediator, and its list must stay empty because displaying is not
// an edit.
class LayoutSubPanelPictureTest : public SubPanelFixture {
protected:
    LayoutSubPanelPictureTest()
    {
        // QFile::copy does not create folders, so the target folder has to exist before the tables
        // are copied.
        QDir().mkpath(i_oDir.path() + QStringLiteral("/Localize"));
        for (const QString &table : {QStringLiteral("Literal.properties"), QStringLiteral("ToolTip.properties")})
            QFile::copy(test::sourcePath(QStringLiteral("install/Localize/") + table),
                        i_oDir.path() + QStringLiteral("/Localize/") + table);
        // The reset comes after the copies, so that texts requested from here on are looked up
        // with the tables in place.
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
    }
    // Resets again so that texts loaded for this test do not carry over to later ones. The body
    // runs before the base fixture is torn down, while i_oDir still exists.
    ~LayoutSubPanelPictureTest() override
    {
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
    }

    // An unset variable and an empty one both lead to the temporary folder. A folder named by the
    // variable must already exist: it is not created here, and the save in the test would then
    // fail.
    static QString pictureDir()
    {
        const QString dir = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KELP_SCREENSHOT_DIR"));
        return dir.isEmpty() ? QDir::tempPath() : dir;
    }

    // Every text the frame shows that is not a localised one.
    static QStringList undefinedTexts(const QWidget &frame)
    {
        // findChildren searches the whole widget tree, so widgets deep inside a panel are covered,
        // whether visible or not. Texts of entry fields are not collected, as they hold values and
        // not localised words.
        QStringList texts;
        for (const QLabel *label : frame.findChildren<QLabel *>())
            texts << label->text() << label->toolTip();
        for (const QAbstractButton *button : frame.findChildren<QAbstractButton *>())
            texts << button->text() << button->toolTip();
        // Entries of a closed combo box do not show in the picture, so they are gathered one by
        // one here.
        for (const QComboBox *combo : frame.findChildren<QComboBox *>()) {
            texts << combo->toolTip();
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
        for (const QGroupBox *box : frame.findChildren<QGroupBox *>())
            texts << box->title();
        QStringList undefined;
        for (const QString &text : texts) {
            // The marker may stand anywhere in the text, so a caption that mixes good and
            // undefined parts is caught too.
            if (text.contains(QStringLiteral("Undefined [")))
                undefined << text;
        }
        return undefined;
    }
};

TEST_F(LayoutSubPanelPictureTest, EverySubPanelInAHostFrame)
{
    // Declared outside the loops because the arrangement panel keeps working on it through a
    // pointer; it outlives the frame of each pass.
    PlaceAlignParam param;
    param.setMargin(DimDouble(5, 5));
    i_oPrint.setDeviceProfileName(QStringLiteral("Plain"));
    for (int unit : {0, 1}) {
        for (bool withJob : {true, false}) {
            const std::string name = std::string(unit ? "inch" : "mm") + (withJob ? ", one job" : ", no job");
            SCOPED_TRACE(name);
            // The unit has to be set before the panels of this pass are made, as the fixture asks.
            i_pEnv->setLengthUnit(unit);
            // The key carries unit and selection, so no two passes use the same one. The job is
            // made in the passes without a selection as well, but is then not handed to a panel.
            auto job = pageJob(QStringLiteral("j_%1_%2").arg(unit).arg(withJob), 210, 297, [](XmlEdit &edit) {
                edit.setScaleFixedRatio(true);
                edit.setDuplicateCount(3);
                edit.setDuplicateIntervalWay(XmlEdit::IDX_DUP_WAY_PITCH);
                edit.setAutoDischargeComposition(CompositeDischargePanel::VALUE_WHOLE);
                edit.setPageNest(true);
            });
            job->getEditParam()->setOrgImageTrimLeft(20.0);
            job->getEditParam()->setOrgImageTrimTop(30.0);
            // One pixel per millimetre: at the fixture's 25.4 dpi a page of 210 x 297 mm has 210 x
            // 297 dots, the size of this image.
            QImage page(210, 297, QImage::Format_RGB32);
            page.fill(QColor(70, 130, 180));
            // The job folder has no preview file; the picture stands in for the first page.
            const_cast<QList<QImage> &>(job->getJobImages()) = QList<QImage>{page};
            // Panels that edit a whole selection take a list, which is empty without a job; the
            // others take a single job or null. Both forms and the job state must describe the
            // same selection.
            const BasicScalePanel::JobList jobs =
                withJob ? BasicScalePanel::JobList{job} : BasicScalePanel::JobList{};
            const std::shared_ptr<EditJobStructure> single = withJob ? job : nullptr;
            i_oState.i_iJobState = withJob ? ImageEditState::JOB_SINGLE : ImageEditState::JOB_NONE;

            // Declared after the job, so it is destroyed first, together with the panels it owns.
            QWidget frame;
            auto *grid = new QGridLayout(&frame);
            auto *scale = new BasicScalePanel(&i_oState, &i_oMediator);
            scale->forceSetTarget(jobs);
            auto *copies = new BasicCopyPanel(&i_oState, &i_oMediator);
            copies->forceSetTarget(single);
            auto *move = new BasicMovePanel(&i_oState, &i_oMediator);
            move->forceSetTarget(jobs);
            auto *rotate = new BasicRotatePanel(&i_oState, &i_oMediator);
            rotate->forceSetTarget(jobs);
            auto *mirror = new BasicMirrorPanel(&i_oState, &i_oMediator);
            mirror->forceSetTarget(jobs);
            auto *reverse = new BasicReversePanel(&i_oState, &i_oMediator);
            reverse->forceSetTarget(single);
            auto *trimming = new ImgTrimmingPanel(&i_oState, &i_oMediator);
            trimming->forceSetTarget(&i_oPrint, single);
            auto *edge = new ImgEdgePanel(&i_oState, &i_oMediator);
            edge->forceSetTarget(single);
            auto *border = new ImgBorderPanel(&i_oState, &i_oMediator);
            border->forceSetTarget(jobs);
            auto *align = new PlaceAlignParamPanel(&i_oState, &i_oMediator);
            align->forceSetTarget(withJob ? &param : nullptr);
            auto *pages = new PlaceAlignPanel(&i_oState, &i_oMediator);
            pages->forceSetTarget(single);
            auto *whole = new PlaceWholePanel(&i_oState, &i_oMediator);
            whole->forceSetTarget(withJob ? &i_oArea : nullptr);
            // This lookup ignores the profile name and returns 4 for any of them, so the discharge
            // choice does not depend on the profile set above.
            auto *discharge = new CompositeDischargePanel(&i_oState, &i_oMediator,
                                                          [](const QString &) { return std::optional<int>(4); });
            discharge->forceSetTarget(&i_oPrint, single);
            const QList<std::pair<const char *, QWidget *>> column0 = {
                {"Scale", scale}, {"Copies", copies}, {"Move", move}, {"Rotate", rotate},
                {"Mirror", mirror}, {"Reverse", reverse}};
            const QList<std::pair<const char *, QWidget *>> column1 = {{"Trimming", trimming}};
            const QList<std::pair<const char *, QWidget *>> column2 = {
                {"Edge", edge}, {"Border", border}, {"Placement", align}, {"Pages", pages},
                {"Whole layout", whole}, {"Discharge", discharge}};
            // The three lists become the grid columns from left to right, and a panel's place in
            // its list becomes its row.
            int column = 0;
            for (const auto *list : {&column0, &column1, &column2}) {
                int row = 0;
                for (const auto &[title, panel] : *list) {
                    auto *box = new QGroupBox(QString::fromLatin1(title), &frame);
                    auto *inner = new QGridLayout(box);
                    inner->setContentsMargins(2, 2, 2, 2);
                    // The panels were made without a parent. Adding one to the layout of its box
                    // hands it to that box, and the box belongs to the frame, so nothing has to be
                    // deleted by hand.
                    inner->addWidget(panel, 0, 0);
                    // Trimming stands alone in its column and spans six rows, the number of panels
                    // in each of the outer columns. If a column grows, the span has to follow.
                    grid->addWidget(box, row++, column, list == &column1 ? 6 : 1, 1);
                }
                ++column;
            }
            frame.resize(1100, 760);
            frame.show();
            // Lets the pending show and layout events run, so the panels have their real sizes
            // before they are refreshed.
            QApplication::processEvents();
            scale->forceDisp();
            copies->forceDisp();
            move->forceDisp();
            rotate->forceDisp();
            mirror->forceDisp();
            reverse->forceDisp();
            trimming->forceDisp();
            edge->forceDisp();
            border->forceDisp();
            align->forceDisp();
            pages->forceDisp();
            whole->forceDisp();
            discharge->forceDisp();
            // Lets what the refresh has posted take effect before the texts are read and the frame
            // is grabbed.
            QApplication::processEvents();

            EXPECT_TRUE(undefinedTexts(frame).isEmpty()) << undefinedTexts(frame).join(u'|').toStdString();
            const QString file = pictureDir() +
                                 QStringLiteral("/kelp-layout-subpanels-%1-%2.png")
                                     .arg(unit ? QStringLiteral("inch") : QStringLiteral("mm"),
                                          withJob ? QStringLiteral("job") : QStringLiteral("none"));
            // A failed save fails the test, with the file path in the message.
            EXPECT_TRUE(frame.grab().save(file)) << file.toStdString();
            if (withJob) {
                // The source page shows inside the trimming frame.
                gui::StrategicViewer *viewer = trimming->getViewerPanel()->getViewer();
                const QImage canvas = viewer->grab().toImage();
                // The page has one colour throughout, so the middle of the viewer shows it
                // whichever point of the page lies there. The centre is taken from the grabbed
                // image, which keeps it right on displays with a scale factor.
                EXPECT_EQ(canvas.pixelColor(canvas.width() / 2, canvas.height() / 2), QColor(70, 130, 180));
            }
            EXPECT_TRUE(i_oMediator.calls.isEmpty()) << reportsOf(i_oMediator.calls);
        }
    }
}

} // namespace
} // namespace kelp::editor::editortest
