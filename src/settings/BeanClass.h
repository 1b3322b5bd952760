// Description of one bean class: its Java class name, how to create a new object (the default
// values every comparison starts from) and its property table. Immutable after set-up.
#pragma once

#include "settings/Bean.h"
#include "settings/BeanProperty.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace kelp::settings {

class BeanClass {
public:
    // A document's class states mostFileBytes, the largest file a sound document of it is
    // written as; 0 for classes no file holds at its top.
    BeanClass(QString javaName, std::function<std::unique_ptr<Bean>()> factory,
              QList<BeanProperty> properties, qint64 mostFileBytes = 0);

    const QString &getJavaName() const { return i_strJavaName; }
    // The part after the last '.', used for object ids as Java forms them.
    QString getSimpleName() const;
    std::unique_ptr<Bean> newInstance() const { return i_factory(); }
    const QList<BeanProperty> &getProperties() const { return i_properties; }
    const BeanProperty *findProperty(const QString &name) const;
    qint64 getMostFileBytes() const { return i_lMostFileBytes; }

private:
    QString i_strJavaName;
    std::function<std::unique_ptr<Bean>()> i_factory;
    QList<BeanProperty> i_properties;
    qint64 i_lMostFileBytes = 0;
};

} // namespace kelp::settings
