// The job editor's process-wide controller. It keeps the printer context: the print method and
// printer the editor works for, and the per-printer objects gathered for them from the
// registries (printer record, capability table, status, command and port controllers,
// device-profile, adjustment, preset, print-area and condition stores), which it does not own.
// It holds the one open editor window (made by class name for the printer's model), the set of
// job folders under edit, and forwards the other subsystems' messages and requests to the open
// window. The shell's job-edit command sets the method, then the printer, before it opens an
// editor. GUI thread, except getInstance (class lock), the editing set (its own lock) and the
// forwarding of messages, progress and enabling, which any thread may call.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <set>

class QObject;
class QWidget;

namespace kelp::jobmodel {
class AbXmlArea;
class XmlEdit;
class XmlLayout;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::printsettings {
class ColorReplaceControler;
class DeviceAdjustControler;
class SpecialColorAdjustControler;
} // namespace kelp::printsettings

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

namespace kelp::foundation {
class AbJobEditor;
}

namespace kelp::editor {

class IfJobEditorWindow;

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
    std::shared_ptr<printsettings::DeviceAdjustControler> getDeviceAdjustControler() const
    {
        return i_ctlrDevAdj;
    }
    std::shared_ptr<printsettings::ColorReplaceControler> getColorReplaceControler() const
    {
        return i_ctlrColRep;
    }
    std::shared_ptr<printsettings::SpecialColorAdjustControler>
    getSpecialColorAdjustControler() const
    {
        return i_ctlrSpColRep;
    }

    // Opens the editor of the method and printer set before on the layout folder (and the
    // other jobs' folders). No editor class for the method and model: nothing opens and the
    // abnormal return is logged. Then the media-width guidance and a memory reclaim.
    void createJobEditor(const QString &layoutSubDir);
    void createJobEditor(const QString &layoutSubDir, const QStringList &jobSubDirs);
    // Shows the media width in the open editor's guidance (roll printers) and fires the
    // printer's media-status event.
    void showMediaStatus();
    // The window closed (saved or not): forgets it and closes the condition window.
    void notifyEditorClosed(bool saved);
    bool isJobEditorAlive() const { return i_edtrJob != nullptr; }
    IfJobEditorWindow *getJobEditor() const { return i_edtrJob; }

    // Jobs under edit (any thread): the status becomes 21 (being edited); at the end of the edit
    // 20 again when the editor saved, otherwise the status the job had before (a failed job
    // stays failed). The job table redraws the job's status.
    void addEditingJob(const QString &jobSubDir);
    void removeEditingJob(const QString &jobSubDir, bool saved);
    bool isEditingJob(const QString &jobSubDir) const;
    int getEditingJobCount() const;
    // The oldest job under edit (smallest folder name); empty when none.
    QString getTopEditingJobDir() const;
    // The open editor's edit document of getTopEditingJobDir's job; null without one.
    jobmodel::XmlEdit *getTopEditingJobEditParam() const;

    // Forwarded to the open editor. Messages without an editor go to the log.
    void showError(const QString &text);
    void showWarning(const QString &text);
    void showInfo(const QString &text);
    void showAdvice(const QString &text);
    void showQuietInfo(const QString &text);
    // The guidance line after a preset list's Add saved the preset of that name: the last word
    // on the name, so an earlier complaint about it does not stand as the newest line.
    void showPresetAdded(const QString &name);
    static QString presetAddedText(const QString &name);
    // Guarded: without an editor (or on a failure) they log and do nothing.
    void startProgress();
    void stopProgress();
    void setEditorEnabled(bool enabled);
    void reportProfileChanged();
    void refreshParamRelatedColleague(const void *document);
    void rearrangeJobs();
    void changeCurrentColleague(QWidget *colleague);
    QObject *getGuidance() const;
    jobmodel::XmlPrint *getEditingPrintParam() const;
    jobmodel::XmlLayout *getEditingLayoutParam() const;
    jobmodel::AbXmlArea *getEditingAreaParam() const;
    QList<jobmodel::XmlEdit *> getEditingAllEditParams() const;
    QList<jobmodel::XmlEdit *> getEditingImageSelectedEditParams() const;
    QList<jobmodel::XmlEdit *> getEditingColorSelectedEditParams() const;

private:
    EditorControler() = default;
    void _reset();
    void _createJobEditor(const QString &layoutSubDir, const QStringList *jobSubDirs);
    void _showMediaStatus();
    void _setJobStatus(const QString &jobSubDir, int status);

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
    std::shared_ptr<printsettings::DeviceAdjustControler> i_ctlrDevAdj;
    std::shared_ptr<printsettings::ColorReplaceControler> i_ctlrColRep;
    std::shared_ptr<printsettings::SpecialColorAdjustControler> i_ctlrSpColRep;

    // The open editor: the object the class factory made and its window interface.
    std::unique_ptr<foundation::AbJobEditor> i_oEditorOwner;
    IfJobEditorWindow *i_edtrJob = nullptr;
    mutable std::mutex i_oEditJobLock;
    std::set<QString> i_sEditJobDir_s;
    // The status of each job under edit before the edit (its first byte).
    std::map<QString, int> i_iStatBefore_m;
};

} // namespace kelp::editor
