// Fixture of the layout engine tests: the job store's test installation, the editor's method,
// and jobs under edit built in memory from edit parameters (job folder handles whose documents
// are set, not read), each with its entry in one working layout, on one print and area document.
#pragma once

#include "../jobstore/JobStoreTestSupport.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"

#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QDir>

#include <functional>
#include <memory>
#include <vector>

namespace kelp::editor::editortest {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;
using jobmodel::XmlEdit;

class EditorFixture : public jobstore::jobstoretest::JobStoreFixture {
protected:
    EditorFixture()
    {
        EditorControler::disposeInstance();
        EditorControler::getInstance().setMethod(0);
        i_oPrint.setDefaults();
        i_oArea.setDefaults();
        setArea(1000.0, 2000.0);
    }
    ~EditorFixture() override { EditorControler::disposeInstance(); }

    // Print area at (0, 0), start policies, origin (0, 0).
    void setArea(double width, double height, int scanPolicy = 0, int feedPolicy = 0,
                 PtDouble origin = PtDouble(0.0, 0.0))
    {
        i_oArea.setPrintArea(RectDouble(0.0, 0.0, width, height));
        i_oArea.setPlacePolicyScan(scanPolicy);
        i_oArea.setPlacePolicyFeed(feedPolicy);
        i_oArea.setOrgPosition(origin);
    }

    // A one-page job whose scaled size is width x height mm, with its layout entry; configure
    // changes the edit parameters before the job is made.
    std::shared_ptr<EditJobStructure> makeJob(const QString &key, double width, double height,
                                              const std::function<void(XmlEdit &)> &configure = {},
                                              int pages = 1)
    {
        const QString path = i_oDir.path() + QStringLiteral("/Mem/") + key;
        QDir().mkpath(path);
        auto dir =
            std::make_unique<jobstore::JobDir>(EditorControler::getInstance().getMethod(), path);
        auto spool = std::make_unique<jobmodel::XmlSpool>();
        spool->setDefaults();
        spool->setPages(pages);
        auto rip = std::make_unique<jobmodel::XmlRip>();
        rip->setDefaults();
        QList<int> ripped;
        for (int page = 1; page <= pages; ++page)
            ripped.append(page);
        rip->setPages(ripped);
        auto edit = std::make_unique<XmlEdit>();
        edit->setDefaults();
        edit->setScale(DimDouble(width, height));
        if (configure)
            configure(*edit);
        dir->setSpoolInfo(std::move(spool));
        dir->setRipInfo(std::move(rip));
        dir->setEditParam(std::move(edit));
        if (!i_oLayout.getPosition(key))
            i_oLayout.addJob(key);
        auto job = std::make_shared<EditJobStructure>(&i_oPrint, i_oLayout, *dir);
        i_oJobDir_l.push_back(std::move(dir));
        return job;
    }

    static PtDouble offsetOf(const std::shared_ptr<EditJobStructure> &job)
    {
        return job->getPositionJob()->getOffset().value_or(PtDouble(-9999.0, -9999.0));
    }

    jobmodel::XmlLayout i_oLayout;
    jobmodel::XmlPrint i_oPrint;
    jobmodel::XmlAreaV i_oArea;
    std::vector<std::unique_ptr<jobstore::JobDir>> i_oJobDir_l;
};

} // namespace kelp::editor::editortest
