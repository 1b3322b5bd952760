// Binding hot folders to conditions through the hot-folder controller: the calls and their
// order, the existing folder, the port limit, the clean-ups of a failed binding, unbinding
// (also from a port the controller no longer knows), printer-command conditions and emptying
// every hot folder of a printer.
#include "ConditionTestSupport.h"

#include <gtest/gtest.h>

namespace kelp::conditions::conditiontest {
namespace {

using jobmodel::PropCondition;

// Checks how binding, unbinding and emptying of hot folders appear from outside: the result, the
// ordered calls to the fake controller, the messages and the flags kept in the condition. The
// table tests reuse one fixture for all their cases, so each pass adds its condition, arranges a
// refusal or a taken port, acts, compares and then clears ports, refusals and folders.
// Command-file conditions are tested apart, because there adding the condition already binds the
// port.
class HotBindingTest : public ConditionFixture {
protected:
    std::shared_ptr<AbEditableConditionControler> addColour(const QString &name)
    {
        const auto cl = editable(MethodLiteral::IDX_COLOR);
        EXPECT_TRUE(cl->addCondition(name, true, nullptr));
        // Whatever adding the condition logged is dropped, so a case compares the calls of its own
        // step alone.
        i_oHot.sCall_l.clear();
        return cl;
    }
};

TEST_F(HotBindingTest, BindingAPort)
{
    struct Case {
        const char *name;
        std::function<void()> prepare;
        // The result and the bound flag are separate because success doesn't imply a binding: when
        // a folder of that name exists, forcePort answers true and the condition stays unbound.
        bool result;
        QStringList calls;
        const char *message;  // shown to the target, nullptr: none
        bool bound;
    };
    // The lists show how far each binding gets. With addFolder refused nothing follows it. With
    // addPrinter refused, folder, share and printer names are already done, and the closing
    // removeFolder takes the port back. With ports 1 to 29 taken no call is made at all, just a
    // message.
    const Case cases[] = {
        {"NewPortWithShareAndPrinter", [] {}, true,
         {QStringLiteral("addFolder 1 Test|Test"), QStringLiteral("addShareFolder 1 Test"),
          QStringLiteral("setPrinterNames 1 Test|#Test"), QStringLiteral("addPrinter 1")},
         nullptr, true},
        {"HotFolderOfTheNameExistsInAnotherCase",
         [this] { QDir().mkpath(hotDir(QStringLiteral("TEST"))); }, true, {},
         "Hot folder exists.", false},
        {"AllPortsTaken", [this] { i_oHot.takePorts(1, 29); }, false, {},
         "No more hot folders.", false},
        {"FolderRefused",
         [this] { i_oHot.sRefuse_s.insert(QStringLiteral("addFolder")); }, false,
         {QStringLiteral("addFolder 1 Test|Test")}, nullptr, false},
        {"PrinterRefusedTakesTheFolderBack",
         [this] { i_oHot.sRefuse_s.insert(QStringLiteral("addPrinter")); },
         false,
         {QStringLiteral("addFolder 1 Test|Test"), QStringLiteral("addShareFolder 1 Test"),
          QStringLiteral("setPrinterNames 1 Test|#Test"), QStringLiteral("addPrinter 1"),
          QStringLiteral("removeFolder 1")},
         nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto cl = addColour(QStringLiteral("Test"));
        c.prepare();
        // Messages from adding the condition or from the preparation must not count towards the
        // case.
        i_oPresenter.forget();

        EXPECT_EQ(cl->forcePort(QStringLiteral("Test"), true, &i_oTarget), c.result);
        EXPECT_EQ(i_oHot.sCall_l, c.calls);
        EXPECT_EQ(i_oPresenter.messages(),
                  c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList());
        const auto condition = cl->getProperty(QStringLiteral("Test"));
        // The flag is compared twice, in the condition object and in the file on disk, so a
        // binding that was set but not saved would be noticed.
        EXPECT_EQ(condition->getBoolean(QStringLiteral("HotFolder")), c.bound);
        EXPECT_EQ(flags(conditionDir(QStringLiteral("Test"))).contains(QStringLiteral("HotFolder=true")),
                  c.bound);
        if (c.bound) {
            EXPECT_EQ(condition->getInteger(QStringLiteral("PortNo")), 1);
            EXPECT_EQ(i_oHot.oPort_m[1].iMethod, MethodLiteral::IDX_COLOR);
            EXPECT_TRUE(i_oHot.oPort_m[1].bPrinter);
            EXPECT_EQ(i_oHot.pComponent, &i_oTarget);
        } else if (c.result) {
            // An existing folder must not have used up a port either.
            EXPECT_TRUE(i_oHot.oPort_m.empty());
        }

        // Back to no condition and no port for the next case.
        if (c.bound) {
            // The port is given back while its entry still exists; the clearing below touches the
            // map only and would leave the real folder behind.
            EXPECT_TRUE(cl->forcePort(QStringLiteral("Test"), false));
        }
        EXPECT_TRUE(cl->removeCondition(QStringLiteral("Test")));
        // This folder was made by the case itself and belongs to no port, so no controller call
        // would remove it.
        QDir(hotDir(QStringLiteral("TEST"))).removeRecursively();
        i_oHot.oPort_m.clear();
        i_oHot.sRefuse_s.clear();
    }
}

TEST_F(HotBindingTest, UnbindingAPort)
{
    // portKnown set to false stands for a controller that has lost the port, while the condition
    // still has it stored.
    struct Case {
        const char *name;
        bool portKnown;
        const char *refuse;  // nullptr: none
        bool result;
        QStringList calls;
        bool stillBound;
    };
    // The order is files, printer, share, folder. A refused printer ends the run after two calls
    // and the binding stays, whereas a refused share removal is passed over and the folder still
    // goes.
    const Case cases[] = {
        {"FilesPrinterShareFolderInOrder", true, nullptr, true,
         {QStringLiteral("removeFiles 1"), QStringLiteral("removePrinter 1"),
          QStringLiteral("removeShareFolder 1"), QStringLiteral("removeFolder 1")},
         false},
        {"AFailedShareRemovalDoesNotStopIt", true, "removeShareFolder", true,
         {QStringLiteral("removeFiles 1"), QStringLiteral("removePrinter 1"),
          QStringLiteral("removeShareFolder 1"), QStringLiteral("removeFolder 1")},
         false},
        {"PrinterRefused", true, "removePrinter", false,
         {QStringLiteral("removeFiles 1"), QStringLiteral("removePrinter 1")}, true},
        {"AnUnknownPortIsForgotten", false, nullptr, true, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto cl = addColour(QStringLiteral("Bound"));
        ASSERT_TRUE(cl->forcePort(QStringLiteral("Bound"), true));
        i_oHot.sCall_l.clear();
        // Clearing the map forgets the port in memory; the directory that addFolder made isn't
        // touched by it.
        if (!c.portKnown)
            i_oHot.oPort_m.clear();
        if (c.refuse)
            i_oHot.sRefuse_s.insert(QString::fromLatin1(c.refuse));

        EXPECT_EQ(cl->forcePort(QStringLiteral("Bound"), false), c.result);
        EXPECT_EQ(i_oHot.sCall_l, c.calls);
        // The stored flags, read anew.
        cl->disposeProperty(QStringLiteral("Bound"));
        // The property was disposed just before, so these values come from the saved file and not
        // from the object that forcePort changed. An unbound condition has port number 0.
        const auto condition = cl->getProperty(QStringLiteral("Bound"));
        EXPECT_EQ(condition->getBoolean(QStringLiteral("HotFolder")), c.stillBound);
        EXPECT_EQ(condition->getInteger(QStringLiteral("PortNo")), c.stillBound ? 1 : 0);

        // The refusals must be lifted before the condition is removed: after the refused printer
        // it is still bound, and its removal has to get through.
        i_oHot.sRefuse_s.clear();
        i_oHot.sCall_l.clear();
        EXPECT_TRUE(cl->removeCondition(QStringLiteral("Bound")));
        EXPECT_FALSE(QFileInfo::exists(conditionDir(QStringLiteral("Bound"))));
        i_oHot.oPort_m.clear();
    }
}

// Adding the condition is enough to get port -1, without forcePort. The expected calls hold
// neither addPrinter nor setPrinterNames, and the condition is set on the port at the end.
TEST_F(HotBindingTest, CommandFileConditionsOwnANegativePortWithoutPrinter)
{
    const auto vq = controler(MethodLiteral::IDX_VQX);
    ASSERT_TRUE(vq->addCondition(QStringLiteral("P$v"), false, &i_oTarget));
    EXPECT_EQ(i_oHot.sCall_l, (QStringList{QStringLiteral("addFolder -1 P$v|P$v"),
                                           QStringLiteral("addShareFolder -1 P$v"),
                                           QStringLiteral("setCondition -1 P$v")}));
    const QString dir = conditionDir(QStringLiteral("P$v"), MethodLiteral::IDX_VQX);
    EXPECT_EQ(filesOf(dir), QStringList{QStringLiteral("Condition.properties")});
    EXPECT_TRUE(flags(dir).contains(QStringLiteral("PortNo=-1")));
    EXPECT_TRUE(flags(dir).contains(QStringLiteral("Removable=false")));
    EXPECT_TRUE(vq->copyCondition(QStringLiteral("P$v"), QStringLiteral("Other"), nullptr));
    EXPECT_FALSE(vq->isExistCondition(QStringLiteral("Other"))) << "copying does nothing";

    // With every command-file port taken the condition stands without a hot folder.
    i_oHot.takePorts(-4, -1);
    // takePorts logs nothing, so an empty log afterwards proves that the second condition never
    // tried to make a folder.
    i_oHot.sCall_l.clear();
    ASSERT_TRUE(vq->addCondition(QStringLiteral("Q$v"), false, &i_oTarget));
    EXPECT_TRUE(i_oHot.sCall_l.isEmpty());
    EXPECT_EQ(shown(QStringLiteral("No more hot folders.")), 1);
    EXPECT_TRUE(flags(conditionDir(QStringLiteral("Q$v"), MethodLiteral::IDX_VQX))
                    .contains(QStringLiteral("HotFolder=false")));

    // With the map empty, -1 is the first free port again, and the third condition gets it
    // although the first one still has -1 in its file.
    i_oHot.oPort_m.clear();
    ASSERT_TRUE(vq->addCondition(QStringLiteral("R$v"), false, nullptr));
    i_oHot.sCall_l.clear();
    ASSERT_TRUE(vq->removeCondition(QStringLiteral("R$v"), nullptr));
    EXPECT_EQ(i_oHot.sCall_l, (QStringList{QStringLiteral("removeFiles -1"),
                                           QStringLiteral("removeShareFolder -1"),
                                           QStringLiteral("removeFolder -1")}));
}

TEST_F(HotBindingTest, RemovingAllHotFolderFilesEmptiesEveryBoundFolder)
{
    // A and C are bound in that order and get ports 1 and 2. B has no port, so the expected log
    // has two entries for three conditions.
    const auto cl = editable(MethodLiteral::IDX_COLOR);
    for (const char *name : {"A", "B", "C"})
        ASSERT_TRUE(cl->addCondition(QString::fromLatin1(name), true, nullptr));
    ASSERT_TRUE(cl->forcePort(QStringLiteral("A"), true));
    ASSERT_TRUE(cl->forcePort(QStringLiteral("C"), true));
    for (const char *name : {"A", "C"}) {
        QFile file(hotDir(QString::fromLatin1(name)) + QStringLiteral("/waiting.ps"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    i_oHot.sCall_l.clear();

    ASSERT_TRUE(cl->removeAllHotFolderFiles(&i_oTarget));
    EXPECT_EQ(i_oHot.sCall_l, (QStringList{QStringLiteral("removeFiles 1"),
                                           QStringLiteral("removeFiles 2")}));
    EXPECT_TRUE(QDir(hotDir(QStringLiteral("A"))).isEmpty());
    EXPECT_TRUE(QDir(hotDir(QStringLiteral("C"))).isEmpty());
    EXPECT_EQ(cl->enumPortAttachedCondition().size(), 2u) << "conditions and ports stay";

    // The same two folders are still bound here, so the false result comes from the refusal and
    // not from having nothing to empty.
    i_oHot.sRefuse_s.insert(QStringLiteral("removeFiles"));
    EXPECT_FALSE(cl->removeAllHotFolderFiles(nullptr));
}

} // namespace
} // namespace kelp::conditions::conditiontest
