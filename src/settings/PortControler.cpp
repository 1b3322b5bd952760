/*
 * Looks up the port settings of one printer and prepares those of a single print job. Only the
 * printer number is kept here; the settings come from the model controller on each call. A job
 * starts from a clone of the current settings, which then gets its file name or dump path, while
 * the dump index is drawn from the shared settings. The lookups hand exceptions to the handler and
 * answer nullptr.
 */
#include "settings/PortControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropOutPort.h"
#include "settings/Controlers.h"
#include "settings/IfVqxDebugPortProperty.h"
#include "settings/IfVqxFileAppointer.h"
#include "settings/PropPortFile.h"
#include "settings/XmlEnv.h"

#include "foundation/native/IfPrinterEnv.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/lang/TimeCalc.h"

namespace kelp::settings {

PortControler::PortControler(int printerNo) : i_nmPrn(printerNo) {}

std::shared_ptr<AbPropOutPort> PortControler::getCurrentPortProperty() const
{
    std::shared_ptr<AbPropOutPort> result;
    try {
        // Asked at each call: the model controller may be replaced while this controller lives.
        if (const AbModelControler *model = Controlers::getModelControler())
            result = model->getCurrentPortProperty(i_nmPrn);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    return result;
}

std::shared_ptr<AbPropOutPort> PortControler::getPortProperty(int portCode) const
{
    std::shared_ptr<AbPropOutPort> result;
    try {
        if (const AbModelControler *model = Controlers::getModelControler())
            result = model->getPortProperty(i_nmPrn, portCode);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    return result;
}

bool PortControler::isStatusActive() const
{
    const auto port = getCurrentPortProperty();
    // A printer without port settings counts as inactive, so callers need no null check of their
    // own.
    return port && port->isStatusActive();
}

bool PortControler::isCommandActive() const
{
    const auto port = getCurrentPortProperty();
    return port && port->isCommandActive();
}

std::shared_ptr<AbPropOutPort> PortControler::getJobPortProperty()
{
    std::shared_ptr<AbPropOutPort> result;
    try {
        const std::shared_ptr<AbPropOutPort> current = getCurrentPortProperty();
        if (!current)
            return nullptr;
        // Every job gets its own copy: jobs of one printer run side by side, and a path set
        // on the shared object could be overwritten before the job used it.
        std::shared_ptr<AbPropOutPort> job = current->cloneOutPort();
        if (!job)
            return nullptr;
        // Only a file port needs a name before the job can use it; other ports pass this block
        // unchanged.
        if (auto *file = dynamic_cast<PropPortFile *>(job.get())) {
            if (file->isAutoFileName()) {
                file->setVqxFileName(foundation::TimeCalc::getFolderDateString()
                                     + QStringLiteral(".vqx"));
            } else {
                // No answer and an empty path both end the request with nullptr, before a dump
                // index is drawn for a job that will not run.
                const std::optional<QString> chosen =
                    IfVqxFileAppointer::getInstance().show(i_nmPrn);
                if (!chosen || chosen->isEmpty())
                    return nullptr;
                file->setVqxFilePath(*chosen);
            }
        }
        auto *source = dynamic_cast<IfVqxDebugPortProperty *>(current.get());
        auto *target = dynamic_cast<IfVqxDebugPortProperty *>(job.get());
        if (source && target) {
            // The index advances on the printer's own settings, so successive jobs rotate
            // through the dump files.
            const int index = source->getVqxFileIndex();
            // Stays empty when there is no model controller or no such printer; the dump file is
            // then named by its index alone, after the underscore.
            QString printerName;
            if (const AbModelControler *model = Controlers::getModelControler()) {
                if (const auto printer = model->getPrinter(i_nmPrn))
                    printerName = printer->getPrinterName();
            }
            const XmlEnv *env = XmlEnv::getInstance();
            const QString tmpDir = env ? env->queryTmpDir_() : QString();
            // The directory is joined as it stands, with no separator added: "/tmp/", "P1" and
            // index 3 give "/tmp/P1_3.vqx".
            target->setVqxFilePath(QStringLiteral("%1%2_%3.vqx").arg(tmpDir, printerName)
                                       .arg(index));
        }
        result = job;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    return result;
}

} // namespace kelp::settings
