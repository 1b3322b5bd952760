/*
 * Stores spot names in a key table under zero-padded index keys. Construction loads the job
 * folder's file, or fills the defaults and writes them at once. Later changes stay in memory until
 * the owner saves.
 */
#include "jobmodel/PropSpotInput.h"

#include "settings/SortedProperties.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/lang/JavaMessageFormat.h"

#include <stdexcept>

namespace kelp::jobmodel {

using foundation::BOOLEAN;
using settings::AbTextProperty;

PropSpotInput::PropSpotInput(const QString &jobFolder)
{
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sMyFullPath = foundation::JavaMessageFormat::format(
        QStringLiteral("{0}{1}{2}"), QVariantList{jobFolder, QStringLiteral("/"), getFileName()});
    BOOLEAN exists;
    // A failed existence check ends construction early: nothing is loaded, and no file is written.
    if (!_isExistProperty(exists))
        return;
    if (exists.booleanValue()) {
        if (!loadProperty())
            throw std::runtime_error(
                (QStringLiteral("cannot load ") + i_sMyFullPath).toStdString());
    } else {
        _setDefaults();
        // A first write that fails has told the operator; the defaults stay in memory and the
        // next save writes them.
        (void)saveProperty();
    }
}

PropSpotInput::PropSpotInput(const PropSpotInput &other) = default;

PropSpotInput::~PropSpotInput() = default;

std::unique_ptr<AbTextProperty> PropSpotInput::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropSpotInput(*this));
}

QString PropSpotInput::keyOf(int index)
{
    // Index 7 gives "0007" and 12345 gives "12345". setSpot and getSpot both build their key here,
    // so a changed pattern would no longer find names in stored files.
    return foundation::JavaMessageFormat::format(QString::fromLatin1(KEY_PATTERN),
                                                 QVariantList{index});
}

void PropSpotInput::setSpot(int index, const QString &name)
{
    set(keyOf(index), name);
}

QString PropSpotInput::getSpot(int index) const
{
    return getString(keyOf(index));
}

int PropSpotInput::getSpotCount() const
{
    // With three names stored this answers 4, so it cannot serve as the upper index of a loop
    // unchanged.
    return _size();
}

} // namespace kelp::jobmodel
