// The process-wide instance of a class T behind its getInstance()/disposeInstance(): made on
// first use under the holder's lock; a dispose only forgets it, so the next get makes a new one
// while every instance handed out before stays alive (another thread may still be inside it).
// The instances end at process exit (Ending::AtExit, in reverse order of the holder's first
// use), or are never destroyed (Ending::Never) where they hold objects whose destructors need
// other process-wide objects. One holder per T; any thread.
#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace kelp::foundation {

enum class InstanceEnding { AtExit, Never };

template <class T, InstanceEnding Ending = InstanceEnding::AtExit> class InstanceHolder {
public:
    // The current instance; when there is none, make() (called under the holder's lock, so at
    // most one is made) gives a new object, owned by the holder from then on.
    template <class Make> static T &get(Make &&make)
    {
        State &state = _state();
        std::scoped_lock guard(state.oLock);
        if (!state.pCurrent) {
            state.oInstance_l.push_back(std::unique_ptr<T>(std::forward<Make>(make)()));
            state.pCurrent = state.oInstance_l.back().get();
        }
        return *state.pCurrent;
    }

    // The current instance, or nullptr; never makes one.
    static T *peek()
    {
        State &state = _state();
        std::scoped_lock guard(state.oLock);
        return state.pCurrent;
    }

    // Forgets the current instance and answers it (nullptr when there was none); it stays
    // alive, so the caller may still wind it down outside the holder's lock.
    static T *dispose()
    {
        State &state = _state();
        std::scoped_lock guard(state.oLock);
        return std::exchange(state.pCurrent, nullptr);
    }

private:
    struct State {
        std::mutex oLock;
        T *pCurrent = nullptr;
        std::vector<std::unique_ptr<T>> oInstance_l;
    };

    static State &_state()
    {
        if constexpr (Ending == InstanceEnding::AtExit) {
            static State c_oState;
            return c_oState;
        } else {
            static State *const c_pState = new State;
            return *c_pState;
        }
    }
};

} // namespace kelp::foundation
