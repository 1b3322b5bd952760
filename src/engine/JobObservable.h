// java.util.Observable for the job engine's subjects (requests and job structures): a list of
// observers, a changed mark, and a notify that does nothing unless the subject is marked, clears
// the mark before the observers run and calls them newest first, as Java does. Any thread; the
// observers are called outside the subject's own small lock, so they may call back into it.
#pragma once

#include <algorithm>
#include <mutex>
#include <vector>

namespace kelp::engine {

template <typename Source, typename Arg> class JobObservable {
public:
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void update(Source &source, const Arg &argument) = 0;
    };

    virtual ~JobObservable() = default;

    // An observer is held once (a second add is ignored) and is not owned.
    void addObserver(Observer *observer)
    {
        std::scoped_lock guard(i_oObserverLock);
        if (observer && std::find(i_ovsr_l.begin(), i_ovsr_l.end(), observer) == i_ovsr_l.end())
            i_ovsr_l.push_back(observer);
    }
    void deleteObserver(Observer *observer)
    {
        std::scoped_lock guard(i_oObserverLock);
        std::erase(i_ovsr_l, observer);
    }
    int countObservers() const
    {
        std::scoped_lock guard(i_oObserverLock);
        return static_cast<int>(i_ovsr_l.size());
    }
    bool hasChanged() const
    {
        std::scoped_lock guard(i_oObserverLock);
        return i_bChanged;
    }

protected:
    JobObservable() = default;
    JobObservable(const JobObservable &) = delete;
    JobObservable &operator=(const JobObservable &) = delete;

    void setChanged()
    {
        std::scoped_lock guard(i_oObserverLock);
        i_bChanged = true;
    }
    void clearChanged()
    {
        std::scoped_lock guard(i_oObserverLock);
        i_bChanged = false;
    }
    void notifyObservers(Source &source, const Arg &argument)
    {
        std::vector<Observer *> observers;
        {
            std::scoped_lock guard(i_oObserverLock);
            if (!i_bChanged)
                return;
            observers = i_ovsr_l;
            i_bChanged = false;
        }
        for (auto it = observers.rbegin(); it != observers.rend(); ++it)
            (*it)->update(source, argument);
    }

private:
    mutable std::mutex i_oObserverLock;
    bool i_bChanged = false;
    std::vector<Observer *> i_ovsr_l;
};

} // namespace kelp::engine
