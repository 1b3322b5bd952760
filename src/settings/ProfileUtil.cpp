/*
 * Answers whether a profile file exists and supplies the model codes for database queries, both
 * from an XmlEnv document. The two public checks differ only in the folder they pass to
 * _isExistIn, which refuses names that are not plain file names and turns exceptions into false.
 * abortOnNativeFailure stands apart as the shared end of a failed query.
 */
#include "settings/ProfileUtil.h"

#include "settings/XmlEnv.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

namespace kelp::settings {

using foundation::SimpleExceptionHandler;

bool ProfileUtil::isSingleFileName(const QString &fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    // Both slash kinds are refused whatever the platform, as are control characters: "a/b" and
    // "a\b" fail, "a.b" passes.
    for (const QChar c : fileName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

bool ProfileUtil::_isExistIn(const QString &folder, const QString &fileName)
{
    bool result = false;
    try {
        if (!isSingleFileName(fileName))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("not a file name: ")
                                                      + fileName);
        // The return value tells whether the check worked, exists whether the file is there. A
        // file that is merely absent therefore gives false without involving the handler. Folder
        // and name are joined as they are, so the folder has to end with a separator.
        foundation::BOOLEAN exists;
        if (!foundation::FileOperation::isExist(folder + fileName, exists,
                                                SimpleExceptionHandler::getInstance()))
            foundation::ExceptionUtil::abnormalReturn(folder + fileName);
        result = exists.booleanValue();
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

bool ProfileUtil::isExistDeviceProfile(const QString &fileName)
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env && _isExistIn(env->queryDeviceProfileDir_(), fileName);
}

bool ProfileUtil::isExistInputProfile(const QString &fileName)
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env && _isExistIn(env->queryInputProfileDir_(), fileName);
}

foundation::ProfileDbAccess::Env ProfileUtil::queryDbEnv(const XmlEnv *env)
{
    if (!env)
        return {};
    return {env->queryModelCode(), env->queryModelSubCode(), env->queryModelInnerCode()};
}

void ProfileUtil::abortOnNativeFailure()
{
    // The message has to come before the exit sequence starts.
    foundation::MsgIssue::error(foundation::MsgLocalizer::getString(QLatin1String(MSG_NATIVE)));
    foundation::IfEpilogue::getInstance().exit(false);
}

} // namespace kelp::settings
