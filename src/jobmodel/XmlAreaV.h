// Print-area document of a roll printer: stores origin and policies; the area follows the
// printer's set-up (media width mode, user width, margins) and the media it reported, and is
// recomputed at each query. Owned by its folder; any thread (the document's own lock).
#pragma once

#include "jobmodel/AbXmlArea.h"

namespace kelp::settings {
class BeanClass;
}

namespace kelp::jobmodel {

class XmlAreaV : public AbXmlArea {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.XmlAreaV";

    XmlAreaV();
    ~XmlAreaV() override;

    static const settings::BeanClass &xmlAreaVClass();

    const settings::BeanClass &beanClass() const override { return xmlAreaVClass(); }
    std::unique_ptr<settings::AbXmlProperty> clone() const override;
    // Origin and policies; the area is the printer's, so it is not compared.
    bool equals(const settings::AbXmlProperty *other) const override;

    // Recomputes the area from the printer, keeps it as the stored area and answers it. Without
    // a set-up table the stored area stays in effect.
    std::optional<foundation::RectDouble> queryPrintArea() const override;

    // Centring across the scan: origin x -1.0 and scan policy centre, else x 0.0 and policy
    // start; the origin's y and the feed policy stay.
    virtual void setScanCentering(bool centering);
    virtual bool isScanCentering() const;

protected:
    XmlAreaV(const XmlAreaV &other);

    void _setDefaults() override;
};

} // namespace kelp::jobmodel
