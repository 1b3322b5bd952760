/*
 * Keeps a row's values as variants under their column keys and turns them into the type a caller
 * asks for. Failed lookups and conversions raise no error: they end as none, an empty text or a
 * null image. JobComparator relies on this to order rows that lack a value.
 */
#include "shell/JobInfo.h"

#include "shell/JobThumbnail.h"

namespace kelp::shell {

JobInfo::JobInfo(const QString &subDir, int printerNo, int method)
    : i_sSubDir(subDir), i_nmPrn(printerNo), i_idxMethod(method)
{
}

void JobInfo::put(const QString &key, const QVariant &value)
{
    // An invalid value leaves an earlier one under the key untouched. A null QString still makes a
    // valid variant, so an empty text is stored and containsKey finds it.
    if (value.isValid())
        i_val_m.insert(key, value);
}

QString JobInfo::getString(const QString &key) const
{
    const QVariant value = i_val_m.value(key);
    return value.isValid() ? value.toString() : QString();
}

std::optional<qint64> JobInfo::getLong(const QString &key) const
{
    const QVariant value = i_val_m.value(key);
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // QVariant would parse the text "12" as 12, so texts are refused by type. An absent key gives
    // an invalid variant, which already fails through ok.
    if (!ok || value.typeId() == QMetaType::QString)
        return std::nullopt;
    return number;
}

std::optional<int> JobInfo::getInteger(const QString &key) const
{
    const QVariant value = i_val_m.value(key);
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || value.typeId() == QMetaType::QString)
        return std::nullopt;
    return number;
}

std::optional<QDateTime> JobInfo::getDate(const QString &key) const
{
    const QVariant value = i_val_m.value(key);
    if (value.typeId() != QMetaType::QDateTime)
        return std::nullopt;
    return value.toDateTime();
}

std::optional<double> JobInfo::getDouble(const QString &key) const
{
    const QVariant value = i_val_m.value(key);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || value.typeId() == QMetaType::QString)
        return std::nullopt;
    return number;
}

std::optional<bool> JobInfo::getBoolean(const QString &key) const
{
    const QVariant value = i_val_m.value(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

QImage JobInfo::getImage(const QString &key) const
{
    return JobThumbnail::toImage(i_val_m.value(key));
}

} // namespace kelp::shell
