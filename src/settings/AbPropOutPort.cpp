/*
 * Keeps one output port's settings and makes the port object that belongs to a class name. The
 * port code given at construction determines header and file name; _bind() attaches the table to
 * its file in a folder, or leaves it in memory with defaults. Most queries read the key table, but
 * the port code and the two active flags are fixed at construction and the retry values come from
 * the environment document. Copies are made through cloneOutPort(), and setDir() points an object
 * at another folder.
 */
#include "settings/AbPropOutPort.h"

#include "settings/PropPort1284.h"
#include "settings/PropPort1394.h"
#include "settings/PropPortFile.h"
#include "settings/PropPortNull.h"
#include "settings/PropPortPsvr.h"
#include "settings/PropPortUsb2.h"
#include "settings/PropPortUsbPara.h"
#include "settings/PropertyLoading.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/logging/OutPortLiteral.h"

#include <QtCore/QDir>

namespace kelp::settings {

using foundation::OutPortLiteral;

AbPropOutPort::AbPropOutPort(int portCode, const QString &version, bool statusActive,
                             bool commandActive)
    : i_cdPort(portCode), i_bStatusActive(statusActive), i_bCommandActive(commandActive)
{
    i_sPropVersion = version;
    i_sHeader = QString::fromLatin1(MY_HEADER)
                    .replace(QLatin1String("{0}"), OutPortLiteral::getOutPortDesc(portCode));
}

// Written out because a lock cannot be copied: i_oVqxLock is left out and the copy starts with its
// own. A field added to this class must be added here too, or copies get its default value.
AbPropOutPort::AbPropOutPort(const AbPropOutPort &other)
    : AbTextProperty(other), i_cdPort(other.i_cdPort), i_bStatusActive(other.i_bStatusActive),
      i_bCommandActive(other.i_bCommandActive)
{
}

AbPropOutPort::~AbPropOutPort() = default;

QString AbPropOutPort::getFileName(int portCode)
{
    return QString::fromLatin1(MY_FILE_NAME)
        .replace(QLatin1String("{0}"), OutPortLiteral::getOutPortDesc(portCode));
}

// Adds a slash only when the folder ends in neither "/" nor the platform's separator, so "/env"
// and "/env/" lead to the same file.
QString AbPropOutPort::_pathIn(const QString &folder) const
{
    QString dir = folder;
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QDir::separator()))
        dir += QLatin1Char('/');
    return dir + getFileName(i_cdPort);
}

void AbPropOutPort::_bind(const QString &folder)
{
    // A null folder means a table without a file: it gets the defaults, and the path is not set.
    if (folder.isNull()) {
        setDefaults();
        return;
    }
    // The path must be set first, since loadOrCreate() works on this object's own file.
    i_sMyFullPath = _pathIn(folder);
    PropertyLoading::loadOrCreate(*this);
}

// Changes the path alone. Unlike _bind() it neither loads nor creates a file, so the values in
// memory stay as they are.
void AbPropOutPort::setDir(const QString &folder)
{
    i_sMyFullPath = _pathIn(folder);
}

bool AbPropOutPort::queryThroughputLog() const
{
    return getBoolean(QString::fromLatin1(KEY_THROUGHPUT_LOG));
}

bool AbPropOutPort::querySynchronous() const
{
    return getBoolean(QString::fromLatin1(KEY_SYNC_MODE));
}

// Not a key of this port's file: the value is shared through the environment document, and is 0
// when there is none.
int AbPropOutPort::queryPrinterSendErrorRetryInterval() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->queryPrinterSendErrorRetryInterval() : 0;
}

int AbPropOutPort::queryPrinterSendErrorRetryCounts() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->queryPrinterSendErrorRetryCounts() : 0;
}

// Maps the text after CLASS_PREFIX, compared case-sensitively, to a concrete class. A name without
// the prefix leaves an empty description and ends in the exception like an unknown one. A new port
// class needs its own branch here.
std::shared_ptr<AbPropOutPort> AbPropOutPort::createByName(const QString &className,
                                                           const QString &folder)
{
    using foundation::OutPortLiteral;
    const QString prefix = QString::fromLatin1(CLASS_PREFIX);
    const QString desc = className.startsWith(prefix) ? className.mid(prefix.size()) : QString();
    if (desc == QLatin1String(OutPortLiteral::DESC_USB2))
        return std::make_shared<PropPortUsb2>(folder);
    if (desc == QLatin1String(OutPortLiteral::DESC_1394))
        return std::make_shared<PropPort1394>(folder);
    if (desc == QLatin1String(OutPortLiteral::DESC_1284))
        return std::make_shared<PropPort1284>(folder);
    if (desc == QLatin1String(OutPortLiteral::DESC_USB_PARA))
        return std::make_shared<PropPortUsbPara>(folder);
    if (desc == QLatin1String(OutPortLiteral::DESC_FILE))
        return std::make_shared<PropPortFile>(folder);
    if (desc == QLatin1String(OutPortLiteral::DESC_NULL))
        return std::make_shared<PropPortNull>(folder);
    if (desc == QLatin1String(OutPortLiteral::DESC_PSVR))
        return std::make_shared<PropPortPsvr>(folder);
    throw foundation::ClassNotFoundException(className);
}

QString AbPropOutPort::getString(const QString &key) const
{
    return AbTextProperty::getString(key);
}

int AbPropOutPort::queryPortCode() const
{
    return i_cdPort;
}

int AbPropOutPort::queryOutBufSize() const
{
    return getInteger(QString::fromLatin1(KEY_OUT_BUF_SIZE));
}

int AbPropOutPort::queryOutBufMin() const
{
    return getInteger(QString::fromLatin1(KEY_OUT_BUF_MIN));
}

int AbPropOutPort::queryOutBufMax() const
{
    return getInteger(QString::fromLatin1(KEY_OUT_BUF_MAX));
}

int AbPropOutPort::queryVqxTransWorkers() const
{
    return getInteger(QString::fromLatin1(KEY_VQX_TRANS_WORKERS));
}

int AbPropOutPort::queryVqxBuffers() const
{
    return getInteger(QString::fromLatin1(KEY_VQX_BUFFERS));
}

int AbPropOutPort::queryVqxBufferLines() const
{
    return getInteger(QString::fromLatin1(KEY_VQX_BUFFER_LINES));
}

bool AbPropOutPort::queryFixedLengthTransfer() const
{
    return getBoolean(QString::fromLatin1(KEY_FIXED_LENGTH_TRANSFER));
}

bool AbPropOutPort::isStatusActive() const
{
    return i_bStatusActive;
}

bool AbPropOutPort::isCommandActive() const
{
    return i_bCommandActive;
}

// Turns the base-typed copy into a shared port; the result is null when clone() yields something
// that is no port, so callers must check it.
std::shared_ptr<AbPropOutPort> AbPropOutPort::cloneOutPort() const
{
    std::unique_ptr<AbTextProperty> copy = clone();
    auto *port = dynamic_cast<AbPropOutPort *>(copy.get());
    if (!port)
        return nullptr;
    // Released only after the cast succeeded; on the early return above, the unique_ptr still
    // deletes the copy. If shared_ptr cannot allocate its bookkeeping, it deletes the port itself.
    copy.release();
    return std::shared_ptr<AbPropOutPort>(port);
}

// Turns the old on/off key into a file count: on becomes 1, off or missing becomes 0. A count
// already present wins, and the old key is removed either way.
void AbPropOutPort::_convertFileOutput()
{
    const QString oldKey = QString::fromLatin1(KEY_FILE_OUTPUT);
    const QString newKey = QString::fromLatin1(KEY_MAX_FILE_OUTPUT);
    bool wasOn = false;
    if (containsKey(oldKey)) {
        // Must be read before the key is removed, or the old setting is lost.
        wasOn = getBoolean(oldKey);
        remove(oldKey);
    }
    if (!containsKey(newKey))
        set(newKey, wasOn ? 1 : 0);
}

// Hands out the current index and moves the caller's variable to the next, wrapping at the file
// count: with 3 the results run 0, 1, 2, 0. Reading and stepping under one lock keeps two threads
// from getting the same turn, provided the variable is changed nowhere else.
int AbPropOutPort::_advanceVqxIndex(int &index)
{
    std::scoped_lock guard(i_oVqxLock);
    const int current = index;
    ++index;
    // Tested after the step, so starting from 0 a count of 0 or 1 keeps the index at 0.
    if (index >= getInteger(QString::fromLatin1(KEY_MAX_FILE_OUTPUT)))
        index = 0;
    return current;
}

} // namespace kelp::settings
