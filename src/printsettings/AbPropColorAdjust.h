// Base of the colour adjust presets of the "Cl" print method: total density, per-colour density,
// tone range and contrast of the image ("r_") and illustration ("v_") parts of a page, and their
// black-ratio and mixed-ratio curves; the two profile generations add their ink curves
// (PropColorAdjustV1_2, PropColorAdjustV3). Bound to a colour device profile. Owned by the
// colour adjust controller's table; used on one thread at a time.
#pragma once

#include "printsettings/AbPropCurve.h"

#include "foundation/lang/NameItem.h"

#include <QtCore/QList>

namespace kelp::settings {
class InkItem;
}

namespace kelp::printsettings {

class AbPropColorAdjust : public AbPropCurve {
public:
    // Tone ranges a colour's density acts on.
    static constexpr int TYPE_HILIGHT = 1;
    static constexpr int TYPE_MEDIUM = 2;
    static constexpr int TYPE_SHADOW = 3;
    // Process colours.
    static constexpr int COLOR_CYAN = 1;
    static constexpr int COLOR_MAGENTA = 2;
    static constexpr int COLOR_YELLOW = 3;
    static constexpr int COLOR_BLACK = 4;
    // The two ratio curve items of the editor.
    static constexpr int RATIO_BLACK = 4;
    static constexpr int RATIO_MIX = 130;

    static constexpr const char *TOTAL_DENSITY = "g_TotalDensity";
    static constexpr const char *IMG_PREFIX = "r_";
    static constexpr const char *ILL_PREFIX = "v_";

    void setValidImgRatio(bool valid);
    void setValidIllRatio(bool valid);
    void setImgContrast(int value);
    void setImgColorDensityType(int color, int type);
    void setImgColorDensity(int color, int value);
    void setIllContrast(int value);
    void setIllColorDensityType(int color, int type);
    void setIllColorDensity(int color, int value);
    void setDensityAll(int value);
    // true only for exactly "true".
    bool isValidImgRatio() const;
    bool isValidIllRatio() const;
    int getImgContrast() const;
    // 0 for a colour without a type (black, unknown codes).
    int getImgColorDensityType(int color) const;
    // 0 for an unknown colour code.
    int getImgColorDensity(int color) const;
    int getIllContrast() const;
    int getIllColorDensityType(int color) const;
    int getIllColorDensity(int color) const;
    int getDensityAll() const;
    // The initial black-ratio or mixed-ratio curve of the item; none for other items.
    std::optional<Curve> getDefaultRatioCurve(int item) const;

    // Keys of the item's curve triple in the part; null for other items.
    static QString getImgRatioSuppKey(int item);
    static QString getImgRatioCtrlKey(int item);
    static QString getImgRaitoCurvKey(int item);
    static QString getIllRatioSuppKey(int item);
    static QString getIllRatioCtrlKey(int item);
    static QString getIllRaitoCurvKey(int item);
    // Black ratio (4, the ink name of black), then mixed ratio (130, literal "c182").
    static QList<foundation::NameItem> getKRatioInks();

protected:
    using AbPropCurve::AbPropCurve;

    void _setDefaults() override;
    bool _getProfileProperty(QString &reason) override;

    // The factory curve of one ink from the profile database through the application's
    // environment document; none (logged) when it has none.
    enum class FactoryCurve { GrayBalance, Linearization };
    std::optional<Curve> _getFactoryCurve(FactoryCurve kind, int ink) const;
    // The codes of a profile's ink list, inks without a code left out.
    static QList<int> _inkCodes(const QList<settings::InkItem> &inks);

private:
    void _setPartDefaults(const char *prefix);
    static QString _ratioKey(const char *prefix, int item, const char *kCurve, const char *mix);
};

} // namespace kelp::printsettings
