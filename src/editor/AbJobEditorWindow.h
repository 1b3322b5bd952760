// The job editor window: one top-level frame that edits the jobs of one layout folder of one
// printer and one print method. It loads working copies of the layout's print, print-area and
// layout documents and of every job's edit and RIP documents, shows them in tabs made by the tab
// factory (a tab nobody registered is left out), mediates between the tabs, checks the edited
// settings, writes back only the documents that changed, removes RIP results the changes make
// stale, and closes. The variants per printer kind, print method and model derive from it; the
// editor controller makes them by class name.
//
// Threads: the window and its tabs live on the GUI thread. Update runs a short save thread that
// only checks and writes documents; its messages go through MsgIssue to the guidance pane, its
// questions are asked on the GUI thread through a blocking queued call, the tabs' own settings,
// the job table and the close run on the GUI thread (queued). A document that cannot be written
// stops the save: the window stays open with its working copies and is not marked saved.
#pragma once

#include "editor/IfJobEditorWindow.h"

#include "foundation/AbJobEditor.h"

#include <QtWidgets/QMainWindow>

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace kelp::jobmodel {
class XmlAreaF;
class XmlAreaV;
}

namespace kelp::jobstore {
class AbEditableDirControler;
class JobDir;
} // namespace kelp::jobstore

namespace kelp::gui {
class GuidancePane;
}

namespace kelp::foundation {
class RectDouble;
}

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::editor {

class EditJobLister;
class EditJobStructure;
class EditPicturePrefetch;
class EditorGeneralPanel;
class EditorGuidancePanel;
class ImageEditPrnStatListener;
class IfDeviceProfileRelatedColleague;
class IfImageEditPane;
class IfJobEditorColleague;

class AbJobEditor : public QMainWindow,
                    public foundation::AbJobEditor,
                    public IfJobEditorWindow {
    Q_OBJECT

public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;

    static constexpr int JOB_EDIT_MODE_JOBS = 0;
    static constexpr int JOB_EDIT_MODE_COMPOSITE = 1;
    static constexpr int JOB_EDIT_MODE_PAGE = 2;
    static constexpr int JOB_EDIT_MODE_TILE = 3;

    static constexpr const char *LBL_LOGO = "lb_______";
    static constexpr const char *TAB_FUNC = "tp_______";
    static constexpr const char *SPL_EDITOR = "pp_______";
    static constexpr const char *PRB_PROC = "pb300____";
    static constexpr const char *PNL_IMG_EDIT = "pl___t200";
    static constexpr const char *PNL_COLOR_EDIT = "pl___t201";
    static constexpr const char *PNL_CONDITIONS = "pl___t202";

    ~AbJobEditor() override;

    // IfJobEditorWindow. The messages, progress and enabling may come from any thread.
    void showError(const QString &text) override;
    void showWarning(const QString &text) override;
    void showInfo(const QString &text) override;
    void showAdvice(const QString &text) override;
    void showQuietInfo(const QString &text) override;
    void startProgress() override;
    void stopProgress() override;
    void setEditorEnabled(bool enabled) override;
    void reportProfileChanged() override;
    void refreshParamRelatedColleague(const void *document) override;
    void rearrangeJobs() override;
    void changeCurrentColleague(QWidget *colleague) override;
    void addJobDir(const QStringList &jobSubDirs) override;
    QObject *getGuidance() const override;
    jobmodel::XmlPrint *getEditingPrintParam() const override { return i_prmPrint.get(); }
    jobmodel::XmlLayout *getEditingLayoutParam() const override { return i_prmLayout.get(); }
    jobmodel::AbXmlArea *getEditingAreaParam() const override { return i_prmArea.get(); }
    QList<jobmodel::XmlEdit *> getEditingAllEditParams() const override;
    QList<jobmodel::XmlEdit *> getEditingImageSelectedEditParams() const override;
    QList<jobmodel::XmlEdit *> getEditingColorSelectedEditParams() const override;
    jobmodel::XmlEdit *getEditingEditParam(const QString &jobSubDir) const override;
    QWidget *getWindow() override { return this; }

    // Mediator operations of the tabs.
    void reportUpdateParam();
    void reportCancelEdit();
    void reportConditionManager();
    void reportSpecialColorsetChanged();
    void reportPrintMarginChanged();
    void reportJobOrderChanged();
    void reportEditJobChanged();
    virtual void reportEditModeChanged() {}
    void reportClearGroup();

    // Posts a window-closing event: the close question follows on the GUI thread.
    void forceWindowClose();
    // True when the window may close: saved, or nothing edited, or the operator said yes.
    virtual bool confirmWindowClose();
    // The close clean-up (jobs back to standby, documents dropped, controller told).
    virtual void procJobEditorClose();
    // Window settings and the tabs' own settings.
    virtual void updateProperty();

    int getEditMode() const { return i_iEditMode; }
    bool isSaved() const { return i_bOk; }
    const EditJobLister &getJobLister() const { return *i_lstrEditJob; }
    QString getLayoutSubDir() const { return i_sLayoutSubDir; }
    // The model class the controller made by name ("ClEditor010501"); empty when made directly.
    QString getEditorClassName() const { return i_sClassName; }
    void setEditorClassName(const QString &name) { i_sClassName = name; }
    // Waits until no save thread runs (on the GUI thread running its events, sleeping between
    // them); false when timeoutMs (-1: no limit) passed first. For the shell and tests.
    bool waitForSave(int timeoutMs);
    // Waits for the save thread to end (serving its calls on the GUI thread meanwhile) and joins
    // it. The most derived editor calls it first thing in its destructor, so the save never
    // works on a half-destroyed editor. GUI thread.
    void joinSaver();
    // Forgets the room of the colour and conditions tabs made so far, in the process and in the
    // installation's file, as on an installation no editor was open on: the next open makes them
    // at once again. For tests that start afresh.
    static void forgetTabRooms();
    // Forgets the rooms this process learned, as a new process on the same installation: the
    // next open reads the installation's file again. For tests.
    static void forgetTabRoomsOfProcess();

    // Checks of the save, one by one (the save thread runs them through _checkParam).
    virtual bool _checkParam();
    bool _checkPropExist(bool onOpen);
    bool _checkClearFluid();
    virtual bool _checkJobOverlap() { return true; }
    virtual bool _checkJobArrangement();
    virtual bool _checkProfileSelection();
    bool _checkUnEditing() const;
    // The arrangement tolerance in mm: 0.005 for millimetres, 0.127 for inches.
    double getRoundMargin() const { return i_dRoundMargin; }
    // The editor's printer-status listener (handed to the image or tile pane).
    ImageEditPrnStatListener *getPrnStatListener() const { return i_lsnrImgEdtPrnStat.get(); }

protected:
    AbJobEditor(const QString &layoutSubDir, const QStringList *jobSubDirs);
    // The open sequence; the most-derived constructor runs it once its own fields exist.
    void _open();

    // Variant hooks.
    virtual void _initJobEditor();
    virtual jobstore::AbEditableDirControler *_getDirControler() const = 0;
    virtual void _setEditMode() = 0;
    virtual foundation::RectDouble _getCheckPrintArea() const = 0;
    virtual foundation::RectDouble _getCheckAddOffset() const = 0;
    // The tabs in order: (class name, key) pairs for the current edit mode.
    virtual QList<QPair<QString, QString>> _getTabClasses() const = 0;
    virtual void _setTarget();
    virtual void _arrangementAddJob(const QStringList &jobSubDirs);

    void _addJobDir(const QStringList &jobSubDirs);
    // The jobs' pictures, page by page (each job's preview, then its thumbnail), decoded on a
    // helper while the window is made, until it has painted once.
    void _prefetchPictures();
    void _endPrefetch();
    // The tiles of a tiled job against the print area (and the twin-roll gap when given):
    // tile outside, across the gap, or sticking out (asked).
    bool _checkTileArrangement(const EditJobStructure &job,
                               const std::optional<foundation::RectDouble> &middle, bool roll);
    // Window settings: bounds and divider, read at open and written at close.
    void _loadProperty();
    // The status listener: handed to the image pane (or the tile pane), registered with the
    // printer's status controller, taken off at close.
    void _setPrnStatListeners();
    void _addPrnStatListeners();
    void _removePrnStatListeners();
    // Replaces the first tab (image pane <-> tile pane) after the edit mode changed.
    void _replaceFirstTab(const QString &className, const QString &key);
    // Reads one job of the layout into the jobs under edit and marks it as being edited.
    void _putUnderEdit(const QString &subDir);
    void _notifyAddJob(const QStringList &jobSubDirs);
    void _checkSpecialColorsetParam(EditJobStructure &job);
    static bool _IsOnlyClear(const QList<int> &colorCodes);
    static bool _IsContainClear(const QList<int> &colorCodes);
    void _disp(QWidget *colleague = nullptr);
    void _createTabs();
    QWidget *_createTab(const QString &className, const QString &key);
    // The colour and conditions tabs are made when they are first shown or first needed, once
    // the same tab was made for this printer and edit mode, in this process or in an earlier one
    // on the installation with the same program, screen, style, font, language and printer
    // model (EditorTabRooms; the open makes it then, and notes the room it takes): until then
    // the tab pane holds a stand-in page of the same key and title taking the same room. Making
    // one registers it, loads its settings and gives it the working documents, as the open does
    // for the others.
    // Returns the page now at index (the tab made, or the page that was there).
    QWidget *_buildDeferredTab(int index);
    // Makes every tab still waiting, in tab order. Whatever reaches those tabs (the mediator's
    // reports, a job added or reordered, the condition window's questions, Update) calls it
    // first; the close does not: a tab never made keeps no settings.
    void _buildDeferredTabs();
    // Keeps the made tab under its key (the image, colour, conditions, tile or print-area pane).
    void _keepTab(const QString &key, QWidget *tab);

    // The capability table of the printer the editor works for.
    virtual std::shared_ptr<settings::AbPropModel> _getModelProperty() const;
    // Which working document a tab reported, and the tabs that show that kind.
    enum class DocumentKind { Print, Area, Layout, Edit, Other };
    DocumentKind _documentKind(const void *document) const;
    virtual QList<QWidget *> _relatedTabs(DocumentKind kind) const;
    // At open: repairs a device profile the method lacks (and the presets that hang on it)
    // with advice; false when something was repaired. At save the same lack is refused.
    virtual bool _checkProfileInstalled();
    // The adjustment presets the jobs name (and the flatbed's print-area preset): repaired at
    // open with advice, refused at save.
    bool _checkJobPresets(bool onOpen);

    // The save thread's work: the checks, the save, then the window back on the GUI thread.
    void _runSave();
    // Marks the save ended and wakes the waits for it (GUI thread).
    void _endSave();
    // Runs on the save thread: the whole save after the checks; false when a write failed.
    virtual bool _updateParam();
    // GUI-thread work of the save thread: blocking queued call when called from it.
    void _runOnGui(const std::function<void()> &work, bool wait);
    int _askYesNo(const QString &key, const QVariantList &args, bool warning);
    // Asks whether the layout may be saved with what the print area cuts; a yes lets the print
    // cut it (stored with the layout), a no keeps the window open.
    bool _acceptAreaCut(const QString &key, const QVariantList &args);
    void _message(int kind, const QString &text);
    template <class Document> static std::unique_ptr<Document> _cloneOf(const Document &document);
    template <class Document, class Write, class Take>
    static bool _writeThenTake(Document &working, Document *stored, Write write, Take take);
    // The title of the tab that holds component (its name when no tab does).
    QString _tabTitleOf(const QObject *component) const;

    friend class EditorWindowAdapter;
    friend class ClEditorRules;

    jobstore::AbEditableDirControler *i_ctlrDir = nullptr;
    double i_dRoundMargin = 0.0;
    QList<IfJobEditorColleague *> i_collJobEditor_l;
    QList<IfDeviceProfileRelatedColleague *> i_collProfRel_l;
    int i_iEditMode = JOB_EDIT_MODE_JOBS;
    QString i_sLayoutSubDir;
    QString i_sClassName;
    QStringList i_sAddJob_l;
    bool i_bAddJobs = false;
    std::unique_ptr<jobmodel::XmlPrint> i_prmPrint;
    std::unique_ptr<jobmodel::AbXmlArea> i_prmArea;
    std::unique_ptr<jobmodel::XmlLayout> i_prmLayout;
    std::unique_ptr<EditJobLister> i_lstrEditJob;
    EditorGuidancePanel *i_pnlGuidance = nullptr;
    EditorGeneralPanel *i_pnlEditorGnrl = nullptr;
    QTabWidget *i_tpFunc = nullptr;
    QSplitter *i_ppEditor = nullptr;
    QProgressBar *i_pbProc = nullptr;
    QPointer<QWidget> i_pnlImageEdit;
    QPointer<QWidget> i_pnlTileEdit;
    QPointer<QWidget> i_pnlColorEdit;
    QPointer<QWidget> i_pnlConditions;
    QPointer<QWidget> i_pnlPrintArea;
    // The tabs' targets have been set once: a tab made later gets its own at once.
    bool i_bTargeted = false;
    // The colour and conditions tabs made at this open, whose room the next open keeps.
    QList<QPair<QPointer<QWidget>, QString>> i_oTabRoom_l;
    std::unique_ptr<ImageEditPrnStatListener> i_lsnrImgEdtPrnStat;
    std::unique_ptr<EditPicturePrefetch> i_pPrefetch;
    std::atomic<bool> i_bOk{false};
    std::atomic<bool> i_bSaving{false};
    std::thread i_oSaver;
    // Jobs whose stale RIP results or tile files could not be removed at a save: the next save
    // removes them whatever it changes.
    QSet<QString> i_sStaleRip_s;
    QSet<QString> i_sStaleTile_s;
    bool i_bClosed = false;
    // The operator let the print cut the layout at the Update being checked (save thread).
    bool i_bCutAccepted = false;
    int i_iSplit = 0;
};

// The editor's window listener: the close decision (out of memory: close at once; a hot folder
// changing: refused; otherwise the close question) and the out-of-memory watch on the other
// window events. One per editor window, owned by it.
class EditorWindowAdapter : public QObject {
    Q_OBJECT

public:
    explicit EditorWindowAdapter(AbJobEditor &editor);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True when the window may go (the clean-up has run).
    bool _windowClosing();
    void _processOutOfMemory(const char *description);

    AbJobEditor &i_frmParent;
    bool i_bPrefetchEnding = false;
};

// The guidance pane at the bottom of the editor: the editor's messages in their kind's colour,
// at most 100 kept.
class EditorGuidancePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr const char *SPN_GUIDE = "sp001____";
    explicit EditorGuidancePanel(AbJobEditor &editor);
    gui::GuidancePane *forceGetGuidance() const { return i_spnGuide; }

private:
    AbJobEditor &i_mdtrRoot;
    gui::GuidancePane *i_spnGuide = nullptr;
};

// The Condition, Update and Cancel buttons of the editor.
class EditorGeneralPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr const char *BTN_CONDITION = "bt300w201";
    static constexpr const char *BTN_UPDATE = "bt301o000";
    static constexpr const char *BTN_CANCEL = "bt302o001";
    explicit EditorGeneralPanel(AbJobEditor &editor);
    // Dispatches a press by the button's name.
    void update(const QString &sourceName);

private:
    AbJobEditor &i_mdtrRoot;
};

} // namespace kelp::editor
