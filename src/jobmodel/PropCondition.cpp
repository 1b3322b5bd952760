/*
 * Keeps the settings of one condition folder together with four XML documents that are read from
 * it on demand. Each document has a slot: the getters fill it from the folder, the create and set
 * methods replace it, dispose empties it, and the save methods write what it holds. One mutex
 * guards the four slots but is released before a document is loaded or saved, so getters check the
 * slot again after loading. New jobs receive clones instead of the held objects.
 */
#include "jobmodel/PropCondition.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/AccessXml.h"
#include "settings/Controlers.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/JavaMessageFormat.h"

namespace kelp::jobmodel {

using foundation::BOOLEAN;
using settings::AbTextProperty;
using settings::AbXmlProperty;
using settings::AccessXml;

namespace {

QString propConditionKey(const char *name)
{
    return QString::fromLatin1(name);
}

// Folders named by older installations use "\", so both separators end a component.
QString lastComponent(const QString &folder)
{
    // Trailing separators go first, or the name would come out empty: "/jobs/Gloss/" becomes
    // "/jobs/Gloss" and yields "Gloss". The size check keeps a lone "/" from being cut, and that
    // folder yields an empty name.
    QString path = folder;
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    // lastIndexOf gives -1 when a separator is missing, so a folder without any has cut -1 and
    // mid(0) returns it whole.
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

template <typename Doc> std::shared_ptr<Doc> held(std::unique_ptr<AbXmlProperty> document)
{
    // A file of another document class under this name is no document of this kind.
    if (auto *typed = dynamic_cast<Doc *>(document.get())) {
        // Ownership must leave the unique_ptr before the shared_ptr takes it, or both would delete
        // the document. On a failed cast nothing is released and the document is destroyed on
        // return.
        document.release();
        return std::shared_ptr<Doc>(typed);
    }
    return nullptr;
}

template <typename Doc> std::unique_ptr<Doc> cloneOf(const std::shared_ptr<Doc> &document)
{
    if (!document)
        return nullptr;
    // clone() returns the base type, so the copy is cast back and ownership moved over only when
    // the class fits; otherwise the copy is destroyed and the caller gets nullptr.
    std::unique_ptr<AbXmlProperty> copy = document->clone();
    auto *typed = dynamic_cast<Doc *>(copy.get());
    if (!typed)
        return nullptr;
    copy.release();
    return std::unique_ptr<Doc>(typed);
}

} // namespace

PropCondition::PropCondition(int printerNo, const QString &folder, bool removable)
    : i_nmPrn(printerNo), i_sThisDir(folder), i_sProp(lastComponent(folder))
{
    i_sHeader = propConditionKey(MY_HEADER);
    i_sPropVersion = propConditionKey(MY_VERSION);
    i_sMyFullPath = _pathOf(getFileName());
    BOOLEAN exists;
    // When the existence check itself fails, the object stays with neither loaded values nor
    // defaults.
    if (!_isExistProperty(exists))
        return;
    if (exists.booleanValue()) {
        loadProperty();
    } else {
        _setDefaults();
        // The no-argument defaults do not set "Removable", so this second call is needed for a new
        // condition. During construction both calls reach this class's versions, even when a
        // derived class overrides them.
        _setDefaults(removable);
    }
}

PropCondition::PropCondition(int printerNo, const QString &folder)
    : PropCondition(printerNo, folder, true)
{
}

// The slots and the mutex are left out on purpose: a mutex cannot be copied, and copied slots
// would make both conditions share and change the same document objects.
PropCondition::PropCondition(const PropCondition &other)
    : AbTextProperty(other), i_nmPrn(other.i_nmPrn), i_sThisDir(other.i_sThisDir),
      i_sProp(other.i_sProp)
{
}

PropCondition::~PropCondition() = default;

std::unique_ptr<AbTextProperty> PropCondition::clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<AbTextProperty>(new PropCondition(*this));
}

void PropCondition::copy(AbTextProperty *target) const
{
    AbTextProperty::copy(target);
    // The cast is unchecked, so target must be a PropCondition. Afterwards _pathOf() of the target
    // leads to this folder, and documents it already held are saved here as well.
    static_cast<PropCondition *>(target)->i_sThisDir = i_sThisDir;
}

// ---- set ----

void PropCondition::setSpoolInfo(std::shared_ptr<XmlSpool> document)
{
    std::lock_guard<std::mutex> guard(i_oHeldLock);
    // The slot's share of the old document is dropped while the lock is held. The mutex is not
    // recursive, so a document's destructor must not call back into this condition.
    i_infSpool = std::move(document);
}

void PropCondition::setPrintParam(std::shared_ptr<XmlPrint> document)
{
    std::lock_guard<std::mutex> guard(i_oHeldLock);
    i_prmPrint = std::move(document);
}

void PropCondition::setEditParam(std::shared_ptr<XmlEdit> document)
{
    std::lock_guard<std::mutex> guard(i_oHeldLock);
    i_prmEdit = std::move(document);
}

void PropCondition::setAreaParam(std::shared_ptr<AbXmlArea> document)
{
    std::lock_guard<std::mutex> guard(i_oHeldLock);
    i_prmArea = std::move(document);
}

// ---- save ----

bool PropCondition::saveSpoolInfo(std::shared_ptr<XmlSpool> document)
{
    setSpoolInfo(std::move(document));
    // The parameter is empty after the move, so the save takes its document from the slot.
    return _saveSpoolInfo();
}

bool PropCondition::saveSpoolInfo()
{
    return _saveSpoolInfo();
}

bool PropCondition::savePrintParam(std::shared_ptr<XmlPrint> document)
{
    setPrintParam(std::move(document));
    return _savePrintParam();
}

bool PropCondition::savePrintParam()
{
    return _savePrintParam();
}

bool PropCondition::saveEditParam(std::shared_ptr<XmlEdit> document)
{
    setEditParam(std::move(document));
    return _saveEditParam();
}

bool PropCondition::saveEditParam()
{
    return _saveEditParam();
}

bool PropCondition::saveAreaParam(std::shared_ptr<AbXmlArea> document)
{
    setAreaParam(std::move(document));
    return _saveAreaParam();
}

bool PropCondition::saveAreaParam()
{
    return _saveAreaParam();
}

// A save with nothing held is the caller's mistake; it answers false rather than writing an
// empty document over the condition's file.
bool PropCondition::_saveSpoolInfo()
{
    std::shared_ptr<XmlSpool> document;
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        // Only the pointer is copied under the lock. This share keeps the document alive during
        // the write, even if another thread disposes the slot meanwhile.
        document = i_infSpool;
    }
    return document && document->saveProperty(_pathOf(XmlSpool::getFileName()));
}

bool PropCondition::_saveEditParam()
{
    std::shared_ptr<XmlEdit> document;
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        document = i_prmEdit;
    }
    return document && document->saveProperty(_pathOf(XmlEdit::getFileName()));
}

bool PropCondition::_savePrintParam()
{
    std::shared_ptr<XmlPrint> document;
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        document = i_prmPrint;
    }
    return document && document->saveProperty(_pathOf(XmlPrint::getFileName()));
}

bool PropCondition::_saveAreaParam()
{
    std::shared_ptr<AbXmlArea> document;
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        document = i_prmArea;
    }
    // The file name comes from the base class, so it is the same whichever area class the
    // printer's model selected.
    return document && document->saveProperty(_pathOf(AbXmlArea::getFileName()));
}

// ---- get ----
// The slot lock is not held while a file is read: a read may ask the operator. When two first
// uses race, the document held first wins, so every caller gets the same object.

std::shared_ptr<XmlSpool> PropCondition::getSpoolInfo()
{
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        if (i_infSpool)
            return i_infSpool;
    }
    const QString path = _pathOf(XmlSpool::getFileName());
    BOOLEAN exists;
    // If existence cannot be determined, no default document is made, since it might overwrite a
    // file that is there. The slot stays empty and the next call checks again.
    if (!AccessXml::isExistProperty(path, exists))
        return nullptr;
    std::shared_ptr<XmlSpool> document;
    bool made = false;
    if (exists.booleanValue()) {
        document = held<XmlSpool>(AccessXml::loadProperty(path));
    } else {
        document = held<XmlSpool>(AccessXml::newProperty(propConditionKey("XmlSpool")));
        made = document != nullptr;
    }
    if (!document)
        return nullptr;
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        // Another thread filled the slot during the load. Its document is returned and this one
        // dropped before the save below, so a losing thread does not write its defaults to the
        // file.
        if (i_infSpool)
            return i_infSpool;
        i_infSpool = document;
    }
    // Only a newly made document is written, and only after the lock is released. The document
    // stays held and is returned whatever the save answers.
    if (made)
        document->saveProperty(path);
    return document;
}

std::shared_ptr<XmlPrint> PropCondition::getPrintParam()
{
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        if (i_prmPrint)
            return i_prmPrint;
    }
    std::shared_ptr<XmlPrint> document =
        held<XmlPrint>(AccessXml::loadProperty(_pathOf(XmlPrint::getFileName()), i_nmPrn));
    std::lock_guard<std::mutex> guard(i_oHeldLock);
    // A failed load stores nullptr here, which leaves the slot empty for a later try. Returning
    // the slot instead of the local pointer still gives the caller a document that another thread
    // put there meanwhile.
    if (!i_prmPrint)
        i_prmPrint = document;
    return i_prmPrint;
}

QString PropCondition::getName() const
{
    return i_sProp;
}

std::shared_ptr<XmlEdit> PropCondition::getEditParam()
{
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        if (i_prmEdit)
            return i_prmEdit;
    }
    std::shared_ptr<XmlEdit> document =
        held<XmlEdit>(AccessXml::loadProperty(_pathOf(XmlEdit::getFileName()), i_nmPrn));
    std::lock_guard<std::mutex> guard(i_oHeldLock);
    // A document set while the file was being read takes precedence; the one just loaded is then
    // discarded.
    if (!i_prmEdit)
        i_prmEdit = document;
    return i_prmEdit;
}

QString PropCondition::getDir() const
{
    return i_sThisDir;
}

std::shared_ptr<AbXmlArea> PropCondition::getAreaParam()
{
    {
        std::lock_guard<std::mutex> guard(i_oHeldLock);
        if (i_prmArea)
            return i_prmArea;
    }
    // The cast is to the base class, so an area document of any derived class is accepted.
    std::shared_ptr<AbXmlArea> document =
        held<AbXmlArea>(AccessXml::loadProperty(_pathOf(AbXmlArea::getFileName()), i_nmPrn));
    std::lock_guard<std::mutex> guard(i_oHeldLock);
    if (!i_prmArea)
        i_prmArea = document;
    return i_prmArea;
}

// ---- dispose ----

void PropCondition::disposeSpoolInfo()
{
    setSpoolInfo(nullptr);
}

void PropCondition::disposePrintParam()
{
    setPrintParam(nullptr);
}

void PropCondition::disposeParams()
{
    // Nothing is saved first: changes not yet written are lost once the last holder lets go. Each
    // call locks separately, so another thread can see some slots emptied and others still filled.
    disposeSpoolInfo();
    disposeEditParam();
    disposePrintParam();
    disposeAreaParam();
}

void PropCondition::disposeEditParam()
{
    setEditParam(nullptr);
}

void PropCondition::disposeAreaParam()
{
    setAreaParam(nullptr);
}

// ---- create ----

std::shared_ptr<XmlSpool> PropCondition::createSpoolInfo()
{
    std::shared_ptr<XmlSpool> document = held<XmlSpool>(AccessXml::newProperty(propConditionKey("XmlSpool")));
    // The slot is replaced even when it already held a document. If none could be made, nullptr
    // goes in and the slot ends up empty.
    setSpoolInfo(document);
    return document;
}

std::shared_ptr<XmlPrint> PropCondition::createPrintParam()
{
    std::shared_ptr<XmlPrint> document =
        held<XmlPrint>(AccessXml::newProperty(propConditionKey("XmlPrint"), i_nmPrn));
    setPrintParam(document);
    return document;
}

std::shared_ptr<XmlEdit> PropCondition::createEditParam()
{
    std::shared_ptr<XmlEdit> document =
        held<XmlEdit>(AccessXml::newProperty(propConditionKey("XmlEdit"), i_nmPrn));
    setEditParam(document);
    return document;
}

std::shared_ptr<AbXmlArea> PropCondition::createAreaParam()
{
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    // Without a model controller the class name is requested with a null model. The shared pointer
    // keeps the model alive while getClassName() uses the raw one.
    const std::shared_ptr<settings::AbPropModel> model =
        models ? models->getModelProperty(i_nmPrn) : nullptr;
    std::shared_ptr<AbXmlArea> document =
        held<AbXmlArea>(AccessXml::newProperty(AbXmlArea::getClassName(model.get()), i_nmPrn));
    setAreaParam(document);
    return document;
}

// ---- copies for new jobs ----

std::unique_ptr<XmlSpool> PropCondition::cloneSpoolInfo()
{
    // The getter may create and write the spool file, so cloning can touch the folder. The
    // returned share lasts until the copy is finished, so a dispose on another thread cannot free
    // the source.
    return cloneOf(getSpoolInfo());
}

std::unique_ptr<XmlEdit> PropCondition::cloneEditParam()
{
    return cloneOf(getEditParam());
}

std::unique_ptr<XmlPrint> PropCondition::clonePrintParam()
{
    return cloneOf(getPrintParam());
}

std::unique_ptr<AbXmlArea> PropCondition::cloneAreaParam()
{
    return cloneOf(getAreaParam());
}

// ---- defaults ----

void PropCondition::_setDefaults()
{
    AbTextProperty::_setDefaults();
    // Only missing keys are filled in, so a value already in the table survives.
    if (!containsKey(propConditionKey(KEY_HOT_FOLDER)))
        set(propConditionKey(KEY_HOT_FOLDER), false);
    if (!containsKey(propConditionKey(KEY_PORT_NO)))
        set(propConditionKey(KEY_PORT_NO), 0);
}

// Unlike the defaults above, this overwrites a value that is already there.
void PropCondition::_setDefaults(bool removable)
{
    set(propConditionKey(KEY_REMOVABLE), removable);
}

// Folder "/jobs/Gloss" and "Condition.properties" give "/jobs/Gloss/Condition.properties". The
// folder is read at each call, so a change made by copy() takes effect at the next load or save of
// a document.
QString PropCondition::_pathOf(const QString &fileName) const
{
    return foundation::JavaMessageFormat::format(
        QStringLiteral("{0}{1}{2}"), QVariantList{i_sThisDir, QStringLiteral("/"), fileName});
}

} // namespace kelp::jobmodel
