#include "settings/PrnStatControler.h"

#include "foundation/JavaMessageFormat.h"
#include "foundation/SimpleExceptionHandler.h"

#include <QtCore/QVariantList>

namespace kelp::settings {

PrnStatControler::PrnStatControler(int printerNo) : AbPrnStatControler(printerNo) {}

std::unique_ptr<AbPrnStatControler> PrnStatControler::create(int printerNo)
{
    std::unique_ptr<AbPrnStatControler> made;
    try {
        made = std::make_unique<PrnStatControler>(printerNo);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        made.reset();
    }
    return made;
}

QString PrnStatControler::getStatusPanelDesc() const
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(PNL_STAT),
                                                 QVariantList{getPrinterNo()});
}

} // namespace kelp::settings
