// What the layout previews read of the printer whose jobs are under edit: the model's capability
// table, its six-digit key and the media the printer reports. The running program answers from
// the job editor's controller (the default); tests install a printer of their own. GUI thread.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace kelp::layout {

class IfPreviewPrinter {
public:
    // Loaded media of a roll printer, as the last status reported them.
    struct Media {
        int iCount = 0;            // media loaded
        double dOrgPosLeft = 0.0;  // left origin position, mm
        double dValidAreaRight = 0.0; // right edge of the valid area, mm
    };

    // The two points of the flatbed's position-adjustment area as the last status reported
    // them: LED points in mm, a register mark (first point) in tenths of a mm.
    struct AreaPoints {
        QPoint oP1;
        QPoint oP2;
    };

    virtual ~IfPreviewPrinter() = default;

    // Roll (vertical) model; no model counts as a roll model.
    virtual bool isRoll() const = 0;
    // A capability flag or a number of the model's table (false, 0 when absent).
    virtual bool isSupport(const QString &key) const = 0;
    virtual double getModelDouble(const QString &key) const = 0;
    // Model code and sub code ("060101"); empty without a printer.
    virtual QString getModelKey() const = 0;
    // The valid media width (mm); 0 or less: no media.
    virtual double getValidScan() const = 0;
    // The printer set-up takes the media width from the printer's status.
    virtual bool isAutoMediaWidth() const = 0;
    virtual Media getMedia() const = 0;
    // A copy of the area points of the status last read; none without a status. Reads nothing
    // from the printer.
    virtual std::optional<AreaPoints> getAreaPoints() const { return std::nullopt; }
    // "AJ1_EDT106_MEDIA_WIDTH_ZERO_MP" with the printer's name.
    virtual QString getInvalidMediaMessage() const { return {}; }
    // Brings the printer's media status forward where a status view exists.
    virtual void showMediaStatusView() {}

    // The printer in force: the one installed, else the job editor's.
    static std::shared_ptr<IfPreviewPrinter> get();
    // Installs a printer (null: the job editor's again); returns the one replaced.
    static std::shared_ptr<IfPreviewPrinter> set(std::shared_ptr<IfPreviewPrinter> printer);
};

} // namespace kelp::layout
