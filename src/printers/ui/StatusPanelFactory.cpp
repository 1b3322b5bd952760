/*
 * Builds printer status tabs by joining a class prefix and a model key into a name, then looking
 * that name up in a table of maker functions. The table is built once on first use and not changed
 * afterwards. A name that is absent is recorded and reported once, and the caller gets nullptr; a
 * maker that throws or yields the wrong type is reported and also ends in nullptr. The version tab
 * skips the table, and the status panel uses it just to check that the model is listed. One shared
 * factory instance holds the record of misses under its own lock.
 */
#include "printers/ui/StatusPanelFactory.h"

#include "printers/ui/AbGeneralPanel.h"
#include "printers/ui/AbHeaterPanel.h"
#include "printers/ui/AbInkPanel.h"
#include "printers/ui/AbMediaPanel.h"
#include "printers/ui/AbPrnStatPanel.h"
#include "printers/ui/VersionPanel.h"

#include "settings/AbModelControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/Controlers.h"
#include "settings/AbPropModel.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnStatControler.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

#include <functional>
#include <mutex>

namespace kelp::printers {

namespace {

using Maker = std::function<AbStatusPanel *(const StatusTabArgs &)>;

// Extra arguments are deduced by value and copied into the closure, because the maker outlives
// this call by as long as the table lives. A string literal passed here is kept as a pointer,
// which stays valid since literals last for the whole run.
template <class T, class... Extra> Maker makerOf(Extra... extra)
{
    return [extra...](const StatusTabArgs &args) -> AbStatusPanel * { return new T(args, extra...); };
}

// Each key is the prefix followed directly by the model: "rip.printer.ink.Ink" and "010401" give
// "rip.printer.ink.Ink010401". Inserting the same key twice would replace the earlier maker
// without notice, so a model belongs in one group per prefix.
void addClasses(QMap<QString, Maker> &table, const char *prefix, const QStringList &models,
                const Maker &maker)
{
    for (const QString &model : models)
        table.insert(QString::fromLatin1(prefix) + model, maker);
}

// The keys are plain digit literals, so Latin-1 conversion loses nothing. Their order has no
// effect, as they end up as map keys.
QStringList modelKeys(std::initializer_list<const char *> keys)
{
    QStringList list;
    for (const char *key : keys)
        list << QString::fromLatin1(key);
    return list;
}

// Each tab class of each model, by its class name.
const QMap<QString, Maker> &tabClasses()
{
    // A function-local static is filled by the first caller and read from then on. The language
    // makes that first fill happen once even if several threads arrive together, so later lookups
    // need no lock.
    static const QMap<QString, Maker> table = [] {
        QMap<QString, Maker> made;
        const char *general = StatusPanelFactory::GENERAL_CLASS;
        // A model has to be added under each prefix whose tab it should have, as well as under the
        // panel prefix. Model 010201, for example, is listed for media and for the panel but not
        // for general, ink or heater, so those three requests return nullptr.
        addClasses(made, general,
                   modelKeys({"050101", "060101", "060102", "060103", "060104", "060105",
                              "060106", "060201", "010301", "010302", "012201", "030201",
                              "030202", "030203", "030204", "040201", "040202", "040203"}),
                   makerOf<AbGeneralPanel>(static_cast<const char *>(nullptr)));
        addClasses(made, general,
                   modelKeys({"010401", "020201", "020202", "020203", "070101", "020301"}),
                   makerOf<AbGeneralPanel>("lb___c317"));
        addClasses(made, general, modelKeys({"010501", "010502", "010503"}),
                   makerOf<AbGeneralPanel>("lb___c318"));

        const char *media = StatusPanelFactory::MEDIA_CLASS;
        addClasses(made, media,
                   modelKeys({"010301", "010302", "010401", "012201", "020201", "020202",
                              "020203", "020301", "050101", "070101"}),
                   makerOf<AbMediaPanel>(AbMediaPanel::Kind::Plain));
        addClasses(made, media, modelKeys({"010501", "010502", "010503"}),
                   makerOf<AbMediaPanel>(AbMediaPanel::Kind::WithThickness));
        addClasses(made, media, modelKeys({"010201"}),
                   makerOf<AbMediaPanel>(AbMediaPanel::Kind::EnteredOnly));

        // The ink class is named after one model but serves its whole group: 060101 is looked up
        // as its own name and still gets an Ink040201 object.
        const char *ink = StatusPanelFactory::INK_CLASS;
        addClasses(made, ink,
                   modelKeys({"040201", "010301", "010302", "012201", "020301", "040202",
                              "040203", "050101", "060101", "060102", "060103", "060104",
                              "060105", "060106", "060201"}),
                   makerOf<Ink040201>());
        addClasses(made, ink, modelKeys({"010501", "010502", "010503"}), makerOf<Ink010501>());
        addClasses(made, ink, modelKeys({"030201", "030202", "030203", "030204"}),
                   makerOf<Ink030201>());
        addClasses(made, ink, modelKeys({"010401", "020201", "020202", "020203", "070101"}),
                   makerOf<Ink010401>());

        const char *heater = StatusPanelFactory::HEATER_CLASS;
        addClasses(made, heater, modelKeys({"010301", "010302"}),
                   makerOf<AbHeaterPanel>(QList<AbHeaterPanel::Unit>{AbHeaterPanel::PRE,
                                                                     AbHeaterPanel::PRINT}));
        // These models need a lambda of their own because the heater list depends on the request.
        // The table is filled before any model properties are known, so the choice must wait until
        // the tab is made.
        addClasses(made, heater, modelKeys({"010501", "010502", "010503"}),
                   [](const StatusTabArgs &args) -> AbStatusPanel * {
                       QList<AbHeaterPanel::Unit> units{AbHeaterPanel::PRE, AbHeaterPanel::PRINT,
                                                        AbHeaterPanel::AFTER};
                       // Without model properties, or with the flag off, the tab gets PRE, PRINT
                       // and AFTER; with the flag on, EXTERNAL is appended as the fourth unit.
                       if (args.pModel
                           && args.pModel->getBoolean(QString::fromLatin1(
                               settings::AbPropModel::KEY_S_EXTERNAL_HEATER)))
                           units << AbHeaterPanel::EXTERNAL;
                       return new AbHeaterPanel(args, units);
                   });
        addClasses(made, heater, modelKeys({"040201", "040202", "040203"}),
                   makerOf<AbHeaterPanel>(QList<AbHeaterPanel::Unit>{AbHeaterPanel::PRINT}));

        // Every model has a panel class of its own; they differ in nothing but the name.
        addClasses(made, StatusPanelFactory::PANEL_CLASS,
                   modelKeys({"010201", "010301", "010302", "010401", "010501", "010502",
                              "010503", "012201", "020201", "020202", "020203", "020301",
                              "030201", "030202", "030203", "030204", "040201", "040202",
                              "040203", "050101", "060101", "060102", "060103", "060104",
                              "060105", "060106", "060201", "070101"}),
                   Maker());
        // The panel names above carry an empty Maker: they count as present for contains(), yet
        // must not be called. Code that takes a maker from the table therefore has to test it for
        // emptiness first, as create() does.
        return made;
    }();
    return table;
}

// Guards the instance pointer in both getInstance() and disposeInstance(). The record of misses
// has a separate lock in Impl.
std::mutex c_oPanelFactoryLock;
std::shared_ptr<StatusPanelFactory> c_pPanelFactory;

} // namespace

// Holds the misses twice: the set answers quickly whether a name was seen, and the list keeps the
// order of first misses for getMissedClasses(). Both change together under oLock.
struct StatusPanelFactory::Impl {
    mutable std::mutex oLock;
    QSet<QString> sMissed_s;
    QStringList sMissed_l;

    // Reports a missing class once.
    void missed(const QString &className)
    {
        {
            // The guard ends with this block, before the report is made, so a handler that asked
            // for getMissedClasses() would not block on the same lock.
            std::scoped_lock guard(oLock);
            if (sMissed_s.contains(className))
                return;
            sMissed_s.insert(className);
            sMissed_l << className;
        }
        // The exception is thrown and caught on the spot because handleCurrent() takes no argument
        // and works on the exception being handled.
        try {
            throw foundation::ClassNotFoundException(className);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }

    // Finds the maker for the printer's model and hands it to build(). The code and sub code
    // joined must give the model key used in the table, for example 010501. A request without a
    // printer returns nullptr and records no miss, as there is no name to report.
    template <class T> T *create(const char *prefix, const TabRequest &request)
    {
        if (!request.pPrinter)
            return nullptr;
        const QString name = QString::fromLatin1(prefix) + request.pPrinter->getCode()
            + request.pPrinter->getSubCode();
        const auto found = tabClasses().constFind(name);
        // The second test catches entries with an empty maker; calling one would throw
        // std::bad_function_call.
        if (found == tabClasses().constEnd() || !*found) {
            missed(name);
            return nullptr;
        }
        return build<T>(*found, request);
    }

    // Runs a maker and passes the tab on just when it really is a T. Exceptions end here, so the
    // caller sees either a usable tab or nullptr. Missing status or port controllers are allowed
    // and give the maker null pointers in their place.
    template <class T> T *build(const Maker &maker, const TabRequest &request)
    {
        // Declared outside the try block so that the cleanup below can reach it. It stays null if
        // the maker throws.
        AbStatusPanel *made = nullptr;
        try {
            StatusTabArgs args;
            args.sKey = request.sKey;
            args.pTabs = request.pTabs;
            args.pParent = request.pParent;
            args.pStatus = request.pStatus ? request.pStatus->getStatus() : nullptr;
            args.pSetup = request.pStatus ? request.pStatus->getSetupProperty() : nullptr;
            args.pModel = request.pModel;
            args.pPort = request.pPort ? request.pPort->getCurrentPortProperty() : nullptr;
            made = maker(args);
            if (auto *typed = dynamic_cast<T *>(made))
                return typed;
            foundation::ExceptionUtil::abnormalReturn(
                QStringLiteral("%1 is not a tab of its kind").arg(request.sKey));
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        // Reached after an exception or a type mismatch. A tab of the wrong type is destroyed
        // here; after a failed maker the pointer is null and the delete does nothing.
        delete made;
        return nullptr;
    }
};

StatusPanelFactory::StatusPanelFactory() : i_pImpl(std::make_unique<Impl>()) {}

StatusPanelFactory::~StatusPanelFactory() = default;

// Creates the instance on first use, and again after disposeInstance(), then with an empty record
// of misses. The constructor is private, which rules out make_shared.
std::shared_ptr<StatusPanelFactory> StatusPanelFactory::getInstance()
{
    std::scoped_lock guard(c_oPanelFactoryLock);
    if (!c_pPanelFactory)
        c_pPanelFactory.reset(new StatusPanelFactory);
    return c_pPanelFactory;
}

// Drops the factory's own reference. A caller still holding the shared pointer keeps the old
// instance alive until it lets go.
void StatusPanelFactory::disposeInstance()
{
    std::scoped_lock guard(c_oPanelFactoryLock);
    c_pPanelFactory.reset();
}

// Also true for status panel names, whose entries have no maker.
bool StatusPanelFactory::isKnownClass(const QString &className)
{
    return tabClasses().contains(className);
}

QStringList StatusPanelFactory::getMissedClasses() const
{
    std::scoped_lock guard(i_pImpl->oLock);
    return i_pImpl->sMissed_l;
}

AbGeneralPanel *StatusPanelFactory::createGeneralPanel(const TabRequest &request)
{
    return i_pImpl->create<AbGeneralPanel>(GENERAL_CLASS, request);
}

AbMediaPanel *StatusPanelFactory::createMediaPanel(const TabRequest &request)
{
    return i_pImpl->create<AbMediaPanel>(MEDIA_CLASS, request);
}

AbInkPanel *StatusPanelFactory::createInkPanel(const TabRequest &request)
{
    return i_pImpl->create<AbInkPanel>(INK_CLASS, request);
}

AbHeaterPanel *StatusPanelFactory::createHeaterPanel(const TabRequest &request)
{
    return i_pImpl->create<AbHeaterPanel>(HEATER_CLASS, request);
}

// Goes straight to build(), since this tab does not depend on the model: no table entry is needed
// and pPrinter may be null.
VersionPanel *StatusPanelFactory::createVersionPanel(const TabRequest &request)
{
    return i_pImpl->build<VersionPanel>(
        [](const StatusTabArgs &args) -> AbStatusPanel * { return new VersionPanel(args); },
        request);
}

// Resolves the printer from the controller's number instead of taking a request. With no model
// controller or no such printer it returns nullptr without recording a miss; a model that is not
// listed is recorded. The panel is made directly rather than through build(), so an exception from
// its constructor reaches the caller.
AbPrnStatPanel *StatusPanelFactory::createStatusPanel(settings::AbPrnStatControler &status,
                                                      const QString &key)
{
    const int printerNo = status.getPrinterNo();
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    const std::shared_ptr<const settings::PrinterEnv> printer =
        models ? models->getPrinterEnv(printerNo) : nullptr;
    if (!printer)
        return nullptr;
    const QString name = QString::fromLatin1(PANEL_CLASS) + printer->getCode() + printer->getSubCode();
    // Presence alone is tested, because panel entries hold an empty maker by design.
    if (!tabClasses().contains(name)) {
        i_pImpl->missed(name);
        return nullptr;
    }
    std::shared_ptr<settings::PortControler> port =
        settings::PortControlers::getInstance().getControler(printerNo);
    return new AbPrnStatPanel(key, printer, &status, port);
}

} // namespace kelp::printers
