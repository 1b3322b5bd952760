/*
 * Chooses painter classes in two stages: the job painter comes from the job's page count and edit
 * settings, and the selection and motion painters then come from the class of that job painter.
 * Null input gives a null result at both stages, so a caller can chain the calls and test the end.
 */
#include "layout/ui/JobPainterBuilder.h"

#include "layout/AbSelectionPainter.h"
#include "layout/JobPainter.h"
#include "layout/JobPainterDuplicate.h"
#include "layout/JobPainterPages.h"
#include "layout/JobPainterPanel.h"
#include "layout/ui/AbMotionPainter.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/XmlEdit.h"

#include <typeinfo>

namespace kelp::layout {

std::shared_ptr<AbJobPainter>
JobPainterBuilder::buildJobPainter(const jobmodel::XmlPrint *print,
                                   const jobmodel::AbXmlArea *area,
                                   const std::shared_ptr<editor::EditJobStructure> &job)
{
    if (!job || job->getEditParam() == nullptr)
        return nullptr;
    const jobmodel::XmlEdit *edit = job->getEditParam();
    // The first match wins, so the order ranks the kinds: a two-page job with three copies gets
    // the pages painter. A page count of 0 goes there too.
    if (job->getPages() != 1)
        return std::make_shared<JobPainterPages>(print, area, job);
    if (edit->queryDuplicate() > 1)
        return std::make_shared<JobPainterDuplicate>(print, area, job);
    if (edit->queryPaneling() != jobmodel::XmlEdit::IDX_PANEL_OFF)
        return std::make_shared<JobPainterPanel>(print, area, job);
    return std::make_shared<JobPainter>(print, area, job);
}

std::shared_ptr<AbSelectionPainter>
JobPainterBuilder::buildSelectionPainter(const std::shared_ptr<AbJobPainter> &painter)
{
    if (!painter)
        return nullptr;
    // typeid on the dereferenced pointer compares the exact dynamic class, so a class derived from
    // JobPainter matches no branch and ends in null. A new painter class needs its own branch here
    // and in buildMotionPainter.
    const std::type_info &type = typeid(*painter);
    if (type == typeid(JobPainter))
        return std::make_shared<JobSelectionPainter>(painter);
    if (type == typeid(JobPainterDuplicate))
        return std::make_shared<DuplicateSelectionPainter>(painter);
    if (type == typeid(JobPainterPanel))
        return std::make_shared<PanelSelectionPainter>(painter);
    if (type == typeid(JobPainterPages))
        return std::make_shared<PagesSelectionPainter>(painter);
    return nullptr;
}

std::shared_ptr<AbMotionPainter>
JobPainterBuilder::buildMotionPainter(const std::shared_ptr<AbJobPainter> &painter)
{
    if (!painter)
        return nullptr;
    const std::type_info &type = typeid(*painter);
    if (type == typeid(JobPainter))
        return std::make_shared<JobMotionPainter>(painter);
    if (type == typeid(JobPainterDuplicate))
        return std::make_shared<DuplicateMotionPainter>(painter);
    if (type == typeid(JobPainterPanel))
        return std::make_shared<PanelMotionPainter>(painter);
    if (type == typeid(JobPainterPages))
        return std::make_shared<PagesMotionPainter>(painter);
    return nullptr;
}

} // namespace kelp::layout
