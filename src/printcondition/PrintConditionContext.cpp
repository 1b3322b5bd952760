/*
 * Answers the tabs' questions about the printer by asking the editor controller anew on each call,
 * so nothing is cached here. modelFlag() and modelInteger() go through model(), profile() goes
 * through profileControler(), and these three check for a null result before using it.
 */
#include "printcondition/PrintConditionContext.h"

#include "editor/EditorControler.h"

#include "settings/AbPropModel.h"
#include "settings/ClProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/SpProfileControler.h"

#include "foundation/logging/MethodLiteral.h"

namespace kelp::printcondition {

std::shared_ptr<settings::AbPropModel> PrintConditionContext::model()
{
    return editor::EditorControler::getInstance().getModelProperty();
}

bool PrintConditionContext::modelFlag(const char *key)
{
    const auto table = model();
    return table && table->getBoolean(QString::fromLatin1(key));
}

int PrintConditionContext::modelInteger(const char *key, int fallback)
{
    const auto table = model();
    // The key is looked for before it is read, so a stored 0 comes back as 0 and is not mistaken
    // for a missing entry.
    if (!table || !table->containsKey(QString::fromLatin1(key)))
        return fallback;
    return table->getInteger(QString::fromLatin1(key));
}

settings::AbDeviceProfileControler *PrintConditionContext::profileControler()
{
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    if (editor.getMethod() == foundation::MethodLiteral::IDX_COLOR)
        return editor.getClProfileControler().get();
    // Every method other than IDX_COLOR ends here. The caller gets a bare pointer that it does not
    // own.
    return editor.getSpProfileControler().get();
}

std::shared_ptr<const settings::DeviceProfile> PrintConditionContext::profile(const QString &name)
{
    settings::AbDeviceProfileControler *controler = profileControler();
    if (!controler || name.isEmpty())
        return nullptr;
    return controler->getProfileInfo(name);
}

} // namespace kelp::printcondition
