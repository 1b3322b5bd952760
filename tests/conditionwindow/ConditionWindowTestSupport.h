// The condition window fixture: the condition fixture's installation (printer 1 of a roll model,
// the real condition registries, a hot-folder controller of the test's own), the window classes
// registered as the program's wiring registers them, the installation's real message and
// literal texts, and a job editor of the test's own (documents in memory, the tab switches it
// was asked for). Every guard puts the process-wide state back.
#pragma once

#include "../conditions/ConditionTestSupport.h"

#include "conditionwindow/ConditionWindowWiring.h"
#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/ConditionEditorLink.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/IfInputProfileRegistry.h"
#include "jobmodel/IfPrintProfiles.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/PropConditionWindow.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QTextEdit>

#include <memory>
#include <vector>

namespace kelp::conditionwindow::windowtest {

// The job editor as the tabs see it: jobs, selections and documents set by the test.
class FakeEditor final : public ConditionEditorLink {
public:
    // Registers itself as the process-wide editor link and keeps the one it replaces for the
    // destructor, so such objects have to go in the reverse order of their making.
    FakeEditor() : i_pPrevious(ConditionEditorLink::setInstance(this))
    {
        oPrint.setDefaults();
        oArea.setDefaults();
    }
    ~FakeEditor() override { ConditionEditorLink::setInstance(i_pPrevious); }
    FakeEditor(const FakeEditor &) = delete;
    FakeEditor &operator=(const FakeEditor &) = delete;

    // n jobs at 0°, 100 %, 100 x 50 mm.
    void makeJobs(int n)
    {
        // Each job lives on the heap by itself, so the pointers and references handed out stay
        // valid when a later call makes the vector grow. Jobs are added to those already there.
        for (int i = 0; i < n; ++i) {
            auto job = std::make_unique<jobmodel::XmlEdit>();
            job->setDefaults();
            job->setRotate(0);
            job->setScale(foundation::DimDouble(100, 50));
            job->setScaleRatio(foundation::DimDouble(100, 100));
            oJob_l.push_back(std::move(job));
        }
    }
    jobmodel::XmlEdit &job(int i) { return *oJob_l.at(i); }

    std::shared_ptr<settings::AbPropModel> getModelProperty() const override { return pModel; }
    QList<jobmodel::XmlEdit *> getEditingAllEditParams() const override
    {
        QList<jobmodel::XmlEdit *> all;
        for (const auto &job : oJob_l)
            all.append(job.get());
        return all;
    }
    QList<jobmodel::XmlEdit *> getEditingImageSelectedEditParams() const override
    {
        return _pick(iImageSelected_l);
    }
    QList<jobmodel::XmlEdit *> getEditingColorSelectedEditParams() const override
    {
        return _pick(iColorSelected_l);
    }
    jobmodel::XmlPrint *getEditingPrintParam() const override
    {
        return const_cast<jobmodel::XmlPrint *>(&oPrint);
    }
    jobmodel::AbXmlArea *getEditingAreaParam() const override
    {
        // A document set by the test goes before the built-in one; pArea is not owned and has to
        // live as long as the tabs may ask.
        return pArea ? pArea : const_cast<jobmodel::XmlAreaV *>(&oArea);
    }
    // The calls back into the editor are counted or listed and do nothing else, so a test can
    // check how often a press caused them.
    void rearrangeJobs() override { ++iRearranged; }
    void reportProfileChanged() override { ++iProfileChanged; }
    void refreshParamRelatedColleague(const void *) override { ++iRefreshed; }
    void changeCurrentColleague(const QString &key) override { sShown_l.append(key); }

    std::shared_ptr<settings::AbPropModel> pModel;
    std::vector<std::unique_ptr<jobmodel::XmlEdit>> oJob_l;
    QList<int> iImageSelected_l;
    QList<int> iColorSelected_l;
    jobmodel::XmlPrint oPrint;
    jobmodel::XmlAreaV oArea;
    jobmodel::AbXmlArea *pArea = nullptr;
    int iRearranged = 0;
    int iProfileChanged = 0;
    int iRefreshed = 0;
    QStringList sShown_l;

private:
    QList<jobmodel::XmlEdit *> _pick(const QList<int> &rows) const
    {
        // Keeps the order of the rows, duplicates included; at() throws for a row without a job,
        // so makeJobs() has to come before a selection is read.
        QList<jobmodel::XmlEdit *> picked;
        for (int row : rows)
            picked.append(oJob_l.at(row).get());
        return picked;
    }

    ConditionEditorLink *i_pPrevious;
};

// Every named device profile, input profile and device adjustment is installed, except the
// names the test takes away.
class KnownProfiles final : public jobmodel::IfPrintProfiles,
                            public jobmodel::IfInputProfileRegistry,
                            public jobmodel::IfAdjustPresetRegistry {
public:
    KnownProfiles()
        : i_pPrevPrint(jobmodel::IfPrintProfiles::setInstance(this)),
          i_pPrevInput(jobmodel::IfInputProfileRegistry::setInstance(this)),
          i_pPrevAdjust(jobmodel::IfAdjustPresetRegistry::setInstance(this))
    {
    }
    ~KnownProfiles() override
    {
        jobmodel::IfPrintProfiles::setInstance(i_pPrevPrint);
        jobmodel::IfInputProfileRegistry::setInstance(i_pPrevInput);
        jobmodel::IfAdjustPresetRegistry::setInstance(i_pPrevAdjust);
    }
    KnownProfiles(const KnownProfiles &) = delete;
    KnownProfiles &operator=(const KnownProfiles &) = delete;

    bool isProfileInstalled(int, int, const QString &name) const override
    {
        // An empty name counts as not installed here, unlike in the input-profile overload and the
        // adjustment check below, which refuse just the names in sMissing_s.
        return !name.isEmpty() && !sMissing_s.contains(name);
    }
    bool isProfileExist(int printerNo, int kind, const QString &name) const override
    {
        return isProfileInstalled(printerNo, kind, name);
    }
    QString getProfileName(Kind, std::optional<int>) const override { return QString(); }
    std::optional<int> getProfileCode(Kind, const QString &) const override
    {
        return std::nullopt;
    }
    bool isProfileKnown(Kind, const QString &) const override { return true; }
    bool isProfileInstalled(Kind, const QString &name) const override
    {
        return !sMissing_s.contains(name);
    }
    bool isExistDeviceAdjust(int, const QString &name) const override
    {
        return !sMissing_s.contains(name);
    }

    // Shared by the three registries: a name put in here is missing as a device profile, an input
    // profile and an adjustment at once. isProfileKnown() does not look at it.
    QSet<QString> sMissing_s;

private:
    jobmodel::IfPrintProfiles *i_pPrevPrint;
    const jobmodel::IfInputProfileRegistry *i_pPrevInput;
    const jobmodel::IfAdjustPresetRegistry *i_pPrevAdjust;
};

// The members are built before the constructor body, so the profiles and the editor are registered
// when the wiring is installed. The destructor body runs while they still exist and takes the
// registries and their windows down first.
class ConditionWindowFixture : public conditions::conditiontest::ConditionFixture {
protected:
    ConditionWindowFixture()
    {
        // The installation's own texts after the fixture's, so every key the window uses has
        // its English text.
        for (const char *table : {"Message", "Literal", "ToolTip"}) {
            QFile from(kelp::test::sourcePath(QStringLiteral("install/Localize/%1.properties")
                                                   .arg(QLatin1String(table))));
            QFile to(i_oDir.path() + QStringLiteral("/Localize/%1.properties")
                                         .arg(QLatin1String(table)));
            // The leading line break keeps the first added entry from running on into the
            // fixture's last line. A table that cannot be opened leaves the fixture's texts as
            // they are.
            if (from.open(QIODevice::ReadOnly) && to.open(QIODevice::Append))
                to.write("\n" + from.readAll());
        }
        // Both localizers are reset after the files have grown, so that they read the added texts;
        // a reset before would be too early if something asked for a text in between.
        foundation::MsgLocalizer::resetForTest();
        foundation::LiteralLocalizer::resetForTest();
        // The class registry, the settings and the flag outlive a test, so whatever an earlier one
        // left is cleared before the wiring registers its classes anew.
        settings::PropConditionWindow::disposeInstance();
        foundation::AppStat::getInstance().setHotFolderChanging(false);
        _unregisterWindows();
        ConditionWindowWiring::install();
    }
    ~ConditionWindowFixture() override
    {
        // Workers end before the registries and their windows go.
        waitForChange();
        i_pCtlr_l.clear();
        conditions::conditiontest::disposeConditionRegistries();
        _unregisterWindows();
        settings::PropConditionWindow::disposeInstance();
        foundation::AppStat::getInstance().setHotFolderChanging(false);
    }

    // The method's window of printer 1, opened as the editor's Condition button opens it.
    AbConditionWindowFrame *openWindow(int method = 0)
    {
        std::shared_ptr<conditions::AbEditableConditionControler> ctlr = editable(method);
        // Held until the destructor, so the controller and the window it gave out are not lost
        // when the caller's own pointer goes.
        i_pCtlr_l.push_back(ctlr);
        ctlr->createConditionWindow();
        auto *window = dynamic_cast<AbConditionWindowFrame *>(ctlr->getConditionWindow());
        if (window)
            window->show();
        return window;
    }

    // Lets a running add, remove or hot-folder change end and its end reach the window.
    static void waitForChange()
    {
        // Polls for up to 20 seconds and runs the event loop meanwhile, which a change may need to
        // report its end. It passes at once when nothing is running. The extra round of events
        // afterwards delivers what was posted at the very end.
        QTRY_VERIFY_WITH_TIMEOUT(!foundation::AppStat::getInstance().isHotFolderChanging(), 20000);
        QCoreApplication::processEvents();
    }

    static QString guidance(const AbConditionWindowFrame *window)
    {
        // Handles pending events first, so texts posted to the pane are in it. Without a pane the
        // answer is an empty string, which fails a check for any text.
        QCoreApplication::processEvents();
        auto *pane = qobject_cast<QWidget *>(window->getGuidance());
        auto *text = pane ? pane->findChild<QTextEdit *>() : nullptr;
        return text ? text->toPlainText() : QString();
    }

    static QString text(const char *key, const QVariantList &arguments = {})
    {
        // Takes the expected text from the localizer itself, so the checks hold the key and its
        // arguments and not one wording.
        return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments);
    }

    std::vector<std::shared_ptr<conditions::AbEditableConditionControler>> i_pCtlr_l;
    KnownProfiles i_oProfiles;
    FakeEditor i_oEditor;

private:
    static void _unregisterWindows()
    {
        for (const char *name : {"rip.condition.ClConditionWindow", "rip.condition.ApConditionWindow",
                                 "rip.condition.RpConditionWindow"})
            foundation::ClassRegistry::getInstance().unregisterClass(QString::fromLatin1(name));
    }
};

} // namespace kelp::conditionwindow::windowtest
