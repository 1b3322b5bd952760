// Lets tests drive a stand-in library into its error paths. An operation fails when its name
// "<Library>.<operation>" (or "<Library>.*") is listed, separated by commas or new lines, in the
// environment variable KELP_VEX_FAIL or in the file named by KELP_VEX_FAIL_FILE. Both are read
// at every call, so a test can switch failures on and off while the process runs.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::vex {

inline bool vexShouldFail(const QString &library, const QString &operation)
{
    QString list = qEnvironmentVariable("KELP_VEX_FAIL");
    const QString file = qEnvironmentVariable("KELP_VEX_FAIL_FILE");
    if (!file.isEmpty()) {
        QFile control(file);
        if (control.open(QIODevice::ReadOnly))
            list += QLatin1Char(',') + QString::fromUtf8(control.readAll());
    }
    if (list.isEmpty())
        return false;
    const QString exact = library + QLatin1Char('.') + operation;
    const QString any = library + QLatin1String(".*");
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList names = list.split(separators, Qt::SkipEmptyParts);
    return names.contains(exact) || names.contains(any);
}

} // namespace kelp::vex
