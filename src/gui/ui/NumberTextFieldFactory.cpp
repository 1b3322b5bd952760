/*
 * Builds number fields, with or without an observer. All the short create overloads lead to the
 * four-argument one, passing null for a missing observer and 0 for missing decimals or columns.
 */
#include "gui/ui/NumberTextFieldFactory.h"

#include "gui/ui/FormattedFieldForwarding.h"
#include "gui/ui/NumberTextField.h"

namespace kelp::gui {

std::shared_ptr<NumberTextFieldFactory> NumberTextFieldFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void NumberTextFieldFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

NumberTextField *NumberTextFieldFactory::create(const QString &key, IfComponentObserver *observer,
                                                int decimal, int columns) const
{
    auto *field = new NumberTextField(decimal, columns);
    _setDesc(field, key);
    // Called for a null observer too, so install must accept one.
    FormattedFieldForwarding::install(field, observer);
    return field;
}

NumberTextField *NumberTextFieldFactory::create(const QString &key, IfComponentObserver *observer,
                                                int decimal) const
{
    return create(key, observer, decimal, 0);
}

NumberTextField *NumberTextFieldFactory::create(const QString &key,
                                                IfComponentObserver *observer) const
{
    return create(key, observer, 0, 0);
}

// An int in second place means decimals, not an observer: create(key, 2) makes a field with two
// decimals and no observer, the same as create(key, nullptr, 2, 0).
NumberTextField *NumberTextFieldFactory::create(const QString &key, int decimal, int columns) const
{
    return create(key, nullptr, decimal, columns);
}

NumberTextField *NumberTextFieldFactory::create(const QString &key, int decimal) const
{
    return create(key, nullptr, decimal, 0);
}

NumberTextField *NumberTextFieldFactory::create(const QString &key) const
{
    return create(key, nullptr, 0, 0);
}

} // namespace kelp::gui
