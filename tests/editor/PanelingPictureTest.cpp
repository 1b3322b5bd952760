// The paneling and position adjustment sub-panels in one host frame, with one job selected and
// with none, in millimetres and in inches: each text is a localised one (no undefined-text
// marker), every picture is found, and a picture of each frame is saved (KELP_SCREENSHOT_DIR,
// else the temporary folder) for a look.
#include "PanelingTestSupport.h"

#include "../common/TestSupport.h"

#include "editor/ui/PanelOffsetPanel.h"
#include "editor/ui/PanelSealCopyPanel.h"
#include "editor/ui/PanelSizePanel.h"
#include "editor/ui/PanelTypePanel.h"
#include "editor/ui/PosAdjLedPanel.h"
#include "editor/ui/PosAdjRegisterMarkPanel.h"
#include "editor/ui/PosAdjSuperposePanel.h"

#include "gui/IfImageResource.h"

#include "settings/AbPropModel.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/ToolTipLocalizer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace kelp::editor::editortest {
namespace {

// The pictures as installed: read from the source tree's image folder.
class InstalledPictures final : public gui::IfImageResource {
public:
    // A missing or unreadable file gives a null QImage, which becomes an empty optional, so a
    // caller can tell "no picture" from a picture.
    std::optional<QImage> loadImage(const QString &name) const override
    {
        QImage image(test::sourcePath(QStringLiteral("install/Image/") + name));
        return image.isNull() ? std::nullopt : std::optional(image);
    }
    // Tests only that the file is there and decodes nothing: a damaged picture would count as
    // existing here yet still come back empty from loadImage.
    bool isExistImage(const QString &name) const override
    {
        return QFile::exists(test::sourcePath(QStringLiteral("install/Image/") + name));
    }
};

// Swaps process-wide state for the length of a test: the picture source becomes the source tree's
// image folder, and the text and tool-tip tables are copied into the test's own folder. The
// destructor undoes the swap, so tests that run later in the same process do not depend on this
// one.
class PanelingPictureTest : public SubPanelFixture {
protected:
    // setInstance hands back the source that was active before, which is kept for the destructor.
    PanelingPictureTest() : i_pPrevImages(gui::IfImageResource::setInstance(&i_oPictures))
    {
        // QFile::copy creates no folders, so Localize has to exist before the two tables are
        // copied into it.
        QDir().mkpath(i_oDir.path() + QStringLiteral("/Localize"));
        for (const QString &table : {QStringLiteral("Literal.properties"), QStringLiteral("ToolTip.properties")})
            QFile::copy(test::sourcePath(QStringLiteral("install/Localize/") + table),
                        i_oDir.path() + QStringLiteral("/Localize/") + table);
        // Reset only after the copy, so that the tables are already in place when the localizers
        // next look for them.
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
    }
    // Puts the previous picture source back while i_oPictures still exists; the members are
    // destroyed after this body, and the global pointer would otherwise be left pointing at a dead
    // object.
    ~PanelingPictureTest() override
    {
        gui::IfImageResource::setInstance(i_pPrevImages);
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
    }

    // An unset variable reads as an empty string, so unset and set-but-empty both fall back to the
    // temporary folder.
    static QString pictureDir()
    {
        const QString dir = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KELP_SCREENSHOT_DIR"));
        return dir.isEmpty() ? QDir::tempPath() : dir;
    }
    // Returns the offending texts rather than a flag, so a failure can print them. It looks
    // through labels and buttons at any depth, both their text and their tool tip; group box
    // titles and other widgets are not examined.
    static QStringList undefinedTexts(const QWidget &frame)
    {
        QStringList undefined;
        for (const QLabel *label : frame.findChildren<QLabel *>())
            for (const QString &text : {label->text(), label->toolTip()})
                if (text.contains(QStringLiteral("Undefined [")))
                    undefined << text;
        for (const QAbstractButton *button : frame.findChildren<QAbstractButton *>())
            for (const QString &text : {button->text(), button->toolTip()})
                if (text.contains(QStringLiteral("Undefined [")))
                    undefined << text;
        return undefined;
    }

    // Must stay declared before i_pPrevImages: members are initialised in declaration order, and
    // the initialiser of i_pPrevImages registers this object.
    InstalledPictures i_oPictures;
    const gui::IfImageResource *i_pPrevImages;
    PanelingMediator i_oPaneling;
};

// Runs four rounds, two units by job or no job, each with new panels in a new frame and one
// picture saved at its end.
TEST_F(PanelingPictureTest, EveryPanelInAHostFrame)
{
    auto printer = std::make_shared<TestPosAdjPrinter>();
    // The points differ in both directions and lie within the 610 x 420 table, so the reading
    // gives a rectangle rather than one point or an error.
    printer->oPoints = IfPosAdjPrinter::Points{QPoint(10, 10), QPoint(300, 200)};
    const std::shared_ptr<const settings::AbPropModel> roll;
    for (int unit : {0, 1}) {
        for (bool withJob : {true, false}) {
            SCOPED_TRACE(std::string(unit ? "inch" : "mm") + (withJob ? ", one job" : ", no job"));
            // Set before the round's panels are built, so no panel has to change units during its
            // life.
            i_pEnv->setLengthUnit(unit);
            // Unit and job flag are part of the name, which keeps the jobs of the four rounds
            // apart.
            auto job = pageJob(QStringLiteral("j_%1_%2").arg(unit).arg(withJob), 210, 297, [](XmlEdit &edit) {
                edit.setPanelType(XmlEdit::IDX_PANEL_B);
                edit.setPanelSizeWay(XmlEdit::IDX_PANEL_WAY_NUM);
                edit.setPanelScanCounts(3);
                edit.setPanelFeedCounts(2);
                // An offset of 1 over 3: the 3 lies within the denominator limits 2 to 9999 given
                // to the offset panel below.
                edit.setPanelOffsetChild(1);
                edit.setPanelOffsetMother(3);
                edit.setSealCounts(12);
                edit.setSealScanCounts(4);
            });
            auto other = pageJob(QStringLiteral("o_%1_%2").arg(unit).arg(withJob), 100, 100);
            job->getPositionJob()->setOffset(PtDouble(25.0, 10.0));
            // The job is built in either case; only this pointer, the job state and the superpose
            // list decide whether the panels see it.
            const std::shared_ptr<EditJobStructure> single = withJob ? job : nullptr;
            i_oState.i_iJobState = withJob ? ImageEditState::JOB_SINGLE : ImageEditState::JOB_NONE;
            i_oState.i_iEditMode = ImageEditState::EDIT_PANEL;

            // Owns every panel of the round through the group boxes and their layouts. Being
            // declared after the jobs, it is destroyed before them, so no panel outlives its
            // target.
            QWidget frame;
            auto *grid = new QGridLayout(&frame);
            auto *type = new PanelTypePanel(QStringLiteral("pl___e310"), &i_oState, &i_oPaneling, roll);
            type->forceSetTarget(&i_oPrint, single);
            auto *size = new PanelSizePanel(QStringLiteral("pl___e330"), &i_oState, &i_oPaneling);
            size->forceSetScanLimit(0.0, 2500.0);
            size->forceSetFeedLimit(0.0, 100000.0);
            size->forceSetTarget(single);
            auto *offset = new PanelOffsetPanel(QStringLiteral("pl___e320"), &i_oState, &i_oPaneling);
            offset->forceSetDenominatorLimit(2, 9999);
            offset->forceSetTarget(single);
            auto *seal = new PanelSealCopyPanel(QStringLiteral("pl___e340"), &i_oState, &i_oPaneling);
            seal->forceSetCopyLimit(1, 2500.0, 100000.0);
            seal->forceSetTarget(single);
            auto *superpose = new PosAdjSuperposePanel(&i_oState, &i_oPaneling);
            // Superposing needs a second job to align with the first, so this panel gets both
            // while the others get one.
            superpose->forceSetTarget(&i_oPrint, &i_oArea, withJob ? PosAdjSuperposePanel::JobList{job, other}
                                                                   : PosAdjSuperposePanel::JobList{});
            auto *mark = new PosAdjRegisterMarkPanel(&i_oState, &i_oPaneling, printer, DimDouble(610, 420));
            mark->forceSetTarget(single, &i_oArea);
            auto *led = new PosAdjLedPanel(&i_oState, &i_oPaneling, printer, DimDouble(610, 420));
            led->forceSetImageOriginLimit(0.0, 610.0, 0.0, 420.0);
            led->forceSetTarget(single, &i_oArea);
            const QList<QList<std::pair<const char *, QWidget *>>> columns = {
                {{"Paneling", type}, {"Paneling size", size}, {"Paneling offset", offset}},
                {{"Seal copy", seal}, {"Superpose", superpose}, {"Register mark", mark}},
                {{"LED pointer", led}}};
            for (int column = 0; column < columns.size(); ++column) {
                int row = 0;
                for (const auto &[title, panel] : columns[column]) {
                    auto *box = new QGroupBox(QString::fromLatin1(title), &frame);
                    auto *inner = new QGridLayout(box);
                    inner->setContentsMargins(2, 2, 2, 2);
                    inner->addWidget(panel, 0, 0);
                    // A column holding a single panel spans all three rows, so the tall LED panel
                    // stands beside the stacks of three.
                    grid->addWidget(box, row++, column, columns[column].size() == 1 ? 3 : 1, 1);
                }
            }
            frame.resize(980, 620);
            frame.show();
            QApplication::processEvents();


            type->forceDisp();
            size->forceDisp();
            offset->forceDisp();
            seal->forceDisp();
            superpose->forceDisp();
            mark->forceDisp();
            // The LED panel disables its controls in paneling mode, so the mode changes only now,
            // after the paneling panels have been displayed in theirs. They are not displayed
            // again, so the picture shows both modes side by side.
            i_oState.i_iEditMode = ImageEditState::EDIT_NORMAL;
            led->forceDisp();
            // Without a job the button is disabled, and press would report that as a failure.
            if (withJob)
                press(*led, PosAdjLedPanel::BTN_GET_POSITION);
            QApplication::processEvents();

            EXPECT_TRUE(undefinedTexts(frame).isEmpty()) << undefinedTexts(frame).join(u'|').toStdString();
            // Every picture radio and button shows its picture.
            for (const char *key : {PanelTypePanel::RDO_TYPE_A, PosAdjLedPanel::BTN_LED_AREA_FIT_BOTH,
                                    PosAdjLedPanel::anchorKey(PosAdjLedPanel::Group::PrintArea, PosAdjLedPanel::MOVE_RIGHT,
                                                              PosAdjLedPanel::MOVE_BOTTOM)})
                EXPECT_FALSE(frame.findChild<QAbstractButton *>(QString::fromLatin1(key))->icon().isNull()) << key;
            // The offset panel's picture sits on a label, not on a button, so the icon check above
            // does not cover it.
            EXPECT_FALSE(frame.findChild<QLabel *>(QString::fromLatin1(PanelOffsetPanel::LBL_IMAGE))->pixmap().isNull());
            // One name per round, for example kelp-paneling-subpanels-mm-job.png; a later run
            // overwrites the four files.
            const QString file = pictureDir() +
                                 QStringLiteral("/kelp-paneling-subpanels-%1-%2.png")
                                     .arg(unit ? QStringLiteral("inch") : QStringLiteral("mm"),
                                          withJob ? QStringLiteral("job") : QStringLiteral("none"));
            // save creates no folder, so a folder named in KELP_SCREENSHOT_DIR must already exist
            // or the check fails.
            EXPECT_TRUE(frame.grab().save(file)) << file.toStdString();
        }
    }
}

} // namespace
} // namespace kelp::editor::editortest
