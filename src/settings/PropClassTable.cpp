/*
 * Turns a full class name into a new object without any run-time reflection. The name's prefix is
 * cut off, the remaining model key is looked up in a hash of function pointers, and the function
 * found constructs the matching class. Capability tables and set-up tables have separate hashes,
 * filled with the same keys, so supporting another model takes its two headers and one entry in
 * each hash. The hashes are built on first use and never change afterwards, which lets threads
 * look things up without a lock.
 */
#include "settings/PropClassTable.h"

#include "settings/PropModel010201.h"
#include "settings/PropModel010301.h"
#include "settings/PropModel010302.h"
#include "settings/PropModel010401.h"
#include "settings/PropModel010501.h"
#include "settings/PropModel010502.h"
#include "settings/PropModel010503.h"
#include "settings/PropModel012201.h"
#include "settings/PropModel020201.h"
#include "settings/PropModel020202.h"
#include "settings/PropModel020203.h"
#include "settings/PropModel020301.h"
#include "settings/PropModel030201.h"
#include "settings/PropModel030202.h"
#include "settings/PropModel030203.h"
#include "settings/PropModel030204.h"
#include "settings/PropModel040201.h"
#include "settings/PropModel040202.h"
#include "settings/PropModel040203.h"
#include "settings/PropModel050101.h"
#include "settings/PropModel060101.h"
#include "settings/PropModel060102.h"
#include "settings/PropModel060103.h"
#include "settings/PropModel060104.h"
#include "settings/PropModel060105.h"
#include "settings/PropModel060106.h"
#include "settings/PropModel060201.h"
#include "settings/PropModel070101.h"
#include "settings/PropSetup010201.h"
#include "settings/PropSetup010301.h"
#include "settings/PropSetup010302.h"
#include "settings/PropSetup010401.h"
#include "settings/PropSetup010501.h"
#include "settings/PropSetup010502.h"
#include "settings/PropSetup010503.h"
#include "settings/PropSetup012201.h"
#include "settings/PropSetup020201.h"
#include "settings/PropSetup020202.h"
#include "settings/PropSetup020203.h"
#include "settings/PropSetup020301.h"
#include "settings/PropSetup030201.h"
#include "settings/PropSetup030202.h"
#include "settings/PropSetup030203.h"
#include "settings/PropSetup030204.h"
#include "settings/PropSetup040201.h"
#include "settings/PropSetup040202.h"
#include "settings/PropSetup040203.h"
#include "settings/PropSetup050101.h"
#include "settings/PropSetup060101.h"
#include "settings/PropSetup060102.h"
#include "settings/PropSetup060103.h"
#include "settings/PropSetup060104.h"
#include "settings/PropSetup060105.h"
#include "settings/PropSetup060106.h"
#include "settings/PropSetup060201.h"
#include "settings/PropSetup070101.h"

#include "foundation/lang/ClassNotFoundException.h"

#include <QtCore/QHash>

namespace kelp::settings {

namespace {

using ModelFactory = std::shared_ptr<AbPropModel> (*)(const ModelItem &);
using SetupFactory = std::unique_ptr<AbPropPrnSetup> (*)(const QString &, const PrinterEnv &);

// Gives every model class a plain function of one signature, so that its address fits the
// ModelFactory type although the classes differ. The shared pointer converts to the base type on
// return. Instantiating it needs the complete class, which is why the model headers are included
// above while PropClassTable.h gets by with forward declarations.
template <class T>
std::shared_ptr<AbPropModel> makeModel(const ModelItem &item)
{
    return std::make_shared<T>(item);
}

// The set-up counterpart of makeModel. It returns a unique pointer, so the caller becomes the sole
// owner of the new table.
template <class T>
std::unique_ptr<AbPropPrnSetup> makeSetup(const QString &folder, const PrinterEnv &env)
{
    return std::make_unique<T>(folder, env);
}

// Built on the first call, and the language guarantees that concurrent first calls still build it
// once. Each key has to equal the digits in the class name beside it, since createPropModel finds
// the class by that text alone. A key entered twice would compile and silently keep just one of
// its entries.
const QHash<QString, ModelFactory> &modelClasses()
{
    static const QHash<QString, ModelFactory> c_oTable{
        {QStringLiteral("010201"), makeModel<PropModel010201>},
        {QStringLiteral("010301"), makeModel<PropModel010301>},
        {QStringLiteral("010302"), makeModel<PropModel010302>},
        {QStringLiteral("010401"), makeModel<PropModel010401>},
        {QStringLiteral("010501"), makeModel<PropModel010501>},
        {QStringLiteral("010502"), makeModel<PropModel010502>},
        {QStringLiteral("010503"), makeModel<PropModel010503>},
        {QStringLiteral("012201"), makeModel<PropModel012201>},
        {QStringLiteral("020201"), makeModel<PropModel020201>},
        {QStringLiteral("020202"), makeModel<PropModel020202>},
        {QStringLiteral("020203"), makeModel<PropModel020203>},
        {QStringLiteral("020301"), makeModel<PropModel020301>},
        {QStringLiteral("030201"), makeModel<PropModel030201>},
        {QStringLiteral("030202"), makeModel<PropModel030202>},
        {QStringLiteral("030203"), makeModel<PropModel030203>},
        {QStringLiteral("030204"), makeModel<PropModel030204>},
        {QStringLiteral("040201"), makeModel<PropModel040201>},
        {QStringLiteral("040202"), makeModel<PropModel040202>},
        {QStringLiteral("040203"), makeModel<PropModel040203>},
        {QStringLiteral("050101"), makeModel<PropModel050101>},
        {QStringLiteral("060101"), makeModel<PropModel060101>},
        {QStringLiteral("060102"), makeModel<PropModel060102>},
        {QStringLiteral("060103"), makeModel<PropModel060103>},
        {QStringLiteral("060104"), makeModel<PropModel060104>},
        {QStringLiteral("060105"), makeModel<PropModel060105>},
        {QStringLiteral("060106"), makeModel<PropModel060106>},
        {QStringLiteral("060201"), makeModel<PropModel060201>},
        {QStringLiteral("070101"), makeModel<PropModel070101>},
    };
    return c_oTable;
}

// Has to list the same keys as modelClasses. A model entered in only one of the two could still be
// created through that one, but isKnownModel would answer false for it.
const QHash<QString, SetupFactory> &setupClasses()
{
    static const QHash<QString, SetupFactory> c_oTable{
        {QStringLiteral("010201"), makeSetup<PropSetup010201>},
        {QStringLiteral("010301"), makeSetup<PropSetup010301>},
        {QStringLiteral("010302"), makeSetup<PropSetup010302>},
        {QStringLiteral("010401"), makeSetup<PropSetup010401>},
        {QStringLiteral("010501"), makeSetup<PropSetup010501>},
        {QStringLiteral("010502"), makeSetup<PropSetup010502>},
        {QStringLiteral("010503"), makeSetup<PropSetup010503>},
        {QStringLiteral("012201"), makeSetup<PropSetup012201>},
        {QStringLiteral("020201"), makeSetup<PropSetup020201>},
        {QStringLiteral("020202"), makeSetup<PropSetup020202>},
        {QStringLiteral("020203"), makeSetup<PropSetup020203>},
        {QStringLiteral("020301"), makeSetup<PropSetup020301>},
        {QStringLiteral("030201"), makeSetup<PropSetup030201>},
        {QStringLiteral("030202"), makeSetup<PropSetup030202>},
        {QStringLiteral("030203"), makeSetup<PropSetup030203>},
        {QStringLiteral("030204"), makeSetup<PropSetup030204>},
        {QStringLiteral("040201"), makeSetup<PropSetup040201>},
        {QStringLiteral("040202"), makeSetup<PropSetup040202>},
        {QStringLiteral("040203"), makeSetup<PropSetup040203>},
        {QStringLiteral("050101"), makeSetup<PropSetup050101>},
        {QStringLiteral("060101"), makeSetup<PropSetup060101>},
        {QStringLiteral("060102"), makeSetup<PropSetup060102>},
        {QStringLiteral("060103"), makeSetup<PropSetup060103>},
        {QStringLiteral("060104"), makeSetup<PropSetup060104>},
        {QStringLiteral("060105"), makeSetup<PropSetup060105>},
        {QStringLiteral("060106"), makeSetup<PropSetup060106>},
        {QStringLiteral("060201"), makeSetup<PropSetup060201>},
        {QStringLiteral("070101"), makeSetup<PropSetup070101>},
    };
    return c_oTable;
}

// The model key of a full class name with the given prefix; empty when the prefix differs.
QString keyOf(const QString &className, const char *prefix)
{
    // For example, "rip.properties.PropModel010201" with the prefix "rip.properties.PropModel"
    // leaves "010201". The comparison is case-sensitive. A name that consists of the prefix alone
    // also gives an empty key, and neither table has an entry for that.
    const QString head = QString::fromLatin1(prefix);
    return className.startsWith(head) ? className.mid(head.size()) : QString();
}

} // namespace

std::shared_ptr<AbPropModel> PropClassTable::createPropModel(const QString &className,
                                                             const ModelItem &item)
{
    // A wrong prefix, a missing key and an unknown key all end up as a null factory through the
    // default value, so the single check below covers them. The exception carries the full class
    // name as it was asked for, not the shortened key.
    const ModelFactory factory =
        modelClasses().value(keyOf(className, "rip.properties.PropModel"), nullptr);
    if (factory == nullptr)
        throw foundation::ClassNotFoundException(className);
    // Every call constructs a new object; nothing is cached here, so a caller that wants to share
    // a table has to keep the pointer.
    return factory(item);
}

std::unique_ptr<AbPropPrnSetup> PropClassTable::createPropSetup(const QString &className,
                                                                const QString &folder,
                                                                const PrinterEnv &env)
{
    // The prefix keeps the two kinds apart: "rip.properties.PropModel010201" passed here does not
    // start with the set-up prefix, gives an empty key and throws, even though the model itself is
    // supported.
    const SetupFactory factory =
        setupClasses().value(keyOf(className, "rip.properties.PropSetup"), nullptr);
    if (factory == nullptr)
        throw foundation::ClassNotFoundException(className);
    return factory(folder, env);
}

bool PropClassTable::isKnownModel(const QString &modelKey)
{
    // Expects the bare key, such as "010201"; a full class name answers false because no prefix is
    // removed here. Asking this first lets a caller avoid the exception of the two create methods
    // for an unsupported model.
    return modelClasses().contains(modelKey) && setupClasses().contains(modelKey);
}

} // namespace kelp::settings
