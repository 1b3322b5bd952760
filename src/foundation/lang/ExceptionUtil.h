// The four ways out of a guarded block. Every operation throws and never returns; the throw point
// recorded in the exception is the caller's line, not a line in here.
//
//     bool LayoutDir::isExistPrintParam() const
//     {
//         bool result = false;
//         try {
//             if (!QFileInfo::exists(path))
//                 ExceptionUtil::abnormalReturn();
//             result = true;
//         } catch (...) {
//             SimpleExceptionHandler::handleCurrent();
//         }
//         return result;
//     }
#pragma once

#include <QtCore/QString>

#include <source_location>

namespace kelp::foundation {

class ExceptionUtil {
public:
    [[noreturn]] static void normalReturn(const QString &text = QString(),
        std::source_location at = std::source_location::current());
    [[noreturn]] static void skip(const QString &text = QString(),
        std::source_location at = std::source_location::current());
    [[noreturn]] static void abnormalReturn(const QString &text = QString(),
        std::source_location at = std::source_location::current());
    [[noreturn]] static void bugAbort(const QString &text = QString(),
        std::source_location at = std::source_location::current());
};

} // namespace kelp::foundation
