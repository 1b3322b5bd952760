#include "settings/PropPrinter.h"

#include "settings/PropertyLoading.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/JavaMessageFormat.h"

#include <QtCore/QVariantList>

namespace kelp::settings {

using foundation::JavaMessageFormat;

PropPrinter::PropPrinter(int printerNo) : i_nmPrn(printerNo)
{
    _setHeader(printerNo);
    const XmlEnv *env = XmlEnv::getInstance();
    // Without an environment document the path stays empty: the existence test fails and
    // the table stays empty, which the registry reports as an unknown model.
    i_sMyFullPath = env ? env->queryPrinterRootDir_() + getFileName(printerNo) : QString();
    PropertyLoading::loadOrCreate(*this);
}

PropPrinter::PropPrinter(int printerNo, const QString &path) : i_nmPrn(printerNo)
{
    _setHeader(printerNo);
    i_sMyFullPath = path;
    PropertyLoading::loadOrDefaults(*this, false);
}

PropPrinter::~PropPrinter() = default;

void PropPrinter::_setHeader(int printerNo)
{
    i_sHeader = JavaMessageFormat::format(QString::fromLatin1(MY_HEADER),
                                          QVariantList{QString::number(printerNo)});
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
}

QString PropPrinter::getFileName(int printerNo)
{
    return JavaMessageFormat::format(QString::fromLatin1(MY_FILE_NAME), QVariantList{printerNo});
}

std::unique_ptr<AbTextProperty> PropPrinter::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropPrinter(*this));
}

int PropPrinter::getOutputPort() const
{
    // A registration written with empty defaults holds "" here: that is the null port, not a
    // damaged file, so nothing is reported.
    bool ok = false;
    const int code = _text(KEY_PORT_CODE).trimmed().toInt(&ok);
    return ok ? code : 0;
}

bool PropPrinter::savePrinterProperty()
{
    return saveProperty();
}

void PropPrinter::_setDefaults()
{
    AbTextProperty::_setDefaults();
    for (const char *key : {KEY_MODEL_CODE, KEY_MODEL_SUB_CODE, KEY_MODEL_INNER_CODE,
                            KEY_MODEL_NAME, KEY_MODEL_INNER_NAME, KEY_PRINTER_NAME, KEY_PORT_CODE})
        PropertyLoading::fill(*this, key, "");
}

QString PropPrinter::_text(const char *key) const
{
    const QString name = QString::fromLatin1(key);
    return containsKey(name) ? getString(name) : QString();
}

} // namespace kelp::settings
