/*
 * Answers the previews' questions about the printer by asking the job editor's controller afresh
 * at each call, so a changed model or status shows at the next call. One shared slot holds the
 * provider in force; get() fills it on demand and set() swaps it, both under one mutex. Each query
 * checks its model, printer or status for null and falls back to a fixed answer.
 */
#include "layout/EditorPreviewPrinter.h"

#include "editor/EditorControler.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/PrinterEnv.h"

#include <mutex>

namespace kelp::layout {

namespace {
std::mutex &previewPrinterLock()
{
    static std::mutex lock;
    return lock;
}
std::shared_ptr<IfPreviewPrinter> &previewPrinterSlot()
{
    // Built at first use, so it does not depend on the order in which other files' statics are
    // initialised. The reference may be used only while previewPrinterLock() is held.
    static std::shared_ptr<IfPreviewPrinter> slot;
    return slot;
}
} // namespace

std::shared_ptr<IfPreviewPrinter> IfPreviewPrinter::get()
{
    std::scoped_lock lock(previewPrinterLock());
    // The slot is empty before the first call and after set() with null. The default is built with
    // the lock held, and the mutex is not recursive, so its constructor must not call get() or
    // set().
    if (!previewPrinterSlot())
        previewPrinterSlot() = std::make_shared<EditorPreviewPrinter>();
    return previewPrinterSlot();
}

std::shared_ptr<IfPreviewPrinter> IfPreviewPrinter::set(std::shared_ptr<IfPreviewPrinter> printer)
{
    std::scoped_lock lock(previewPrinterLock());
    // Handing the old printer back lets the caller reinstall it later and means it is not
    // destroyed under the lock. Null comes back if none was in the slot, and passing that null to
    // set() restores the default.
    std::shared_ptr<IfPreviewPrinter> previous = std::move(previewPrinterSlot());
    previewPrinterSlot() = std::move(printer);
    return previous;
}

bool EditorPreviewPrinter::isRoll() const
{
    const auto model = editor::EditorControler::getInstance().getModelProperty();
    return !model || model->isVertical();
}

bool EditorPreviewPrinter::isSupport(const QString &key) const
{
    const auto model = editor::EditorControler::getInstance().getModelProperty();
    return model && model->getBoolean(key);
}

double EditorPreviewPrinter::getModelDouble(const QString &key) const
{
    const auto model = editor::EditorControler::getInstance().getModelProperty();
    return model ? model->getDouble(key) : 0.0;
}

QString EditorPreviewPrinter::getModelKey() const
{
    const auto printer = editor::EditorControler::getInstance().getPrinter();
    return printer ? printer->getCode() + printer->getSubCode() : QString();
}

double EditorPreviewPrinter::getValidScan() const
{
    settings::AbPrnStatControler *status =
        editor::EditorControler::getInstance().getPrnStatControler();
    return status ? status->getValidScan() : 0.0;
}

bool EditorPreviewPrinter::isAutoMediaWidth() const
{
    settings::AbPrnStatControler *status =
        editor::EditorControler::getInstance().getPrnStatControler();
    // A missing status controller, a missing set-up and a cleared flag all answer false.
    const auto setup = status ? status->getSetupProperty() : nullptr;
    return setup && setup->getBoolean(QString::fromLatin1(settings::AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH));
}

IfPreviewPrinter::Media EditorPreviewPrinter::getMedia() const
{
    Media media;
    settings::AbPrnStatControler *status =
        editor::EditorControler::getInstance().getPrnStatControler();
    const auto record = status ? status->getStatus() : nullptr;
    // Without a status record the defaults stand, so the answer is the same as for no media
    // loaded.
    if (record) {
        media.iCount = record->getMediaCount();
        media.dOrgPosLeft = record->getLeftOrg();
        media.dValidAreaRight = record->getRigthMediaWidth();
    }
    return media;
}

std::optional<IfPreviewPrinter::AreaPoints> EditorPreviewPrinter::getAreaPoints() const
{
    settings::AbPrnStatControler *status =
        editor::EditorControler::getInstance().getPrnStatControler();
    const auto record = status ? status->getStatus() : nullptr;
    // An empty result keeps a missing status apart from points reported at (0, 0).
    if (!record)
        return std::nullopt;
    return AreaPoints{record->getmmP1Point(), record->getmmP2Point()};
}

QString EditorPreviewPrinter::getInvalidMediaMessage() const
{
    settings::AbPrnStatControler *status =
        editor::EditorControler::getInstance().getPrnStatControler();
    return status ? status->getInvalidMediaMessage() : QString();
}

void EditorPreviewPrinter::showMediaStatusView()
{
    if (settings::AbPrnStatControler *status =
            editor::EditorControler::getInstance().getPrnStatControler())
        status->showMediaStatusView();
}

} // namespace kelp::layout
