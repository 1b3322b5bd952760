// Loader of bean-XML documents: reads with a bounded number of attempts, restores from the
// backup, asks the operator only when nothing else helps, upgrades and refreshes the backup;
// creates documents by class name and re-reads saved files to check them. Static only; any
// thread (a decode runs under the XML lock of its file, see XmlExceptionHandler).
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <exception>
#include <memory>
#include <optional>

namespace kelp::foundation {
class BOOLEAN;
}

namespace kelp::settings {

class AbXmlProperty;
class BeanClass;
class BeanRegistry;

class AccessXml {
public:
    static constexpr int MAX_LOAD_RETRY = 10;
    // The package whose simple class names newProperty accepts.
    static constexpr const char *PACKAGE = "rip.properties";

    // The classes documents may be read as. Installed at start-up (tests install their own and
    // put the previous one back); returns the previous registry. Must outlive its use.
    static const BeanRegistry *setRegistry(const BeanRegistry *registry);
    static const BeanRegistry *getRegistry();

    // The document at path, restored, upgraded and with a fresh backup; null after the read
    // warning. A printer-bound document is bound to printerNo when that is above 0.
    static std::unique_ptr<AbXmlProperty> loadProperty(const QString &path, int printerNo = 0);
    // A new document of the class with this simple name, given its defaults (after binding a
    // printer-bound document to printerNo, when that is above 0); nothing is written.
    static std::unique_ptr<AbXmlProperty> newProperty(const QString &name, int printerNo = 0);
    // The same as the document class Doc: null when the file or name gives another class.
    template <typename Doc>
    static std::unique_ptr<Doc> loadPropertyAs(const QString &path, int printerNo = 0)
    {
        return documentAs<Doc>(loadProperty(path, printerNo));
    }
    template <typename Doc>
    static std::unique_ptr<Doc> newPropertyAs(const QString &name, int printerNo = 0)
    {
        return documentAs<Doc>(newProperty(name, printerNo));
    }
    template <typename Doc>
    static std::unique_ptr<Doc> documentAs(std::unique_ptr<AbXmlProperty> doc)
    {
        auto *typed = dynamic_cast<Doc *>(doc.get());
        if (!typed)
            return nullptr;
        doc.release();
        return std::unique_ptr<Doc>(typed);
    }
    // The bytes of the document at path when it and its backup copy hold the same bytes, read
    // under the document's XML lock: a load of it would neither restore nor refresh the backup.
    // None when either cannot be read or they differ (a load then does what it needs to).
    static std::optional<QByteArray> readIntactBytes(const QString &path);
    // Whether the file at path decodes to a document equal to document.
    static bool equalsProperty(const QString &path, const AbXmlProperty &document);
    // Whether the file at path decodes whole to a document with no value refused: a sound copy
    // of some document, another writer's too.
    static bool isSoundProperty(const QString &path);
    // Whether the file (or, copied back first, its backup) exists.
    static bool isExistProperty(const QString &path, foundation::BOOLEAN &exists);
    static bool isExistBackup(const QString &path, foundation::BOOLEAN &exists);
    // Copies the backup over the file; false when there is none or the copy failed.
    static bool recoverProperty(const QString &path);

    static bool _isExistProperty(const QString &path, foundation::BOOLEAN &exists);
    static bool _isExistBackup(const QString &path, foundation::BOOLEAN &exists);
    static QString _getBakPath(const QString &path);
    static bool _recoverProperty(const QString &path);
    // Copies source over target, telling the operator (and so the log) when it failed.
    static bool _copyReported(const QString &source, const QString &target);

private:
    // One decode with the XML handler as listener; null when it failed (the failure reported).
    // The caller holds the XML lock of path.
    // bytes (when given) receives the content that was decoded; given (when not null) is the
    // file's content read just before, decoded instead of reading the file again.
    // oversized (when not null) is set when the file was refused for its size unread: no
    // attempt reads it better.
    static std::unique_ptr<AbXmlProperty> _decodeOnce(const QString &path, bool &succeeded,
                                                      QByteArray *bytes = nullptr,
                                                      const QByteArray *given = nullptr,
                                                      bool *oversized = nullptr);
    // The file at path when it is no larger than the document class its first bytes name
    // allows; EFBIG in error when it is larger, read no further than its first bytes.
    static std::optional<QByteArray> _readBounded(const QString &path, int *error = nullptr);
    // The installed class a document file names for its object in its first bytes, or null.
    static const BeanClass *_classNamedBy(QByteArrayView head);
    // A document refused whole for its size: its backup when that reads soundly (copied over the
    // file, restored set), else a new document with the defaults of the class the file names,
    // noted as damaged (null when the file names none).
    static std::unique_ptr<AbXmlProperty> _replaceOversized(const QString &path, int printerNo,
                                                            bool &restored);
    // Binds a printer-bound document to printer printerNo (above 0); others are left alone.
    static void _bindPrinter(AbXmlProperty *document, int printerNo);
};

} // namespace kelp::settings
