#include "foundation/TitleUtil.h"

#include "foundation/native/IfModelControler.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/IfPrinterEnv.h"

namespace kelp::foundation {

QString TitleUtil::_getTitle(int printerNo, const QString &window, const QString &mode)
{
    // A window is only opened for a registered printer; should the printer be gone meanwhile,
    // the title goes without its name rather than failing the window.
    const std::shared_ptr<const IfPrinterEnv> printer =
        IfModelControler::getInstance().getPrinter(printerNo);
    const QString name = printer ? printer->getPrinterName() : QString();
    return name + QStringLiteral(" : ") + window + QStringLiteral(" ( ") + mode +
           QStringLiteral(" )");
}

QString TitleUtil::getEditorWindowTitle(int printerNo, int methodIndex)
{
    return _getTitle(printerNo, LiteralLocalizer::getString(QStringLiteral("w200")),
                     MethodLiteral::getMethodName(methodIndex));
}

QString TitleUtil::getConditionWindowTitle(int printerNo, int methodIndex)
{
    return _getTitle(printerNo, LiteralLocalizer::getString(QStringLiteral("w201")),
                     MethodLiteral::getMethodName(methodIndex));
}

QString TitleUtil::getLayeredEditorWindowTitle(int printerNo)
{
    return _getTitle(printerNo, LiteralLocalizer::getString(QStringLiteral("w200")),
                     LiteralLocalizer::getString(QStringLiteral("o115")));
}

} // namespace kelp::foundation
