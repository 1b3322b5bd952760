#include "TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>

#include <unicode/locid.h>

namespace kelp::test {

namespace {
void setIcuDefault(const QLocale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(locale.name().toLatin1().constData()), status);
}
} // namespace

QString fixturePath(const QString &relative)
{
    return QStringLiteral(KELP_FIXTURES_DIR "/") + relative;
}

QString sourcePath(const QString &relative)
{
    return relative.isEmpty() ? QStringLiteral(KELP_SOURCE_DIR)
                              : QStringLiteral(KELP_SOURCE_DIR "/") + relative;
}

void copyProgramTexts(const QString &dir)
{
    for (const char *name : {"Literal.properties", "ToolTip.properties"}) {
        const QString target = dir + QStringLiteral("/Localize/") + QLatin1String(name);
        QFile::remove(target);
        QFile::copy(sourcePath(QStringLiteral("install/Localize/") + QLatin1String(name)), target);
    }
    QFile source(sourcePath(QStringLiteral("install/Localize/Message.properties")));
    QFile messages(dir + QStringLiteral("/Localize/Message.properties"));
    if (source.open(QIODevice::ReadOnly) && messages.open(QIODevice::Append))
        messages.write("\n" + source.readAll());
}

QString nativeBuildDir()
{
    // Read once, before any test changes the variable for itself.
    static const QString dir = qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR")
                                   ? QStringLiteral(KELP_NATIVE_BUILD_DIR)
                                   : qEnvironmentVariable("KELP_NATIVE_DIR");
    return dir;
}

QString testOutputDir()
{
    return QStringLiteral(KELP_NATIVE_BUILD_DIR "/../test-output");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool replaceInFile(const QString &path, const QByteArray &from, const QByteArray &to)
{
    QByteArray bytes = readAll(path);
    if (!bytes.contains(from))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes.replace(from, to)) == bytes.size();
}

QList<QStringList> readJavaVectors(const QString &name)
{
    const QByteArray data = readAll(fixturePath(QStringLiteral("java/") + name));
    QList<QStringList> rows;
    for (const QByteArray &line : data.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        rows.append(QString::fromUtf8(line).split(u'\t'));
    }
    return rows;
}

std::string str(const QString &text)
{
    return text.toStdString();
}

ScopedEnv::ScopedEnv(const char *name, const QString &value) : i_sName(name)
{
    if (qEnvironmentVariableIsSet(name))
        i_oPrevious = qgetenv(name);
    set(value);
}

ScopedEnv::~ScopedEnv()
{
    if (i_oPrevious)
        qputenv(i_sName.constData(), *i_oPrevious);
    else
        qunsetenv(i_sName.constData());
}

void ScopedEnv::set(const QString &value)
{
    if (value.isNull())
        qunsetenv(i_sName.constData());
    else
        qputenv(i_sName.constData(), value.toUtf8());
}

ScopedDefaultLocale::ScopedDefaultLocale(const QLocale &locale) : i_oPrevious(QLocale())
{
    QLocale::setDefault(locale);
    setIcuDefault(locale);
}

ScopedDefaultLocale::~ScopedDefaultLocale()
{
    QLocale::setDefault(i_oPrevious);
    setIcuDefault(i_oPrevious);
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace kelp::test
