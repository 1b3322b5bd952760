// Wrapper of the message library "VexMsg7": the texts of system error numbers, for the native
// error converter. Process-wide singleton; any thread, one call at a time. Without the library
// (the program goes on then) both operations answer the null text.
#pragma once

#include <QtCore/QString>

#include <mutex>

namespace kelp::foundation {

class NativeMessage {
public:
    // Created on first use (class lock).
    static NativeMessage &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // The operating system's text of the error number, in the user's language.
    QString getNativeMsg(int number);
    // The C library's own (untranslated) text of the errno value.
    QString getAnsiMsg(int number);

    // Tests share one process: the next use looks for the library again.
    static void resetLibraryForTest();

private:
    NativeMessage();

    std::mutex i_oLock;
};

} // namespace kelp::foundation
