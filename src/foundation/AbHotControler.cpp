#include "foundation/AbHotControler.h"

namespace kelp::foundation {

std::optional<int> AbHotControler::getNewPort()
{
    return std::nullopt;
}

std::optional<int> AbHotControler::getNewVqxPort()
{
    return std::nullopt;
}

bool AbHotControler::isExistPort(int)
{
    return false;
}

void AbHotControler::setMessageComponent(QObject *) {}

bool AbHotControler::addFolder(int, int, int, const QString &, const QString &)
{
    return false;
}

bool AbHotControler::removeFolder(int)
{
    return false;
}

bool AbHotControler::removeFiles(int)
{
    return false;
}

bool AbHotControler::renameFolder(int, const QString &)
{
    return false;
}

bool AbHotControler::addShareFolder(int, const QString &)
{
    return false;
}

bool AbHotControler::removeShareFolder(int)
{
    return false;
}

bool AbHotControler::addPrinter(int)
{
    return false;
}

bool AbHotControler::removePrinter(int)
{
    return false;
}

bool AbHotControler::renamePrinter(int, const QString &, const QString &, const QString &)
{
    return false;
}

bool AbHotControler::setCondition(int, const QString &)
{
    return false;
}

bool AbHotControler::setPrinterNames(int, const QString &, const QString &)
{
    return false;
}

} // namespace kelp::foundation
