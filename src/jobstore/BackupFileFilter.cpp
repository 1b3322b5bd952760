#include "jobstore/BackupFileFilter.h"

#include "foundation/lang/JavaMessageFormat.h"

namespace kelp::jobstore {

BackupFileFilter::BackupFileFilter(const QStringList &extensions, const QString &description)
    : SpoolFileFilter(extensions, description)
{
}

QString BackupFileFilter::withExtension(const QString &name, const QString &extension)
{
    // Only a trailing ".luaj2" is the extension: a name that merely holds those letters
    // elsewhere ("luaj2set", "old.luaj2.x") keeps them, so the dialog never names a
    // different archive than the one typed.
    QString base = name;
    const QString suffix = QLatin1Char('.') + extension;
    if (base.endsWith(suffix, Qt::CaseInsensitive))
        base.chop(suffix.size());
    return foundation::JavaMessageFormat::format(QStringLiteral("{0}.{1}"),
                                                 QVariantList{base, extension});
}

} // namespace kelp::jobstore
