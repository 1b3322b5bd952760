// A text table lacks a key (or the table itself is missing), like java.util's
// MissingResourceException. Thrown by the localisers and reported to LocalizeExceptionHandler.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <string>

namespace kelp::foundation {

class MissingResourceException : public std::exception {
public:
    // className is the name of the table ("Message", "Literal"); key the key looked up.
    MissingResourceException(const QString &message, const QString &className,
                             const QString &key);

    const char *what() const noexcept override { return i_aWhat.c_str(); }
    const QString &getMessage() const { return i_sMessage; }
    const QString &getClassName() const { return i_sClassName; }
    const QString &getKey() const { return i_sKey; }

private:
    QString i_sMessage;
    QString i_sClassName;
    QString i_sKey;
    std::string i_aWhat;
};

} // namespace kelp::foundation
