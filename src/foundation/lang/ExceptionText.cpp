/*
 * Reads a caught exception through its exception_ptr, whose content is reached by rethrowing it
 * and catching it again by type. describe joins the type name and the message, while stackTrace
 * and isOutOfMemory follow the nested chain link by link with getCause, up to MAX_CHAIN
 * exceptions. A null pointer gives an empty text, a null cause or false.
 */
#include "foundation/lang/ExceptionText.h"

#include "foundation/lang/AbMethodControlException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

namespace kelp::foundation {

namespace {

// A cause chain is built by code, never by data, but a bound keeps a corrupt chain harmless.
constexpr int MAX_CHAIN = 64;

QString demangle(const std::type_info *type)
{
    if (!type)
        return QStringLiteral("unknown exception");
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the holder must release it with free,
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw mangled name is used rather than no name.
    QString text = QString::fromUtf8(status == 0 && name ? name.get() : type->name());
    // std::throw_with_nested throws "std::_Nested_exception<T>"; the reader wants T.
    static const QString nested = QStringLiteral("std::_Nested_exception<");
    if (text.startsWith(nested) && text.endsWith(QLatin1Char('>'))) {
        // Drops the 23-character prefix and the closing bracket:
        // "std::_Nested_exception<std::runtime_error>" has 42 characters, so mid(23, 18) leaves
        // "std::runtime_error".
        text = text.mid(nested.size(), text.size() - nested.size() - 1);
        // Nesting a const reference names the type "T const".
        if (text.endsWith(QLatin1String(" const")))
            text.chop(6);
    }
    return text;
}

} // namespace

QString ExceptionText::getTypeName(std::exception_ptr exception)
{
    if (!exception)
        return {};
    try {
        std::rethrow_exception(exception);
    } catch (...) {
        // The runtime knows the current exception's type only while a handler is active, so this
        // call must stay inside the catch.
        return demangle(abi::__cxa_current_exception_type());
    }
}

QString ExceptionText::getMessage(std::exception_ptr exception)
{
    if (!exception)
        return {};
    try {
        std::rethrow_exception(exception);
    } catch (const AbMethodControlException &e) {
        return e.getMessage();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

QString ExceptionText::describe(std::exception_ptr exception)
{
    const QString type = getTypeName(exception);
    const QString message = getMessage(exception);
    return message.isEmpty() ? type : type + QStringLiteral(": ") + message;
}

std::exception_ptr ExceptionText::getCause(std::exception_ptr exception)
{
    if (!exception)
        return nullptr;
    try {
        std::rethrow_exception(exception);
    } catch (const std::nested_exception &e) {
        // May itself be null, when the nested_exception was made with no exception being handled;
        // the loops over the chain then end.
        return e.nested_ptr();
    } catch (...) {
        return nullptr;
    }
}

QString ExceptionText::stackTrace(std::exception_ptr exception, const QString &lineSeparator)
{
    QString text;
    std::exception_ptr current = exception;
    for (int depth = 0; current && depth < MAX_CHAIN; ++depth) {
        if (depth > 0)
            text += QStringLiteral("Caused by: ");
        text += describe(current) + lineSeparator;
        // A C++ exception carries no frames; the control-flow exceptions carry their throw point.
        try {
            // Rethrown just to reach the throw point by type; any other exception falls into the
            // empty handler and adds no "at" line.
            std::rethrow_exception(current);
        } catch (const AbMethodControlException &e) {
            const AbMethodControlException::Point &point = e.getPoint();
            text += QStringLiteral("\tat ") + point.sClass + QLatin1Char('.') + point.sMethod
                + QLatin1Char(':') + QString::number(point.iLine) + lineSeparator;
        } catch (...) {
        }
        current = getCause(current);
    }
    return text;
}

bool ExceptionText::isOutOfMemory(std::exception_ptr exception)
{
    std::exception_ptr current = exception;
    for (int depth = 0; current && depth < MAX_CHAIN; ++depth) {
        try {
            // Also matches classes derived from bad_alloc, among them the wrapper that
            // std::throw_with_nested makes around one.
            std::rethrow_exception(current);
        } catch (const std::bad_alloc &) {
            return true;
        } catch (...) {
        }
        current = getCause(current);
    }
    return false;
}

} // namespace kelp::foundation
