// No class is registered under a name that ClassUtil built, like java.lang's
// ClassNotFoundException. Thrown and reported inside ClassUtil.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <string>

namespace kelp::foundation {

class ClassNotFoundException : public std::exception {
public:
    explicit ClassNotFoundException(const QString &className);

    const char *what() const noexcept override { return i_aWhat.c_str(); }
    const QString &getClassName() const { return i_sClassName; }

private:
    QString i_sClassName;
    std::string i_aWhat;
};

} // namespace kelp::foundation
