// Whether the jobs selected in the job list may be edited together: as the jobs of a new job
// editor, or as additions to the one already open. Refuses, naming the job's input file, every
// job the shared editor cannot handle (several pages, clear inks, copies, panels, tiles,
// automatic white or special-colour composition), a layered composition among several layouts
// and, when adding, a job of another printer than the editor's. Asked by the job-edit command.
#pragma once

#include "gui/IfEnableChecker.h"

#include <QtCore/QList>

namespace kelp::jobmodel {
class XmlEdit;
class XmlLayout;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::jobstore {
class JobDir;
}

namespace kelp::shell {

class EnblrSelection;

class EnblrSimultaneouslyEdit final : public gui::IfEnableChecker {
public:
    static EnblrSimultaneouslyEdit &getInstance();
    // With a job editor open, whether the selected jobs may be added to it; otherwise whether
    // they may be opened together.
    bool isEnabled(bool showMessage) override;

private:
    EnblrSimultaneouslyEdit() = default;

    bool _isOpenEnabled(bool showMessage);
    bool _isAppendEnabled(bool showMessage);
    // The special-colour test of one selected job: its printer (not a vertical one) composes
    // special colours automatically, and either first is set and the layout's print document
    // overprints special colours, or a job placed in the layout composes special colours or
    // clear.
    static bool _checkSpecialColorComposition(int printerNo, const EnblrSelection &selection,
                                              const jobmodel::XmlLayout &layout,
                                              const jobmodel::XmlPrint &print, bool first);
    // The same test of the open editor, over the edit documents under edit and its print
    // document.
    static bool _checkEditingSpecialColorComposition(int printerNo,
                                                     const QList<const jobmodel::XmlEdit *> &edits,
                                                     const jobmodel::XmlPrint *print);
    // Whether the print document's special ink set holds a clear ink, on a printer that composes
    // special colours automatically.
    static bool _isContainClear(int printerNo, const jobmodel::XmlPrint *print);
    // The per-job tests in their order; false (and the message, {0} the job's input file) at the
    // first that fails.
    static bool _checkJob(bool showMessage, jobstore::JobDir &job, int printerNo,
                          const jobmodel::XmlPrint &print, bool specialColor);
    // The refusals of the edit document's copies, panels, tiles and white composition, then of
    // the special-colour test; false at the first.
    static bool _checkEdit(bool showMessage, const jobmodel::XmlEdit &edit, bool specialColor,
                           const QString &inputName);
    // Several jobs are edited together in the colour method only.
    static bool _checkMethod(bool showMessage, int method);
};

} // namespace kelp::shell
