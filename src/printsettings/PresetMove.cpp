/*
 * Relocates a preset file by copying, backing up and only then deleting, so a failure in an
 * earlier step ends the move with the flat file still present. Whether to copy is settled first,
 * by comparing the contents and, if need be, by asking the operator with both files' dates and
 * sizes.
 */
#include "printsettings/PresetMove.h"

#include "settings/BackupCopy.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/lang/TimeCalc.h"
#include "foundation/values/UnitUtil.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

namespace kelp::printsettings {

using foundation::ExceptionUtil;
using foundation::FileOperation;

namespace {

foundation::AbExceptionHandler &moveHandler()
{
    return foundation::SimpleExceptionHandler::getInstance();
}

QString moveQuestionFileLine(const QString &path)
{
    using foundation::LiteralLocalizer;
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(FileOperation::lastModified(path));
    return QStringLiteral("    ") + LiteralLocalizer::getString(QStringLiteral("c829")) +
           QStringLiteral(" : ") + foundation::TimeCalc::getListDateString(modified) +
           QStringLiteral(" , ") + LiteralLocalizer::getString(QStringLiteral("c831")) +
           QStringLiteral(" : ") +
           foundation::UnitUtil::getFileSizeString(FileOperation::getFileSize(path, moveHandler()));
}

} // namespace

QString PresetMove::overwriteQuestion(const QString &existing, const QString &incoming)
{
    using foundation::LiteralLocalizer;
    // The existing file is described first, then the incoming one. Each detail line is indented by
    // eight spaces: four from the separator here and four from moveQuestionFileLine.
    return foundation::MsgLocalizer::getString(QStringLiteral("CJ0_FLE005_OVERWRITE")) +
           QStringLiteral("\n\n    ") + LiteralLocalizer::getString(QStringLiteral("c855")) +
           QStringLiteral(" : ") + existing + QStringLiteral("\n    ") +
           moveQuestionFileLine(existing) + QStringLiteral("\n\n    ") +
           LiteralLocalizer::getString(QStringLiteral("c856")) + QStringLiteral(" : ") + incoming +
           QStringLiteral("\n    ") + moveQuestionFileLine(incoming);
}

void PresetMove::moveFile(const QString &flat, const QString &unique,
                          const std::function<bool(const QString &path)> &backup)
{
    using foundation::MsgIssue;
    foundation::BOOLEAN exists;
    // The return value says whether the test worked, exists what it found. Taking a failed test
    // for "absent" would overwrite a file without asking.
    if (!FileOperation::isExistRetry(unique, exists, moveHandler()))
        ExceptionUtil::abnormalReturn(QStringLiteral("cannot test ") + unique);
    bool copy = true;
    if (exists.booleanValue()) {
        foundation::BOOLEAN same;
        // A comparison that fails counts as a difference, so the operator is asked. Only NO_OPTION
        // keeps the existing file; another answer replaces it.
        if (FileOperation::compareFile(unique, flat, same, moveHandler()) && same.booleanValue())
            copy = false;
        else
            copy = MsgIssue::infoYesNo(overwriteQuestion(unique, flat)) != MsgIssue::NO_OPTION;
    }
    // Without a copy, for identical files or after a No, the backup is skipped too, but the flat
    // file is still deleted below.
    if (copy && !FileOperation::copyFileGcRetry(flat, unique))
        ExceptionUtil::abnormalReturn(QStringLiteral("not copied: ") + flat);
    if (copy && !backup(unique))
        ExceptionUtil::abnormalReturn(QStringLiteral("no backup of ") + unique);
    // A flat file that stays is moved again (identical by then) at the next listing.
    if (!FileOperation::removePathsGcRetry(flat, moveHandler()))
        ExceptionUtil::abnormalReturn(QStringLiteral("not removed: ") + flat);
    // The flat file's backup goes last and may not exist, hence the test before removing it.
    const QString flatBak = settings::BackupCopy::pathOf(flat);
    if (QFileInfo::exists(flatBak) && !FileOperation::removePathsGcRetry(flatBak, moveHandler()))
        ExceptionUtil::abnormalReturn(QStringLiteral("not removed: ") + flatBak);
}

} // namespace kelp::printsettings
