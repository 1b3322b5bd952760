/*
 * Builds a millimetre or inch field according to the unit the environment reports at that moment.
 * The shorter overloads fill in zero for a missing decimal or column count and nullptr for a
 * missing observer, then end in the four-argument create, which picks the class, names the field
 * and installs the forwarding.
 */
#include "gui/ui/LengthTextFieldFactory.h"

#include "gui/ui/FormattedFieldForwarding.h"
#include "gui/ui/InchTextField.h"
#include "gui/ui/MmTextField.h"

#include "foundation/logging/IfAppEnv.h"

namespace kelp::gui {

namespace {

// These values are compared directly with what getLengthUnit() returns, so both sides must keep
// the same numbering.
constexpr int IDX_UNIT_LEN_MM = 0;
constexpr int IDX_UNIT_LEN_INCH = 1;

// Read at each creation: a later change of the unit affects only what is built afterwards.
int currentLengthUnit()
{
    // With no environment registered the unit falls back to millimetres, so create still yields a
    // field.
    const foundation::IfAppEnv *env = foundation::IfAppEnv::get();
    return env ? env->getLengthUnit() : IDX_UNIT_LEN_MM;
}

} // namespace

std::shared_ptr<LengthTextFieldFactory> LengthTextFieldFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LengthTextFieldFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

AbLengthTextField *LengthTextFieldFactory::create(const QString &key, IfComponentObserver *observer,
                                                  int decimal, int columns) const
{
    AbLengthTextField *made = nullptr;
    switch (currentLengthUnit()) {
    case IDX_UNIT_LEN_MM:
        made = new MmTextField(decimal, columns);
        break;
    case IDX_UNIT_LEN_INCH:
        made = new InchTextField(decimal, columns);
        break;
    // Returns before anything is allocated or named; a unit of 2, for example, ends here, so
    // callers must be ready for nullptr.
    default:
        return nullptr;
    }
    _setDesc(made, key);
    // The observer is passed on even when null, as it is from the overloads that take none.
    FormattedFieldForwarding::install(made, observer);
    return made;
}

AbLengthTextField *LengthTextFieldFactory::create(const QString &key, IfComponentObserver *observer,
                                                  int decimal) const
{
    return create(key, observer, decimal, 0);
}

AbLengthTextField *LengthTextFieldFactory::create(const QString &key,
                                                  IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

AbLengthTextField *LengthTextFieldFactory::create(const QString &key, int decimal,
                                                  int columns) const
{
    return create(key, nullptr, decimal, columns);
}

AbLengthTextField *LengthTextFieldFactory::create(const QString &key, int decimal) const
{
    return create(key, nullptr, decimal, 0);
}

AbLengthTextField *LengthTextFieldFactory::create(const QString &key) const
{
    return create(key, nullptr, 0, 0);
}

} // namespace kelp::gui
