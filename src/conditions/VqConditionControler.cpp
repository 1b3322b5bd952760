/*
 * Makes and removes conditions that consist of a folder, a property file and a hot folder on a
 * port. Adding goes from disk to hot folder to the store's own list; removing unbinds the hot
 * folder first, then drops the entry and deletes the folder. _addHot() undoes its own folder when
 * a later step fails, so a condition ends up either bound to a port or without one.
 */
#include "conditions/VqConditionControler.h"

#include "jobmodel/PropCondition.h"

#include "foundation/AbHotControler.h"
#include "foundation/values/BOOLEAN.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/lang/NameCheck.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::conditions {

using foundation::FileOperation;
using jobmodel::PropCondition;

VqConditionControler::VqConditionControler(int printerNo)
    : AbConditionStore(printerNo, foundation::MethodLiteral::IDX_VQX)
{
}

bool VqConditionControler::addCondition(const QString &name, bool removable, QObject *target)
{
    if (!foundation::NameCheck::isSingleComponent(name))
        return false;
    QString found;
    if (!_findEntry(_getConditionRootDir(), name, found, true))
        return false;
    // An existing condition returns here, so adding it again does not retry a hot folder that
    // could not be made the first time.
    if (!found.isNull())
        return true;
    const QString folder = _getConditionDir(name);
    if (!FileOperation::makeDirsRetry(folder, foundation::SimpleExceptionHandler::getInstance()))
        return false;
    auto condition = std::make_shared<PropCondition>(getPrinterNo(), folder, removable);
    // The flags are written before the hot folder is bound, so the condition keeps them even
    // when no hot folder can be made; without them the folder is taken back.
    if (!condition->saveProperty()) {
        _discardNew(name, folder);
        return false;
    }
    // The result is not checked: a failed hot folder still leaves a stored condition and the
    // answer true.
    _addHot(name, *condition, target);
    _putCondition(name, condition);
    return true;
}

bool VqConditionControler::removeCondition(const QString &name, QObject *target)
{
    const std::shared_ptr<PropCondition> condition = getProperty(name);
    if (!condition)
        return false;
    // Unbinding comes first, so when it fails the entry and the folder are both still there.
    if (!_removeHot(name, *condition, target))
        return false;
    // The entry leaves the store before the files go, so a failed deletion answers false with the
    // condition already dropped. The local shared pointer keeps getDir() usable after the drop.
    _dropCondition(condition->getName());
    return FileOperation::removePathsGcRetry(condition->getDir(),
                                             foundation::SimpleExceptionHandler::getInstance());
}

bool VqConditionControler::copyCondition(const QString &, const QString &, QObject *)
{
    return true;
}

bool VqConditionControler::_addHot(const QString &name, PropCondition &condition,
                                   QObject *target)
{
    // The return value tells whether the check itself worked, and exists carries its answer; only
    // a successful check that finds no hot folder goes on to make one.
    foundation::BOOLEAN exists;
    if (!_isExistHotFolder(name, exists))
        return false;
    if (exists.booleanValue())
        return true;
    foundation::AbHotControler *hot = _getHotControler();
    if (!hot)
        return false;
    const std::optional<int> port = hot->getNewVqxPort();
    if (!port) {
        _showWarning(target,
                     foundation::MsgLocalizer::getString(QString::fromLatin1(MSG_HOT_MAX_OVER)));
        return false;
    }
    hot->setMessageComponent(target);
    if (!hot->addFolder(getPrinterNo(), *port, getMethod(), name, name))
        return false;
    hot->addShareFolder(*port, name);
    // The folder must be added before a condition can be set on its port, and the port is bound
    // last, only once that has worked. If either step fails, the folder is removed again so that
    // it does not stay behind without a condition bound to it.
    if (!hot->setCondition(*port, name) || !_bindPort(condition, *port)) {
        hot->removeFolder(*port);
        return false;
    }
    return true;
}

bool VqConditionControler::_removeHot(const QString &, PropCondition &condition, QObject *target)
{
    return _unbindHot(condition, target, false);
}

} // namespace kelp::conditions
