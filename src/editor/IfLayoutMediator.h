// What the layout preview reports to the image edit pane after changing the documents. GUI
// thread.
#pragma once

class QString;

namespace kelp::editor {

class IfLayoutMediator {
public:
    virtual ~IfLayoutMediator() = default;
    virtual void reportChangePrevSelected() = 0;
    virtual void reportChangePrevScale() = 0;
    virtual void reportChangePrevMove() = 0;
    virtual void reportEndPrevMotion() = 0;
    virtual void reportShowAdvice(const QString &text) = 0;
};

} // namespace kelp::editor
