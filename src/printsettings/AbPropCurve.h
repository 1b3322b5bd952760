// Base of the presets made of tone curves (colour and separation adjustments): a text settings
// file bound to one device profile, kept in <registry folder>/<profile name>/<name>.properties,
// holding curves ("0,1,...,255"), control points ("0:0,255:240") and interpolation types, with
// missing curves filled from the profile database's factory curves. Loads with the profile
// binding and the backup rules of the presets, saves a snapshot of its table, and moves a preset
// of the older flat folder into its profile's folder. Owned by its registry's table (or by the
// listing that migrates it); used on one thread at a time.
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace kelp::settings {
class DeviceProfile;
class SortedProperties;
} // namespace kelp::settings

namespace kelp::printsettings {

class AbAdjustControler;

class AbPropCurve : public settings::AbTextProperty {
public:
    // Interpolation types of the curve editor.
    static constexpr int SUPP_NONE = 0;
    static constexpr int SUPP_LINE = 1;
    static constexpr int SUPP_SPLINE = 2;
    // Limit indexes of the two-limit ink curves.
    static constexpr int DIM_1_2 = 1;
    static constexpr int DIM_3_4 = 2;

    static constexpr const char *PROFILE_CODE = "ProfileCode";
    static constexpr const char *PROFILE_NAME = "ProfileName";
    static constexpr const char *PROFILE_VERSION = "ProfileVersion";
    static constexpr const char *LIMIT_CURVE = "LimitCurve";
    static constexpr const char *LIMIT_CTRL = "LimitCtrl";
    static constexpr const char *LIMIT_SUPP = "LimitSupp";

    using Curve = QList<int>;
    // Control points by input level.
    using Controls = QMap<int, QPoint>;

    ~AbPropCurve() override;

    bool equals(const settings::AbTextProperty *other) const override;

    void setInterpolationType(const QString &key, int type);
    // The curve, its two end points as control points and straight interpolation; no curve
    // stores empty texts and type SUPP_LINE.
    void setInitialCurve(const QString &curveKey, const QString &ctrlKey, const QString &suppKey,
                         const std::optional<Curve> &curve);
    void setCurve(const QString &key, const std::optional<Curve> &curve);
    void setControls(const QString &key, const std::optional<Controls> &controls);
    // Puts the point under its input level; nothing changes while the key holds no points.
    void setControl(const QString &key, const QPoint &point);
    bool isComplete() const { return i_bComplete; }
    std::shared_ptr<const settings::DeviceProfile> getProfileProperty() const { return i_propProf; }
    int getOutputMax() const { return i_outMax; }
    int getOutputElements() const { return i_outElm; }
    QString getName() const { return i_sAdjust; }
    int getInterpolationType(const QString &key) const;
    int getInputMax() const { return i_inMax; }
    int getInputElements() const { return i_inElm; }
    // <registry folder>/<stored "ProfileName">; a null text when the stored name is not one
    // plain path component.
    QString getDir() const;
    // The bound profile's factory ink-limit curve, two-limit form; none when the database has
    // none.
    std::optional<Curve> getDefaultLimitCurve(int ink, int limitIndex) const;
    std::optional<Curve> getDefaultLimitCurve(int ink) const;
    // None for a missing key, an empty text or an element that is no integer (logged).
    std::optional<Curve> getCurve(const QString &key) const;
    std::optional<Controls> getControls(const QString &key) const;
    // Removes and answers the point at input level x; none when there was none.
    std::optional<QPoint> deleteControl(const QString &key, int x);

    // "LimitCurve_0001", "LimitCurve_01_0001" and their "LimitCtrl"/"LimitSupp" twins.
    static QString getLimitCurvKey(int ink);
    static QString getLimitCurvKey(int ink, int limitIndex);
    static QString getLimitCtrlKey(int ink);
    static QString getLimitCtrlKey(int ink, int limitIndex);
    static QString getLimitSuppKey(int ink);
    static QString getLimitSuppKey(int ink, int limitIndex);
    // "{0}_{1,number,####0000}" and "{0}_{1,number,##00}_{2,number,####0000}".
    static QString inkKey(const char *prefix, int ink);
    static QString inkKey(const char *prefix, int ink, int limitIndex);

protected:
    // The kind's version and header; the leaf constructor then calls one of the three _open
    // steps (they run the kind's virtual steps, which a base constructor cannot).
    AbPropCurve(AbAdjustControler *controler, const QString &name, const QString &version,
                const QString &header);
    AbPropCurve(const AbPropCurve &other);

    // Load form: <registry folder>/<profile name>/<name>.properties, loaded.
    void _openLoad(std::shared_ptr<const settings::DeviceProfile> profile);
    // New form: bound to the profile, defaults applied, complete; nothing written.
    void _openNew(std::shared_ptr<const settings::DeviceProfile> profile);
    // Migrate form: <registry folder>/<name>.properties moved into its profile's folder.
    void _openMigrate();

    void _setDefaults() override;
    bool _saveProperty(const QString &path) override;
    using settings::AbTextProperty::_saveProperty;
    bool _loadProperty(const QString &path) override;
    using settings::AbTextProperty::_loadProperty;

    void _setInitialCurve(const QString &curveKey, const QString &ctrlKey, const QString &suppKey,
                          const std::optional<Curve> &curve);
    // Moves the flat file into its profile's folder; false when the move failed.
    bool _moveUnique();
    virtual void _initCoodinates() = 0;
    // <registry folder>/<stored "ProfileName">/<name>.properties; null when the stored name is
    // not one plain path component.
    QString _getUniquePath() const;
    // Binds the profile the stored keys name (an already bound profile stays); false with the
    // kind's reason appended when there is none.
    virtual bool _getProfileProperty(QString &reason) = 0;
    std::optional<Curve> _getDefaultLimitCurve(int ink, int limitIndex) const;
    std::optional<Curve> _getDefaultLimitCurve(int ink) const;
    // Replaces a stored "ProfileCode" that differs from the bound profile's; true when it did.
    bool _convertProfileCode();
    // Fills a triple (curve, points, type) with the curve unless one of its keys is present.
    void _setInitialCurveIfMissing(const QString &curveKey, const QString &ctrlKey,
                                   const QString &suppKey, const std::optional<Curve> &curve);
    // "EJ1_PRP002_NO_PROFILE" with the text, appended to reason.
    static void _appendNoProfile(QString &reason, const QString &storedNameOrCode);
    // The stored "ProfileName" when it can name a folder (one plain component), else null.
    QString _getSafeProfileName() const;

    AbAdjustControler *i_ctlrAdj;
    std::shared_ptr<const settings::DeviceProfile> i_propProf;
    QString i_sAdjust;
    int i_inMax = 0;
    int i_outMax = 0;
    int i_inElm = 0;
    int i_outElm = 0;
    bool i_bComplete = false;

private:
    // Writes the snapshot to path, asking to retry on a write error; false when refused.
    bool _writeSnapshot(const QString &path, const settings::SortedProperties &snapshot);
    // The single-limit (no index) or two-limit factory curve from the profile database.
    std::optional<Curve> _askLimitCurve(int ink, std::optional<int> limitIndex) const;
    bool _readOnce(const QString &path, QString &reason, bool &readError, bool &markSave);
};

} // namespace kelp::printsettings
