/*
 * Links a printer's status controller to its panel widget. The panel is built by an installed
 * maker shared by all controllers, and each controller keeps only a guarded pointer to its own.
 * Calls that touch an existing panel are passed to the panel's thread, where the panel is checked
 * again before use.
 */
#include "settings/PrnStatControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPropModel.h"
#include "settings/Controlers.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QVariantList>
#include <QtWidgets/QWidget>

#include <atomic>
#include <functional>

namespace kelp::settings {

namespace {

// Not owned here: an installed maker must stay alive until it is replaced and no call is still
// using it.
std::atomic<IfStatusViewMaker *> c_pStatusViewMaker{nullptr};

// Runs work on the GUI thread: at once there, queued from any other thread.
void runOnViewThread(QObject *context, std::function<void()> work)
{
    if (!context)
        return;
    // Work posted from another thread runs later, after the caller has gone on, so it must hold
    // its own copies of what it needs.
    if (QThread::currentThread() == context->thread())
        work();
    else
        QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

} // namespace

PrnStatControler::PrnStatControler(int printerNo) : AbPrnStatControler(printerNo) {}

std::unique_ptr<AbPrnStatControler> PrnStatControler::create(int printerNo)
{
    std::unique_ptr<AbPrnStatControler> made;
    // A printer that is not registered has no controller; the registry notes and logs the miss.
    const AbModelControler *models = Controlers::getModelControler();
    if (models == nullptr || models->getPrinterEnv(printerNo) == nullptr)
        return made;
    try {
        made = std::make_unique<PrnStatControler>(printerNo);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        made.reset();
    }
    return made;
}

QString PrnStatControler::getStatusPanelDesc() const
{
    return foundation::JavaMessageFormat::format(QString::fromLatin1(PNL_STAT),
                                                 QVariantList{getPrinterNo()});
}

IfStatusViewMaker *PrnStatControler::setStatusViewMaker(IfStatusViewMaker *maker)
{
    return c_pStatusViewMaker.exchange(maker);
}

QWidget *PrnStatControler::createStatusView()
{
    // The QPointer becomes null when the widget is destroyed, so a later call builds a new panel
    // instead of returning a dead one.
    if (i_pnlStat)
        return i_pnlStat;
    IfStatusViewMaker *maker = c_pStatusViewMaker.load();
    if (!maker)
        return nullptr;
    try {
        i_pnlStat = maker->createStatusView(*this);
    } catch (...) {
        // A maker that throws leaves no panel; the exception is reported and the next call tries
        // again.
        foundation::SimpleExceptionHandler::handleCurrent();
        i_pnlStat = nullptr;
    }
    return i_pnlStat;
}

QWidget *PrnStatControler::getStatusView() const
{
    return i_pnlStat;
}

void PrnStatControler::showMediaStatusView()
{
    const std::shared_ptr<AbPropModel> model = getModelProperty();
    if (!model || model->isFlat())
        return;
    // Captured as a QPointer because the panel may be destroyed between queueing and running. If
    // there is no panel now, the null context makes runOnViewThread drop the work.
    QPointer<QWidget> view = i_pnlStat;
    runOnViewThread(view, [this, view] {
        // Read when the work runs, so a maker replaced or removed in the meantime is respected.
        IfStatusViewMaker *maker = c_pStatusViewMaker.load();
        if (maker && view)
            maker->showMediaStatusView(*this, view);
    });
}

void PrnStatControler::enableStatusView(bool enabled)
{
    QPointer<QWidget> view = i_pnlStat;
    runOnViewThread(view, [view, enabled] {
        if (view)
            view->setEnabled(enabled);
    });
}

} // namespace kelp::settings
