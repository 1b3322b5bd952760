// Base of the per-job loggers: one logger per log file, named by the file's full path and
// configured from the per-job log settings. Owned by the job or layout folder object, which
// disposes of it (LoggerUtil::disposeLogger) when it is released. Any thread.
#pragma once

#include <QtCore/QString>

#include <memory>

namespace kelp::foundation {

class IfLogProperty;
class Logger;

class AbSpotLogger {
public:
    virtual ~AbSpotLogger() = default;

    virtual Logger *getLogger() const { return i_oLggr.get(); }

protected:
    // Obtains the logger named by path; the subclass constructor then calls _init(), because
    // _getLogProperty() cannot be reached from here.
    explicit AbSpotLogger(const QString &path);

    // Configures the logger for its file; failures go to SimpleExceptionHandler.
    void _init();
    virtual const IfLogProperty &_getLogProperty() const = 0;

private:
    QString i_sPath;
    std::shared_ptr<Logger> i_oLggr;
};

} // namespace kelp::foundation
