// The job editor's colour and conditions tabs on `make run`'s demo installation for the roll
// (010501): the first open of a job on an installation no editor was open on makes them at once,
// a later open, in the same process or the first of a new one on that installation, makes each
// when it is first shown. Both opens leave the job's and the layout's working documents alike,
// after the open and after each of those tabs is shown, for a vector job, a picture job and a
// two-page job (whose colour tab lists pages); and the later open's window has the first one's
// size and limits.
#include "DemoProgramTest.h"
#include "EditorSteps.h"

#include "color/ui/ColorEditFrames.h"
#include "printcondition/ui/AbConditionsPanel.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelp::startuptest::hiddentab {
namespace {

// The working documents of the open editor, as copies.
struct Documents {
    std::vector<std::unique_ptr<settings::AbXmlProperty>> oDocument_l;

    static Documents of(const editor::AbJobEditor &window)
    {
        Documents copies;
        copies.oDocument_l.push_back(window.getEditingPrintParam()->clone());
        copies.oDocument_l.push_back(window.getEditingAreaParam()->clone());
        copies.oDocument_l.push_back(window.getEditingLayoutParam()->clone());
        for (jobmodel::XmlEdit *edit : window.getEditingAllEditParams())
            copies.oDocument_l.push_back(edit->clone());
        return copies;
    }
    // The names of the documents that differ from other's, in order.
    std::string differences(const Documents &other) const
    {
        static const char *const c_pName_a[] = {"print", "area", "layout"};
        std::string names;
        if (other.oDocument_l.size() != oDocument_l.size())
            return "the number of documents";
        for (size_t i = 0; i < oDocument_l.size(); ++i)
            if (!oDocument_l.at(i)->equals(other.oDocument_l.at(i).get()))
                names += (i < 3 ? std::string(c_pName_a[i]) : "edit " + std::to_string(i - 2)) + " ";
        return names;
    }
};

class HiddenTabStartTest : public DemoProgramTest {
protected:
    HiddenTabStartTest() : i_oModel("KELP_DEMO_MODEL", QStringLiteral("010501")) {}

    editor::AbJobEditor *openOn(EditorSteps &steps, const QString &file)
    {
        steps.edit({file});
        if (!test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
            return nullptr;
        QCoreApplication::processEvents();
        return EditorSteps::openEditor();
    }

    void close(editor::AbJobEditor &window)
    {
        window.reportCancelEdit();
        EXPECT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
            << test::str(said());
    }

    test::ScopedEnv i_oModel;
};

TEST_F(HiddenTabStartTest, TabsMadeWhenShownLeaveTheDocumentsAsTabsMadeAtTheOpen)
{
    struct Case {
        const char *name;
        const char *file;
        const char *fixture;
        bool newProcess; // the later open is the first of a new process on the installation
    };
    const Case cases[] = {
        {"Vector", "tones.pdf", "rip/mid-tones.pdf", false},
        {"Picture", "cmyk.tif", "rip/cmyk.tif", true},
        {"TwoPages", "two-pages.pdf", "rip/two-pages.pdf", true},
    };
    const char *const tabKeys[] = {editor::AbJobEditor::PNL_COLOR_EDIT,
                                   editor::AbJobEditor::PNL_CONDITIONS};
    runProgram([&] {
        started();
        if (HasFatalFailure())
            return;
        for (const Case &c : cases) {
            spool(QLatin1String(c.file), QLatin1String(c.fixture));
            if (HasFatalFailure())
                return;
        }
        EditorSteps steps(*i_pWindow, *i_pList);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // The first open makes every tab at once.
            editor::AbJobEditor::forgetTabRooms();
            editor::AbJobEditor *first = openOn(steps, QLatin1String(c.file));
            ASSERT_NE(first, nullptr) << test::str(said());
            const Documents opened = Documents::of(*first);
            const QSize minimum = first->minimumSize();
            const QSize size = first->size();
            std::vector<Documents> shown;
            for (const char *key : tabKeys) {
                ASSERT_NE(EditorSteps::showTab(*first, key), nullptr) << key;
                shown.push_back(Documents::of(*first));
            }
            close(*first);
            if (c.newProcess)
                editor::AbJobEditor::forgetTabRoomsOfProcess();

            editor::AbJobEditor *later = openOn(steps, QLatin1String(c.file));
            ASSERT_NE(later, nullptr) << test::str(said());
            auto *tabs = later->findChild<QTabWidget *>(QStringLiteral("tp_______"));
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(later->findChild<color::AbColorEditPanel *>(), nullptr)
                << "the colour tab is made before it is shown";
            EXPECT_EQ(later->findChild<printcondition::AbConditionsPanel *>(), nullptr)
                << "the conditions tab is made before it is shown";
            EXPECT_EQ(later->minimumSize(), minimum);
            EXPECT_EQ(later->size(), size);
            EXPECT_EQ(Documents::of(*later).differences(opened), "") << "after the open";
            for (size_t i = 0; i < std::size(tabKeys); ++i) {
                ASSERT_NE(EditorSteps::showTab(*later, tabKeys[i]), nullptr) << tabKeys[i];
                EXPECT_EQ(Documents::of(*later).differences(shown.at(i)), "")
                    << "after " << tabKeys[i] << " is shown";
            }
            EXPECT_EQ(later->minimumSize(), minimum);
            close(*later);
        }
    });
}

} // namespace
} // namespace kelp::startuptest::hiddentab
