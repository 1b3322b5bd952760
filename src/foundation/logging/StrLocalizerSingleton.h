// The process-wide instance of one text table T and the static lookups through it. The
// instance is made on first use under the class lock and kept until disposeInstance(); callers
// keep a shared reference for the length of their call, so dropping it never pulls a table
// from under a lookup on another thread. Any thread.
#pragma once

#include "foundation/logging/AbStrLocalizer.h"

#include <QtCore/QVariant>

#include <memory>
#include <mutex>
#include <thread>

namespace kelp::foundation {

template <class T> class StrLocalizerSingleton : public AbStrLocalizer {
public:
    // The instance, made when there is none, or when it was made before the environment
    // document existed (then it has no table). nullptr only while this thread is making it (a
    // report from inside the table loading comes back here).
    static std::shared_ptr<T> getInstance()
    {
        Slot &slot = _slot();
        std::scoped_lock lock(slot.oLock);
        if (slot.bMaking)
            return nullptr;
        if (!slot.pInstance || slot.pInstance->_isMadeTooEarly()) {
            const bool showDesc = slot.pInstance && slot.pInstance->_isShowDesc();
            slot.bMaking = true;
            try {
                slot.pInstance = std::shared_ptr<T>(new T);
            } catch (...) {
                slot.bMaking = false;
                throw;
            }
            slot.bMaking = false;
            if (showDesc)
                slot.pInstance->setShowDesc(true);
        }
        return slot.pInstance;
    }

    // Drops the instance; the next use reads the table again.
    static void disposeInstance()
    {
        Slot &slot = _slot();
        std::scoped_lock lock(slot.oLock);
        slot.pInstance.reset();
    }
    // Tests share one process: the next lookup reads the table again.
    static void resetForTest() { disposeInstance(); }

    static QString getString(const QString &key)
    {
        const std::shared_ptr<T> table = getInstance();
        return table ? table->AbStrLocalizer::getString(key) : getUndefinedString(key);
    }
    static QString getFormatString(const QString &key, const QVariantList &arguments)
    {
        const std::shared_ptr<T> table = getInstance();
        return table ? table->AbStrLocalizer::getFormatString(key, arguments)
                     : getUndefinedString(key);
    }
    // One argument; a template so that a braced list still means the argument list.
    template <typename A>
    requires(!std::is_convertible_v<const A &, QVariantList> &&
             std::is_constructible_v<QVariant, const A &>) static QString
        getFormatString(const QString &key, const A &a0)
    {
        return getFormatString(key, QVariantList{QVariant(a0)});
    }
    static QString getFormatString(const QString &key, const QVariant &a0, const QVariant &a1)
    {
        return getFormatString(key, QVariantList{a0, a1});
    }
    static QString getFormatString(const QString &key, const QVariant &a0, const QVariant &a1,
                                   const QVariant &a2)
    {
        return getFormatString(key, QVariantList{a0, a1, a2});
    }
    static QString getFormatString(const QString &key, const QVariant &a0, const QVariant &a1,
                                   const QVariant &a2, const QVariant &a3)
    {
        return getFormatString(key, QVariantList{a0, a1, a2, a3});
    }
    static bool isDefined(const QString &key)
    {
        const std::shared_ptr<T> table = getInstance();
        return _IsDefined(table.get(), key);
    }

protected:
    using AbStrLocalizer::AbStrLocalizer;

private:
    struct Slot {
        // Recursive: a report from inside the table loading may ask for this table again.
        std::recursive_mutex oLock;
        bool bMaking = false;
        std::shared_ptr<T> pInstance;
    };

    static Slot &_slot()
    {
        static Slot c_oSlot;
        return c_oSlot;
    }
};

} // namespace kelp::foundation
