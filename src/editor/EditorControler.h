// The job editor's process-wide controller, as far as its printer context goes: the print
// method and printer the editor works for, and the per-printer objects gathered for them from
// the registries (printer record, capability table, status, command and port controllers,
// device-profile, adjustment, print-area and condition stores). The shell's job-edit command
// sets the method, then the printer, before it opens an editor. The controller owns none of the
// objects. GUI thread, except getInstance (class lock).
#pragma once

#include <memory>

namespace kelp::foundation {
class IfColorAdjustControler;
class AbConditionControler;
}

namespace kelp::settings {
class AbPrnStatControler;
class AbPropModel;
class ClProfileControler;
class PortControler;
class IfPrintAreaControler;
class PrinterEnv;
class PrnCmdControler;
class SpProfileControler;
}

namespace kelp::editor {

class EditorControler {
public:
    static EditorControler &getInstance();
    // Forgets the context (nothing calls it in the running program; tests do).
    static void disposeInstance();

    void setMethod(int method) { i_idxMethod = method; }
    // Gathers the printer context for the method set before. Every field is replaced, also by
    // null where the new printer or method has no such object.
    void setPrinterNo(int printerNo);

    int getMethod() const { return i_idxMethod; }
    int getPrinterNo() const { return i_nmPrn; }
    std::shared_ptr<const settings::PrinterEnv> getPrinter() const { return i_envPrn; }
    std::shared_ptr<settings::AbPropModel> getModelProperty() const { return i_propModel; }
    settings::AbPrnStatControler *getPrnStatControler() const { return i_ctlrPrnStat; }
    settings::PrnCmdControler *getPrnCmdControler() const { return i_ctlrPrnCmd; }
    std::shared_ptr<settings::PortControler> getPortControler() const { return i_ctlrPort; }
    std::shared_ptr<settings::ClProfileControler> getClProfileControler() const
    {
        return i_ctlrClProf;
    }
    std::shared_ptr<settings::SpProfileControler> getSpProfileControler() const
    {
        return i_ctlrSpProf;
    }
    foundation::IfColorAdjustControler *getClColorAdjustControler() const { return i_ctlrClAdj; }
    foundation::IfColorAdjustControler *getSpColorAdjustControler() const { return i_ctlrSpAdj; }
    settings::IfPrintAreaControler *getPrintAreaControler() const { return i_ctlrArea; }
    foundation::AbConditionControler *getConditionControler() const { return i_ctlrCnd; }

private:
    EditorControler() = default;

    int i_idxMethod = -1;
    int i_nmPrn = -1;
    std::shared_ptr<const settings::PrinterEnv> i_envPrn;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    settings::AbPrnStatControler *i_ctlrPrnStat = nullptr;
    settings::PrnCmdControler *i_ctlrPrnCmd = nullptr;
    std::shared_ptr<settings::PortControler> i_ctlrPort;
    std::shared_ptr<settings::ClProfileControler> i_ctlrClProf;
    std::shared_ptr<settings::SpProfileControler> i_ctlrSpProf;
    foundation::IfColorAdjustControler *i_ctlrClAdj = nullptr;
    foundation::IfColorAdjustControler *i_ctlrSpAdj = nullptr;
    settings::IfPrintAreaControler *i_ctlrArea = nullptr;
    foundation::AbConditionControler *i_ctlrCnd = nullptr;
};

} // namespace kelp::editor
