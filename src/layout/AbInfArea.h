// The physical table of one flatbed model: its size, the rests between its edges and the
// largest printable area, and the size of the sample picture drawn at the origin. The max area
// comes from the model's capability table ("AreaScan", "AreaFeed"); the rest is per model.
// Made by InfAreaFactory for the editor's printer; read-only once made; GUI thread. All in mm.
#pragma once

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtGui/QColor>

namespace kelp::layout {

class AbInfArea {
public:
    static constexpr const char *CLASS_PREFIX = "InfArea";
    static QColor colorTable() { return QColor(230, 230, 230); }
    static QColor colorTableOutside() { return QColor(200, 200, 200); }
    static QColor colorValidArea() { return QColor(0, 0, 0); }

    virtual ~AbInfArea();

    // (0, 0, max scan, max feed), a copy: a caller that changes it changes nothing here.
    virtual foundation::RectDouble getValidMaxArea() const;
    virtual double getTableTopRestTotal() const { return 0.0; }
    virtual double getTableTopRest() const { return i_mmTableTopRest; }
    virtual foundation::DimDouble getTableSize() const;
    virtual double getTableRightRest() const { return i_mmTableRightRest; }
    virtual double getTableLeftRest() const { return i_mmTableLeftRest; }
    virtual double getTableBottomRestTotal() const { return 0.0; }
    virtual double getTableBottomRest() const { return i_mmTableBottomRest; }
    // The strips along which the rulers of the picture stop short: (right rest, bottom rest).
    virtual foundation::DimDouble getScaleDrawArea() const;
    virtual double getOmitWidth() const { return i_mmOmitRectWidth; }
    virtual double getOmitHeight() const { return i_mmOmitRectHeight; }
    virtual foundation::DimDouble getMaxArea() const;
    // The origin the clip panel's Default button sets.
    virtual foundation::DimDouble getDefauleOrg() const;

protected:
    // maxArea: the capability table's max area.
    explicit AbInfArea(const foundation::DimDouble &maxArea);
    virtual void _initInf() = 0;

    int i_mmOmitRectWidth = 0;
    double i_mmTableHeight = 0.0;
    double i_mmTableWidth = 0.0;
    double i_mmMaxAreaScan = 0.0;
    double i_mmMaxAreaFeed = 0.0;
    double i_mmTableTopRest = 0.0;
    double i_mmTableBottomRest = 0.0;
    double i_mmTableLeftRest = 0.0;
    double i_mmTableRightRest = 0.0;
    int i_mmOmitRectHeight = 0;
    foundation::RectDouble i_rectValidMaxArea;
};

} // namespace kelp::layout
