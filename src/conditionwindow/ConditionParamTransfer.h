// What the condition window's tabs move between the jobs in the job editor and a saved
// condition, and the checks that come before: pure functions over the edit and print
// documents, so each rule is testable without a window. Any thread, on documents the caller
// owns.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <initializer_list>

namespace kelp::jobmodel {
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel

namespace kelp::conditionwindow {

class ConditionParamTransfer {
public:
    // The checks of the colour and print actions, each with its message.
    enum class Check {
        JobRgb,
        JobCmyk,
        JobColorAdjust,
        JobSeparationAdjust,
        JobReplace,
        ConditionSpecialUpdate,
        EditorProfile,
        EditorDeviceAdjust,
        ConditionRgb,
        ConditionCmyk,
        ConditionColorAdjust,
        ConditionSeparationAdjust,
        ConditionReplace,
        ConditionSpecial,
        ConditionProfile,
        ConditionDeviceAdjust,
    };
    // The documents a check reads; a check whose document is missing fails.
    struct Documents {
        const jobmodel::XmlEdit *pJob = nullptr;
        const jobmodel::XmlPrint *pEditorPrint = nullptr;
        const jobmodel::XmlEdit *pConditionEdit = nullptr;
        const jobmodel::XmlPrint *pConditionPrint = nullptr;
        QString sConditionName;
        // The job's name in the job messages; empty when the editor does not tell it.
        QString sJobName;
        // 0 for the colour method's device profiles, 1 for the separation methods'.
        int iProfileKind = 0;
    };
    struct Failure {
        QString sKey;
        QVariantList oArgument_l;
        bool operator==(const Failure &) const = default;
    };

    // Runs every check in order and returns the failures (all of them, so the operator sees
    // every problem at once).
    static QList<Failure> check(std::initializer_list<Check> checks, const Documents &docs);

    // Colour matching, special-colour adjustment and the colour-adjust, replacement and
    // special-colour file names (colour method), or colour matching and the separation-adjust
    // file name (separation methods).
    static void copyColorSettings(const jobmodel::XmlEdit &from, jobmodel::XmlEdit &to,
                                  bool colorMethod);
    // In every job, a non-empty replacement or special-colour file name becomes the
    // condition's; empty names stay empty.
    static void replaceAdjustNames(const QList<jobmodel::XmlEdit *> &jobs,
                                   const jobmodel::XmlEdit &condition);
    // The condition's basic image settings into the job, with the job's scale size recomputed
    // from its full size (scale size / percent, turned with the job's old rotation) and the new
    // percentages and rotation. A job whose percent is 0 keeps its size.
    static void applyImage(const jobmodel::XmlEdit &condition, jobmodel::XmlEdit &job);

private:
    ConditionParamTransfer() = delete;
};

} // namespace kelp::conditionwindow
