/*
 * Checks that the profiles and adjustment files used by a job, the editor or a condition are
 * there, and moves colour and image settings between edit documents. check() passes each requested
 * check to passes(), which prepares the message and tests the document, and collects those that
 * fail. The copying functions change the target document in place and keep no state of their own,
 * so the caller decides whether to check first and when to save.
 */
#include "conditionwindow/ConditionParamTransfer.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "foundation/values/DimDouble.h"

#include <cmath>

namespace kelp::conditionwindow {

namespace {

using Check = ConditionParamTransfer::Check;
using Failure = ConditionParamTransfer::Failure;

// Whether the check holds, and the failure it reports otherwise.
bool passes(Check check, const ConditionParamTransfer::Documents &d, Failure &failure)
{
    // Each case fills the failure before testing, so it is set even when the check holds; check()
    // then drops it. With a missing document the message is still built, with empty text for the
    // file name, and the short-circuit makes the test false.
    const jobmodel::XmlEdit *job = d.pJob;
    const jobmodel::XmlEdit *cnd = d.pConditionEdit;
    const jobmodel::XmlPrint *editorPrint = d.pEditorPrint;
    const jobmodel::XmlPrint *cndPrint = d.pConditionPrint;
    const QString &name = d.sConditionName;
    switch (check) {
    case Check::JobRgb:
        failure = {QStringLiteral("EJ1_EDT023_NO_RGB_PROFILE"), {d.sJobName}};
        return job && job->isInstalledRgbProfile();
    case Check::JobCmyk:
        failure = {QStringLiteral("EJ1_EDT024_NO_CMYK_PROFILE"), {d.sJobName}};
        return job && job->isInstalledCmykProfile();
    // The job names the file, but the look-up also takes the editor's print document. The
    // condition checks below pair the condition's edit document with its own print document
    // instead.
    case Check::JobColorAdjust:
        failure = {QStringLiteral("EJ2_EDT015_NO_ADJ_COLOR"),
                   {job ? job->getColorAdjustFile() : QString(), d.sJobName}};
        return job && job->isExistColorAdjustFile(editorPrint);
    case Check::JobSeparationAdjust:
        failure = {QStringLiteral("EJ2_EDT015_NO_ADJ_COLOR"),
                   {job ? job->getSeparationAdjustFile() : QString(), d.sJobName}};
        return job && job->isExistSeparationAdjustFile(editorPrint);
    case Check::JobReplace:
        failure = {QStringLiteral("EJ2_EDT037_NO_ADJ_REPLACE"),
                   {job ? job->getColorReplaceFile() : QString(), d.sJobName}};
        return job && job->isExistColorReplaceFile(editorPrint);
    // Runs the same test as ConditionSpecial; only the message key differs, so the two actions can
    // report it in their own words.
    case Check::ConditionSpecialUpdate:
        failure = {QStringLiteral("EJ2_EDT050_NO_ADJ_SPECIAL_COLOR"),
                   {cnd ? cnd->getSpecialColorAdjustFile() : QString(), name}};
        return cnd && cnd->isExistSpecialColorAdjustFile(cndPrint);
    // The message takes no arguments, as the editor's print document has no job or condition name
    // to show. iProfileKind selects which device profiles are tested.
    case Check::EditorProfile:
        failure = {QStringLiteral("EJ0_EDT025_NO_DEV_PROFILE"), {}};
        return editorPrint && editorPrint->isInstalledProfile(d.iProfileKind);
    case Check::EditorDeviceAdjust:
        failure = {QStringLiteral("EJ1_EDT016_NO_ADJ_DEVICE"),
                   {editorPrint ? editorPrint->getDeviceAdjustSet() : QString()}};
        return editorPrint && editorPrint->isExistDeviceAdjustFile();
    case Check::ConditionRgb:
        failure = {QStringLiteral("EJ1_JOB420_NO_RGB_PROFILE"), {name}};
        return cnd && cnd->isInstalledRgbProfile();
    case Check::ConditionCmyk:
        failure = {QStringLiteral("EJ1_JOB421_NO_CMYK_PROFILE"), {name}};
        return cnd && cnd->isInstalledCmykProfile();
    case Check::ConditionColorAdjust:
        failure = {QStringLiteral("EJ2_JOB410_NO_ADJ_COLOR"),
                   {cnd ? cnd->getColorAdjustFile() : QString(), name}};
        return cnd && cnd->isExistColorAdjustFile(cndPrint);
    case Check::ConditionSeparationAdjust:
        failure = {QStringLiteral("EJ2_JOB410_NO_ADJ_COLOR"),
                   {cnd ? cnd->getSeparationAdjustFile() : QString(), name}};
        return cnd && cnd->isExistSeparationAdjustFile(cndPrint);
    case Check::ConditionReplace:
        failure = {QStringLiteral("EJ2_JOB413_NO_ADJ_REPLACE"),
                   {cnd ? cnd->getColorReplaceFile() : QString(), name}};
        return cnd && cnd->isExistColorReplaceFile(cndPrint);
    case Check::ConditionSpecial:
        failure = {QStringLiteral("EJ2_JOB414_NO_ADJ_SPECIAL_COLOR"),
                   {cnd ? cnd->getSpecialColorAdjustFile() : QString(), name}};
        return cnd && cnd->isExistSpecialColorAdjustFile(cndPrint);
    case Check::ConditionProfile:
        failure = {QStringLiteral("EJ1_JOB422_NO_DEV_PROFILE"), {name}};
        return cndPrint && cndPrint->isInstalledProfile(d.iProfileKind);
    case Check::ConditionDeviceAdjust:
        failure = {QStringLiteral("EJ2_JOB411_NO_ADJ_DEVICE"),
                   {cndPrint ? cndPrint->getDeviceAdjustSet() : QString(), name}};
        return cndPrint && cndPrint->isExistDeviceAdjustFile();
    }
    // Reached only by a value outside the enumeration, which counts as failed. The switch has no
    // default, so a compiler can warn when a new Check has no case.
    return false;
}

bool quarterTurned(int degrees)
{
    // True for 90, 270 and -90, false for 0, 180 and 360: the remainder's sign does not matter
    // when it is compared with 0.
    return degrees % 180 != 0;
}

} // namespace

QList<Failure> ConditionParamTransfer::check(std::initializer_list<Check> checks,
                                             const Documents &docs)
{
    QList<Failure> failures;
    // Messages come out in the order the caller lists the checks, and an empty result means that
    // all of them held.
    for (Check c : checks) {
        Failure failure;
        if (!passes(c, docs, failure))
            failures.append(failure);
    }
    return failures;
}

void ConditionParamTransfer::copyColorSettings(const jobmodel::XmlEdit &from,
                                               jobmodel::XmlEdit &to, bool colorMethod)
{
    // The apply calls write into their argument: the object they are called on is the source.
    from.applyColorMatching(to);
    if (colorMethod) {
        from.applySpecialColorAdjust(to);
        to.setColorAdjustFile(from.getColorAdjustFile());
        to.setColorReplaceFile(from.getColorReplaceFile());
        to.setSpecialColorAdjustFile(from.getSpecialColorAdjustFile());
    } else {
        // Each branch leaves the other's file names in the target as they were, so a separation
        // copy does not blank the colour-adjust name.
        to.setSeparationAdjustFile(from.getSeparationAdjustFile());
    }
}

void ConditionParamTransfer::replaceAdjustNames(const QList<jobmodel::XmlEdit *> &jobs,
                                                const jobmodel::XmlEdit &condition)
{
    for (jobmodel::XmlEdit *job : jobs) {
        if (!job)
            continue;
        // The job's own name decides whether it is replaced, not the condition's. A condition with
        // an empty name therefore empties the job's name too. The two names are handled
        // independently.
        if (!job->getColorReplaceFile().isEmpty())
            job->setColorReplaceFile(condition.getColorReplaceFile());
        if (!job->getSpecialColorAdjustFile().isEmpty())
            job->setSpecialColorAdjustFile(condition.getSpecialColorAdjustFile());
    }
}

void ConditionParamTransfer::applyImage(const jobmodel::XmlEdit &condition, jobmodel::XmlEdit &job)
{
    // Rotation, size and percentages are taken before applyBasics() changes the job; read
    // afterwards, the old size would be divided by the new percentages.
    const int oldRotate = job.getRotate().value_or(0);
    const std::optional<foundation::DimDouble> scale = job.getScale();
    const std::optional<foundation::DimDouble> ratio = job.getScaleRatio();
    // The full size at 100 %, in the orientation the new percentages refer to. A percent of 0
    // leaves no full size to compute: the job keeps its size.
    std::optional<foundation::DimDouble> full;
    // Example: 50 x 30 at 50 % each way gives 100 x 60. If the job was turned by 90 degrees, the
    // sides are swapped to 60 x 100, the unturned full size.
    if (scale && ratio && ratio->getWidth() != 0.0 && ratio->getHeight() != 0.0) {
        double width = scale->getWidth() / ratio->getWidth() * 100.0;
        double height = scale->getHeight() / ratio->getHeight() * 100.0;
        if (quarterTurned(oldRotate))
            std::swap(width, height);
        full = foundation::DimDouble(width, height);
    }
    condition.applyBasics(job);
    const std::optional<foundation::DimDouble> newRatio = job.getScaleRatio();
    // The basic settings are already applied at this point; only the size computation is skipped.
    if (!full || !newRatio)
        return;
    const int newRotate = job.getRotate().value_or(0);
    // Continuing the example with a full size of 60 x 100 and new percentages of 200: rotation 0
    // gives 120 x 200, and rotation 90 swaps the sides first and gives 200 x 120.
    const double width = quarterTurned(newRotate) ? full->getHeight() : full->getWidth();
    const double height = quarterTurned(newRotate) ? full->getWidth() : full->getHeight();
    job.setScale(foundation::DimDouble(newRatio->getWidth() * width / 100.0,
                                       newRatio->getHeight() * height / 100.0));
}

} // namespace kelp::conditionwindow
