/*
 * Gives every hot-folder operation a neutral answer, so a caller can run its whole sequence on an
 * engine core that has none. Operations over the full set report success, since an empty set
 * leaves nothing undone, while those that name one folder report failure. Nothing is stored here,
 * so what a setter receives never shows up in the matching getter. A derived class that overrides
 * only some operations keeps these answers for the rest.
 */
#include "foundation/AbHotControler.h"

namespace kelp::foundation {

// Without hot folders there is nothing to update, share or watch; changes of a folder fail
// because no folder exists.
bool AbHotControler::updateDriver() { return true; }
// The spooler calls answer false, unlike the calls over all folders, so a caller that checks the
// result sees a spooler that did not stop or start.
bool AbHotControler::stopSpooler() { return false; }
void AbHotControler::stopAllFolder() {}
bool AbHotControler::startSpooler() { return false; }
bool AbHotControler::startAllFolder() { return true; }
// The flag is dropped: isMonitoring still gives false after setMonitoring(true).
void AbHotControler::setMonitoring(bool) {}
bool AbHotControler::setMethod(int, int) { return false; }
void AbHotControler::setMessageComponent(QObject *) {}
bool AbHotControler::setCondition(int, const QString &) { return false; }
bool AbHotControler::restartSpooler() { return false; }
bool AbHotControler::renamePrinter(int, const QString &, const QString &, const QString &)
{
    return false;
}
bool AbHotControler::renameFolder(int, const QString &) { return false; }
bool AbHotControler::removeSharePpdFolder() { return true; }
bool AbHotControler::removeShareFolder(int) { return false; }
bool AbHotControler::removePrinter(int) { return false; }
bool AbHotControler::removeFolder(int) { return false; }
bool AbHotControler::removeFiles(int) { return false; }
bool AbHotControler::removeAllPrinter() { return true; }
bool AbHotControler::isMonitoring() { return false; }
bool AbHotControler::isExistPort(int) { return false; }
void AbHotControler::inspectAllFolder() {}
// Callers must test for nullptr before reading any setting.
IfHotFolderDriverInfo *AbHotControler::getProperty(int) { return nullptr; }
// The same answer as when every number is taken, so callers need no separate case.
std::optional<int> AbHotControler::getNewPort() { return std::nullopt; }
std::optional<int> AbHotControler::getNewVqxPort() { return std::nullopt; }
int AbHotControler::getMethod(int) { return 0; }
QObject *AbHotControler::getMessageComponent() { return nullptr; }
QString AbHotControler::getCondition(int) { return QString(); }
bool AbHotControler::addSharePpdFolder() { return true; }
bool AbHotControler::addShareFolder(int, const QString &) { return false; }
bool AbHotControler::addPrinter(int) { return false; }
bool AbHotControler::addFolder(int, int, int, const QString &, const QString &) { return false; }
bool AbHotControler::addAllPrinter() { return true; }
bool AbHotControler::setPrinterNames(int, const QString &, const QString &) { return false; }

} // namespace kelp::foundation
