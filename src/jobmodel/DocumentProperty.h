// Builders of the property-table rows of the job documents: each row reads and writes one
// optional field of a document under that document's own lock, so the encoder (which already
// holds the process-wide XML lock) reads every value whole. Stateless, any thread.
#pragma once

#include "jobmodel/AwtBeans.h"

#include "settings/Bean.h"
#include "settings/BeanProperty.h"
#include "settings/BeanType.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <QtCore/QList>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::jobmodel {

class DocumentProperty {
public:
    // A text field; a null QString is absent.
    template <typename Doc>
    static settings::BeanProperty text(const char *name, QString Doc::*member)
    {
        return {QString::fromLatin1(name), settings::BeanType::of(settings::BeanKind::String),
                [member](const settings::Bean &b) -> QVariant {
                    const Doc &d = static_cast<const Doc &>(b);
                    std::lock_guard<std::recursive_mutex> guard(d.i_oLock);
                    const QString &v = d.*member;
                    return v.isNull() ? QVariant() : QVariant(v);
                },
                [member](settings::Bean &b, const QVariant &v) {
                    Doc &d = static_cast<Doc &>(b);
                    std::lock_guard<std::recursive_mutex> guard(d.i_oLock);
                    d.*member = isAbsent(v) ? QString() : v.toString();
                }};
    }

    // An optional value field stored in the given kind (int, qlonglong, double, bool, QDateTime).
    template <typename T, typename Doc>
    static settings::BeanProperty value(const char *name, settings::BeanKind kind,
                                        std::optional<T> Doc::*member)
    {
        return {QString::fromLatin1(name), settings::BeanType::of(kind),
                [member](const settings::Bean &b) -> QVariant {
                    const Doc &d = static_cast<const Doc &>(b);
                    std::lock_guard<std::recursive_mutex> guard(d.i_oLock);
                    const std::optional<T> &v = d.*member;
                    return v ? QVariant::fromValue(*v) : QVariant();
                },
                [member](settings::Bean &b, const QVariant &v) {
                    Doc &d = static_cast<Doc &>(b);
                    std::lock_guard<std::recursive_mutex> guard(d.i_oLock);
                    d.*member = isAbsent(v) ? std::nullopt : std::optional<T>(v.value<T>());
                }};
    }

    // A whole-dot size field, stored as a nested java.awt.Dimension.
    template <typename Doc>
    static settings::BeanProperty size(const char *name, std::optional<QSize> Doc::*member)
    {
        return {QString::fromLatin1(name), AwtBeans::dimensionType(),
                [member](const settings::Bean &b) -> QVariant {
                    const Doc &d = static_cast<const Doc &>(b);
                    std::lock_guard<std::recursive_mutex> guard(d.i_oLock);
                    return AwtBeans::fromSize(d.*member);
                },
                [member](settings::Bean &b, const QVariant &v) {
                    Doc &d = static_cast<Doc &>(b);
                    std::lock_guard<std::recursive_mutex> guard(d.i_oLock);
                    d.*member = AwtBeans::toSize(v);
                }};
    }

    // A list of nested beans of one class, read and written through the document's accessors
    // (which take its lock). A null or foreign entry of a stored list would fail every later
    // lookup; it is left out.
    template <typename Elem, typename Doc>
    static settings::BeanProperty
    beanList(const char *name, const char *elemJavaName,
             std::optional<QList<std::shared_ptr<Elem>>> (Doc::*get)() const,
             void (Doc::*set)(const std::optional<QList<std::shared_ptr<Elem>>> &))
    {
        return {QString::fromLatin1(name),
                settings::BeanType::list(settings::BeanType::bean(QString::fromLatin1(elemJavaName))),
                [get](const settings::Bean &b) -> QVariant {
                    const auto elems = (static_cast<const Doc &>(b).*get)();
                    if (!elems)
                        return QVariant();
                    QVariantList list;
                    for (const auto &elem : *elems)
                        list.append(QVariant::fromValue(settings::BeanPtr(elem)));
                    return list;
                },
                [set](settings::Bean &b, const QVariant &v) {
                    if (isAbsent(v)) {
                        (static_cast<Doc &>(b).*set)(std::nullopt);
                        return;
                    }
                    QList<std::shared_ptr<Elem>> elems;
                    for (const QVariant &e : v.toList()) {
                        if (auto elem = std::dynamic_pointer_cast<Elem>(e.value<settings::BeanPtr>()))
                            elems.append(elem);
                    }
                    (static_cast<Doc &>(b).*set)(elems);
                }};
    }

    static bool isAbsent(const QVariant &v) { return !v.isValid() || v.isNull(); }

    // The encoder leaves an empty text out of the file, so the file reads it back as absent; a
    // comparison with the file must not count that as a difference.
    static QVariant comparable(const settings::BeanProperty &p, const QVariant &v)
    {
        if (p.type.kind == settings::BeanKind::String && isAbsent(v))
            return QVariant(QString(""));
        return v;
    }

private:
    DocumentProperty() = delete;
};

} // namespace kelp::jobmodel
