// What TextAreaHandler needs of a text area: appending text. The foundation links no widgets, so
// a GUI class implements this; it decides itself how appends reach its own thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfTextArea {
public:
    virtual ~IfTextArea() = default;

    virtual void append(const QString &text) = 0;
};

} // namespace kelp::foundation
