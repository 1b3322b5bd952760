// The job editor per printer kind ("Vr" roll, "Fl" flatbed), print method ("Cl" colour, "Ap"
// application separation, "Rp" RIP separation) and model. The kind decides how jobs are checked
// against the print area, the method the job folders, tabs, edit modes and checks; the model
// classes add only their names, which the controller builds from the method prefix and the
// 6-digit model code. registerEditorClasses() files the 34 model classes by name.
#pragma once

#include "editor/AbJobEditorWindow.h"

#include <optional>

namespace kelp::editor {

class AbVrtclJobEditor : public AbJobEditor {
    Q_OBJECT

public:
    bool _checkJobArrangement() override;
    // The gap between the two rolls of a twin-roll printer that reports two media; none
    // otherwise.
    virtual std::optional<foundation::RectDouble> _getTwinRollMiddleArea() const;

protected:
    using AbJobEditor::AbJobEditor;
    foundation::RectDouble _getCheckPrintArea() const override;
    foundation::RectDouble _getCheckAddOffset() const override;
    // True when a rectangle reaches into the middle area by more than the tolerance both ways.
    bool _isInMiddleArea(const foundation::RectDouble &middle,
                         const foundation::RectDouble &rect) const;
};

class AbFlatJobEditor : public AbJobEditor {
    Q_OBJECT

public:
    static constexpr const char *PNL_PRINT_AREA = "pl___p500";

protected:
    using AbJobEditor::AbJobEditor;
    foundation::RectDouble _getCheckPrintArea() const override;
    foundation::RectDouble _getCheckAddOffset() const override;
    void _setTarget() override;
    QList<QWidget *> _relatedTabs(DocumentKind kind) const override;
};

// What the colour editors of both kinds share: the edit mode, the tile checks, the tabs.
class ClEditorRules {
public:
    static constexpr const char *PNL_IMG_TILE_EDIT = "pl___t203";
    static int editMode(const EditJobLister &jobs, const jobmodel::XmlLayout *layout);
    // The single tiled job when the model tiles; none otherwise.
    static std::shared_ptr<EditJobStructure> tilingEditJob(const EditJobLister &jobs);
    // The tile parameter checks; false after the warning(s).
    static bool checkTileParam(AbJobEditor &editor, const EditJobStructure *job);
    static bool checkTileOverlap(AbJobEditor &editor, const jobmodel::XmlPrint *print,
                                 const jobmodel::AbXmlArea &area, const EditJobStructure *job);
    // The image/tile switch of both colour kinds; flat chooses the flatbed panes.
    static void switchEditMode(AbJobEditor &editor, bool flat);
};

class AbVrClJobEditor : public AbVrtclJobEditor {
    Q_OBJECT

public:
    bool _checkParam() override;
    bool _checkJobArrangement() override;
    // Tiling switched on or off: the image pane and the tile pane change places.
    void reportEditModeChanged() override;
    bool _checkJobOverlap() override;
    virtual bool _checkTileParam();
    virtual std::shared_ptr<EditJobStructure> _getTilingEditJob() const;

protected:
    using AbVrtclJobEditor::AbVrtclJobEditor;
    jobstore::AbEditableDirControler *_getDirControler() const override;
    void _setEditMode() override;
    QList<QPair<QString, QString>> _getTabClasses() const override;
    void _setTarget() override;
    void _arrangementAddJob(const QStringList &jobSubDirs) override;
};

class AbFlClJobEditor : public AbFlatJobEditor {
    Q_OBJECT

public:
    bool _checkParam() override;
    bool _checkJobArrangement() override;
    void reportEditModeChanged() override;
    void refreshParamRelatedColleague(const void *document) override;
    void addJobDir(const QStringList &jobSubDirs) override;
    bool _checkJobOverlap() override;
    virtual bool _checkTileParam();
    virtual std::shared_ptr<EditJobStructure> _getTilingEditJob() const;
    virtual bool _checkSpecialColorComposition();

protected:
    using AbFlatJobEditor::AbFlatJobEditor;
    jobstore::AbEditableDirControler *_getDirControler() const override;
    void _setEditMode() override;
    QList<QPair<QString, QString>> _getTabClasses() const override;
    void _setTarget() override;
    void _arrangementAddJob(const QStringList &jobSubDirs) override;
};

class AbVrApJobEditor : public AbVrtclJobEditor {
    Q_OBJECT

protected:
    using AbVrtclJobEditor::AbVrtclJobEditor;
    jobstore::AbEditableDirControler *_getDirControler() const override;
    void _setEditMode() override { i_iEditMode = JOB_EDIT_MODE_PAGE; }
    QList<QPair<QString, QString>> _getTabClasses() const override;
};

class AbVrRpJobEditor : public AbVrtclJobEditor {
    Q_OBJECT

protected:
    QList<QWidget *> _relatedTabs(DocumentKind kind) const override;
    using AbVrtclJobEditor::AbVrtclJobEditor;
    jobstore::AbEditableDirControler *_getDirControler() const override;
    void _setEditMode() override { i_iEditMode = JOB_EDIT_MODE_PAGE; }
    QList<QPair<QString, QString>> _getTabClasses() const override;
};

class AbFlApJobEditor : public AbFlatJobEditor {
    Q_OBJECT

protected:
    using AbFlatJobEditor::AbFlatJobEditor;
    jobstore::AbEditableDirControler *_getDirControler() const override;
    void _setEditMode() override { i_iEditMode = JOB_EDIT_MODE_PAGE; }
    QList<QPair<QString, QString>> _getTabClasses() const override;
};

class AbFlRpJobEditor : public AbFlatJobEditor {
    Q_OBJECT

protected:
    QList<QWidget *> _relatedTabs(DocumentKind kind) const override;
    using AbFlatJobEditor::AbFlatJobEditor;
    jobstore::AbEditableDirControler *_getDirControler() const override;
    void _setEditMode() override { i_iEditMode = JOB_EDIT_MODE_PAGE; }
    QList<QPair<QString, QString>> _getTabClasses() const override;
};

// The model classes: two constructors that pass to the base and run the open sequence.
template <class Base> class ModelJobEditor final : public Base {
public:
    explicit ModelJobEditor(const QString &layoutSubDir) : Base(layoutSubDir, nullptr)
    {
        this->_open();
    }
    ModelJobEditor(const QString &layoutSubDir, const QStringList &jobSubDirs)
        : Base(layoutSubDir, &jobSubDirs)
    {
        this->_open();
    }
    ~ModelJobEditor() override { this->joinSaver(); }
};

// The kind base a model editor is made on.
enum class EditorBase {
    RollColor,         // AbVrClJobEditor
    FlatbedColor,      // AbFlClJobEditor
    RollAppSeparation, // AbVrApJobEditor
    RollRipSeparation, // AbVrRpJobEditor
};

// The compiled class table: (class name without package, kind base) of every model editor.
struct EditorClassEntry {
    const char *sName;
    EditorBase eBase;
};
extern const EditorClassEntry c_oEditorClass_a[34];

// Files one model editor under "rip.editor." + its name; false when the name was already filed.
// A base that is none of the four is refused with std::invalid_argument naming the class, and
// nothing is filed.
bool registerEditorClass(const EditorClassEntry &entry);
// Files every model editor; true when all were filed. An entry refused is logged and left out.
bool registerEditorClasses();
void unregisterEditorClasses();

} // namespace kelp::editor
