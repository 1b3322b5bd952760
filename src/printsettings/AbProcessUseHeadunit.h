// Base of a printer model's head-unit rule: which subsets of the print-head units may print
// together, kept as a bit mask (bit i = unit i, 0-based; -1 in the print parameters means the
// printer panel's setting), converted to per-unit check states and to the "1,2,3" text. The rule
// class is chosen by the model and sub code through create(). Owned by the print tab that shows
// the head-unit check boxes; GUI thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace kelp::printsettings {

class AbProcessUseHeadunit {
public:
    // Leading part of a rule's class name, followed by the 4-digit model and 2-digit sub code.
    static constexpr const char *CLASS_PREFIX = "ProcUseHead";

    virtual ~AbProcessUseHeadunit();

    // The rule of one printer model (for example model "0105", sub code "01"), or null when the
    // model has none.
    static std::unique_ptr<AbProcessUseHeadunit> create(const QString &modelCode,
                                                        const QString &subCode, int headunitCount);

    // One unit switched on or off; a change the rule refuses keeps the current value, and the
    // caller redisplays the check boxes from getHeadunitState().
    virtual void updateUseHeadunit(int index, bool on) = 0;
    // Stores the value unchecked; -1 (panel setting) is stored as 0.
    virtual void setUseHeadunitValue(int value);
    virtual int getUseHeadunitValue() const;
    // The 1-based numbers of the selected units, ascending, joined by "," ("" for none).
    virtual QString getUseHeadunitToString() const = 0;
    // One flag per unit, true when its bit is set.
    virtual QList<bool> getHeadunitState() const = 0;
    // The mask of every unit; it also becomes the current value.
    virtual int getDefaultValue() = 0;

    int headunitCount() const { return i_nHeadunit; }

protected:
    explicit AbProcessUseHeadunit(int headunitCount);

    // The bit of one unit.
    static int _bitOf(int index) { return 1 << index; }

    int i_nHeadunit;
    int i_nValue = 0;
};

} // namespace kelp::printsettings
