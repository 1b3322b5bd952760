/*
 * Checks one XML document class through a shared fixture: the values a new document starts with,
 * the round trip through a file, equality, copying, and what loading does with damaged values. The
 * tests build documents with newDocument and fill them through the setters. Those that touch the
 * disk use the name from getFileName. The damage test hands its build and load steps to a shared
 * helper as callbacks, together with a table of text replacements.
 */
#include "DamagedDocTestSupport.h"
#include "SpoolDocTestSupport.h"

#include <gtest/gtest.h>

namespace kelp::jobmodel {
namespace {

using spooltest::SpoolDocFixture;

using XmlVqxTest = SpoolDocFixture;

TEST_F(XmlVqxTest, NewDocumentHoldsTheDefaults)
{
    auto v = newDocument<XmlVqx>("XmlVqx");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get_VERSION(), QStringLiteral("1.00"));
    // isEmpty is also true for a null QString, so this check is what proves that the default is an
    // empty text and not a missing one.
    EXPECT_FALSE(v->getVqxFilePath().isNull());
    EXPECT_TRUE(v->getVqxFilePath().isEmpty());
    EXPECT_EQ(v->getVqxFileSize(), 0);
    EXPECT_EQ(v->queryVqxFileSize(), 0);
    EXPECT_EQ(v->getTimePrn(), 0);
    EXPECT_FALSE(v->getDate());
    EXPECT_EQ(XmlVqx::getFileName(), QStringLiteral("VqxInfo.xml"));
}

TEST_F(XmlVqxTest, SaveAndLoadGiveAnEqualDocument)
{
    auto v = newDocument<XmlVqx>("XmlVqx");
    v->setVqxFilePath(QStringLiteral("/in/Job \u65e5.prn"));
    // 5 GiB is 5368709120, more than 32 bits can hold. Cut to 32 bits it would come back as
    // 1073741824, so the round trip proves a 64-bit path through the file.
    v->setVqxFileSize(5LL * 1024 * 1024 * 1024);
    // The odd 123 milliseconds fail the comparison below if the file keeps whole seconds only.
    v->setDate(QDateTime::fromMSecsSinceEpoch(1700000000123LL, Qt::UTC));
    v->setTimePrn(98765);
    const QString path = jobFile(XmlVqx::getFileName());
    ASSERT_TRUE(v->saveProperty(path));
    auto back = load<XmlVqx>(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equals(v.get()));
    EXPECT_EQ(back->queryVqxFilePath(), QStringLiteral("/in/Job \u65e5.prn"));
    EXPECT_EQ(back->queryVqxFileSize(), 5LL * 1024 * 1024 * 1024);
    EXPECT_EQ(back->getDate(), v->getDate());
    EXPECT_EQ(back->getTimePrn(), 98765);
}

TEST_F(XmlVqxTest, ClearingTimesKeepsTheCreationDate)
{
    // Both calls must give the same result here: the print time goes from 1500 back to 0, while
    // date and size stay.
    for (bool printerChange : {false, true}) {
        SCOPED_TRACE(printerChange ? "printer change" : "clear times");
        auto v = newDocument<XmlVqx>("XmlVqx");
        const QDateTime created = QDateTime::fromMSecsSinceEpoch(42, Qt::UTC);
        v->setDate(created);
        v->setTimePrn(1500);
        v->setVqxFileSize(77);
        if (printerChange)
            v->resetForPrinterChange();
        else
            v->clearTimeInfo();
        EXPECT_EQ(v->getTimePrn(), 0);
        EXPECT_EQ(v->getDate(), created);
        EXPECT_EQ(v->getVqxFileSize(), 77);
    }
}

TEST_F(XmlVqxTest, EqualityIgnoresTheCaseOfThePathOnly)
{
    // Each change is applied to one of two otherwise equal documents. Two rows pin down unset
    // values: a date at millisecond 0 differs from no date, and a missing print time differs from
    // the default 0.
    const struct {
        const char *name;
        void (*change)(XmlVqx &);
        bool equal;
    } cases[] = {
        {"path in upper case", [](XmlVqx &v) { v.setVqxFilePath(QStringLiteral("/IN/A.PRN")); },
         true},
        {"other path", [](XmlVqx &v) { v.setVqxFilePath(QStringLiteral("/in/b.prn")); }, false},
        {"size", [](XmlVqx &v) { v.setVqxFileSize(1); }, false},
        {"date set on one side",
         [](XmlVqx &v) { v.setDate(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)); }, false},
        {"print time", [](XmlVqx &v) { v.setTimePrn(std::nullopt); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto a = newDocument<XmlVqx>("XmlVqx");
        auto b = newDocument<XmlVqx>("XmlVqx");
        a->setVqxFilePath(QStringLiteral("/in/a.prn"));
        b->setVqxFilePath(QStringLiteral("/in/a.prn"));
        c.change(*b);
        // Asked both ways round, because a value set on one side only could be missed when the
        // comparison starts from the other.
        EXPECT_EQ(a->equals(b.get()), c.equal);
        EXPECT_EQ(b->equals(a.get()), c.equal);
    }
}

TEST_F(XmlVqxTest, CopyAndCloneCarryEveryValue)
{
    auto source = newDocument<XmlVqx>("XmlVqx");
    source->setVqxFilePath(QStringLiteral("/in/a.prn"));
    source->setVqxFileSize(10);
    source->setDate(QDateTime::fromMSecsSinceEpoch(9, Qt::UTC));
    source->setTimePrn(3);
    XmlVqx target;
    source->copy(&target);
    EXPECT_TRUE(target.equals(source.get()));
    std::unique_ptr<settings::AbXmlProperty> clone = source->clone();
    // Changing the source after cloning shows that the clone holds its own date: it must still say
    // 9, not 10.
    source->setDate(QDateTime::fromMSecsSinceEpoch(10, Qt::UTC));
    EXPECT_EQ(dynamic_cast<XmlVqx &>(*clone).getDate(), QDateTime::fromMSecsSinceEpoch(9, Qt::UTC));
    // A target of another document class is refused with an exception.
    XmlSpool other;
    EXPECT_THROW(source->copy(&other), std::logic_error);
}

// What no sound printer-command document holds is refused at load: the sound backup takes the
// file's place, or the value takes its default, with a message.
TEST_F(XmlVqxTest, DamagedValuesAreRefusedAtLoad)
{
    using Case = damagetest::DamageCase<XmlVqx>;
    // 0 is the default size, so it shows that the damaged number was dropped.
    const auto noSize = [](const XmlVqx &v) { return v.getVqxFileSize() == 0; };
    // Each row gives a name, the element, its sound text, the damaged text and the check on the
    // loaded document. The long path has 4 + 4096 = 4100 characters, and the twenty nines exceed
    // the largest 64-bit value, 9223372036854775807.
    const std::vector<Case> cases{
        {"PathPastTheLongest", "vqxFilePath", QStringLiteral("<string>/in/job.prn</string>"),
         QStringLiteral("<string>/in/%1</string>").arg(QString(4096, QLatin1Char('p'))),
         [](const XmlVqx &v) { return v.getVqxFilePath().isEmpty(); }},
        {"SizeNegative", "vqxFileSize", QStringLiteral("<long>4096</long>"),
         QStringLiteral("<long>-4096</long>"), noSize},
        {"SizeInExponentForm", "vqxFileSize", QStringLiteral("<long>4096</long>"),
         QStringLiteral("<long>1e9</long>"), noSize},
        {"SizePastALong", "vqxFileSize", QStringLiteral("<long>4096</long>"),
         QStringLiteral("<long>99999999999999999999</long>"), noSize},
        {"TimeAsANumberThatIsNone", "timePrn", QStringLiteral("<long>98765</long>"),
         QStringLiteral("<double>NaN</double>"), [](const XmlVqx &v) { return v.getTimePrn() == 0; }},
    };
    damagetest::expectRefusedAtLoad<XmlVqx>(
        jobFile(XmlVqx::getFileName()),
        [] {
            // These values must match the sound texts in the table above, for example 4096 and
            // <long>4096</long>.
            auto v = newDocument<XmlVqx>("XmlVqx");
            v->setVqxFilePath(QStringLiteral("/in/job.prn"));
            v->setVqxFileSize(4096);
            v->setTimePrn(98765);
            return v;
        },
        [](const QString &path) { return load<XmlVqx>(path); }, i_oPresenter, cases);
}

} // namespace
} // namespace kelp::jobmodel
