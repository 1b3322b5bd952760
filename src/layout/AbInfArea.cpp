/*
 * Holds the table dimensions of a printer model and picks the right set for a model key. A
 * creation request looks up the key in a map of maker functions, and the maker builds the model's
 * class from the maximum area it is given. The table class then copies its per-model values into
 * the base fields, which the getters read back. Because that copy runs in the constructor, an
 * object is filled in by the time the factory hands it out.
 */
#include "layout/AbInfArea.h"

#include "layout/InfAreaFactory.h"
#include "layout/InfAreaModels.h"
#include "layout/IfPreviewPrinter.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"

#include <algorithm>
#include <functional>
#include <map>

namespace kelp::layout {

using foundation::DimDouble;
using foundation::RectDouble;

// Takes only the maximum area. The table size, rests and omit sizes stay 0 until _initInf fills
// them, which cannot be done here because a virtual call in this constructor would not reach a
// derived class.
AbInfArea::AbInfArea(const DimDouble &maxArea)
    : i_mmMaxAreaScan(maxArea.getWidth()), i_mmMaxAreaFeed(maxArea.getHeight()),
      i_rectValidMaxArea(0.0, 0.0, maxArea.getWidth(), maxArea.getHeight())
{
}

AbInfArea::~AbInfArea() = default;

RectDouble AbInfArea::getValidMaxArea() const
{
    return i_rectValidMaxArea;
}

DimDouble AbInfArea::getTableSize() const
{
    return DimDouble(i_mmTableWidth, i_mmTableHeight);
}

DimDouble AbInfArea::getScaleDrawArea() const
{
    return DimDouble(i_mmTableRightRest, i_mmTableBottomRest);
}

DimDouble AbInfArea::getMaxArea() const
{
    return DimDouble(i_mmMaxAreaScan, i_mmMaxAreaFeed);
}

DimDouble AbInfArea::getDefauleOrg() const
{
    return DimDouble(0.0, 0.0);
}

InfAreaTable::InfAreaTable(const DimDouble &maxArea, const Values &values)
    : AbInfArea(maxArea), i_oValues(values)
{
    // Must run after i_oValues is set, since _initInf reads it. A call from this constructor runs
    // InfAreaTable's own _initInf even if a further derived class overrides it.
    _initInf();
}

void InfAreaTable::_initInf()
{
    i_mmTableWidth = i_oValues.dTableWidth;
    i_mmTableHeight = i_oValues.dTableHeight;
    i_mmTableTopRest = i_oValues.dTopRest;
    i_mmTableBottomRest = i_oValues.dBottomRest;
    i_mmTableLeftRest = i_oValues.dLeftRest;
    i_mmTableRightRest = i_oValues.dRightRest;
    i_rectValidMaxArea = RectDouble(0.0, 0.0, i_mmMaxAreaScan, i_mmMaxAreaFeed);
    i_mmOmitRectWidth = i_oValues.iOmit;
    i_mmOmitRectHeight = i_oValues.iOmit;
}

double InfAreaTable::getTableTopRestTotal() const
{
    // Gives how far the table's own rest falls short of MM_JIG_TOP_REST: a rest 12 mm shorter
    // gives 12, and an equal or longer one gives 0 instead of a negative length.
    return std::max(MM_JIG_TOP_REST - i_mmTableTopRest, 0.0);
}

double InfAreaTable::getTableBottomRestTotal() const
{
    return std::max(MM_JIG_BOTTOM_REST - i_mmTableBottomRest, 0.0);
}

DimDouble InfAreaTable::getDefauleOrg() const
{
    // For a maximum of 600 by 400 the centred origin is (300, 200).
    if (i_oValues.bCentredOrigin)
        return DimDouble(i_mmMaxAreaScan / 2.0, i_mmMaxAreaFeed / 2.0);
    return DimDouble(0.0, 0.0);
}

namespace {

using InfAreaMaker = std::function<std::unique_ptr<AbInfArea>(const DimDouble &)>;

// Hides the concrete type so that all makers fit one map; T must derive from AbInfArea and be
// constructible from a DimDouble.
template <class T> InfAreaMaker infAreaMaker()
{
    return [](const DimDouble &maxArea) { return std::make_unique<T>(maxArea); };
}

const std::map<QString, InfAreaMaker> &infAreaClasses()
{
    // Built on the first call and used by both lookup and listing, so one entry here makes a class
    // available to both.
    static const std::map<QString, InfAreaMaker> classes = {
        {QStringLiteral("InfArea030201"), infAreaMaker<InfArea030201>()},
        {QStringLiteral("InfArea030202"), infAreaMaker<InfArea030202>()},
        {QStringLiteral("InfArea030203"), infAreaMaker<InfArea030203>()},
        {QStringLiteral("InfArea030204"), infAreaMaker<InfArea030204>()},
        {QStringLiteral("InfArea040201"), infAreaMaker<InfArea040201>()},
        {QStringLiteral("InfArea040202"), infAreaMaker<InfArea040202>()},
        {QStringLiteral("InfArea040203"), infAreaMaker<InfArea040203>()},
        {QStringLiteral("InfArea060101"), infAreaMaker<InfArea060101>()},
        {QStringLiteral("InfArea060102"), infAreaMaker<InfArea060102>()},
        {QStringLiteral("InfArea060103"), infAreaMaker<InfArea060103>()},
        {QStringLiteral("InfArea060104"), infAreaMaker<InfArea060104>()},
        {QStringLiteral("InfArea060105"), infAreaMaker<InfArea060105>()},
        {QStringLiteral("InfArea060106"), infAreaMaker<InfArea060106>()},
        {QStringLiteral("InfArea060201"), infAreaMaker<InfArea060201>()},
    };
    return classes;
}

} // namespace

InfAreaFactory &InfAreaFactory::getInstance()
{
    static InfAreaFactory instance;
    return instance;
}

QStringList InfAreaFactory::getClassNames()
{
    QStringList names;
    // std::map iterates in key order, so the names come out sorted.
    for (const auto &[name, maker] : infAreaClasses())
        names.append(name);
    return names;
}

// The map key is CLASS_PREFIX plus the model key, so "030201" finds "InfArea030201". An unlisted
// model gives a null pointer, and a warning when there is a logger, so callers must test the
// result.
std::unique_ptr<AbInfArea> InfAreaFactory::create(const QString &modelKey,
                                                  const DimDouble &maxArea)
{
    const auto it = infAreaClasses().find(QString::fromLatin1(AbInfArea::CLASS_PREFIX) + modelKey);
    if (it == infAreaClasses().end()) {
        if (foundation::Logger *logger = foundation::AppLogger::getLogger())
            logger->log(foundation::LogLevel::WARNING,
                        QStringLiteral("No table geometry for model \"%1\"").arg(modelKey));
        return nullptr;
    }
    return it->second(maxArea);
}

std::unique_ptr<AbInfArea> InfAreaFactory::create() const
{
    // The printer is asked anew on each call, so the geometry matches the printer that is current
    // at that moment.
    const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
    return create(printer->getModelKey(),
                  DimDouble(printer->getModelDouble(QStringLiteral("AreaScan")),
                            printer->getModelDouble(QStringLiteral("AreaFeed"))));
}

} // namespace kelp::layout
