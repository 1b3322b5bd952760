/*
 * Holds the settings of one numbered hot folder and serves them to the printer-driver library as
 * its parameter block. The number is fixed at construction and, once formatted, goes into the file
 * name, the header and several defaults; its sign selects between two sets of defaults. Queries
 * for keys read the current value at call time, while the PPD and port monitor names come from
 * XmlEnv and do not depend on the folder.
 */
#include "settings/PropHotFolder.h"

#include "settings/PropertyLoading.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/monitors/SysStat.h"

#include <stdexcept>

namespace kelp::settings {

PropHotFolder::PropHotFolder(int hotFolderNo) : i_nmPort(hotFolderNo)
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    // Has to be set before loading, since _setDefaults builds the directory, port, printer and
    // share names from this text.
    i_sPortDescription = formatNumber(hotFolderNo);
    i_sHeader = QStringLiteral("HotFolder(%1) setting").arg(i_sPortDescription);
    i_sMyFullPath = PropertyLoading::envPath(getFileName(hotFolderNo));
    // A file missing a key (an older one without "HotShare") gets the default in memory; it is
    // written with the next save.
    PropertyLoading::loadOrDefaults(*this, true);
}

QString PropHotFolder::formatNumber(int hotFolderNo)
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(NUMBER_PATTERN),
                                                 QVariantList{hotFolderNo});
}

QString PropHotFolder::getFileName(int hotFolderNo)
{
    // The minus sign of a negative number takes the place of the "_".
    const QString separator = hotFolderNo >= 0 ? QStringLiteral("_") : QString();
    return QString::fromLatin1(MY_FILE_PREFIX) + separator + formatNumber(hotFolderNo)
        + QLatin1Char('.') + QString::fromLatin1(FILE_EXTENSION);
}

std::unique_ptr<AbTextProperty> PropHotFolder::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropHotFolder(*this));
}

// The target must be a PropHotFolder; for another type the base part has already been copied when
// the exception is thrown. The existence flags in the target stay as they were, whereas clone
// takes them along.
void PropHotFolder::copy(AbTextProperty *target) const
{
    AbTextProperty::copy(target);
    auto *hot = dynamic_cast<PropHotFolder *>(target);
    if (!hot)
        throw std::logic_error("BUG(Different copy)");
    hot->i_nmPort = i_nmPort;
    hot->i_sPortDescription = i_sPortDescription;
    hot->i_sLastPrinterName = i_sLastPrinterName;
}

void PropHotFolder::_setDefaults()
{
    AbTextProperty::_setDefaults();
    // The environment document has to be available before defaults are asked for, because the
    // hot-folder root comes from it.
    const XmlEnv *env = XmlEnv::getInstance();
    if (!env)
        throw std::runtime_error("no environment document");
    // The number is appended without a separator, so the root text itself must end as the path
    // needs it.
    const QString hotDir = env->queryHotRootDir_() + i_sPortDescription;
    // Negative numbers get no port, printer or share names: -1 yields Method 3, printer 1 and the
    // root followed by -01.
    if (i_nmPort < 0) {
        PropertyLoading::fill(*this, KEY_METHOD, 3);
        PropertyLoading::fill(*this, KEY_HOT_DIR, hotDir);
        PropertyLoading::fill(*this, KEY_PRINTER_NO, 1);
        return;
    }
    // Folder 3 gets DOV_MON03, VEX_03, VEX_SHARE_03 and HOT_03, so the number keeps the default
    // names of different folders apart.
    PropertyLoading::fill(*this, KEY_PORT_NAME, QStringLiteral("DOV_MON") + i_sPortDescription);
    PropertyLoading::fill(*this, KEY_METHOD, 0);
    PropertyLoading::fill(*this, KEY_CONDITION, QString(QLatin1String("")));
    PropertyLoading::fill(*this, KEY_COMMENT, i_sPortDescription);
    PropertyLoading::fill(*this, KEY_PRINTER_NAME, QStringLiteral("VEX_") + i_sPortDescription);
    PropertyLoading::fill(*this, KEY_PRINTER_NO, 1);
    PropertyLoading::fill(*this, KEY_SHARED_PRINTER,
                          QStringLiteral("VEX_SHARE_") + i_sPortDescription);
    PropertyLoading::fill(*this, KEY_HOT_DIR, hotDir);
    PropertyLoading::fill(*this, KEY_HOT_SHARE, QStringLiteral("HOT_") + i_sPortDescription);
}

QString PropHotFolder::querySharedPrinterName() const
{
    return getString(QString::fromLatin1(KEY_SHARED_PRINTER));
}

int PropHotFolder::queryPrinterNo() const
{
    return getInteger(QString::fromLatin1(KEY_PRINTER_NO));
}

QString PropHotFolder::queryPrinterName() const
{
    return getString(QString::fromLatin1(KEY_PRINTER_NAME));
}

QString PropHotFolder::queryPpdFileName() const
{
    return XmlEnv::getPpdFileName();
}

QString PropHotFolder::queryPortName() const
{
    return getString(QString::fromLatin1(KEY_PORT_NAME));
}

QString PropHotFolder::queryPortMonitorName() const
{
    return XmlEnv::getPortMonitorName();
}

QString PropHotFolder::queryPortMonitorFileName() const
{
    return XmlEnv::getPortMonitorFileName();
}

QString PropHotFolder::queryMaclanSpoolerName() const
{
    // With printer VEX_03 the part VEX_03_ takes 7 of the 31 characters and leaves 24 for the host
    // name. The cut is at the end, so a long printer name pushes the host name out.
    const QString name = queryPrinterName() + QLatin1Char('_')
        + foundation::SysStat::getInstance().getHostName();
    return name.left(MAX_SPOOLER_NAME);
}

QString PropHotFolder::queryLastPrinterName() const
{
    return i_sLastPrinterName;
}

QString PropHotFolder::queryHotShareName() const
{
    return getString(QString::fromLatin1(KEY_HOT_SHARE));
}

QString PropHotFolder::queryHotFolderName() const
{
    return getString(QString::fromLatin1(KEY_HOT_DIR));
}

QString PropHotFolder::queryComment() const
{
    return getString(QString::fromLatin1(KEY_COMMENT));
}

void PropHotFolder::backupPrinterName()
{
    // Kept in a member, not under a key, so it is not among the stored properties. Call this
    // before PrinterName changes; in a newly constructed object the remembered name is empty.
    i_sLastPrinterName = queryPrinterName();
}

} // namespace kelp::settings
