// The roll colour, flatbed colour and roll RIP-separation panes with one job, in millimetres and
// in inches: every text is a localised one, and a picture of each is saved (KELP_SCREENSHOT_DIR,
// else the temporary folder) for a look.
#include "LayoutSubPanelTestSupport.h"

#include "../common/TestSupport.h"
#include "../settings/ModelTestSupport.h"

#include "editor/IfImageEditRoot.h"
#include "editor/ui/IfLayoutPreviewPanel.h"
#include "editor/ui/ImageEditPanelVariants.h"

#include "gui/IfImageResource.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/ToolTipLocalizer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace kelp::editor::editortest {
namespace {

// A plain preview: the print area and the jobs' count, enough to see where the preview sits.
class PicturePreview final : public QWidget, public IfLayoutPreviewPanel {
public:
    QWidget *asWidget() override { return this; }
    void forceSetTarget(jobmodel::XmlPrint *, jobmodel::AbXmlArea *, const JobList &,
                        ImageEditJobMapper *) override
    {
    }
    void forceSetScaleScanLimit(double, double) override {}
    void forceSetScaleFeedLimit(double, double) override {}
    void forceSetPopupMenu(QMenu *) override {}
    void forceDisp() override { update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(230, 230, 230));
        // A one pixel pen draws the right and bottom edge one pixel beyond the rectangle's size,
        // so -11 on those sides leaves the same 10 pixel margin as on the left and top.
        painter.drawRect(rect().adjusted(10, 10, -11, -11));
    }
};

class PicturePreviewFactory final : public IfLayoutPreviewFactory {
public:
    IfLayoutPreviewPanel *create(IfLayoutMediator *, const QString &) override
    {
        return new PicturePreview;
    }
};

// The pictures the sub-panels show, from the source tree's install folder.
class PanePictures final : public gui::IfImageResource {
public:
    std::optional<QImage> loadImage(const QString &name) const override
    {
        // A file that is absent or cannot be decoded gives a null QImage, which is turned into
        // nullopt so that callers need to test the optional alone.
        QImage image(test::sourcePath(QStringLiteral("install/Image/") + name));
        return image.isNull() ? std::nullopt : std::optional(image);
    }
    bool isExistImage(const QString &name) const override
    {
        return QFile::exists(test::sourcePath(QStringLiteral("install/Image/") + name));
    }
};

// Gives the panes a root to report to while nothing reacts, since this test looks at texts and
// pictures and not at reports.
class QuietRoot final : public IfImageEditRoot {
public:
    void showAdvice(const QString &) override {}
    void reportEditJobChanged() override {}
    void reportJobOrderChanged() override {}
    void reportClearGroup() override {}
    void reportEditModeChanged() override {}
};

// Replaces process-wide state for the length of a test: the image source, the preview factory and
// the two text tables. The constructor has to finish before a pane is built, and the destructor
// puts the former instances back.
class ImageEditPanePictureTest : public SubPanelFixture {
protected:
    ImageEditPanePictureTest() : i_pPrevImages(gui::IfImageResource::setInstance(&i_oPictures))
    {
        // QFile::copy does not create folders, so the target folder has to exist before the tables
        // are copied into it.
        QDir().mkpath(i_oDir.path() + QStringLiteral("/Localize"));
        for (const QString &table :
             {QStringLiteral("Literal.properties"), QStringLiteral("ToolTip.properties")})
            QFile::copy(test::sourcePath(QStringLiteral("install/Localize/") + table),
                        i_oDir.path() + QStringLiteral("/Localize/") + table);
        // Reset after the copy, so that texts are looked up anew once the tables are in place.
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
        i_pPrev = IfLayoutPreviewFactory::setInstance(&i_oFactory);
    }
    ~ImageEditPanePictureTest() override
    {
        // The installed objects are members of this fixture and are destroyed right after this
        // body, so the global pointers must be moved off them here.
        IfLayoutPreviewFactory::setInstance(i_pPrev);
        gui::IfImageResource::setInstance(i_pPrevImages);
        foundation::LiteralLocalizer::resetForTest();
        foundation::ToolTipLocalizer::resetForTest();
    }

    // Returns the texts that carry the marker of an unresolved key; an empty list means that the
    // labels, buttons, combo boxes and group titles found are localised. findChildren searches the
    // whole tree, so widgets hidden at the moment are read too, and combo boxes are read entry by
    // entry and not just at the current one.
    static QStringList undefinedTexts(const QWidget &frame)
    {
        QStringList texts;
        for (const QLabel *label : frame.findChildren<QLabel *>())
            texts << label->text() << label->toolTip();
        for (const QAbstractButton *button : frame.findChildren<QAbstractButton *>())
            texts << button->text() << button->toolTip();
        for (const QComboBox *combo : frame.findChildren<QComboBox *>())
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        for (const QGroupBox *box : frame.findChildren<QGroupBox *>())
            texts << box->title();
        QStringList undefined;
        for (const QString &text : texts)
            if (text.contains(QStringLiteral("Undefined [")))
                undefined << text;
        return undefined;
    }

    // Declared before i_pPrevImages, because the initialiser of that member already installs the
    // address of this one.
    PanePictures i_oPictures;
    const gui::IfImageResource *i_pPrevImages;
    PicturePreviewFactory i_oFactory;
    IfLayoutPreviewFactory *i_pPrev = nullptr;
    QuietRoot i_oRoot;
};

TEST_F(ImageEditPanePictureTest, PanesOnTheirLayoutTab)
{
    const QString dir = [] {
        const QString set =
            QProcessEnvironment::systemEnvironment().value(QStringLiteral("KELP_SCREENSHOT_DIR"));
        return set.isEmpty() ? QDir::tempPath() : set;
    }();
    QDir().mkpath(dir);
    struct Pane {
        const char *name;
        const char *model;
    };
    // Three panes in two units, each saved in two sizes, make twelve pictures. The second string
    // picks the printer model whose capabilities decide the groups of the pane.
    for (const Pane &p : {Pane{"roll-colour", "010501"}, Pane{"flatbed-colour", "060101"},
                          Pane{"roll-rip-separation", "010401"}}) {
        for (int unit : {0, 1}) {
            SCOPED_TRACE(std::string(p.name) + (unit ? " inch" : " mm"));
            // Set before the pane is constructed, so that the pane is built and filled in the unit
            // under test.
            i_pEnv->setLengthUnit(unit);
            const auto model = settings::PropClassTable::createPropModel(
                QStringLiteral("rip.properties.PropModel") + QLatin1String(p.model),
                settings::modeltest::itemOf(QLatin1String(p.model)));
            std::unique_ptr<AbImageEditPanel> pane;
            const QString name = QLatin1String(p.name);
            if (name == QLatin1String("roll-colour"))
                pane = std::make_unique<VrClImageEditPanel>(&i_oRoot, 0, model);
            else if (name == QLatin1String("flatbed-colour"))
                pane = std::make_unique<FlClImageEditPanel>(&i_oRoot, 0, model);
            else
                pane = std::make_unique<VrRpImageEditPanel>(&i_oRoot, model);
            // Pane name and unit form the key, such as roll-colour_0 and roll-colour_1, so each
            // pass has its own job folder and layout entry. The separation pane gets four pages,
            // one for each plate; the others get one.
            auto job = makeJob(QStringLiteral("%1_%2").arg(name).arg(unit), 210, 297,
                               [](XmlEdit &edit) {
                                   edit.setScaleRatio(DimDouble(100.0, 100.0));
                                   edit.setScaling(true);
                               },
                               name.contains(u"separation") ? 4 : 1);
            auto *spool = job->getSpoolInfo();
            // At 25.4 dots per inch one dot is one millimetre, so a size of 210 x 297 reads the
            // same in dots as in millimetres and agrees with the size given to makeJob.
            spool->setScanDpi(25.4);
            spool->setFeedDpi(25.4);
            spool->setPaperSize(QSize(210, 297));
            spool->setPreviewSize(QSize(210, 297));
            jobmodel::XmlAreaF flatArea;
            flatArea.setDefaults();
            flatArea.setPrintArea(foundation::RectDouble(0.0, 0.0, 1000.0, 2000.0));
            // The cast gives the conditional a common type: pointers to the flatbed and the roll
            // document do not convert to each other, but both convert to their base.
            jobmodel::AbXmlArea *area = name.startsWith(u"flatbed")
                                            ? static_cast<jobmodel::AbXmlArea *>(&flatArea)
                                            : &i_oArea;
            pane->forceSetTarget(&i_oPrint, area, {job});
            pane->resize(1100, 760);
            pane->show();
            pane->loadProperty();
            pane->forceDisp();
            // Lets pending layout and paint events run, so that the texts and the picture show the
            // settled pane.
            QApplication::processEvents();
            EXPECT_TRUE(undefinedTexts(*pane).isEmpty())
                << undefinedTexts(*pane).join(u' ').toStdString();
            const QString file = dir + QStringLiteral("/image-edit-%1-%2.png")
                                           .arg(name, unit ? QStringLiteral("inch") : QStringLiteral("mm"));
            // save returns false when the folder cannot be written, and the path is printed with
            // the failure. A name reads image-edit-roll-colour-mm.png, for example.
            EXPECT_TRUE(pane->grab().save(file)) << file.toStdString();
            // The whole edit column, down to the paneling, position adjustment and tile groups.
            pane->resize(1100, 2600);
            // The new height takes effect in the child widgets through events, so they are
            // processed again before the second picture is taken.
            QApplication::processEvents();
            const QString whole = dir + QStringLiteral("/image-edit-%1-%2-whole.png")
                                            .arg(name, unit ? QStringLiteral("inch") : QStringLiteral("mm"));
            EXPECT_TRUE(pane->grab().save(whole)) << whole.toStdString();
        }
    }
}

} // namespace
} // namespace kelp::editor::editortest
