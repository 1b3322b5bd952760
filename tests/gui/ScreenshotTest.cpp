// A picture of a sample frame with a table pane, an image list and a guidance pane, written
// under the build folder for a person to look at. It is not compared with anything: it must
// render without error.
#include "PaneTestSupport.h"

#include "gui/ImageListModel.h"
#include "gui/ui/AbMappableFrame.h"
#include "gui/ui/GuidancePane.h"
#include "gui/ui/ImageListPane.h"
#include "gui/ui/SafetyProgressBar.h"
#include "gui/ui/TablePane.h"

#include "foundation/logging/MsgIssue.h"

#include <QtCore/QDir>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

using foundation::MsgIssue;

// Steps the hue by 70 degrees per picture, so the four thumbnails get 0, 70, 140 and 210; the
// remainder keeps larger indexes within the colour circle. The index counts from 0, the page label
// from 1.
QImage sampleThumbnail(int index)
{
    QImage image(162, 100, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(index * 70 % 360, 120, 230));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Page %1").arg(index + 1));
    return image;
}

class SampleFrame final : public AbMappableFrame {
public:
    // Building from this constructor is what makes the two overrides below run: a call from the
    // base constructor would not reach them. The pointer members already hold their nullptr
    // defaults by then, so those cannot overwrite what is created.
    SampleFrame() { _buildFrame(); }

    // Public because the test adds messages to it and reads its line count; the frame stays its
    // owner.
    GuidancePane *i_oGuide = nullptr;

protected:
    void _createComponents() override
    {
        i_oTable = new TablePane(this);
        i_oTable->setName(QStringLiteral("tl___x900"));
        // Relies on the table pane starting out with a QStandardItemModel; with another model type
        // the cast yields null and the next line would dereference it.
        auto *model = qobject_cast<QStandardItemModel *>(i_oTable->getTable()->model());
        model->setHorizontalHeaderLabels(
            {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Status")});
        const char *rows[][3] = {{"poster.pdf", "A1", "Printed"},
                                 {"banner.eps", "1200 x 300", "RIP"},
                                 {"photo.tif", "A3", "Waiting"}};
        // Each row lists its cells in the order of the header labels, and the model takes
        // ownership of the items.
        for (const auto &row : rows) {
            model->appendRow({new QStandardItem(QString::fromLatin1(row[0])),
                              new QStandardItem(QString::fromLatin1(row[1])),
                              new QStandardItem(QString::fromLatin1(row[2]))});
        }
        i_mprCmp.addComponent(i_oTable);

        auto *images = new ImageListModel;
        for (int i = 0; i < 4; ++i)
            images->addImage(sampleThumbnail(i));
        // Selection and decoration go to different pictures, "Page 2" and "Page 3", so both marks
        // can be seen separately.
        images->setSelected(1, true);
        images->setDecorated(2, true);
        i_oImages =
            new ImageListPane(images, ImageListPane::ONE_SELECTION, ImageListPane::SELECT_RECT,
                              ImageListPane::DECORATE_CROSS, this);
        i_oImages->setName(QStringLiteral("lt___x901"));
        i_mprCmp.addComponent(i_oImages);

        i_oGuide = new GuidancePane(3, 60, this);
        i_oGuide->setObjectName(QStringLiteral("sp___x902"));
        // Fixed policies keep the scroll bars the same however long the messages are.
        i_oGuide->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        i_oGuide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        i_mprCmp.addComponent(i_oGuide);

        // Unlike the three panes, the bar gets no name and is not added to i_mprCmp.
        i_oProgress = new SafetyProgressBar(Qt::Horizontal, 0, 100, this);
        i_oProgress->setValue(40);
    }
    // Places what _createComponents() made, so it can only run after it.
    void _layoutComponents() override
    {
        auto *central = new QWidget(this);
        auto *grid = new QGridLayout(central);
        grid->addWidget(i_oTable, 0, 0);
        grid->addWidget(i_oImages, 0, 1);
        // Progress bar and guidance pane span both columns. The table and the image list share the
        // width 3 to 1, and row 0 alone takes any spare height.
        grid->addWidget(i_oProgress, 1, 0, 1, 2);
        grid->addWidget(i_oGuide, 2, 0, 1, 2);
        grid->setColumnStretch(0, 3);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(0, 1);
        setCentralWidget(central);
        resize(640, 420);
    }

private:
    TablePane *i_oTable = nullptr;
    ImageListPane *i_oImages = nullptr;
    SafetyProgressBar *i_oProgress = nullptr;
};

class ScreenshotTest : public panetest::LocalizedFixture {};

// Fills the guidance pane with one message of each colour, renders the frame and saves it.
TEST_F(ScreenshotTest, SampleFrameRendersIntoAPicture)
{
    SampleFrame frame;
    frame.setWindowTitle(QStringLiteral("Kelp sample frame"));
    frame.i_oGuide->addMessage(QStringLiteral("Job poster.pdf was printed."), MsgIssue::COLOR_INFO);
    frame.i_oGuide->addMessage(QStringLiteral("Media is running low."), MsgIssue::COLOR_WARN);
    frame.i_oGuide->addMessage(QStringLiteral("Printer 2 does not answer."), MsgIssue::COLOR_ERR);
    frame.i_oGuide->addMessage(QStringLiteral("Check the USB cable."), MsgIssue::COLOR_ADVICE);
    // Lets queued layout and update events run before the frame is grabbed.
    QApplication::processEvents();

    const QImage picture = frame.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // mkpath() also succeeds when the folder exists, so a repeated run simply replaces the
    // picture.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/SampleFrame.png");
    ASSERT_TRUE(picture.save(path, "PNG"));

    // Reads the size back from the file, which shows that a readable picture was written and not
    // merely that save() returned true.
    QImageReader reader(path);
    EXPECT_EQ(reader.size(), picture.size());
    // Three is the line count given to the constructor; the four messages added do not change it.
    EXPECT_EQ(frame.i_oGuide->getLine(), 3);
}

} // namespace
} // namespace kelp::gui
