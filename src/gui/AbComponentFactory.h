// Base of every widget factory: names the widget it makes by its component key, and keeps the
// one instance of each concrete factory. Instances are stateless; getInstance and
// disposeInstance may be called from any thread, create only on the GUI thread.
#pragma once

#include <QtCore/QString>

#include <memory>
#include <mutex>

class QObject;

namespace kelp::gui {

class AbComponentFactory {
public:
    virtual ~AbComponentFactory() = default;
    AbComponentFactory(const AbComponentFactory &) = delete;
    AbComponentFactory &operator=(const AbComponentFactory &) = delete;

    // Sets the component's name to its key and gives it the tool tip and text the key names;
    // every create calls it once on what it makes, before setting any content of its own.
    virtual void _setDesc(QObject *component, const QString &key) const;

protected:
    AbComponentFactory() = default;

    // The single instance kept in single, made on first use. A caller holding an instance keeps
    // it alive past disposeInstance, so a factory is never destroyed while in use.
    template <class Factory>
    static std::shared_ptr<Factory> _getInstance(std::shared_ptr<Factory> &single)
    {
        std::scoped_lock lock(_getFactoryLock());
        if (!single)
            single = std::shared_ptr<Factory>(new Factory());
        return single;
    }
    template <class Factory> static void _disposeInstance(std::shared_ptr<Factory> &single)
    {
        std::shared_ptr<Factory> dropped;
        std::scoped_lock lock(_getFactoryLock());
        dropped.swap(single);
    }

private:
    // One lock for every factory's instance: creation is quick and never nests.
    static std::recursive_mutex &_getFactoryLock();
};

} // namespace kelp::gui
