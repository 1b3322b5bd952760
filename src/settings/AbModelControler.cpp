/*
 * Creates the capability and set-up tables of a printer model from class names put together at run
 * time. Both helpers catch whatever the construction throws, pass it to the central handler and
 * return an empty pointer, so callers must test the result before using it.
 */
#include "settings/AbModelControler.h"

#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/PropClassTable.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::settings {

using foundation::ExceptionUtil;

std::shared_ptr<AbPropModel> AbModelControler::_getModelProperty(const ModelItem &item,
                                                                 const QString &modelKey)
{
    std::shared_ptr<AbPropModel> table;
    try {
        table = PropClassTable::createPropModel(
            QString::fromLatin1(AbPropModel::CLASS_PREFIX) + modelKey, item);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        table.reset();
    }
    return table;
}

std::unique_ptr<AbPropPrnSetup> AbModelControler::_createSetupProperty(int printerNo,
                                                                        const PrinterEnv &env)
{
    std::unique_ptr<AbPropPrnSetup> setup;
    try {
        const XmlEnv *appEnv = XmlEnv::getInstance();
        // Tested before the Env folder is asked for below; the exception raised here ends in the
        // same catch as a failed construction.
        if (appEnv == nullptr)
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment document"));
        // The inner code takes no part in the class name: printers with code "1234" and sub code
        // "01" get the same class, but each table is made with its own folder and env.
        setup = PropClassTable::createPropSetup(QString::fromLatin1(AbPropPrnSetup::CLASS_PREFIX) +
                                                    env.getCode() + env.getSubCode(),
                                                appEnv->queryPrinterEnvDir(printerNo), env);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        setup.reset();
    }
    return setup;
}

} // namespace kelp::settings
