// The two retry families of FileOperation: ask the operator after every failure, or first
// reclaim memory and retry quietly before asking. Stateless apart from the pause hook that tests
// replace; any thread. A question blocks the calling thread until the operator answers.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <chrono>
#include <functional>

namespace kelp::foundation {

class FileOperationRetry {
public:
    // One try of the operation; true when it worked.
    using Attempt = std::function<bool()>;
    // The pause between two quiet attempts.
    using Sleeper = std::function<void(std::chrono::milliseconds)>;

    // Runs the attempt until it works (true) or the operator answers no to the warning made of
    // the message key with its arguments and the retry text (false). Any other answer, closing
    // the question included, repeats.
    static bool askOnFailure(const Attempt &attempt, const QString &key,
                             const QVariantList &arguments);
    // Series of MAX_GC_RETRY attempts GC_INTVL apart, reclaiming memory before the series and
    // after every failed attempt; after a failed series asks like askOnFailure, and any answer
    // but no starts a fresh series.
    static bool reclaimThenAsk(const Attempt &attempt, const QString &key,
                               const QVariantList &arguments);

    // Tests: replaces the pause; an empty function restores the real sleep. Returns the one
    // that was installed (empty for the real sleep).
    static Sleeper setSleeper(Sleeper sleeper);

private:
    // true: the operator wants another try.
    static bool _askRepeat(const QString &key, const QVariantList &arguments);
    static void _pause(std::chrono::milliseconds interval);
};

} // namespace kelp::foundation
