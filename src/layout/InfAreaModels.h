// The table geometry of each flatbed model. Models that share a table inherit its class
// without code of their own, so a model can later get its own values without touching the
// others. Made by InfAreaFactory; read-only; GUI thread.
#pragma once

#include "layout/AbInfArea.h"

namespace kelp::layout {

// A table given by its values; the named constants of each model pass them.
class InfAreaTable : public AbInfArea {
public:
    // Filled by position in each VALUES below, so the member order must stay as it is: {620, 500,
    // 15, 65, 5, 5, 150, true} is a 620 by 500 table with rests of 15 at the top, 65 at the bottom
    // and 5 at either side. Two doubles swapped by mistake would still compile.
    struct Values {
        double dTableWidth;
        double dTableHeight;
        double dTopRest;
        double dBottomRest;
        double dLeftRest;
        double dRightRest;
        int iOmit;
        bool bCentredOrigin;
    };
    static constexpr double MM_JIG_TOP_REST = 0.0;
    static constexpr double MM_JIG_BOTTOM_REST = 0.0;
    static constexpr int MAX_JIG = 1;
    static constexpr int IDX_JIG_FLAT = 0;

    double getTableTopRestTotal() const override;
    double getTableBottomRestTotal() const override;
    foundation::DimDouble getDefauleOrg() const override;

protected:
    // Protected, so a table is made through a model class that hands over its own values.
    InfAreaTable(const foundation::DimDouble &maxArea, const Values &values);
    void _initInf() override;

private:
    // Held by value, so the table does not depend on the lifetime of the object its constructor
    // was given.
    Values i_oValues;
};

class InfArea030201 : public InfAreaTable {
public:
    static constexpr Values VALUES{1890, 1050, 25, 15, 15, 15, 300, false};
    // VALUES is bound here at compile time. A derived model that merely redeclares VALUES changes
    // nothing, because this constructor goes on passing its own; the base also needs a constructor
    // that takes the values, as 040201 has.
    explicit InfArea030201(const foundation::DimDouble &maxArea)
        : InfAreaTable(maxArea, VALUES)
    {
    }
};
class InfArea030202 final : public InfArea030201 { using InfArea030201::InfArea030201; };
class InfArea030203 final : public InfArea030201 { using InfArea030201::InfArea030201; };
class InfArea030204 final : public InfArea030201 { using InfArea030201::InfArea030201; };

class InfArea040201 : public InfAreaTable {
public:
    static constexpr Values VALUES{620, 500, 15, 65, 5, 5, 150, true};
    explicit InfArea040201(const foundation::DimDouble &maxArea)
        : InfAreaTable(maxArea, VALUES)
    {
    }

protected:
    // Lets a derived model replace the whole value set and still be an InfArea040201.
    InfArea040201(const foundation::DimDouble &maxArea, const Values &values)
        : InfAreaTable(maxArea, values)
    {
    }
};
class InfArea040203 final : public InfArea040201 {
public:
    // Goes through the public constructor and so takes the values of 040201, centred origin
    // included.
    explicit InfArea040203(const foundation::DimDouble &maxArea) : InfArea040201(maxArea) {}
};
// Same table as 040201, origin at the corner.
class InfArea040202 final : public InfArea040201 {
public:
    // Hides the inherited constant; code that reads VALUES through the base class name still gets
    // the centred origin.
    static constexpr Values VALUES{620, 500, 15, 65, 5, 5, 150, false};
    explicit InfArea040202(const foundation::DimDouble &maxArea)
        : InfArea040201(maxArea, VALUES)
    {
    }
};

// Not final, unlike 060103 to 060105, because 060102 and 060106 derive from it.
class InfArea060101 : public InfAreaTable {
public:
    static constexpr Values VALUES{629, 529, 12, 12, 12, 12, 150, false};
    explicit InfArea060101(const foundation::DimDouble &maxArea)
        : InfAreaTable(maxArea, VALUES)
    {
    }
};
class InfArea060102 final : public InfArea060101 { using InfArea060101::InfArea060101; };
class InfArea060106 final : public InfArea060101 { using InfArea060101::InfArea060101; };

class InfArea060103 final : public InfAreaTable {
public:
    static constexpr Values VALUES{1324, 2624, 12, 12, 12, 12, 300, false};
    explicit InfArea060103(const foundation::DimDouble &maxArea)
        : InfAreaTable(maxArea, VALUES)
    {
    }
};

class InfArea060104 final : public InfAreaTable {
public:
    static constexpr Values VALUES{1624, 2624, 12, 12, 12, 12, 300, false};
    explicit InfArea060104(const foundation::DimDouble &maxArea)
        : InfAreaTable(maxArea, VALUES)
    {
    }
};

class InfArea060105 final : public InfAreaTable {
public:
    static constexpr Values VALUES{1624, 3124, 12, 12, 12, 12, 300, false};
    explicit InfArea060105(const foundation::DimDouble &maxArea)
        : InfAreaTable(maxArea, VALUES)
    {
    }
};

class InfArea060201 final : public InfAreaTable {
public:
    // Equal to the values of 060105 but a separate copy, so a change to one is not carried over to
    // the other.
    static constexpr Values VALUES{1624, 3124, 12, 12, 12, 12, 300, false};
    explicit InfArea060201(const foundation::DimDouble &maxArea)
        : InfAreaTable(maxArea, VALUES)
    {
    }
};

} // namespace kelp::layout
