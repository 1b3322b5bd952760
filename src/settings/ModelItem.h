// One printer model as the registry knows it: 4-digit code, 2-digit sub code, inner code and
// the display names. A value record; any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::settings {

class ModelItem {
public:
    ModelItem() = default;
    ModelItem(const QString &code, const QString &subCode, const QString &innerCode,
              const QString &model, const QString &innerModel = QString());

    // The 4-digit model code ("0105").
    QString getCode() const { return i_sCode; }
    // The 2-digit sub code ("01").
    QString getSubCode() const { return i_sSubCode; }
    QString getInnerCode() const { return i_sInnerCode; }
    // The display name of the model.
    QString getModel() const { return i_sModel; }
    QString getInnerModel() const { return i_sInnerModel; }
    // Code and sub code, the 6-digit key that names the model's tables ("010501").
    QString getModelKey() const { return i_sCode + i_sSubCode; }

    bool operator==(const ModelItem &) const = default;

private:
    QString i_sCode;
    QString i_sSubCode;
    QString i_sInnerCode;
    QString i_sModel;
    QString i_sInnerModel;
};

} // namespace kelp::settings
