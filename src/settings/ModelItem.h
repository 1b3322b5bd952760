// One printer model as the registry knows it: 4-digit code, 2-digit sub code, inner code, the
// display names, the inner models the profile database lists for it, and whether the command
// line hid it. A value record; any thread.
#pragma once

#include "foundation/lang/IndexedTextItems.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace kelp::settings {

class ModelItem {
public:
    // Positions in each inner-model item.
    static constexpr int IDX_INNER_CODE = 0;
    static constexpr int IDX_INNER_NAME = 1;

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
    // The inner models: inner code at IDX_INNER_CODE, inner model name at IDX_INNER_NAME.
    const QList<foundation::IndexedTextItems> &getInners() const { return i_itmInner_a; }
    // True when the command line restricted the run to other models.
    bool isHide() const { return i_bHide; }

    void setCode(const QString &code) { i_sCode = code; }
    void setSubCode(const QString &subCode) { i_sSubCode = subCode; }
    void setModel(const QString &model) { i_sModel = model; }
    void setInners(const QList<foundation::IndexedTextItems> &inners) { i_itmInner_a = inners; }
    void setHide(bool hide) { i_bHide = hide; }

    // The same model: codes, names and inner models. Whether this run hides it is not part of
    // what the model is.
    bool operator==(const ModelItem &other) const;

private:
    QString i_sCode;
    QString i_sSubCode;
    QString i_sInnerCode;
    QString i_sModel;
    QString i_sInnerModel;
    QList<foundation::IndexedTextItems> i_itmInner_a;
    bool i_bHide = false;
};

} // namespace kelp::settings
