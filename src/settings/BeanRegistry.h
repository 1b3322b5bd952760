// Closed table of the bean classes a decoder may create. Filled at set-up, then only read (reads
// from any thread are safe once filling is done). Does not own the classes it lists.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

namespace kelp::settings {

class BeanClass;

class BeanRegistry {
public:
    // The class must outlive the registry (classes are normally function-local statics).
    void add(const BeanClass &beanClass);
    const BeanClass *find(const QString &javaName) const;

private:
    QHash<QString, const BeanClass *> i_classes;
};

} // namespace kelp::settings
