// A quick look at a few top-level properties of a bean-XML document without decoding it: the
// texts of simple values set directly on the document's object. Only the plain form the encoder
// writes is taken (an XML declaration, <java>, one <object class>, <void property> statements,
// elements with attributes, texts and the five predefined entities); anything else (comments,
// CDATA, DTDs, character references, unbalanced or misnamed tags, text outside elements) gives
// no answer, and the caller loads the document as usual.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace kelp::settings {

class BeanXmlScan {
public:
    // A simple value as the document writes it: its element ("boolean", "string", ...) and text.
    struct Value {
        QString sElement;
        QString sText;
    };

    // The values of the named properties of the top object, whose class must be javaClass; a
    // property the document does not set, or sets more than once or by anything but one
    // simple element, is left out. None when the document is not in the plain form.
    static std::optional<QHash<QString, Value>> topValues(const QByteArray &xml,
                                                          const QString &javaClass,
                                                          const QStringList &names);
    // Whether the document is in the plain form, of class javaClass, and its "_VERSION" is the
    // text version.
    static bool isVersion(const QByteArray &xml, const QString &javaClass, const QString &version);
    // The class of the top object, read from a document's first bytes when they hold the
    // encoder's own declaration, <java ...> and <object class="..."> as the encoder writes them
    // (white space between, plain ASCII attribute values); none for any other first bytes, which
    // an XML reader has to judge.
    static std::optional<QString> headClass(QByteArrayView head);
};

} // namespace kelp::settings
