// One saved print condition in memory: "Condition.properties" of the condition folder and the
// spool, edit, print and area documents beside it, each loaded on first use and then held.
// Owned by the condition controllers; used on the GUI thread and by intake on watcher threads.
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QString>

#include <memory>
#include <mutex>

namespace kelp::jobmodel {

class AbXmlArea;
class XmlEdit;
class XmlPrint;
class XmlSpool;

class PropCondition : public settings::AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "Condition.properties";
    static constexpr const char *MY_HEADER = "Condition setting";
    static constexpr const char *MY_VERSION = "1.00";

    static constexpr const char *KEY_REMOVABLE = "Removable";
    static constexpr const char *KEY_HOT_FOLDER = "HotFolder";
    static constexpr const char *KEY_PORT_NO = "PortNo";

    // Loads the folder's file (restoring a lone backup first), or fills the defaults in memory
    // when there is none; nothing is written: the creator saves the file. removable is the
    // "Removable" value of a new file (false marks the printer's default condition).
    PropCondition(int printerNo, const QString &folder, bool removable);
    PropCondition(int printerNo, const QString &folder);
    ~PropCondition() override;

    static QString getFileName() { return QString::fromLatin1(MY_FILE_NAME); }

    // A copy with its own key table that holds no documents yet (it loads them on first use).
    std::unique_ptr<settings::AbTextProperty> clone() const override;
    // The base copy, then target's folder becomes this one; target's printer, name and held
    // documents stay.
    void copy(settings::AbTextProperty *target) const override;

    // A held document is the same object for every caller until it is disposed or replaced;
    // the shared ownership keeps it alive for a caller that still uses it after that.
    virtual void setSpoolInfo(std::shared_ptr<XmlSpool> document);
    virtual void setPrintParam(std::shared_ptr<XmlPrint> document);
    virtual void setEditParam(std::shared_ptr<XmlEdit> document);
    virtual void setAreaParam(std::shared_ptr<AbXmlArea> document);
    // Replace the held document, then save it into the folder.
    virtual bool saveSpoolInfo(std::shared_ptr<XmlSpool> document);
    // Save the held document into the folder; false when none is held.
    virtual bool saveSpoolInfo();
    virtual bool savePrintParam(std::shared_ptr<XmlPrint> document);
    virtual bool savePrintParam();
    virtual bool saveEditParam(std::shared_ptr<XmlEdit> document);
    virtual bool saveEditParam();
    virtual bool saveAreaParam(std::shared_ptr<AbXmlArea> document);
    virtual bool saveAreaParam();
    // The held document, loaded on first use. A folder without "SpoolInfo.xml" gets a new one
    // with defaults, written at once; the other three answer nullptr when their file cannot be
    // loaded, and the next call tries again.
    virtual std::shared_ptr<XmlSpool> getSpoolInfo();
    virtual std::shared_ptr<XmlPrint> getPrintParam();
    virtual QString getName() const;
    virtual std::shared_ptr<XmlEdit> getEditParam();
    virtual QString getDir() const;
    virtual std::shared_ptr<AbXmlArea> getAreaParam();
    virtual void disposeSpoolInfo();
    virtual void disposePrintParam();
    virtual void disposeParams();
    virtual void disposeEditParam();
    virtual void disposeAreaParam();
    // A new document with defaults (bound to the condition's printer) becomes the held one;
    // nothing is written. The area document's class follows the printer's model.
    virtual std::shared_ptr<XmlSpool> createSpoolInfo();
    virtual std::shared_ptr<XmlPrint> createPrintParam();
    virtual std::shared_ptr<XmlEdit> createEditParam();
    virtual std::shared_ptr<AbXmlArea> createAreaParam();

    // Independent copies of the documents (loaded on first use) for a new job: the job writes
    // and changes its copies, so intake never changes the condition in memory. nullptr when the
    // document cannot be loaded.
    std::unique_ptr<XmlSpool> cloneSpoolInfo();
    std::unique_ptr<XmlEdit> cloneEditParam();
    std::unique_ptr<XmlPrint> clonePrintParam();
    std::unique_ptr<AbXmlArea> cloneAreaParam();

    int getPrinterNo() const { return i_nmPrn; }

protected:
    PropCondition(const PropCondition &other);

    void _setDefaults() override;
    // Sets "Removable" to the flag.
    virtual void _setDefaults(bool removable);

    virtual bool _saveSpoolInfo();
    virtual bool _saveEditParam();
    virtual bool _savePrintParam();
    virtual bool _saveAreaParam();

private:
    QString _pathOf(const QString &fileName) const;

    int i_nmPrn = 0;
    QString i_sThisDir;
    QString i_sProp;
    // The slots only: a first use on two threads at once must still hand both the same object.
    mutable std::mutex i_oHeldLock;
    std::shared_ptr<XmlSpool> i_infSpool;
    std::shared_ptr<XmlEdit> i_prmEdit;
    std::shared_ptr<XmlPrint> i_prmPrint;
    std::shared_ptr<AbXmlArea> i_prmArea;
};

} // namespace kelp::jobmodel
