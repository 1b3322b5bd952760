// Control-flow exceptions of the error convention: a guarded method leaves its block early by
// throwing one of these through ExceptionUtil; the guard at the method's end hands it to a handler.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <source_location>
#include <string>

namespace kelp::foundation {

class AbMethodControlException : public std::exception {
public:
    // Place where ExceptionUtil was called: qualified class name ("kelp::jobstore::LayoutDir"),
    // method name ("isExistPrintParam") and line; filled from std::source_location.
    struct Point {
        QString sClass;
        QString sMethod;
        int iLine = 0;
    };

    ~AbMethodControlException() override = default;

    const QString &getMessage() const { return i_sMessage; }
    const Point &getPoint() const { return i_oPoint; }
    const char *what() const noexcept override { return i_aWhat.c_str(); }

    // Splits a compiler function signature ("bool kelp::a::B::isOk() const") into the
    // qualified class and the method name.
    static Point pointOf(const char *function, int line);

protected:
    AbMethodControlException(const QString &message, const std::source_location &location);

private:
    QString i_sMessage;
    Point i_oPoint;
    std::string i_aWhat;
};

class NormalReturnException final : public AbMethodControlException {
public:
    NormalReturnException(const QString &message, const std::source_location &location)
        : AbMethodControlException(message, location) {}
};

class ProcessSkipException final : public AbMethodControlException {
public:
    ProcessSkipException(const QString &message, const std::source_location &location)
        : AbMethodControlException(message, location) {}
};

class AbnormalReturnException final : public AbMethodControlException {
public:
    AbnormalReturnException(const QString &message, const std::source_location &location)
        : AbMethodControlException(message, location) {}
};

class BugAbortException final : public AbMethodControlException {
public:
    BugAbortException(const QString &message, const std::source_location &location)
        : AbMethodControlException(message, location) {}
};

} // namespace kelp::foundation
