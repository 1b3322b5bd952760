// Calls handed to the GUI thread while it waits for workers.
#include "foundation/GuiThreadCall.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

// Workers started by a body the GUI thread waits for hand it calls; each runs on the GUI
// thread, the workers go on, and the wait ends (before, such a wait never ended).
TEST(GuiThreadCall, TheWaitingGuiThreadServesTheCallsOfItsWorkers)
{
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    QThread *const gui = QThread::currentThread();
    std::atomic<int> onGui{0};
    GuiThreadCall::whileServing([&] {
        EXPECT_NE(QThread::currentThread(), gui);
        std::vector<std::jthread> workers;
        for (int n = 0; n < 4; ++n) {
            workers.emplace_back([&] {
                for (int call = 0; call < 5; ++call)
                    GuiThreadCall::run([&] {
                        if (QThread::currentThread() == gui)
                            ++onGui;
                    });
            });
        }
    });
    EXPECT_EQ(onGui.load(), 20);
    // Off the GUI thread the body runs where it is called, and a failure comes back.
    std::thread([&] {
        const std::thread::id here = std::this_thread::get_id();
        GuiThreadCall::whileServing([&] { EXPECT_EQ(std::this_thread::get_id(), here); });
    }).join();
    EXPECT_THROW(GuiThreadCall::whileServing([] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
}

} // namespace
} // namespace kelp::foundation
