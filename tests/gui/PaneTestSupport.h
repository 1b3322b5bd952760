// Fixtures for the tests of the panes, windows and dialogs: the sample text table installed as
// the program's "Literal" table, and a hard-copy controller that records what it is handed.
// Every guard puts the process-wide state back.
#pragma once

#include "../foundation/LoggingTestSupport.h"

#include "TestSupport.h"

#include "gui/IfHardCopyControler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <mutex>

namespace kelp::gui::panetest {

// The localisation folder holds the sample text table (tests/fixtures/gui/Literal.properties).
class LocalizedFixture : public foundation::logtest::SeamFixture {
protected:
    LocalizedFixture()
    {
        writeTable(QStringLiteral("Literal.properties"),
                   test::readAll(test::fixturePath(QStringLiteral("gui/Literal.properties"))));
    }
};

class RecordingHardCopy final : public IfHardCopyControler {
public:
    struct Copy {
        QImage oImage;
        QString sName;
        bool bOnGuiThread = false;
    };

    RecordingHardCopy() : i_pPrevious(IfHardCopyControler::setInstance(this)) {}
    ~RecordingHardCopy() override { IfHardCopyControler::setInstance(i_pPrevious); }
    RecordingHardCopy(const RecordingHardCopy &) = delete;
    RecordingHardCopy &operator=(const RecordingHardCopy &) = delete;

    void spoolHardCopy(const QImage &windowImage, const QString &windowName) override
    {
        const bool onGui = QThread::currentThread() == QCoreApplication::instance()->thread();
        std::scoped_lock lock(i_oLock);
        i_oCopy_l.append(Copy{windowImage, windowName, onGui});
    }

    QList<Copy> getCopies()
    {
        std::scoped_lock lock(i_oLock);
        return i_oCopy_l;
    }

private:
    IfHardCopyControler *i_pPrevious;
    std::mutex i_oLock;
    QList<Copy> i_oCopy_l;
};

} // namespace kelp::gui::panetest
