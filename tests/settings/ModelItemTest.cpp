// A printer model's record: two records are the same model when their codes, names and inner
// models agree, whether or not this run hides the model.
#include "settings/ModelItem.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelp::settings {
namespace {

// Changes one property of a sample model record at a time and compares the result with a fresh
// sample, where only the hide flag may differ without breaking equality.
ModelItem modelItemSample()
{
    ModelItem item(QStringLiteral("0105"), QStringLiteral("01"), QStringLiteral("00"),
                   QStringLiteral("Model 010501"), QStringLiteral("Plus"));
    // The inner entry repeats the code 00 and name Plus given to the constructor, and it gives the
    // NoInnerModels case a list to empty.
    foundation::IndexedTextItems inner;
    inner.setText(ModelItem::IDX_INNER_CODE, QStringLiteral("00"));
    inner.setText(ModelItem::IDX_INNER_NAME, QStringLiteral("Plus"));
    item.setInners({inner});
    return item;
}

TEST(ModelItemTest, EqualityIsTheModelNotWhetherItIsHidden)
{
    struct Case {
        const char *name;
        std::function<void(ModelItem &)> change;
        bool equal;
    };
    // Each change starts from a new sample, so a case alters exactly one thing: OtherSubCode, for
    // example, turns 01 into 02 and leaves code, name and inner models alone.
    const Case cases[] = {
        {"Unchanged", [](ModelItem &) {}, true},
        {"HiddenByTheCommandLine", [](ModelItem &item) { item.setHide(true); }, true},
        {"OtherCode", [](ModelItem &item) { item.setCode(QStringLiteral("0106")); }, false},
        {"OtherSubCode", [](ModelItem &item) { item.setSubCode(QStringLiteral("02")); }, false},
        {"OtherName", [](ModelItem &item) { item.setModel(QStringLiteral("Other")); }, false},
        {"NoInnerModels", [](ModelItem &item) { item.setInners({}); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelItem changed = modelItemSample();
        c.change(changed);
        EXPECT_EQ(changed == modelItemSample(), c.equal);
        EXPECT_EQ(modelItemSample() == changed, c.equal);
    }
}

} // namespace
} // namespace kelp::settings
