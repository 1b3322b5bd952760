// Texts of a caught exception as the logs show them: the header line, the message and a stack
// trace in the shape of Java's printStackTrace. Static and stateless; any thread.
#pragma once

#include <QtCore/QString>

#include <exception>

namespace kelp::foundation {

class ExceptionText {
public:
    // "type: message" like Throwable.toString; the type alone when there is no message.
    static QString describe(std::exception_ptr exception);
    // The message of a control-flow exception, what() of a std::exception, else the empty text.
    static QString getMessage(std::exception_ptr exception);
    // Demangled type of the exception; a std::throw_with_nested wrapper names the wrapped type.
    static QString getTypeName(std::exception_ptr exception);
    // The exception nested in this one (std::nested_exception), nullptr when there is none.
    static std::exception_ptr getCause(std::exception_ptr exception);
    // Header line, the throw point of a control-flow exception ("\tat Class.method:line"), then
    // "Caused by: " and the same for every nested exception; each line ends with lineSeparator.
    static QString stackTrace(std::exception_ptr exception, const QString &lineSeparator);
    // std::bad_alloc, or an exception with std::bad_alloc somewhere in its nested chain.
    static bool isOutOfMemory(std::exception_ptr exception);
};

} // namespace kelp::foundation
