// Small helpers shared by the tests of every subsystem.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QString>

namespace kelp::test {

// Path of a file below tests/fixtures.
QString fixturePath(const QString &relative);

// Whole content of a file, empty when it cannot be read.
QByteArray readAll(const QString &path);

// Switches the default locale (Qt and ICU) for the lifetime of the object.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale &locale);
    ~ScopedDefaultLocale();
    ScopedDefaultLocale(const ScopedDefaultLocale &) = delete;
    ScopedDefaultLocale &operator=(const ScopedDefaultLocale &) = delete;

private:
    QLocale i_oPrevious;
};

} // namespace kelp::test
