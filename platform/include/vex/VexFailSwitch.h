// Lets tests drive a stand-in library into its error paths. An operation fails when its name
// "<Library>.<operation>" (or "<Library>.*") is listed, separated by commas or new lines, in the
// environment variable KELP_VEX_FAIL or in the file named by KELP_VEX_FAIL_FILE. Both are read
// at every call, so a test can switch failures on and off while the process runs. An entry with
// ":cancel" or ":retry" after the name ("VexOrbCtrl7.preRip:cancel") makes an engine operation
// end as cancelled or with the retry error instead (vexForcedResult).
#pragma once

#include "vex/VexErrorId.h"
#include "vex/VexNative.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::vex {

// The entries of both switches, read afresh.
inline QStringList vexFailEntries()
{
    QString list = qEnvironmentVariable("KELP_VEX_FAIL");
    const QString file = qEnvironmentVariable("KELP_VEX_FAIL_FILE");
    if (!file.isEmpty()) {
        QFile control(file);
        if (control.open(QIODevice::ReadOnly))
            list += QLatin1Char(',') + QString::fromUtf8(control.readAll());
    }
    // Nearly every stand-in call asks; with no switch set there is nothing to split.
    if (list.isEmpty())
        return {};
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    return list.split(separators, Qt::SkipEmptyParts);
}

inline bool vexShouldFail(const QString &library, const QString &operation)
{
    const QStringList names = vexFailEntries();
    return names.contains(library + QLatin1Char('.') + operation)
        || names.contains(library + QLatin1String(".*"));
}

// What a listed operation must end with: 0 when it is not listed, -1 failed, -2 cancelled (an
// entry ending ":cancel"), -3 the retry error (":retry").
inline int vexForcedResult(const QString &library, const QString &operation)
{
    if (vexShouldFail(library, operation))
        return -1;
    for (const QString &name : vexFailEntries()) {
        const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString target = name.left(colon);
        if (target != library + QLatin1Char('.') + operation
            && target != library + QLatin1String(".*"))
            continue;
        const QString outcome = name.mid(colon + 1);
        if (outcome == QLatin1String("cancel"))
            return -2;
        if (outcome == QLatin1String("retry"))
            return -3;
    }
    return 0;
}

// vexForcedResult for an operation that reports why it fails: a forced failure or retry error
// is announced through notifyError with the library's detail number and the operation's name.
inline int vexForcedResultReported(IfVexCallback *cb, const QString &library,
                                   const QString &operation, int detail, const QString &file)
{
    const int forced = vexForcedResult(library, operation);
    if (forced == -1 || forced == -3)
        cb->notifyError(vexErrorId(detail, VEX_ERR_CODE_NONE, VEX_ERR_INFO_TEXT), 0, operation,
                        file, 0);
    return forced;
}

} // namespace kelp::vex
