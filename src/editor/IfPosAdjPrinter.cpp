/*
 * Answers the position adjustment's questions about the printer by asking EditorControler at each
 * call, so it holds no printer state of its own and reports a missing model, port or status
 * controller as unsupported, inactive or no points.
 */
#include "editor/IfPosAdjPrinter.h"

#include "editor/EditorControler.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"
#include "settings/PortControler.h"

#include <QtCore/QString>

namespace kelp::editor {

namespace {

class EditorPosAdjPrinter final : public IfPosAdjPrinter {
public:
    bool isSupport(const QString &key) const override
    {
        const std::shared_ptr<settings::AbPropModel> model =
            EditorControler::getInstance().getModelProperty();
        // Without a model, every key counts as unsupported.
        return model && model->getBoolean(key);
    }
    bool isStatusActive() const override
    {
        const std::shared_ptr<settings::PortControler> port =
            EditorControler::getInstance().getPortControler();
        return port && port->isStatusActive();
    }
    std::optional<Points> readPoints() override
    {
        EditorControler &editor = EditorControler::getInstance();
        settings::AbPrnStatControler *status = editor.getPrnStatControler();
        if (!status)
            return std::nullopt;
        // Asks for a refreshed status, with the editor's guidance pane passed along; a null record
        // yields no points.
        const std::shared_ptr<const settings::AbPrnStat> record =
            status->getRefreshStatus(editor.getGuidance());
        if (!record)
            return std::nullopt;
        // Both points come from the same record, so they belong to one reading.
        return Points{record->getmmP1Point(), record->getmmP2Point()};
    }
    void showError(const QString &text) override { EditorControler::getInstance().showError(text); }
    void showQuietInfo(const QString &text) override
    {
        EditorControler::getInstance().showQuietInfo(text);
    }
};

} // namespace

std::shared_ptr<IfPosAdjPrinter> IfPosAdjPrinter::editorPrinter()
{
    return std::make_shared<EditorPosAdjPrinter>();
}

} // namespace kelp::editor
