// The image-list model: elements with their marks, appended in order; bad indices fail.
#include "gui/ImageListModel.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kelp::gui {
namespace {

// Exercises the list model behind the image pane: appending, marks, images made on demand and bad
// indices. Each test image has its own width, so a width read back tells which image a row holds.
// Signal spies count what attached views would be told.
QImage imageOfWidth(int width)
{
    QImage image(width, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(ImageListModel, AppendsElementsWithClearedMarks)
{
    ImageListModel model({imageOfWidth(1)});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // An empty list must not announce an insertion; the two calls after it announce one each,
    // however many images they bring.
    model.addImages({});
    EXPECT_EQ(inserted.count(), 0);
    model.addImages({imageOfWidth(2), imageOfWidth(3)});
    model.addImage(imageOfWidth(4));

    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(inserted.count(), 2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.getImage(i).width(), i + 1);
        EXPECT_FALSE(model.getSelected(i));
        EXPECT_FALSE(model.getDecorated(i));
    }
}

// Marks are written by row and read back by element and by role, which must agree. No dataChanged
// is emitted, so whoever changes a mark has to see to repainting.
TEST(ImageListModel, MarksChangeInPlaceWithoutNotification)
{
    ImageListModel model({imageOfWidth(1), imageOfWidth(2)});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setSelected(1, true);
    model.setDecorated(0, true);

    EXPECT_EQ(changed.count(), 0);
    const ImageListModel::Element first = model.getElementAt(0);
    const ImageListModel::Element second = model.getElementAt(1);
    EXPECT_TRUE(model.getDecorated(first));
    EXPECT_FALSE(model.getSelected(first));
    EXPECT_TRUE(model.getSelected(second));
    EXPECT_EQ(model.getImage(second).width(), 2);
    EXPECT_TRUE(model.data(model.index(1), ImageListModel::SelectedRole).toBool());
    EXPECT_TRUE(model.data(model.index(0), ImageListModel::DecoratedRole).toBool());
}

TEST(ImageListModel, ImagesMadeOnDemandAreAskedForOnceWhenFirstWanted)
{
    ImageListModel model({imageOfWidth(1)});
    QList<int> asked;
    const auto make = [&asked](int i) {
        asked.append(i);
        return imageOfWidth(10 + i);
    };
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addImages(0, make);
    // These become rows 1 to 3, but the maker is called with positions within its own batch, 0 to
    // 2. Row 3 therefore asks for 2 and gets a width of 10 + 2 = 12.
    model.addImages(3, make);
    model.addImage(imageOfWidth(4));
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_TRUE(asked.isEmpty());

    // Rows shown out of order, marks set on rows before or without showing them, each image
    // made once.
    model.setSelected(3, true);
    model.setDecorated(2, true);
    EXPECT_EQ(model.data(model.index(3), Qt::DecorationRole).value<QImage>().width(), 12);
    EXPECT_EQ(model.getImage(1).width(), 10);
    EXPECT_EQ(model.getImage(model.getElementAt(3)).width(), 12);
    EXPECT_TRUE(model.getSelected(3));
    EXPECT_TRUE(model.getDecorated(2));
    EXPECT_TRUE(model.data(model.index(2), ImageListModel::DecoratedRole).toBool());
    // Row 3 was shown first and row 1 next, hence 2 and then 0. Row 2 had its mark set and read
    // without its image being made, and reading row 3 again through its element did not ask a
    // second time.
    EXPECT_EQ(asked, (QList<int>{2, 0}));
    EXPECT_EQ(model.getImage(4).width(), 4);

    // Dropped rows are never made.
    model.removeAllElements();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(asked, (QList<int>{2, 0}));
}

// Index 1 is the first one past a single row, so the upper bound is exclusive. The last check
// shows that the failed calls left the existing row unmarked.
TEST(ImageListModel, IndexOutsideTheModelFails)
{
    ImageListModel model({imageOfWidth(1)});
    EXPECT_THROW(model.setSelected(1, true), std::out_of_range);
    EXPECT_THROW(model.setDecorated(-1, true), std::out_of_range);
    EXPECT_THROW(model.getSelected(5), std::out_of_range);
    EXPECT_FALSE(model.getSelected(0));
}

} // namespace
} // namespace kelp::gui
