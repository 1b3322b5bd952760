// Base of every document stored as a bean-XML file: the "_VERSION" property with the class and
// previous versions, the document's own path, and the one save protocol (backup copy, encoding
// under the XML lock with retries, read-back check, backup refresh). Owned by its folder object
// or singleton; accessors of the base take no lock.
#pragma once

#include "settings/Bean.h"
#include "settings/BeanProperty.h"

#include <QtCore/QString>

#include <memory>

namespace kelp::settings {

class AbXmlProperty : public Bean {
public:
    static constexpr int MAX_SAVE_RETRY = 10;

    ~AbXmlProperty() override;

    // Same object, or exactly the same class; concrete documents then compare their properties.
    virtual bool equals(const AbXmlProperty *other) const;
    virtual std::unique_ptr<AbXmlProperty> clone() const = 0;
    // Records the stored version as the previous one, then runs the upgrade steps.
    virtual void versionChange(const QString &storedVersion, const QString &classVersion);
    virtual void set_VERSION(const QString &version);
    virtual void setDefaults();
    virtual bool saveProperty(const QString &path);
    virtual bool saveProperty();
    virtual bool removeProperty();
    virtual bool removeBackup();
    virtual QString get_VERSION() const;
    virtual QString getXmlPath() const;
    virtual QString getPropVersion() const;
    virtual QString getPreVersion() const;
    virtual QString getBakPath() const;
    // Copies this document's stored values into target. Throws std::logic_error
    // "BUG(Null copy)" / "BUG(Different copy)".
    virtual void copy(AbXmlProperty *target) const;
    virtual bool backupProperty(const QString &path);
    virtual bool backupProperty();
    // Whether a document upgraded as it was read is written back at once. A document whose
    // upgrade a later step finishes (one that moves values into other documents) answers false:
    // its file keeps the stored version until that step has run and saved it, so a step that
    // fails or never runs is tried again at the next read.
    virtual bool isUpgradeFinishedOnRead() const { return true; }
    // Whether the read of this document left out values no sound document holds: damage, for
    // which the loader prefers a backup without any.
    bool hasRefusedValues() const { return i_bRefusedValues; }
    // Gives the values a read left out as damage their defaults. The loader calls it, after
    // binding the printer, when no sound backup took the file's place. The base does nothing,
    // for documents whose getters answer the default of an absent value themselves.
    virtual void fillRefusedValues();

    // The "_VERSION" entry every document class puts into its property table.
    static BeanProperty versionProperty();
    // The backup of a file: its full name, a point and "bak".
    static QString bakPathOf(const QString &path);

protected:
    AbXmlProperty();
    AbXmlProperty(const AbXmlProperty &other);
    AbXmlProperty &operator=(const AbXmlProperty &) = delete;

    // The base step applies the defaults. Overrides run their due steps first and answer false,
    // without calling the base, when a step failed: the stored version then stays as it was.
    virtual bool _versionChange(const QString &storedVersion, const QString &classVersion);
    // Sets the file version to the class version, then fills only what is missing.
    virtual void _setDefaults() = 0;
    virtual bool _saveProperty(const QString &path);
    virtual bool _backupProperty(const QString &path);
    // Runs between the write of a save and its read-back: the place where another writer can get
    // in. Test documents use it to play that writer.
    virtual void _afterWrite(const QString &path);

    // Whether a stored version, read as a single-precision number, is below version. Throws
    // std::invalid_argument when the stored text is no number.
    static bool _isVersionBelow(const QString &storedVersion, float version);

    // Called by the read of a document for each value it leaves out as damage.
    void _noteRefusedValue() { i_bRefusedValues = true; }

    QString i_sFileVersion;
    QString i_sPropVersion;
    QString i_sPreVersion;
    QString i_sMyFullPath;

private:
    // The encode loop under the XML lock; false when the operator declined another series.
    bool _encodeWithRetry(const QString &path);

    bool i_bRefusedValues = false;

    // The loader notes values its decoder could not read as refused too.
    friend class AccessXml;
};

} // namespace kelp::settings
