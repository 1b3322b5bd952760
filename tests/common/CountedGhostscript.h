// Ghostscript that notes each of its runs as a line in a file, then renders as it does: the RIP
// engine stand-in runs it (KELP_VEX_GS) while the object lives.
#pragma once

#include "TestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

namespace kelp::test {

class CountedGhostscript {
public:
    // The script and its run list go into dir.
    explicit CountedGhostscript(const QString &dir)
        : i_sRuns(dir + QStringLiteral("/gs-runs")), i_oEnv("KELP_VEX_GS", QString())
    {
        const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
        const QString script = dir + QStringLiteral("/gs-counted");
        QFile file(script);
        if (gs.isEmpty() || !file.open(QIODevice::WriteOnly))
            return;
        file.write("#!/bin/sh\necho run >> '" + i_sRuns.toUtf8() + "'\nexec '" + gs.toUtf8()
                   + "' \"$@\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        i_oEnv.set(script);
    }
    // Ghostscript's runs so far.
    int runs() const
    {
        QFile file(i_sRuns);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

private:
    QString i_sRuns;
    ScopedEnv i_oEnv;
};

} // namespace kelp::test
