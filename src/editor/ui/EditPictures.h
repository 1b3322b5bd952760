// The pictures of the layout edit sub-panels (anchor, fit and paneling pictures), read by file
// name through the GUI kit's image resource. A missing picture gives an empty icon, so the
// widget shows its text or nothing instead. Stateless; GUI thread.
#pragma once

class QIcon;
class QPixmap;
class QString;

namespace kelp::editor {

class EditPictures {
public:
    static QIcon icon(const QString &fileName);
    // A null pixmap when the picture is missing.
    static QPixmap pixmap(const QString &fileName);

    EditPictures() = delete;
};

} // namespace kelp::editor
