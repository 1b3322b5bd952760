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
#include <QtCore/QXmlStreamAttributes>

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

    // What a read of a whole document in the plain form reports, in document order, as an XML
    // stream reader reports it: each element's start with its attributes, its end (an empty
    // element gives both), and each text between two tags inside the root with its entities
    // replaced. The views last until the report returns. An answer of false stops the read.
    class PlainEvents {
    public:
        virtual ~PlainEvents() = default;
        virtual bool startElement(QStringView name, const QXmlStreamAttributes &attributes) = 0;
        virtual bool endElement() = 0;
        virtual bool characters(QStringView text, bool whitespace) = 0;
    };
    // Reads a whole document without an XML reader when it is in the plain form, held strictly:
    // the encoder's own declaration first, valid UTF-8 of characters XML allows, no carriage
    // return, names without a prefix, attribute values without tabs or line breaks, no "]]>",
    // only white space outside the root. False when the document is in any other form (or a
    // report answered false): the caller then reads it with an XML reader, which judges it.
    static bool readPlain(QByteArrayView xml, PlainEvents &events);
};

} // namespace kelp::settings
