// Null-safe comparison, the absent/zero tests and the clean-up walk before an object is dropped.
#include "foundation/lang/Cleanable.h"
#include "foundation/lang/Cleaner.h"
#include "foundation/lang/CleanupFieldWalker.h"
#include "foundation/lang/IfCleanupFields.h"
#include "foundation/lang/ObjectUtil.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace kelp::foundation {
namespace {

// The QVariant checks try an absent value on either side, since an absent value must differ from a
// present 0 in both directions.
TEST(ObjectUtil, EqualsTreatsTwoAbsentValuesAsEqual)
{
    EXPECT_TRUE(ObjectUtil::equals(QVariant(), QVariant()));
    EXPECT_FALSE(ObjectUtil::equals(QVariant(), QVariant(0)));
    EXPECT_FALSE(ObjectUtil::equals(QVariant(0), QVariant()));
    EXPECT_TRUE(ObjectUtil::equals(QVariant(3), QVariant(3)));
    // Java's Integer 1 does not equal Long 1; QVariant alone would say it does.
    EXPECT_FALSE(ObjectUtil::equals(QVariant(1), QVariant(qlonglong(1))));

    // QString's own comparison regards a null and an empty string as equal; here they must be told
    // apart.
    EXPECT_TRUE(ObjectUtil::equals(QString(), QString()));
    EXPECT_FALSE(ObjectUtil::equals(QString(), QStringLiteral("")));
    EXPECT_TRUE(ObjectUtil::equals(QStringLiteral("a"), QStringLiteral("a")));
    EXPECT_TRUE(ObjectUtil::equals(std::optional<int>(), std::optional<int>()));
    EXPECT_FALSE(ObjectUtil::equals(std::optional<int>(0), std::optional<int>()));

    // Ignoring case does not loosen the null rule: null still differs from empty.
    EXPECT_TRUE(ObjectUtil::equalsIgnoreCase(QStringLiteral("Mm"), QStringLiteral("mM")));
    EXPECT_TRUE(ObjectUtil::equalsIgnoreCase(QString(), QString()));
    EXPECT_FALSE(ObjectUtil::equalsIgnoreCase(QString(), QStringLiteral("")));
    EXPECT_FALSE(ObjectUtil::equalsIgnoreCase(QStringLiteral("mm"), QStringLiteral("inch")));
}

TEST(ObjectUtil, IsNullAndIsZeroTable)
{
    struct Case {
        const char *name;
        QVariant value;
        bool isNull;
        // True for whatever is not a non-zero number: absent values, text whatever it says, and
        // the false flag. Numbers go by value, so -0.0 counts as zero, while NaN, which equals
        // nothing, does not.
        bool isZero;
    };
    const Case cases[] = {
        {"Absent", QVariant(), true, true},
        {"EmptyText", QVariant(QStringLiteral("")), true, true},
        {"NullText", QVariant(QString()), true, true},
        {"OneBlank", QVariant(QStringLiteral(" ")), false, true},
        {"Text", QVariant(QStringLiteral("0.0")), false, true},
        {"IntZero", QVariant(0), false, true},
        {"IntOne", QVariant(1), false, false},
        {"LongZero", QVariant(qlonglong(0)), false, true},
        {"LongMin", QVariant(std::numeric_limits<qlonglong>::min()), false, false},
        {"ShortZero", QVariant::fromValue(short(0)), false, true},
        {"ByteZero", QVariant::fromValue(qint8(0)), false, true},
        {"ByteMinusOne", QVariant::fromValue(qint8(-1)), false, false},
        {"FloatZero", QVariant(0.0f), false, true},
        {"DoubleNegativeZero", QVariant(-0.0), false, true},
        {"DoubleSmall", QVariant(0.0001), false, false},
        {"DoubleNaN", QVariant(std::nan("")), false, false},
        {"Flag", QVariant(false), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ObjectUtil::isNull(c.value), c.isNull);
        EXPECT_EQ(ObjectUtil::isZero(c.value), c.isZero);
    }
    // An optional is judged by its content as well: a present empty text is null, a present 0 is
    // not.
    EXPECT_TRUE(ObjectUtil::isNull(std::optional<QString>(QStringLiteral(""))));
    EXPECT_FALSE(ObjectUtil::isNull(std::optional<int>(0)));
    EXPECT_TRUE(ObjectUtil::isZero(std::optional<std::int64_t>(0)));
    EXPECT_FALSE(ObjectUtil::isZero(std::optional<double>(std::nan(""))));
    EXPECT_TRUE(ObjectUtil::isZero(std::optional<char16_t>(u'a')));  // a character, not a number
    EXPECT_TRUE(ObjectUtil::isZero(std::optional<double>()));
}

// A small object graph whose Cleanable members log their names, so the walk order shows.
struct Log {
    // The resources of a test append to this one list through references, so it must be declared
    // before them and outlive them.
    QStringList lines;
};

// Cleanable but not a Cleaner, unlike Part: reached as a plain member it is cleaned up without its
// inner resource being visited.
struct Resource : Cleanable, IfCleanupFields {
    Resource(Log &log, QString name) : log(log), name(std::move(name)) {}
    void cleanup() override { log.lines << name; }
    void listCleanupFields(CleanupFieldWalker &walker) override
    {
        walker.field(inner.get());
    }
    Log &log;
    QString name;
    std::unique_ptr<Resource> inner;  // entered only when this resource is a container element
};

// Entered by the walk, and cleaned up after its own members.
struct Part : Cleaner, Cleanable, IfCleanupFields {
    explicit Part(Log &log) : log(log), first(log, QStringLiteral("part.first")) {}
    void cleanup() override { log.lines << QStringLiteral("part"); }
    void listCleanupFields(CleanupFieldWalker &walker) override { walker.field(&first); }
    Log &log;
    Resource first;
};

// Lists only its own member. An override in a derived type replaces this list, so the derived type
// has to call it explicitly.
struct BaseWindow : IfCleanupFields {
    explicit BaseWindow(Log &log) : base(log, QStringLiteral("base")) {}
    void listCleanupFields(CleanupFieldWalker &walker) override { walker.field(&base); }
    Resource base;
};

// Offers the walker one member of each kind it must handle: null pointer, shared pointer, embedded
// object, several containers, plain numbers and a nested list.
struct Window : BaseWindow {
    explicit Window(Log &log)
        : BaseWindow(log), own(std::make_shared<Resource>(log, QStringLiteral("own"))), part(log)
    {
    }
    void listCleanupFields(CleanupFieldWalker &walker) override
    {
        // A null member must be passed over without a log entry.
        walker.field(absent);
        walker.field(own);
        walker.field(&part);
        walker.fields(list);
        walker.fields(map);
        walker.fields(hash);
        // The elements are plain integers with nothing to clean up, so this call must add nothing
        // to the log.
        walker.fields(numbers);
        walker.fields(nested);
        // Without this call "base" would never be logged; its place at the end is what puts the
        // base class last.
        BaseWindow::listCleanupFields(walker);
    }
    Resource *absent = nullptr;
    std::shared_ptr<Resource> own;
    Part part;
    std::vector<std::unique_ptr<Resource>> list;
    std::map<int, Resource *> map;
    QHash<QString, Resource *> hash;
    QList<int> numbers{1, 2};
    QList<QList<Resource *>> nested;
};

// A resource with a Cleanable member, as a container holds them.
std::unique_ptr<Resource> holder(Log &log, const QString &name)
{
    // The inner name is derived from the outer one: "a" holds "a.inner". The log thus shows
    // whether an element itself or only its member was cleaned up.
    auto resource = std::make_unique<Resource>(log, name);
    resource->inner = std::make_unique<Resource>(log, name + QStringLiteral(".inner"));
    return resource;
}

TEST(ObjectUtil, CleanupWalkOrderAndContainerRules)
{
    Log log;
    // These locals own the resources that the map, hash and nested list refer to by raw pointer.
    // Declared before the window, they outlive it.
    const auto a = holder(log, QStringLiteral("a"));
    const auto b = holder(log, QStringLiteral("b"));
    const auto c = holder(log, QStringLiteral("c"));
    const auto hidden = holder(log, QStringLiteral("hidden"));
    Window window(log);
    // A null element must be skipped, and the walk must still reach the next one.
    window.list.push_back(nullptr);
    window.list.push_back(holder(log, QStringLiteral("l")));
    // Given with key 2 first, but std::map iterates by key, so b.inner (key 1) is expected before
    // c.inner (key 2).
    window.map = {{2, c.get()}, {1, b.get()}};
    // A single entry keeps the expected log predictable, as QHash iterates in no fixed order.
    window.hash.insert(QStringLiteral("k"), a.get());
    // Neither "hidden" nor "hidden.inner" appears in the expected list, which shows that the inner
    // list is not entered.
    window.nested = {{hidden.get()}};

    ObjectUtil::cleanupField(&window);

    // Members in the listed order, the base class last; a Cleaner's members before its own
    // cleanup; container elements are entered (their members cleaned up) but not cleaned up
    // themselves; lists inside lists are passed over.
    const QStringList expected{QStringLiteral("own"),     QStringLiteral("part.first"),
                               QStringLiteral("part"),    QStringLiteral("l.inner"),
                               QStringLiteral("b.inner"), QStringLiteral("c.inner"),
                               QStringLiteral("a.inner"), QStringLiteral("base")};
    EXPECT_EQ(log.lines, expected);

    log.lines.clear();
    // A null object is accepted and does nothing.
    ObjectUtil::cleanupField(nullptr);
    EXPECT_TRUE(log.lines.isEmpty());
}

// The walk does not remember what it has visited, so a cleanup() reachable by two paths runs twice
// and must tolerate that.
TEST(ObjectUtil, CleanupWalkReachesASharedCleanableEachTime)
{
    Log log;
    auto shared = std::make_shared<Resource>(log, QStringLiteral("shared"));
    struct Twice : IfCleanupFields {
        void listCleanupFields(CleanupFieldWalker &walker) override
        {
            walker.field(first);
            walker.field(second);
        }
        std::shared_ptr<Resource> first;
        std::shared_ptr<Resource> second;
    } twice;
    // Both members point to the same object, so the one resource logs its name once for each
    // member.
    twice.first = shared;
    twice.second = shared;
    ObjectUtil::cleanupField(&twice);
    EXPECT_EQ(log.lines, QStringList({QStringLiteral("shared"), QStringLiteral("shared")}));
}

} // namespace
} // namespace kelp::foundation
