/*
 * Restores and removes the backup copy kept beside a settings file, and turns a stored version
 * text into a number. recover and removeCopy send their failures through one catch block to the
 * default handler, but answer differently: recover is then false, while removeCopy passes on the
 * handler's verdict.
 */
#include "settings/BackupCopy.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/JavaNumber.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <stdexcept>

namespace kelp::settings {

using foundation::FileOperation;
using foundation::MsgIssue;
using foundation::MsgLocalizer;

QString BackupCopy::pathOf(const QString &path)
{
    return path + QStringLiteral(".bak");
}

bool BackupCopy::copyReported(const QString &source, const QString &target)
{
    if (FileOperation::copyFile(source, target))
        return true;
    MsgIssue::warning(MsgLocalizer::getFormatString(QStringLiteral("EJ2_FLE006_COPY"),
                                                    QVariantList{source, target}));
    return false;
}

bool BackupCopy::recover(const QString &path)
{
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    bool result = false;
    try {
        const QString bakPath = pathOf(path);
        foundation::BOOLEAN exists;
        if (!FileOperation::isExist(bakPath, exists, handler))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + bakPath);
        if (!exists.booleanValue())
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no backup ") + bakPath);
        // copyReported has already warned the operator; this step only brings the failure to the
        // handler and to the false result.
        if (!copyReported(bakPath, path))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("not restored: ") + path);
        result = true;
    } catch (...) {
        // The verdict is ignored, so even a failure the handler accepts is not taken for a
        // restored file.
        handler.handleException(std::current_exception());
        result = false;
    }
    return result;
}

bool BackupCopy::removeCopy(const QString &bakPath)
{
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    try {
        foundation::BOOLEAN exists;
        if (!FileOperation::isExist(bakPath, exists, handler))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + bakPath);
        // A backup that does not exist skips the removal and counts as success.
        if (exists.booleanValue() && !FileOperation::removePathsGcRetry(bakPath, handler))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("not removed: ") + bakPath);
        return true;
    } catch (...) {
        return foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Tests whether a number was parsed, not its value, so "0" is a valid version. Versions compare as
// numbers: "1.10" and "1.1" both give 1.1.
double BackupCopy::versionNumber(const QString &storedVersion)
{
    const auto stored = foundation::JavaNumber::parseDouble(storedVersion);
    if (!stored)
        throw std::invalid_argument(
            (QStringLiteral("version \"") + storedVersion + QStringLiteral("\" is no number"))
                .toStdString());
    return *stored;
}

} // namespace kelp::settings
