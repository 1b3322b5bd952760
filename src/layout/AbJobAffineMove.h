// Where one unit of a job (the whole job, a copy, a page copy, a panel or a tile) lies in the
// layout preview, in viewer dots: the unit's top-left corner, computed from the job's layout
// offset, the print area and origin, the place policies, the right-bottom margin of the shown
// range and the scan-centring shift. Owned by the job's painter; GUI thread.
#pragma once

#include "layout/AbJobAffine.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::layout {

class AbJobAffineMove : public AbJobAffine {
public:
    // Extra length of each side of a job's frame when a cut line is printed.
    static constexpr double CUTLINE_MM = 0.2;

    // A translation to the unit's drawn image.
    QTransform createAffine(const gui::StrategicCanvas &viewer) const override;

    foundation::PtDouble getPosition(const gui::StrategicCanvas &viewer) const;
    foundation::PtDouble getEdgePosition(const gui::StrategicCanvas &viewer) const;
    foundation::PtDouble getCutlinePosition(const gui::StrategicCanvas &viewer) const;
    foundation::PtDouble getDrawImagePosition(const gui::StrategicCanvas &viewer) const
    {
        return _getDrawImagePosition(viewer);
    }

    void setRBMargin(const foundation::DimDouble &margin) { i_dmRBMargin = margin; }
    void setCenteringOffset(double offset) { i_mmCenteringOffset = offset; }
    double getCenteringOffset() const { return i_mmCenteringOffset; }
    foundation::DimDouble getRBMargin() const { return i_dmRBMargin; }

    // The shift of a block of that size by the area's place policies (mm).
    foundation::DimDouble _getPolicyMove(const foundation::DimDouble &size) const;

protected:
    AbJobAffineMove(JobPtr job, const jobmodel::AbXmlArea *area);

    // The unit's position with unit size s and extras a, b (mm) in viewer dots.
    foundation::PtDouble _getPosition(const gui::StrategicCanvas &viewer,
                                      const foundation::DimDouble &s, double a, double b) const;
    virtual foundation::PtDouble _getDrawImagePosition(const gui::StrategicCanvas &viewer) const;
    // Whether there is a unit to place (a tile transform without a tile has none).
    virtual bool _hasUnit() const { return true; }

    // Per unit kind: the unit's size, its offset inside the job, the offset of the job (or
    // tile) in the layout, the size the place policies shift, the scan-centring shift.
    virtual foundation::DimDouble _getUnitSize() const = 0;
    virtual foundation::PtDouble _getUnitOffset() const { return foundation::PtDouble(); }
    virtual foundation::PtDouble _getLayoutOffset() const;
    virtual foundation::DimDouble _getPolicySize() const = 0;
    virtual double _getCentering() const { return i_mmCenteringOffset; }
    virtual foundation::DimDouble _getEdgeSize() const;
    virtual foundation::DimDouble _getCutlineSize() const;
    virtual foundation::PtDouble _getCutlineExtra() const { return foundation::PtDouble(); }
    virtual foundation::DimDouble _getDrawImageSize() const;
    virtual foundation::PtDouble _getDrawImageExtra() const;
    bool _isPrintCutline() const;

    double i_mmCenteringOffset = 0.0;
    const jobmodel::AbXmlArea *i_prmArea;
    foundation::DimDouble i_dmRBMargin;
};

} // namespace kelp::layout
