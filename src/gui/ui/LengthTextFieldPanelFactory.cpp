/*
 * Builds a panel around a millimetre or inch text field, chosen by the unit the environment
 * reports at that moment. All shorter overloads end in the four-argument create, with zero for a
 * missing decimal or column count and nullptr for a missing observer. That method names both the
 * panel and its inner field, then attaches the forwarding to the field.
 */
#include "gui/ui/LengthTextFieldPanelFactory.h"

#include "gui/ui/FormattedFieldForwarding.h"
#include "gui/ui/InchTextFieldPanel.h"
#include "gui/ui/MmTextFieldPanel.h"
#include "gui/ui/AbLengthTextField.h"

#include "foundation/logging/IfAppEnv.h"

namespace kelp::gui {

namespace {

// These values are compared directly with what getLengthUnit() returns, so both sides must keep
// the same numbering.
constexpr int PANEL_UNIT_LEN_MM = 0;
constexpr int PANEL_UNIT_LEN_INCH = 1;

// Read at each creation: a later change of the unit affects only what is built afterwards.
int panelLengthUnit()
{
    // With no environment registered the unit falls back to millimetres, so create still yields a
    // panel.
    const foundation::IfAppEnv *env = foundation::IfAppEnv::get();
    return env ? env->getLengthUnit() : PANEL_UNIT_LEN_MM;
}

} // namespace

std::shared_ptr<LengthTextFieldPanelFactory> LengthTextFieldPanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void LengthTextFieldPanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

AbLengthTextFieldPanel *LengthTextFieldPanelFactory::create(const QString &key,
                                                            IfComponentObserver *observer,
                                                            int decimal, int columns) const
{
    AbLengthTextFieldPanel *made = nullptr;
    switch (panelLengthUnit()) {
    case PANEL_UNIT_LEN_MM:
        made = new MmTextFieldPanel(decimal, columns);
        break;
    case PANEL_UNIT_LEN_INCH:
        made = new InchTextFieldPanel(decimal, columns);
        break;
    // Leaves before any panel exists, so made is never dereferenced as null below; a unit of 2,
    // for example, gives the caller nullptr.
    default:
        return nullptr;
    }
    _setDesc(made, key);
    // The field answers to the panel's key, so the observer hears the same name from either.
    _setDesc(made->getTextField(), key);
    // Forwarding goes on the inner field, not the panel, because the field is where the text is
    // typed. The observer may be null here, as the overloads without one pass nullptr.
    FormattedFieldForwarding::install(made->getTextField(), observer);
    return made;
}

AbLengthTextFieldPanel *LengthTextFieldPanelFactory::create(const QString &key,
                                                            IfComponentObserver *observer,
                                                            int decimal) const
{
    return create(key, observer, decimal, 0);
}

AbLengthTextFieldPanel *LengthTextFieldPanelFactory::create(const QString &key,
                                                            IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

AbLengthTextFieldPanel *LengthTextFieldPanelFactory::create(const QString &key, int decimal,
                                                            int columns) const
{
    return create(key, nullptr, decimal, columns);
}

AbLengthTextFieldPanel *LengthTextFieldPanelFactory::create(const QString &key, int decimal) const
{
    return create(key, nullptr, decimal, 0);
}

AbLengthTextFieldPanel *LengthTextFieldPanelFactory::create(const QString &key) const
{
    return create(key, nullptr, 0, 0);
}

} // namespace kelp::gui
