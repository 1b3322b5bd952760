// What the image edit pane (and later the tile pane) drives of the layout preview made for the
// editor's printer model, and the factory that makes one. The layout preview library installs
// the factory at start-up; the pane shows no preview while none is installed. GUI thread.
#pragma once

#include <QtCore/QList>

#include <memory>

class QMenu;
class QString;
class QWidget;

namespace kelp::jobmodel {
class AbXmlArea;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::editor {

class EditJobStructure;
class IfLayoutMediator;
class ImageEditJobMapper;

class IfLayoutPreviewPanel {
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;

    virtual ~IfLayoutPreviewPanel() = default;
    // The preview's widget; the pane lays it out and owns it from then on.
    virtual QWidget *asWidget() = 0;
    // The documents and jobs under edit and the pane's selection model, which the preview reads
    // and changes; all outlive the preview or are replaced by the next call.
    virtual void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                const JobList &jobs, ImageEditJobMapper *selection) = 0;
    // Size limits (mm) of the selected job for scaling in the preview.
    virtual void forceSetScaleScanLimit(double min, double max) = 0;
    virtual void forceSetScaleFeedLimit(double min, double max) = 0;
    virtual void forceSetPopupMenu(QMenu *menu) = 0;
    virtual void forceDisp() = 0;
};

// The flatbed previews also show the LED pointer and the register mark.
class IfFlLayoutPreviewPanel {
public:
    virtual ~IfFlLayoutPreviewPanel() = default;
    virtual void forceSetRegisterMarkState(int state) = 0;
    virtual void forceSetLedState(int state) = 0;
    virtual void forceSetImageOriginPoint(double scan, double feed) = 0;
    virtual void forceGetRegisterMark() = 0;
    virtual void forceGetLed() = 0;
};

class IfLayoutPreviewFactory {
public:
    virtual ~IfLayoutPreviewFactory() = default;
    // The preview of the current editor printer's model, reporting to the mediator; null when
    // the model has none (the failure is logged).
    virtual IfLayoutPreviewPanel *create(IfLayoutMediator *mediator, const QString &key) = 0;

    // The installed factory; null while none is installed.
    static IfLayoutPreviewFactory *getInstance();
    // Returns the one installed before (null for none); null removes it.
    static IfLayoutPreviewFactory *setInstance(IfLayoutPreviewFactory *factory);
};

} // namespace kelp::editor
