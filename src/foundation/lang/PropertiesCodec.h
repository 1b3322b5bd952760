// The java.util.Properties line format of every text settings file and localisation table.
// Reading accepts the whole Properties grammar (ISO 8859-1, \uXXXX, continuation lines, '#'/'!'
// comments, '=', ':' or blanks as separator). Writing is byte for byte what Properties.store
// writes, less the date comment: "#" header, keys sorted by UTF-16 code units, CR LF, escapes.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

namespace kelp::foundation {

class PropertiesCodec {
public:
    // QMap orders by UTF-16 code units, which is Java's String.compareTo.
    using Table = QMap<QString, QString>;

    // nullopt for a malformed \uXXXX escape (Java's IllegalArgumentException).
    static std::optional<Table> read(const QByteArray &data);
    // A null header writes no comment line; a header with line breaks continues with "#".
    static QByteArray write(const Table &table, const QString &header = QString());
};

} // namespace kelp::foundation
