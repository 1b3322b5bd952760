#pragma once

#include <functional>

namespace kelp::foundation {

// Work that must run on the GUI thread (a message box, a question) while a worker asks for it,
// and the GUI thread's way of waiting for workers without stalling them.
//
// A worker that needs the operator hands its call to the GUI thread and waits for it. When the
// GUI thread itself waits for workers (a listing read on every core), it cannot run its event
// loop; it runs the work through whileServing instead, and serves the calls handed to it
// meanwhile (also those handed over before it began to wait), so a worker that meets a damaged
// document can still ask the operator.
class GuiThreadCall {
public:
    // Runs work on the GUI thread and waits for it: directly when already there, else handed
    // over. Nothing runs without an application object (there is no GUI thread then). No
    // exception leaves work.
    static void run(const std::function<void()> &work);

    // Runs body and returns when it has ended. On the GUI thread body runs on a thread of its
    // own while this thread serves the calls workers hand over; elsewhere it runs here. An
    // exception of body is thrown again here.
    static void whileServing(const std::function<void()> &body);

private:
    GuiThreadCall() = delete;
};

} // namespace kelp::foundation
