// The key set of a directory controller with the handles made so far.
#include "jobstore/HandleTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelp::jobstore {
namespace {

struct Handle {
    int iMade = 0;
};

TEST(HandleTableTest, AHandleTakenToBeDisposedOfIsNeverAnsweredAgain)
{
    // The taker disposes of the handle while it still holds it; a look-up meanwhile, or after,
    // answers none, so the caller makes a new one from the folder.
    HandleTable<Handle> table;
    table.putKey(QStringLiteral("a"));
    table.adopt(QStringLiteral("a"), std::make_shared<Handle>(Handle{1}), true);
    std::shared_ptr<Handle> taken = table.take(QStringLiteral("a"));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(table.find(QStringLiteral("a")), nullptr);
    const std::shared_ptr<Handle> made =
        table.adopt(QStringLiteral("a"), std::make_shared<Handle>(Handle{2}), true);
    EXPECT_EQ(made->iMade, 2);
    taken.reset();
    EXPECT_EQ(table.find(QStringLiteral("a"))->iMade, 2);
}

TEST(HandleTableTest, AHandleSomebodyStillHoldsStaysTheFoldersHandle)
{
    // take and dropAll let go of a handle in use without handing it out: until its last holder
    // lets go, the folder keeps that one handle.
    for (const bool dropAll : {false, true}) {
        SCOPED_TRACE(dropAll);
        HandleTable<Handle> table;
        table.putKey(QStringLiteral("a"));
        const std::shared_ptr<Handle> holder =
            table.adopt(QStringLiteral("a"), std::make_shared<Handle>(Handle{1}), true);
        if (dropAll)
            table.dropAll();
        else
            EXPECT_EQ(table.take(QStringLiteral("a")), nullptr);
        EXPECT_EQ(table.find(QStringLiteral("a")), holder);
        EXPECT_EQ(table.adopt(QStringLiteral("a"), std::make_shared<Handle>(Handle{2}), true),
                  holder);
    }
}

} // namespace
} // namespace kelp::jobstore
