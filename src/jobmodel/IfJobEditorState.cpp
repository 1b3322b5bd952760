#include "jobmodel/IfJobEditorState.h"

#include <atomic>

namespace kelp::jobmodel {

namespace {

class NoJobEditorState final : public IfJobEditorState {
public:
    bool isJobEditorAlive() const override { return false; }
    int getMethod() const override { return -1; }
    QString getTopEditingJobDir() const override { return QString(); }
    const XmlEdit *getTopEditingJobEditParam() const override { return nullptr; }
    QList<const XmlEdit *> getEditingAllEditParams() const override { return {}; }
    const XmlPrint *getEditingPrintParam() const override { return nullptr; }
    const XmlLayout *getEditingLayoutParam() const override { return nullptr; }
};

std::atomic<IfJobEditorState *> c_oIfJobEditorStateInstance{nullptr};

} // namespace

IfJobEditorState &IfJobEditorState::getInstance()
{
    static NoJobEditorState c_oNoEditor;
    // The acquire pairs with the release half of the exchange in setInstance(): a thread that sees
    // the new pointer also sees what was written to the object before it was installed.
    IfJobEditorState *installed = c_oIfJobEditorStateInstance.load(std::memory_order_acquire);
    return installed ? *installed : c_oNoEditor;
}

IfJobEditorState *IfJobEditorState::setInstance(IfJobEditorState *instance)
{
    return c_oIfJobEditorStateInstance.exchange(instance, std::memory_order_acq_rel);
}

} // namespace kelp::jobmodel
