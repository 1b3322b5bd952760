// The job editor's printer-status listener: the editor registers it with its printer's status
// controller and hands it to the image or tile pane, which register the objects that follow the
// media status (the layout preview, the roll pane, the media information panel). A media-status
// change reaches every registered object that implements IfMediaStatusChanged, in registration
// order; the other status events change nothing. The list is changed on the GUI thread only;
// the editor registers the listener with itself as context, so events arrive there too.
#pragma once

#include "editor/IfMediaStatusChanged.h"

#include "settings/IfPrnStatListener.h"

#include <QtCore/QList>

namespace kelp::editor {

class ImageEditPrnStatListener final : public settings::IfPrnStatListener {
public:
    void versionStatusChanged(const settings::PrnStatEvent &) override {}
    void mediaStatusChanged(const settings::PrnStatEvent &event) override;
    void inkStatusChanged(const settings::PrnStatEvent &) override {}
    void heaterStatusChanged(const settings::PrnStatEvent &) override {}
    void generalStatusChanged(const settings::PrnStatEvent &) override {}
    void areaStatusChanged(const settings::PrnStatEvent &) override {}

    // Objects of any kind; those without IfMediaStatusChanged are skipped.
    template <class T> void addPrnStatRelatedObject(T *object) { _add(object, mediaOf(object)); }
    void removePrnStatRelatedObject(const void *object);
    void clearPrnStatRelatedObjects() { i_oPrnStatRel_l.clear(); }
    int getPrnStatRelatedObjectCount() const { return int(i_oPrnStatRel_l.size()); }

private:
    struct Related {
        const void *pObject;
        IfMediaStatusChanged *pMedia;
    };
    template <class T> static IfMediaStatusChanged *mediaOf(T *object)
    {
        return dynamic_cast<IfMediaStatusChanged *>(object);
    }
    void _add(const void *object, IfMediaStatusChanged *media);

    QList<Related> i_oPrnStatRel_l;
};

} // namespace kelp::editor
