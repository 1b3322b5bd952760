/*
 * Creates a label whose object name serves twice: first as the lookup key for the unit text, then
 * as the caller's key. The text is set once, so a later change of unit does not alter an existing
 * label.
 */
#include "gui/ui/LengthUnitLabelFactory.h"

#include "foundation/logging/ui/ComponentLocalizer.h"
#include "gui/LengthUnit.h"

#include <QtWidgets/QLabel>

namespace kelp::gui {

std::shared_ptr<LengthUnitLabelFactory> LengthUnitLabelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LengthUnitLabelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QLabel *LengthUnitLabelFactory::create(const QString &key) const
{
    auto *label = new QLabel();
    // The unit's own key gives the text; the caller's key then names the label.
    switch (LengthUnit::current()) {
    case LengthUnit::IDX_UNIT_LEN_MM:
        label->setObjectName(QStringLiteral("lb___u011_LBL_UNIT_MM"));
        break;
    case LengthUnit::IDX_UNIT_LEN_INCH:
        label->setObjectName(QStringLiteral("lb___u014_LBL_UNIT_INCH"));
        break;
    default:
        break;
    }
    // A unit matching neither case leaves the name empty, so the localiser is skipped and the
    // label stays without text.
    if (!label->objectName().isEmpty())
        foundation::ComponentLocalizer::getInstance().localizeFromComponent(label);
    label->setObjectName(key);
    return label;
}

} // namespace kelp::gui
