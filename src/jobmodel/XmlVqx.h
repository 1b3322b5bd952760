// The printer-command information document "VqxInfo.xml" of a job whose input is a ready
// printer-command file: the file's path and size, the job's creation time and the last print's
// duration. Owned by its job folder handle; any thread: the accessors take the document's lock.
#pragma once

#include "settings/AbXmlProperty.h"

#include "vex/VexCmdPrn7.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {
class BeanClass;
}

namespace kelp::jobmodel {

class DocumentProperty;

class XmlVqx : public settings::AbXmlProperty, public kelp::vex::IfVexVqx {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.XmlVqx";
    static constexpr const char *MY_FILE_NAME = "VqxInfo.xml";
    static constexpr const char *MY_VERSION = "1.00";

    XmlVqx();
    ~XmlVqx() override;

    static QString getFileName() { return QString::fromLatin1(MY_FILE_NAME); }
    static const settings::BeanClass &xmlVqxClass();

    const settings::BeanClass &beanClass() const override { return xmlVqxClass(); }
    std::unique_ptr<settings::AbXmlProperty> clone() const override;
    bool equals(const settings::AbXmlProperty *other) const override;
    void copy(settings::AbXmlProperty *target) const override;
    // The defaults of the values the load refused as damage; the stored version stays.
    void fillRefusedValues() override;

    QString getVqxFilePath() const;
    void setVqxFilePath(const QString &path);
    std::optional<qint64> getVqxFileSize() const;
    void setVqxFileSize(std::optional<qint64> bytes);
    std::optional<QDateTime> getDate() const;
    void setDate(std::optional<QDateTime> date);
    std::optional<qint64> getTimePrn() const;
    void setTimePrn(std::optional<qint64> milliseconds);

    QString queryVqxFilePath() const override;
    qint64 queryVqxFileSize() const override;

    // The print time goes; the creation date stays.
    void clearTimeInfo();
    // A printer change makes the last print time meaningless.
    void resetForPrinterChange();

protected:
    XmlVqx(const XmlVqx &other);

    void _setDefaults() override;

private:
    friend class DocumentProperty;

    mutable std::recursive_mutex i_oLock;
    QString i_sVqxFilePath;
    std::optional<qint64> i_zVqxFile;
    std::optional<QDateTime> i_dtCreate;
    std::optional<qint64> i_tmPrn;
};

} // namespace kelp::jobmodel
