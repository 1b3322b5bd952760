// Fixture of the layout edit sub-panel tests: jobs under edit with a source page of a given size
// (spool resolution 25.4 dpi, so dots are millimetres), a mediator that records every report in
// order, and helpers that type into the panels' widgets as an operator would.
#pragma once

#include "EditorTestSupport.h"

#include "editor/IfBasicMediator.h"
#include "editor/IfClImgMediator.h"
#include "editor/IfCompositeDischargeMediator.h"
#include "editor/IfImgMediator.h"
#include "editor/IfPlaceMediator.h"
#include "editor/IfSpBasicMediator.h"
#include "editor/IfVrPlaceMediator.h"
#include "editor/ImageEditState.h"

#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/NumberSpinner.h"

#include <QtCore/QLocale>
#include <QtCore/QStringList>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace kelp::foundation {
inline void PrintTo(const DimDouble &size, std::ostream *os)
{
    *os << "(" << size.getWidth() << ", " << size.getHeight() << ")";
}
} // namespace kelp::foundation

namespace kelp::editor::editortest {

class RecordingMediator final : public IfBasicMediator,
                                public IfSpBasicMediator,
                                public IfImgMediator,
                                public IfClImgMediator,
                                public IfPlaceMediator,
                                public IfVrPlaceMediator,
                                public IfCompositeDischargeMediator {
public:
    void reportChangeScaleValid() override { calls << QStringLiteral("ScaleValid"); }
    void reportChangeScale() override { calls << QStringLiteral("Scale"); }
    void reportChangeRotate() override { calls << QStringLiteral("Rotate"); }
    void reportChangeMove() override { calls << QStringLiteral("Move"); }
    void reportChangeMirror() override { calls << QStringLiteral("Mirror"); }
    void reportChangeFixedRatio() override { calls << QStringLiteral("FixedRatio"); }
    void reportChangeCopyPitch() override { calls << QStringLiteral("CopyPitch"); }
    void reportChangeCopyMargin() override { calls << QStringLiteral("CopyMargin"); }
    void reportChangeCopyIntervalWay() override { calls << QStringLiteral("CopyIntervalWay"); }
    void reportChangeCopyCount() override { calls << QStringLiteral("CopyCount"); }
    void reportChangeReverse() override { calls << QStringLiteral("Reverse"); }
    void reportChangeTriming() override { calls << QStringLiteral("Triming"); }
    void reportChangeEdge() override { calls << QStringLiteral("Edge"); }
    void reportChangeCutLine() override { calls << QStringLiteral("CutLine"); }
    void reportPressRearrange() override { calls << QStringLiteral("Rearrange"); }
    void reportChangeNest() override { calls << QStringLiteral("Nest"); }
    void reportChangeAlignMargin() override { calls << QStringLiteral("AlignMargin"); }
    void reportChangeCenter() override { calls << QStringLiteral("Center"); }
    void reportChangeAutoDischarge() override { calls << QStringLiteral("AutoDischarge"); }

    QStringList calls;
};

// Reports in order, readable in a failure message.
inline std::string reportsOf(const QStringList &calls)
{
    return calls.join(QLatin1Char(',')).toStdString();
}


class SubPanelFixture : public EditorFixture {
protected:
    // Lengths typed in millimetres unless a test switches the unit before making its panel.
    SubPanelFixture() { i_pEnv->setLengthUnit(0); }

    // A job whose source page is pageW x pageH mm, at ratio (100 %, 100 %) and that size unless
    // configure says otherwise.
    std::shared_ptr<EditJobStructure> pageJob(const QString &key, double pageW, double pageH,
                                              const std::function<void(XmlEdit &)> &configure = {})
    {
        auto job = makeJob(key, pageW, pageH, [&](XmlEdit &edit) {
            edit.setScaleRatio(DimDouble(100.0, 100.0));
            edit.setScaling(true);
            if (configure)
                configure(edit);
        });
        auto *spool = job->getSpoolInfo();
        spool->setScanDpi(25.4);
        spool->setFeedDpi(25.4);
        spool->setPaperSize(QSize(int(pageW), int(pageH)));
        spool->setPreviewSize(QSize(int(pageW), int(pageH)));
        return job;
    }

    template <class T> static T *widget(QWidget &panel, const char *key)
    {
        T *found = panel.findChild<T *>(QString::fromLatin1(key));
        EXPECT_NE(found, nullptr) << key;
        return found;
    }

    // The operator types text into the field and leaves it.
    static void type(gui::NumberSpinner *spinner, double value)
    {
        spinner->getTextField()->setText(QLocale().toString(value, 'f', 4));
        spinner->commitEdit();
    }
    static void type(gui::AbLengthSpinnerExPanel *spinner, double value)
    {
        type(spinner->getSpinner(), value);
    }
    static QString shown(gui::AbLengthSpinnerExPanel *spinner)
    {
        return spinner->getTextField()->text();
    }

    static bool sameDocument(const XmlEdit &before, const std::shared_ptr<EditJobStructure> &job)
    {
        return before.equals(job->getEditParam());
    }
    static std::unique_ptr<XmlEdit> snapshot(const std::shared_ptr<EditJobStructure> &job)
    {
        std::unique_ptr<settings::AbXmlProperty> copy = job->getEditParam()->clone();
        return std::unique_ptr<XmlEdit>(static_cast<XmlEdit *>(copy.release()));
    }

    RecordingMediator i_oMediator;
    ImageEditState i_oState;
};

} // namespace kelp::editor::editortest
