// Makes the table geometry of the editor's flatbed printer. The class is found in a compiled
// table of the known model classes ("InfArea" and the six-digit model key); a key that is not
// in it (a roll model, a stray value) yields none and is logged. Process-wide singleton; GUI
// thread.
#pragma once

#include "foundation/values/DimDouble.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace kelp::layout {

class AbInfArea;

class InfAreaFactory {
public:
    static InfAreaFactory &getInstance();
    static void disposeInstance() {}

    // The geometry of the printer in force (IfPreviewPrinter), with its model table's max area.
    std::unique_ptr<AbInfArea> create() const;
    // The geometry of that model key with that max area; none for an unknown key.
    static std::unique_ptr<AbInfArea> create(const QString &modelKey,
                                             const foundation::DimDouble &maxArea);
    // The class names the table knows.
    static QStringList getClassNames();

private:
    InfAreaFactory() = default;
};

} // namespace kelp::layout
