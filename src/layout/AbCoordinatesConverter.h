// Translates the values of a print-area preset between what the value panels and the picture
// show and what the preset stores. The preset measures the area from the right and bottom edges
// of the max area and the origin from the area's right and bottom edges; a model whose table
// says "AreaDispOrgLT" shows them from the left and top instead (CoordinatesConverterLT), every
// other model as stored (CoordinatesConverterRB). Some operations also rewrite other keys so
// the area's shown left or top edge and the origin's shown distance stay put. One per
// print-area tab; GUI thread.
#pragma once

namespace kelp::foundation {
class RectDouble;
}

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::layout {

class AbInfArea;

class AbCoordinatesConverter {
public:
    virtual ~AbCoordinatesConverter();
    AbCoordinatesConverter(const AbCoordinatesConverter &) = delete;
    AbCoordinatesConverter &operator=(const AbCoordinatesConverter &) = delete;

    virtual void setTarget(settings::AbTextProperty *area) { i_propArea = area; }
    settings::AbTextProperty *getTarget() const { return i_propArea; }
    // Remembers "AreaScan" - "OrgX" and "AreaFeed" - "OrgY" (start of a resize on the picture).
    virtual void setOrgBeforeValue();
    // Remembers the area's size and offsets (before each resize step).
    virtual void setClipBeforeValue();
    // The stored origin of the area's shown near corner, and of its centre.
    virtual double getOrgScanCornerValue() const = 0;
    virtual double getOrgFeedCornerValue() const = 0;
    virtual double getOrgScanCenterrValue() const;
    virtual double getOrgFeedCenterrValue() const;

    // Shown policy (0 front, 1 centre, 2 back) or fixed origin to the stored one and back.
    virtual int CnvPolicyToValue(int policy) const = 0;
    virtual int CnvFixOrgToValue(int fixOrg) const = 0;
    virtual double CnvOrgScanToValue(double shown) const = 0;
    virtual double CnvOrgFeedToValue(double shown) const = 0;
    virtual double CnvOrgSacnToDisp() const = 0;
    virtual double CnvOrgFeedToDisp() const = 0;
    virtual double CnvClipScanOffsetToValue(double shown) const = 0;
    virtual double CnvClipFeedOffsetToValue(double shown) const = 0;
    virtual double CnvClipScanOffsetToDisp() const = 0;
    virtual double CnvClipFeedOffsetToDisp() const = 0;
    // The stored width (length) for a new one; may rewrite the offset and the origin.
    virtual double CnvClipScanToValue(double oldWidth, double newWidth) = 0;
    virtual double CnvClipFeedToValue(double oldLength, double newLength) = 0;
    // Stores the rectangle (shown coordinates) as the area and the model's default origin.
    virtual void CnvDefaultToValue(const foundation::RectDouble &shown) = 0;
    // After a resize on the picture: the origin keeps its shown distance from the near corner.
    virtual void CnvOrgAreaImageToValue() = 0;

protected:
    explicit AbCoordinatesConverter(const AbInfArea *area);
    double _get(const char *key) const;
    void _set(const char *key, double value);
    double _maxScan() const;
    double _maxFeed() const;
    void _setDefaultOrg();

    const AbInfArea *i_infArea;
    double i_mmClipBeforeWidth = 0.0;
    double i_mmClipBeforeHeight = 0.0;
    double i_mmOrgBeforeScan = 0.0;
    double i_mmOrgBeforeFeed = 0.0;
    double i_mmClipBeforeX = 0.0;
    double i_mmClipBeforeY = 0.0;
    settings::AbTextProperty *i_propArea = nullptr;
};

// Values shown as stored: from the right and bottom edges.
class CoordinatesConverterRB final : public AbCoordinatesConverter {
public:
    explicit CoordinatesConverterRB(const AbInfArea *area) : AbCoordinatesConverter(area) {}
    double getOrgScanCornerValue() const override { return 0.0; }
    double getOrgFeedCornerValue() const override { return 0.0; }
    int CnvPolicyToValue(int policy) const override { return policy; }
    int CnvFixOrgToValue(int fixOrg) const override { return fixOrg; }
    double CnvOrgScanToValue(double shown) const override { return shown; }
    double CnvOrgFeedToValue(double shown) const override { return shown; }
    double CnvOrgSacnToDisp() const override;
    double CnvOrgFeedToDisp() const override;
    double CnvClipScanOffsetToValue(double shown) const override { return shown; }
    double CnvClipFeedOffsetToValue(double shown) const override { return shown; }
    double CnvClipScanOffsetToDisp() const override;
    double CnvClipFeedOffsetToDisp() const override;
    double CnvClipScanToValue(double, double newWidth) override { return newWidth; }
    double CnvClipFeedToValue(double, double newLength) override { return newLength; }
    void CnvDefaultToValue(const foundation::RectDouble &shown) override;
    void CnvOrgAreaImageToValue() override {}
};

// Values shown from the left and top edges.
class CoordinatesConverterLT final : public AbCoordinatesConverter {
public:
    explicit CoordinatesConverterLT(const AbInfArea *area) : AbCoordinatesConverter(area) {}
    double getOrgScanCornerValue() const override;
    double getOrgFeedCornerValue() const override;
    int CnvPolicyToValue(int policy) const override;
    int CnvFixOrgToValue(int fixOrg) const override;
    double CnvOrgScanToValue(double shown) const override;
    double CnvOrgFeedToValue(double shown) const override;
    double CnvOrgSacnToDisp() const override;
    double CnvOrgFeedToDisp() const override;
    double CnvClipScanOffsetToValue(double shown) const override;
    double CnvClipFeedOffsetToValue(double shown) const override;
    double CnvClipScanOffsetToDisp() const override;
    double CnvClipFeedOffsetToDisp() const override;
    double CnvClipScanToValue(double oldWidth, double newWidth) override;
    double CnvClipFeedToValue(double oldLength, double newLength) override;
    void CnvDefaultToValue(const foundation::RectDouble &shown) override;
    void CnvOrgAreaImageToValue() override;

private:
    // One axis of CnvClipScanToValue / CnvClipFeedToValue.
    double _sizeToValue(bool scan, double oldSize, double newSize);
    // One axis of CnvOrgAreaImageToValue.
    void _orgAfterResize(bool scan);
};

} // namespace kelp::layout
