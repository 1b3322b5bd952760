// A registered class lacks the constructor ClassUtil needs, or its constructor made nothing,
// like java.lang's NoSuchMethodException. Thrown and reported inside ClassUtil.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <string>

namespace kelp::foundation {

class NoSuchMethodException : public std::exception {
public:
    // method: the class name and the parameter types, "a.b.C.<init>(QString)".
    explicit NoSuchMethodException(const QString &method);

    const char *what() const noexcept override { return i_aWhat.c_str(); }
    const QString &getMethod() const { return i_sMethod; }

private:
    QString i_sMethod;
    std::string i_aWhat;
};

} // namespace kelp::foundation
