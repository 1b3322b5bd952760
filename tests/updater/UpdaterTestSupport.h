// Shared pieces of the updater tests: a temporary installation with its registry stand-in
// file, an update package folder with its "Module.list", the shell folders, and a host that
// records what the run shows instead of opening windows or waiting.
#pragma once

#include "TestSupport.h"
#include "updater/IfUpdaterHost.h"
#include "updater/UpdatePlaces.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kelp::updater::updtest {

// SZDD data whose control bytes announce only literals: a valid compressed form of any data.
inline QByteArray szddLiterals(const QByteArray &data)
{
    QByteArray out("SZDD\x88\xF0\x27\x33" "A", 9);
    out.append('x');
    const quint32 length = static_cast<quint32>(data.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((length >> shift) & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 8) {
        out.append('\xFF');
        out.append(data.mid(at, 8));
    }
    return out;
}

class RecordingHost final : public IfUpdaterHost {
public:
    class RecordedProgress final : public Progress {
    public:
        explicit RecordedProgress(RecordingHost &host) : i_oHost(host) {}
        void setPos(int position) override { i_oHost.i_aPositions.append(position); }
        void repaintNow() override {}

    private:
        RecordingHost &i_oHost;
    };

    std::unique_ptr<Progress> createProgress(const QString &) override
    {
        ++i_iProgressWindows;
        return std::make_unique<RecordedProgress>(*this);
    }
    void showError(const QString &text) override { i_aErrors.append(text); }
    void showInformation(const QString &text) override { i_aInfos.append(text); }
    void setWaitCursor(bool on) override { i_iWaitCursor += on ? 1 : -1; }
    void pause(int ms) override { i_aPauses.append(ms); }
    void log(const QString &line) override { i_aLog.append(line); }

    QStringList i_aErrors;
    QStringList i_aInfos;
    QStringList i_aLog;
    QList<int> i_aPositions;
    QList<int> i_aPauses;
    int i_iProgressWindows = 0;
    int i_iWaitCursor = 0;
};

// <tmp>/install (the installation), <tmp>/package (the updater's folder), <tmp>/programs and
// <tmp>/desktop (the shell folders), <tmp>/registry.json.
class UpdaterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(i_oTmp.isValid());
        for (const char *folder : {"install", "package/Module", "programs/Lumora Stellar", "desktop"})
            ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(folder))));
        i_oRegistry.set(path(QStringLiteral("registry.json")));
        i_oPlaces.sExeFolder = path(QStringLiteral("package"));
        i_oPlaces.sProgramsFolder = path(QStringLiteral("programs"));
        i_oPlaces.sDesktopFolder = path(QStringLiteral("desktop"));
        i_oPlaces.oLocale = QLocale(QLocale::English, QLocale::UnitedStates);
    }

    QString path(const QString &relative) const { return i_oTmp.filePath(relative); }
    QString installDir() const { return path(QStringLiteral("install")); }

    void writeFile(const QString &relative, const QByteArray &data)
    {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(data), data.size());
    }

    void writeList(const QString &text)
    {
        writeFile(QStringLiteral("package/Module.list"), text.toUtf8());
    }

    QByteArray readFile(const QString &relative) const
    {
        return kelp::test::readAll(path(relative));
    }

    bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }

    // Every file below the temporary folder, relative to it.
    QStringList allFiles() const;

    QTemporaryDir i_oTmp;
    kelp::test::ScopedEnv i_oRegistry{"KELP_REGISTRY", QString()};
    UpdatePlaces i_oPlaces;
    RecordingHost i_oHost;
};

} // namespace kelp::updater::updtest
