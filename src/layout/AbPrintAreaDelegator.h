// The correction rules of a print-area preset: after every change made on a value panel or the
// picture, the model's rules bring the area back inside the max area and above the minimum size
// and put the origin where the model allows it. PrintAreaDelegator (free area and origin),
// FixOrgPrintAreaDelegator (origin at the area's centre, area centred on one axis) and
// DetectPrintAreaDelegator (size from the printer: centred across, at the bottom edge, origin
// at the corner). Stored values throughout. One per print-area tab; GUI thread.
#pragma once

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::layout {

class AbInfArea;

class AbPrintAreaDelegator {
public:
    // What changed.
    static constexpr int IDX_CLIP_SCAN = 0;
    static constexpr int IDX_CLIP_FEED = 1;
    static constexpr int IDX_CLIP_SIZE = 2;
    static constexpr int IDX_CLIP_SCAN_OFFSET = 3;
    static constexpr int IDX_CLIP_FEED_OFFSET = 4;
    static constexpr int IDX_CLIP_OFFSET = 5;
    static constexpr int IDX_ORG_SCAN = 6;
    static constexpr int IDX_ORG_FEED = 7;
    static constexpr int IDX_PLCY_SCAN = 8;
    static constexpr int IDX_PLCY_FEED = 9;
    static constexpr int IDX_FIX_ORG = 10;
    static constexpr int IDX_NONE = 11;
    // The smallest print area, mm.
    static constexpr double MIN_AREA = 25.4;

    virtual ~AbPrintAreaDelegator();
    AbPrintAreaDelegator(const AbPrintAreaDelegator &) = delete;
    AbPrintAreaDelegator &operator=(const AbPrintAreaDelegator &) = delete;

    virtual void setTarget(settings::AbTextProperty *area) { i_propArea = area; }
    virtual void setPrintAreaScanLimit(double mm) { i_dMinAreaScan = mm; }
    virtual void setPrintAreaFeedLimit(double mm) { i_dMinAreaFeed = mm; }
    virtual void crctOrgScan();
    virtual void crctOrgFeed();
    virtual void crctClipValue(int index);
    // The corrections of one change, in their order.
    virtual void changePropValue(int index);

protected:
    explicit AbPrintAreaDelegator(const AbInfArea *area);
    virtual void _crctOrgScan() = 0;
    virtual void _crctOrgFeed() = 0;
    virtual void _crctClip(int index) = 0;

    double _get(const char *key) const;
    int _getInt(const char *key) const;
    void _set(const char *key, double value);
    double _maxScan() const;
    double _maxFeed() const;
    // The plain rules of one axis, shared by the variants.
    void _plainSize(bool scan);
    void _plainOffset(bool scan);
    void _plainOrg(bool scan);

    double i_dMinAreaScan = MIN_AREA;
    double i_dMinAreaFeed = MIN_AREA;
    settings::AbTextProperty *i_propArea = nullptr;
    const AbInfArea *i_infArea;
};

class PrintAreaDelegator final : public AbPrintAreaDelegator {
public:
    explicit PrintAreaDelegator(const AbInfArea *area) : AbPrintAreaDelegator(area) {}

protected:
    void _crctOrgScan() override { _plainOrg(true); }
    void _crctOrgFeed() override { _plainOrg(false); }
    void _crctClip(int index) override;
};

class FixOrgPrintAreaDelegator final : public AbPrintAreaDelegator {
public:
    explicit FixOrgPrintAreaDelegator(const AbInfArea *area) : AbPrintAreaDelegator(area) {}

protected:
    void _crctOrgScan() override;
    void _crctOrgFeed() override;
    void _crctClip(int index) override;

private:
    void _centredSize(bool scan);
    void _fixedSize(bool scan);
};

class DetectPrintAreaDelegator final : public AbPrintAreaDelegator {
public:
    explicit DetectPrintAreaDelegator(const AbInfArea *area) : AbPrintAreaDelegator(area) {}

protected:
    void _crctOrgScan() override;
    void _crctOrgFeed() override;
    void _crctClip(int index) override;
};

} // namespace kelp::layout
