// Folder-date and remaining-time arithmetic and the date texts of the job list and the logs,
// in the default locale with Java's (pre-CLDR) short and medium patterns.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace kelp::foundation {

class TimeCalc {
public:
    // Name pattern of every job folder.
    static constexpr const char *FOLDER_DATE_FORMAT = "yyyyMMdd_HHmmss_SSS";
    static constexpr int FOLDER_DATE_LENGTH = 19;

    // Short date and medium time (with seconds) of the default locale.
    static QString getListDateString(const QDateTime &date);
    // Now, as short date + short time of the default locale followed by ":ss.SSS".
    static QString getLogDateString();
    static QString getLogDateString(const QDateTime &date);
    // Now, formatted with FOLDER_DATE_FORMAT.
    static QString getFolderDateString();
    static QString getFolderDateString(const QDateTime &date);
    // Local date-time of a folder name (milliseconds not read); nullopt when a field is not a
    // number (Java raises a number format error there).
    static std::optional<QDateTime> getFolderDate(const QString &name);
    static int getFolderDateLength() { return FOLDER_DATE_LENGTH; }
    // to - from in milliseconds.
    static std::int64_t subtractDate(const QDateTime &from, const QDateTime &to);
    // Remaining milliseconds at percent done (percent > 0).
    static std::int64_t calcRemain(const QDateTime &start, const QDateTime &now, int percent);
};

} // namespace kelp::foundation
