// The controller of the special colour adjust presets of one printer model, one sub-folder per
// special ink set ("{0,number,####0000}" of its code, 0000 without a set) in
// "Adjust/SpecialColor/<code><sub>/". The ink set is the print document's (its device profile's
// set for its special colour set) or given itself. Made and kept by
// SpecialColorAdjustControlers; thread use as AbSubDirAdjustControler.
#pragma once

#include "printsettings/AbSubDirAdjustControler.h"

#include <optional>

namespace kelp::settings {
class SpecialInksetItem;
}

namespace kelp::jobmodel {
class XmlPrint;
}

namespace kelp::printsettings {

class PropSpecialColorAdjust;

class SpecialColorAdjustControler final : public AbSubDirAdjustControler {
public:
    using Inkset = std::optional<settings::SpecialInksetItem>;

    // Makes the model's folder when missing and lists its sub-folders.
    explicit SpecialColorAdjustControler(const settings::ModelItem &model);
    ~SpecialColorAdjustControler() override;

    using AbSubDirAdjustControler::disposeProperty;
    using AbSubDirAdjustControler::getPropertyPath;
    using AbSubDirAdjustControler::isExistProperty;
    using AbSubDirAdjustControler::removeProperty;

    bool removeProperty(const jobmodel::XmlPrint &print, const QString &name);
    bool removeProperty(const Inkset &inkset, const QString &name);
    // A new preset of the ink set with its default curves, entered but not saved; nullptr for a
    // name that is no single file name.
    std::shared_ptr<PropSpecialColorAdjust> newProperty(const jobmodel::XmlPrint &print,
                                                        const QString &name);
    std::shared_ptr<PropSpecialColorAdjust> newProperty(const Inkset &inkset, const QString &name);
    // A preset of the print's special ink set with its default curves that is neither entered
    // nor ever saved: what the limit tab shows, read-only, for the standard entry.
    std::shared_ptr<PropSpecialColorAdjust> newStandardView(const jobmodel::XmlPrint &print,
                                                            const QString &name);
    bool isExistProperty(const jobmodel::XmlPrint &print, const QString &name);
    bool isExistProperty(const Inkset &inkset, const QString &name);
    QString getPropertyPath(const Inkset &inkset, const QString &name) const;
    QString getPropertyPath(const jobmodel::XmlPrint &print, const QString &name) const;
    using AbAdjustControler::getPropertyIterator;
    // The names of the ink set's sub-folder; empty without one.
    QStringList getPropertyIterator(const jobmodel::XmlPrint &print) const;
    QStringList getPropertyIterator(const Inkset &inkset) const;
    // The loaded preset, loading it on first use; nullptr when the set has no sub-folder.
    std::shared_ptr<PropSpecialColorAdjust> getProperty(const jobmodel::XmlPrint &print,
                                                        const QString &name);
    std::shared_ptr<PropSpecialColorAdjust> getProperty(const Inkset &inkset, const QString &name);
    // Sets every entry holding this object back to listed.
    void disposeProperty(const PropSpecialColorAdjust *preset);

    // The sub-folder key of an ink set: its code as at least four digits.
    static QString getSubKey(const Inkset &inkset);

protected:
    void _initConcrete() override;
    // Every sub-folder is taken.
    bool _listupProperties() override;
};

} // namespace kelp::printsettings
