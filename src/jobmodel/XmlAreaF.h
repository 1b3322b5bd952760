// Print-area document of a flatbed printer: stores only the name of a print-area preset of the
// printer's model; area, origin and policies are read from that preset at each request, so the
// document follows later changes of the preset. Owned by its folder; any thread (own lock).
#pragma once

#include "jobmodel/AbXmlArea.h"

#include <QtCore/QString>

namespace kelp::settings {
class AbTextProperty;
class BeanClass;
} // namespace kelp::settings

namespace kelp::jobmodel {

class XmlAreaF : public AbXmlArea {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.XmlAreaF";

    XmlAreaF();
    ~XmlAreaF() override;

    static const settings::BeanClass &xmlAreaFClass();

    const settings::BeanClass &beanClass() const override { return xmlAreaFClass(); }
    std::unique_ptr<settings::AbXmlProperty> clone() const override;
    // The preset names, ignoring letter case (two absent names are equal).
    bool equals(const settings::AbXmlProperty *other) const override;
    // The base copy and the preset name.
    void copy(settings::AbXmlProperty *target) const override;

    // The preset owns these values: the setters store nothing.
    void setPrintArea(const std::optional<foundation::RectDouble> &area) override;
    void setPlacePolicyScan(std::optional<int> policy) override;
    void setPlacePolicyFeed(std::optional<int> policy) override;
    void setOrgPosition(const std::optional<foundation::PtDouble> &origin) override;
    // The preset's values, read afresh; none without a preset name (or a preset registry). A
    // name that is not one plain file-name component reads the registry's default preset.
    std::optional<foundation::RectDouble> getPrintArea() const override;
    std::optional<int> getPlacePolicyScan() const override;
    std::optional<int> getPlacePolicyFeed() const override;
    std::optional<foundation::PtDouble> getOrgPosition() const override;

    virtual void setPrintAreaName(const QString &name);
    // Whether the printer's preset registry holds a preset of the stored name; asking the
    // registry for an unknown name would make that preset with its defaults.
    virtual bool isExistPrintAreaFile() const;
    virtual QString getPrintAreaName() const;

protected:
    XmlAreaF(const XmlAreaF &other);

    void _setDefaults() override;

private:
    std::shared_ptr<settings::AbTextProperty> _preset() const;

    QString i_sAreaName;
};

} // namespace kelp::jobmodel
