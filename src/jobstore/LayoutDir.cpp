/*
 * Loads, holds and saves the documents of one layout folder and its print log, each in a slot of
 * its own that is filled on first request. The print and area documents first ask getPrinterNo,
 * which goes through the layout document to its first job and asks that job's handle for the
 * printer. The lock is recursive because these methods call one another while holding it. The
 * pointers handed out belong to the slots: replacing or disposing a document ends the pointers
 * given out for it.
 */
#include "jobstore/LayoutDir.h"

#include "jobstore/JobDir.h"

#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "jobmodel/AbXmlArea.h"
#include "settings/AbPrnDependXmlProperty.h"
#include "settings/AccessXml.h"
#include "settings/BeanXmlScan.h"
#include "settings/XmlEnv.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LoggerUtil.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/PrintLogger.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::jobstore {

using foundation::BOOLEAN;
using foundation::ExceptionUtil;
using foundation::SimpleExceptionHandler;
using jobmodel::XmlLayout;
using jobmodel::XmlPrint;
using settings::AccessXml;

namespace {

constexpr QChar LayoutDirSEP = QLatin1Char('/');


} // namespace

LayoutDir::LayoutDir(int method, const QString &path) : i_sThisDir(path), i_idxMethod(method) {}

LayoutDir::~LayoutDir()
{
    // The documents go with their slots, unsaved. The logger has to be given to LoggerUtil first,
    // while its owner still exists.
    disposePrintLogger();
}

QString LayoutDir::getAreaFileName()
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(AREA_FILE_PATTERN),
                                                 {QString::fromLatin1(AREA_FILE_EXTENSION)});
}

QString LayoutDir::getSubDir() const
{
    // The last path component: "/a/layout1" has its last separator at 2, so the text from 3 on is
    // "layout1". Without a separator lastIndexOf gives -1 and the whole path is the answer.
    return i_sThisDir.mid(i_sThisDir.lastIndexOf(LayoutDirSEP) + 1);
}

QString LayoutDir::getWrkDir() const
{
    return _pathOf(QString::fromLatin1(JobDir::WORK_DIR));
}

QString LayoutDir::_pathOf(const QString &name) const
{
    return i_sThisDir + LayoutDirSEP + name;
}

int LayoutDir::getPrinterNo()
{
    // Every failed check below leaves through the catch, so the lines after a check can rely on
    // what it tested.
    int result = 0;
    try {
        const XmlLayout *layout = getLayoutParam();
        if (layout == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("no layout document in ") + i_sThisDir);
        const QString first = layout->getFirstJobDir();
        // The name comes from a stored document and is appended to a folder path below, so it must
        // be a single component; with separators in it the path could lead to another folder.
        if (!foundation::NameCheck::isSingleComponent(first))
            ExceptionUtil::abnormalReturn(QStringLiteral("no first job in ") + i_sThisDir);
        const settings::XmlEnv *env = settings::XmlEnv::getInstance();
        if (env == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment document"));
        // The controller's handle, when it holds one, knows the job's printer already.
        if (const std::shared_ptr<const HeldJobDirs> held = i_pHeldJobDirs.lock()) {
            // The locked pointer keeps the lookup function alive during the call, and the shared
            // handle keeps the job alive until its printer is read, even if the controller lets go
            // of both meanwhile.
            if (const std::shared_ptr<JobDir> job = (*held)(first))
                return job->getPrinterNo();
        }
        // No separator is added between folder and key, so the environment's folder text has to
        // end with one. This handle is temporary and goes when the function returns.
        const JobDir job(i_idxMethod, env->getOrgDir_(i_idxMethod) + first);
        result = job.getPrinterNo();
    } catch (...) {
        // The 0 is not held back from the callers: getPrintParam, createPrintParam and
        // getAreaParam pass it on as the printer number.
        foundation::SimpleExceptionHandler::handleCurrent();
        result = 0;
    }
    return result;
}

bool LayoutDir::_isExistDocument(const QString &name) const
{
    bool result = false;
    try {
        // The return value tells whether the test could be made, exists tells what it found. A
        // missing document takes the exception path as well, so the central handler hears of it
        // and the handler's return value becomes the answer.
        BOOLEAN exists;
        if (!settings::AccessXml::isExistProperty(_pathOf(name), exists))
            ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + _pathOf(name));
        if (!exists.booleanValue())
            ExceptionUtil::abnormalReturn(QStringLiteral("no document ") + _pathOf(name));
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// ---- print parameters ----

XmlPrint *LayoutDir::getPrintParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // A failed load leaves the slot empty, so the next call tries the file again.
    if (i_prmPrint == nullptr)
        i_prmPrint = AccessXml::loadPropertyAs<XmlPrint>(
            _pathOf(QString::fromLatin1(XmlPrint::MY_FILE_NAME)), getPrinterNo());
    return i_prmPrint.get();
}

XmlPrint *LayoutDir::createPrintParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmPrint = AccessXml::newPropertyAs<XmlPrint>(QStringLiteral("XmlPrint"), getPrinterNo());
    // What isPrintParamCurrent remembered was found before this document took the slot, and a save
    // may change the file, so the file has to be scanned anew once the slot is empty again.
    i_oPrintCurrent.reset();
    return i_prmPrint.get();
}

void LayoutDir::setPrintParam(std::unique_ptr<XmlPrint> document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmPrint = std::move(document);
    i_oPrintCurrent.reset();
}

bool LayoutDir::savePrintParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // An empty slot saves nothing and answers false; the stored file stays as it was.
    return i_prmPrint != nullptr &&
           i_prmPrint->saveProperty(_pathOf(QString::fromLatin1(XmlPrint::MY_FILE_NAME)));
}

bool LayoutDir::writePrintParam(XmlPrint &document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return document.saveProperty(_pathOf(QString::fromLatin1(XmlPrint::MY_FILE_NAME)));
}

bool LayoutDir::savePrintParam(std::unique_ptr<XmlPrint> document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The slot takes the document before the save, so it stays held even when the save fails. A
    // null document empties the slot and gives false.
    i_prmPrint = std::move(document);
    return savePrintParam();
}

bool LayoutDir::isExistPrintParam()
{
    return _isExistDocument(QString::fromLatin1(XmlPrint::MY_FILE_NAME));
}

void LayoutDir::disposePrintParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmPrint.reset();
    i_oPrintCurrent.reset();
}

bool LayoutDir::isPrintParamCurrent()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // A held document may differ from the stored one, so a scan of the file would not speak for
    // it.
    if (i_prmPrint)
        return false;
    if (!i_oPrintCurrent) {
        // The finding is remembered, a false one too, so repeated questions read the file once,
        // until a create, set or dispose drops it.
        const std::optional<QByteArray> bytes =
            AccessXml::readIntactBytes(_pathOf(QString::fromLatin1(XmlPrint::MY_FILE_NAME)));
        i_oPrintCurrent = bytes && XmlPrint::scanIsCurrentVersion(*bytes);
    }
    return *i_oPrintCurrent;
}

// ---- layout ----

XmlLayout *LayoutDir::getLayoutParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // No printer number is asked for here. getPrinterNo itself starts from this document, so
    // asking would go round in a circle.
    if (i_prmLayout == nullptr)
        i_prmLayout = AccessXml::loadPropertyAs<XmlLayout>(
            _pathOf(QString::fromLatin1(XmlLayout::MY_FILE_NAME)));
    return i_prmLayout.get();
}

bool LayoutDir::isLayoutParamReadable()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (i_prmLayout == nullptr) {
        const std::optional<QByteArray> bytes =
            AccessXml::readIntactBytes(_pathOf(QString::fromLatin1(XmlLayout::MY_FILE_NAME)));
        // A match answers without filling the slot. Bytes of another version, or a file and backup
        // that disagree, go on to the real load below, which keeps the document when it succeeds.
        if (bytes
            && settings::BeanXmlScan::isVersion(*bytes, QString::fromLatin1(XmlLayout::JAVA_NAME),
                                                QString::fromLatin1(XmlLayout::MY_VERSION)))
            return true;
    }
    return getLayoutParam() != nullptr;
}

XmlLayout *LayoutDir::createLayoutParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmLayout = AccessXml::newPropertyAs<XmlLayout>(QStringLiteral("XmlLayout"));
    return i_prmLayout.get();
}

void LayoutDir::setLayoutParam(std::unique_ptr<XmlLayout> document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmLayout = std::move(document);
}

bool LayoutDir::saveLayoutParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_prmLayout != nullptr &&
           i_prmLayout->saveProperty(_pathOf(QString::fromLatin1(XmlLayout::MY_FILE_NAME)));
}

bool LayoutDir::writeLayoutParam(XmlLayout &document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // The file and a held document may differ after this; getLayoutParam goes on giving the held
    // one until it is replaced or disposed.
    return document.saveProperty(_pathOf(QString::fromLatin1(XmlLayout::MY_FILE_NAME)));
}

bool LayoutDir::saveLayoutParam(std::unique_ptr<XmlLayout> document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmLayout = std::move(document);
    return saveLayoutParam();
}

bool LayoutDir::isExistLayoutParam()
{
    return _isExistDocument(QString::fromLatin1(XmlLayout::MY_FILE_NAME));
}

void LayoutDir::disposeLayoutParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmLayout.reset();
}

// ---- print area ----

LayoutDir::AreaParam *LayoutDir::getAreaParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    if (i_prmArea == nullptr)
        i_prmArea =
            AccessXml::loadPropertyAs<AreaParam>(_pathOf(getAreaFileName()), getPrinterNo());
    return i_prmArea.get();
}

void LayoutDir::setAreaParam(std::unique_ptr<AreaParam> document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmArea = std::move(document);
}

bool LayoutDir::saveAreaParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_prmArea != nullptr && i_prmArea->saveProperty(_pathOf(getAreaFileName()));
}

bool LayoutDir::writeAreaParam(AreaParam &document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return document.saveProperty(_pathOf(getAreaFileName()));
}

bool LayoutDir::saveAreaParam(std::unique_ptr<AreaParam> document)
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmArea = std::move(document);
    return saveAreaParam();
}

bool LayoutDir::isExistAreaParam()
{
    return _isExistDocument(getAreaFileName());
}

void LayoutDir::disposeAreaParam()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_prmArea.reset();
}

// ---- log ----

foundation::Logger *LayoutDir::getPrintLogger()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // After disposePrintLogger the next call makes a new logger on the same file; a pointer from
    // before must not be used any more.
    if (i_lgrPrint == nullptr)
        i_lgrPrint = std::make_unique<foundation::PrintLogger>(
            _pathOf(QString::fromLatin1(foundation::PrintLogger::PRINT_LOG)));
    return i_lgrPrint->getLogger();
}

void LayoutDir::disposePrintLogger()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // getLogger needs the PrintLogger, so the slot is reset only afterwards. A second call finds
    // the slot empty and does nothing, which lets the destructor follow disposeAll.
    if (i_lgrPrint != nullptr)
        foundation::LoggerUtil::disposeLogger(i_lgrPrint->getLogger());
    i_lgrPrint.reset();
}

void LayoutDir::disposeAll()
{
    // Held over all four steps, so that no other thread can fill a slot between them; each step
    // takes the lock again.
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    disposePrintLogger();
    disposePrintParam();
    disposeAreaParam();
    disposeLayoutParam();
}

} // namespace kelp::jobstore
