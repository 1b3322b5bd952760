// The layout preview factory and the per-model preview classes, which add nothing to their
// roll or flatbed base: a model gets its own behaviour later by giving its class some. The
// flatbed models have no tile layout preview class of their own: their tile form is the
// flatbed tile layout preview itself.
#include "layout/ui/LayoutPreviewFactory.h"

#include "layout/IfPreviewPrinter.h"
#include "layout/IfTileMediator.h"
#include "layout/ui/AbFlLayPrevPanel.h"
#include "layout/ui/AbFlTileLayPrevPanel.h"
#include "layout/ui/AbVrLayPrevPanel.h"
#include "layout/ui/AbVrTileLayPrevPanel.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <memory>
#include <mutex>

namespace kelp::layout {

// Each use defines a final class that only forwards two constructors to its base: (mediator, key)
// for work and (key) for display. previewClassOf() calls both, so a model class written out by
// hand must offer the same two.
#define KELP_LAYPREV_MODEL(Name, Base)                                                             \
    class Name final : public Base {                                                               \
    public:                                                                                        \
        Name(editor::IfLayoutMediator *mediator, const QString &key) : Base(mediator, key) {}     \
        explicit Name(const QString &key) : Base(key) {}                                           \
    };

// The base named here decides whether a model behaves as roll or flatbed. A new model needs a line
// here, a row in c_aPreviewModel and, for its tile form, one in c_aTilePreviewModel; without the
// row registerClasses() passes the class over.
KELP_LAYPREV_MODEL(LayPrev010201, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev010301, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev010302, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev010401, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev010501, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev010502, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev010503, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev012201, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev020201, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev020202, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev020203, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev020301, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev050101, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev070101, AbVrLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev030201, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev030202, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev030203, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev030204, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev040201, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev040202, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev040203, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev060101, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev060102, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev060103, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev060104, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev060105, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev060106, AbFlLayPrevPanel)
KELP_LAYPREV_MODEL(LayPrev060201, AbFlLayPrevPanel)

#undef KELP_LAYPREV_MODEL

#define KELP_TILELAYPREV_MODEL(Name)                                                               \
    class Name final : public AbVrTileLayPrevPanel {                                               \
    public:                                                                                        \
        Name(IfTileLayoutMediator *mediator, const QString &key)                                   \
            : AbVrTileLayPrevPanel(mediator, key)                                                  \
        {                                                                                          \
        }                                                                                          \
        explicit Name(const QString &key) : AbVrTileLayPrevPanel(key) {}                           \
    };

KELP_TILELAYPREV_MODEL(TileLayPrev010201)
KELP_TILELAYPREV_MODEL(TileLayPrev010301)
KELP_TILELAYPREV_MODEL(TileLayPrev010302)
KELP_TILELAYPREV_MODEL(TileLayPrev010401)
KELP_TILELAYPREV_MODEL(TileLayPrev010501)
KELP_TILELAYPREV_MODEL(TileLayPrev010502)
KELP_TILELAYPREV_MODEL(TileLayPrev010503)
KELP_TILELAYPREV_MODEL(TileLayPrev012201)
KELP_TILELAYPREV_MODEL(TileLayPrev020201)
KELP_TILELAYPREV_MODEL(TileLayPrev020202)
KELP_TILELAYPREV_MODEL(TileLayPrev020203)
KELP_TILELAYPREV_MODEL(TileLayPrev020301)
KELP_TILELAYPREV_MODEL(TileLayPrev050101)
KELP_TILELAYPREV_MODEL(TileLayPrev070101)

#undef KELP_TILELAYPREV_MODEL

namespace {

// Pairs a model key with a function that builds the registry entry. The entry holds std::function
// members, which do not fit a constexpr table, so the table keeps a plain function pointer and the
// entry is made when registerClasses() calls it.
struct PreviewModel {
    const char *sKey;
    LayoutPreviewFactory::PreviewClass (*fClass)();
};

// Makes the entry for T from two lambdas without captures. Their order matters, as the first fills
// oWork and the second oRefer. Each call of either gives a new object that the caller has to own.
template <class T> LayoutPreviewFactory::PreviewClass previewClassOf()
{
    return {[](editor::IfLayoutMediator *mediator, const QString &key) -> AbLayoutPreviewPanel * {
                return new T(mediator, key);
            },
            [](const QString &key) -> AbLayoutPreviewPanel * { return new T(key); }};
}

// registerClasses() and getModelKeys() both walk this table, so the keys reported are the ones
// registered, in this order: roll models first, then flatbed.
constexpr PreviewModel c_aPreviewModel[] = {
    {"010201", &previewClassOf<LayPrev010201>}, {"010301", &previewClassOf<LayPrev010301>},
    {"010302", &previewClassOf<LayPrev010302>}, {"010401", &previewClassOf<LayPrev010401>},
    {"010501", &previewClassOf<LayPrev010501>}, {"010502", &previewClassOf<LayPrev010502>},
    {"010503", &previewClassOf<LayPrev010503>}, {"012201", &previewClassOf<LayPrev012201>},
    {"020201", &previewClassOf<LayPrev020201>}, {"020202", &previewClassOf<LayPrev020202>},
    {"020203", &previewClassOf<LayPrev020203>}, {"020301", &previewClassOf<LayPrev020301>},
    {"050101", &previewClassOf<LayPrev050101>}, {"070101", &previewClassOf<LayPrev070101>},
    {"030201", &previewClassOf<LayPrev030201>}, {"030202", &previewClassOf<LayPrev030202>},
    {"030203", &previewClassOf<LayPrev030203>}, {"030204", &previewClassOf<LayPrev030204>},
    {"040201", &previewClassOf<LayPrev040201>}, {"040202", &previewClassOf<LayPrev040202>},
    {"040203", &previewClassOf<LayPrev040203>}, {"060101", &previewClassOf<LayPrev060101>},
    {"060102", &previewClassOf<LayPrev060102>}, {"060103", &previewClassOf<LayPrev060103>},
    {"060104", &previewClassOf<LayPrev060104>}, {"060105", &previewClassOf<LayPrev060105>},
    {"060106", &previewClassOf<LayPrev060106>}, {"060201", &previewClassOf<LayPrev060201>},
};

// Registration and lookup both build the name here, so the two cannot drift apart. Key "010201"
// gives "rip.editor.image.preview.LayPrev010201".
QString previewClassName(const QString &modelKey)
{
    return QString::fromLatin1(LayoutPreviewFactory::CLASS_PACKAGE) +
           QString::fromLatin1(AbLayoutPreviewPanel::CLASS_PREFIX) + modelKey;
}

// A type of its own because the working form takes an IfTileLayoutMediator, which gives the
// function pointer another return type.
struct TilePreviewModel {
    const char *sKey;
    LayoutPreviewFactory::TilePreviewClass (*fClass)();
};

// T may also be a class shared by several models, as in the flatbed rows below, provided it can be
// created directly and has both constructors.
template <class T> LayoutPreviewFactory::TilePreviewClass tilePreviewClassOf()
{
    return {[](IfTileLayoutMediator *mediator, const QString &key) -> AbLayoutPreviewPanel * {
                return new T(mediator, key);
            },
            [](const QString &key) -> AbLayoutPreviewPanel * { return new T(key); }};
}

// Holds the same keys in the same order as c_aPreviewModel. The flatbed rows share one class but
// still get one registry name per model, so findTileClass() works alike for roll and flatbed.
constexpr TilePreviewModel c_aTilePreviewModel[] = {
    {"010201", &tilePreviewClassOf<TileLayPrev010201>},
    {"010301", &tilePreviewClassOf<TileLayPrev010301>},
    {"010302", &tilePreviewClassOf<TileLayPrev010302>},
    {"010401", &tilePreviewClassOf<TileLayPrev010401>},
    {"010501", &tilePreviewClassOf<TileLayPrev010501>},
    {"010502", &tilePreviewClassOf<TileLayPrev010502>},
    {"010503", &tilePreviewClassOf<TileLayPrev010503>},
    {"012201", &tilePreviewClassOf<TileLayPrev012201>},
    {"020201", &tilePreviewClassOf<TileLayPrev020201>},
    {"020202", &tilePreviewClassOf<TileLayPrev020202>},
    {"020203", &tilePreviewClassOf<TileLayPrev020203>},
    {"020301", &tilePreviewClassOf<TileLayPrev020301>},
    {"050101", &tilePreviewClassOf<TileLayPrev050101>},
    {"070101", &tilePreviewClassOf<TileLayPrev070101>},
    // Flatbed tile panes: the flatbed tile layout preview for every model.
    {"030201", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"030202", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"030203", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"030204", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"040201", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"040202", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"040203", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"060101", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"060102", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"060103", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"060104", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"060105", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"060106", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
    {"060201", &tilePreviewClassOf<AbFlTileLayPrevPanel>},
};

// The tile prefix keeps these names apart from the editing previews in the registry both share.
QString tilePreviewClassName(const QString &modelKey)
{
    return QString::fromLatin1(LayoutPreviewFactory::CLASS_PACKAGE) +
           QString::fromLatin1(AbLayoutPreviewPanel::CLASS_PREFIX_TILE) + modelKey;
}

std::mutex &previewFactoryLock()
{
    // A local static is built at the first call, so the lock exists even when another file's
    // static initializer asks for the factory.
    static std::mutex lock;
    return lock;
}

// The slot does not lock by itself: callers take previewFactoryLock() first and hold it while they
// use the reference.
std::unique_ptr<LayoutPreviewFactory> &previewFactorySlot()
{
    static std::unique_ptr<LayoutPreviewFactory> slot;
    return slot;
}

} // namespace

LayoutPreviewFactory &LayoutPreviewFactory::getInstance()
{
    std::scoped_lock lock(previewFactoryLock());
    // Test and creation happen under one lock, so two first callers cannot each make an instance.
    // Plain new is used because std::make_unique cannot reach the private constructor.
    if (!previewFactorySlot())
        previewFactorySlot().reset(new LayoutPreviewFactory());
    // The reference outlives the lock and is good only until disposeInstance(); a later call then
    // makes a new instance.
    return *previewFactorySlot();
}

void LayoutPreviewFactory::disposeInstance()
{
    std::scoped_lock lock(previewFactoryLock());
    if (!previewFactorySlot())
        return;
    // Uninstalled before the object is deleted, or the installed factory pointer would be left
    // dangling. Another installed factory is left alone. The slot is read directly because
    // getInstance() would lock the same non-recursive mutex a second time.
    if (editor::IfLayoutPreviewFactory::getInstance() == previewFactorySlot().get())
        editor::IfLayoutPreviewFactory::setInstance(nullptr);
    previewFactorySlot().reset();
}

// Has to run before findClass(), findTileClass() or create() can find the classes of these tables.
// It is static and touches only the registry, so it needs no factory instance.
void LayoutPreviewFactory::registerClasses()
{
    foundation::ClassRegistry &registry = foundation::ClassRegistry::getInstance();
    for (const PreviewModel &model : c_aPreviewModel) {
        const QString name = previewClassName(QString::fromLatin1(model.sKey));
        // Registered once; a second wiring keeps the first entry.
        if (!registry.findClass<PreviewClass>(name).oWork)
            registry.registerClass(name, model.fClass());
    }
    for (const TilePreviewModel &model : c_aTilePreviewModel) {
        const QString name = tilePreviewClassName(QString::fromLatin1(model.sKey));
        if (!registry.findClass<TilePreviewClass>(name).oWork)
            registry.registerClass(name, model.fClass());
    }
}

QStringList LayoutPreviewFactory::getTileModelKeys()
{
    QStringList keys;
    for (const TilePreviewModel &model : c_aTilePreviewModel)
        keys.append(QString::fromLatin1(model.sKey));
    return keys;
}

LayoutPreviewFactory::TilePreviewClass
LayoutPreviewFactory::findTileClass(const QString &modelKey)
{
    // An unknown key comes back with empty functions, so test oWork or oRefer before calling it:
    // an empty std::function throws std::bad_function_call.
    return foundation::ClassRegistry::getInstance().findClass<TilePreviewClass>(
        tilePreviewClassName(modelKey));
}

AbLayoutPreviewPanel *LayoutPreviewFactory::create(IfTileLayoutMediator *mediator,
                                                   const QString &key)
{
    try {
        // Asked anew at every call, so a preview made after a change of printer model gets the new
        // model's class, while those already made keep theirs.
        const QString modelKey = IfPreviewPrinter::get()->getModelKey();
        const TilePreviewClass entry = findTileClass(modelKey);
        // Turns an unknown model into an exception that carries the full class name, handled below
        // like any other failure.
        if (!entry.oWork)
            throw foundation::ClassNotFoundException(tilePreviewClassName(modelKey));
        return entry.oWork(mediator, key);
    } catch (...) {
        // Takes in failures of the printer query, the lookup and the preview's constructor alike;
        // the caller sees only null and must test for it.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return nullptr;
}

QStringList LayoutPreviewFactory::getModelKeys()
{
    QStringList keys;
    // Table order, with no look at the registry: the list is the same before and after
    // registerClasses().
    for (const PreviewModel &model : c_aPreviewModel)
        keys.append(QString::fromLatin1(model.sKey));
    return keys;
}

LayoutPreviewFactory::PreviewClass LayoutPreviewFactory::findClass(const QString &modelKey)
{
    return foundation::ClassRegistry::getInstance().findClass<PreviewClass>(
        previewClassName(modelKey));
}

editor::IfLayoutPreviewPanel *LayoutPreviewFactory::create(editor::IfLayoutMediator *mediator,
                                                           const QString &key)
{
    try {
        const QString modelKey = IfPreviewPrinter::get()->getModelKey();
        const PreviewClass entry = findClass(modelKey);
        if (!entry.oWork)
            throw foundation::ClassNotFoundException(previewClassName(modelKey));
        // Owned here until the cast has succeeded, so the panel is deleted if anything throws on
        // the way.
        std::unique_ptr<AbLayoutPreviewPanel> panel(entry.oWork(mediator, key));
        // The entry promises only an AbLayoutPreviewPanel, so whether the object is also an
        // editing preview is settled at run time. The cast gives null if it is not.
        auto *preview = dynamic_cast<editor::IfLayoutPreviewPanel *>(panel.get());
        if (preview == nullptr)
            foundation::ExceptionUtil::abnormalReturn(previewClassName(modelKey) +
                                                      QStringLiteral(" is no editing preview"));
        // Ownership passes to the caller with the returned pointer; without the release the panel
        // would be deleted on return.
        panel.release();
        return preview;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return nullptr;
}

} // namespace kelp::layout
