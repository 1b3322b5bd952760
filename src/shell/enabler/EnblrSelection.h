// What the enable checkers read of the main window at the moment of a question: the active job
// table and its selected rows, the print method the job list shows and that method's directory
// controller, and the job and layout folders behind the selected rows. Also the refusal that
// shows a checker's advice. A snapshot made per question on the GUI thread; holds no state
// between questions.
#pragma once

#include "shell/JobInfo.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>
#include <memory>

namespace kelp::jobmodel {
class XmlLayout;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::jobstore {
class AbDirControler;
class AbEditableDirControler;
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::shell {

class AbJobTableModel;
class ExecListTableModel;
class IfMainWindowMediator;

class EnblrSelection {
public:
    // Reads the installed main window; isReady is false while there is none (or it has no
    // tabler yet), and then every other reader answers nothing.
    EnblrSelection();

    bool isReady() const { return i_oMediator != nullptr && i_tmdActive != nullptr; }
    AbJobTableModel *getActiveModel() const { return i_tmdActive; }
    // The active model when it lists a printer's executing jobs; null for a job list.
    ExecListTableModel *getExecModel() const;
    // The active table's selected rows, ascending.
    const QList<int> &getSelectedRows() const { return i_iRow_l; }
    int getSelectedCount() const { return int(i_iRow_l.size()); }
    // The print method the job list shows (also while an executing-job tab is active).
    int getMethod() const { return i_idxMethod; }
    jobstore::AbDirControler *getDirControler() const { return i_ctlrDir; }
    // The directory controller when it is an editable one ("Cl", "Ap", "Rp"), else null.
    jobstore::AbEditableDirControler *getEditableDirControler() const;

    // The rows of the selected jobs in row order; an abnormal return when a row has gone.
    QList<JobInfo> requireSelectedJobs() const;
    // The job folder of the method's controller; an abnormal return when there is none.
    std::shared_ptr<jobstore::JobDir> requireJobDir(const QString &subDir) const;
    // The layout folder of the job and its documents; abnormal returns when missing (no
    // editable controller, no folder, an unreadable document).
    std::shared_ptr<jobstore::LayoutDir> requireLayoutDir(jobstore::JobDir &job) const;
    static jobmodel::XmlLayout &requireLayoutParam(jobstore::LayoutDir &layout);
    static jobmodel::XmlPrint &requirePrintParam(jobstore::LayoutDir &layout);

    // The answer of a checker that refuses a selection in which the layout of some job meets
    // refused: false without a main window, true for printer-command files (they have no
    // layouts), else a refusal with the key's advice when a layout meets it, or on a failure to
    // read one.
    static bool refuseAnyLayout(bool showMessage, const char *key,
                                const std::function<bool(const jobmodel::XmlLayout &)> &refused);

    // Whether any job placed in the layout has special-colour or clear composition set; an
    // abnormal return when one of them cannot be read.
    bool isAnyJobComposingSpecial(const jobmodel::XmlLayout &layout) const;

    // The capability table of the printer's model; null for a printer nobody registered.
    static std::shared_ptr<settings::AbPropModel> findModelProperty(int printerNo);
    // Whether the printer's model composes special colours automatically (simultaneously or
    // in layers); false for an unknown printer.
    static bool isSpecialColorCompositionable(int printerNo);

    // With showMessage, shows the message text of the key (formatted with args) as an advice
    // line of the main window. Answers false, so a checker can return it as its refusal.
    static bool refuse(bool showMessage, const char *key, const QVariantList &args = {});
    // The message text of the key, formatted with args when there are any.
    static QString messageText(const char *key, const QVariantList &args = {});
    // Hands the exception being handled to the central handler (which logs what is not a
    // plain refusal); answers false. Call only inside a catch block.
    static bool refuseOnFailure();

private:
    IfMainWindowMediator *i_oMediator = nullptr;
    AbJobTableModel *i_tmdActive = nullptr;
    QList<int> i_iRow_l;
    int i_idxMethod = -1;
    jobstore::AbDirControler *i_ctlrDir = nullptr;
};

} // namespace kelp::shell
