// What the position adjustment sub-panels use of the editor's printer: a capability of its
// model, whether its port reads status, one status reading of the LED (register-mark) points,
// and the editor's guidance pane for the outcome. editorPrinter() answers from EditorControler;
// tests give their own. GUI thread.
#pragma once

#include <QtCore/QPoint>

#include <memory>
#include <optional>

class QString;

namespace kelp::editor {

class IfPosAdjPrinter {
public:
    // The status record's two points, as the printer reports them.
    struct Points {
        QPoint oP1;
        QPoint oP2;
    };

    virtual ~IfPosAdjPrinter() = default;
    // A flag of the model's capability table (false when absent or without a model).
    virtual bool isSupport(const QString &key) const = 0;
    // The printer's output port can report status.
    virtual bool isStatusActive() const = 0;
    // One status reading (messages of the status library go to the guidance pane); none when
    // the printer could not be read.
    virtual std::optional<Points> readPoints() = 0;
    virtual void showError(const QString &text) = 0;
    virtual void showQuietInfo(const QString &text) = 0;

    // The printer of the job editor (EditorControler), read at each call.
    static std::shared_ptr<IfPosAdjPrinter> editorPrinter();
};

} // namespace kelp::editor
