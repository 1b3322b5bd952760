// The throw point names the caller of ExceptionUtil, which the handlers log.
#include "foundation/lang/AbMethodControlException.h"
#include "foundation/lang/ExceptionUtil.h"

#include <gtest/gtest.h>

namespace kelp::jobstore {
// Stands for a guarded method of a later subsystem.
struct LayoutDir {
    // The line goes out through the reference because the throw leaves this method before it could
    // return a value.
    static int isExistPrintParam(int &line)
    {
        // __LINE__ + 1 is the line of the throwing call directly below. The two statements must
        // stay adjacent, or the expected line no longer matches iLine.
        line = __LINE__ + 1;
        foundation::ExceptionUtil::abnormalReturn();
    }
};
} // namespace kelp::jobstore

namespace kelp::foundation {
namespace {

TEST(ExceptionUtil, PointNamesTheCallerNotExceptionUtil)
{
    int line = 0;
    try {
        jobstore::LayoutDir::isExistPrintParam(line);
        FAIL() << "abnormalReturn returned";
    } catch (const AbnormalReturnException &e) {
        // The class comes with its namespaces but without the method, so the two parts together
        // identify the guarded method.
        EXPECT_EQ(e.getPoint().sClass, QStringLiteral("kelp::jobstore::LayoutDir"));
        EXPECT_EQ(e.getPoint().sMethod, QStringLiteral("isExistPrintParam"));
        EXPECT_EQ(e.getPoint().iLine, line);
        // Called without a text, the exception carries an empty message instead of a default one.
        EXPECT_TRUE(e.getMessage().isEmpty());
    }
}

TEST(ExceptionUtil, EachOperationThrowsItsOwnTypeWithText)
{
    const QString text = QStringLiteral("why");
    EXPECT_THROW(ExceptionUtil::normalReturn(text), NormalReturnException);
    EXPECT_THROW(ExceptionUtil::skip(text), ProcessSkipException);
    EXPECT_THROW(ExceptionUtil::abnormalReturn(text), AbnormalReturnException);
    try {
        // Caught by hand because EXPECT_THROW checks the type only, and here the text has to be
        // read back from the exception.
        ExceptionUtil::bugAbort(text);
    } catch (const BugAbortException &e) {
        EXPECT_EQ(e.getMessage(), text);
    }
}

TEST(ExceptionUtil, PointSplitsCompilerSignatures)
{
    // The expected split of one signature: return type, parameter list and trailing const are
    // dropped, and the last name part becomes the method. A free function such as main gives an
    // empty class. In the std::map row the space inside <int, int> must not be taken for the end
    // of the return type.
    struct Case {
        const char *signature;
        const char *cls;
        const char *method;
    };
    // Signatures as g++ writes them in std::source_location::function_name().
    const Case cases[] = {
        {"void kelp::a::B::run()", "kelp::a::B", "run"},
        {"bool kelp::a::B::isOk(const QString&) const", "kelp::a::B", "isOk"},
        {"int main(int, char**)", "", "main"},
        {"std::map<int, int> kelp::a::C<int>::get(int)", "kelp::a::C<int>", "get"},
        {"kelp::a::B::B(int)", "kelp::a::B", "B"},
        {"kelp::a::B::run()::<lambda()>", "kelp::a::B", "run"},  // a lambda reports its method
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signature);
        // The line number is handed through unchanged, so one arbitrary value serves every row.
        const auto point = AbMethodControlException::pointOf(c.signature, 7);
        EXPECT_EQ(point.sClass, QString::fromLatin1(c.cls));
        EXPECT_EQ(point.sMethod, QString::fromLatin1(c.method));
        EXPECT_EQ(point.iLine, 7);
    }
}

} // namespace
} // namespace kelp::foundation
