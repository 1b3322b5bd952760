// Fixture of the print-area and saved-condition tests: an installation with one roll printer and
// one flatbed printer, a status controller per printer whose set-up table and reported media the
// test sets, and a print-area preset registry held in memory. Every seam is put back.
#pragma once

#include "../settings/XmlEnvTestSupport.h"

#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AbTextProperty.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"
#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnStatControlers.h"
#include "settings/XmlEnv.h"

#include <QtCore/QDir>
#include <QtCore/QMap>

#include <gtest/gtest.h>

#include <memory>

namespace kelp::jobmodel::areatest {

constexpr int PRN_ROLL = 1; // 010501, a roll model
constexpr int PRN_FLAT = 2; // 060105, a flatbed model

// The table is built on the first call and lives until the program ends, so the pointer the
// fixture hands to AccessXml::setRegistry stays valid from one test to the next.
inline const settings::BeanRegistry &areaRegistry()
{
    static const settings::BeanRegistry r = [] {
        settings::BeanRegistry reg;
        reg.add(settings::XmlEnv::xmlEnvClass());
        reg.add(XmlSpool::xmlSpoolClass());
        reg.add(XmlEdit::xmlEditClass());
        reg.add(XmlPrint::xmlPrintClass());
        reg.add(XmlAreaF::xmlAreaFClass());
        reg.add(XmlAreaV::xmlAreaVClass());
        return reg;
    }();
    return r;
}

// Holds the media size the printer is said to report. There are no setters, so a new report means
// a new object, and a holder of the earlier one keeps its old numbers.
class FakeStat final : public settings::AbPrnStat {
public:
    FakeStat(qint64 scan, qint64 feed) : i_lScan(scan), i_lFeed(feed) {}
    qint64 getScan() const override { return i_lScan; }
    qint64 getFeed() const override { return i_lFeed; }

private:
    qint64 i_lScan;
    qint64 i_lFeed;
};

// Both pointers are null in a new controller, so the printer has neither set-up nor status until
// setRollSetup or reportMedia fills them in. setPrinting is ignored and isPrinting stays false.
class FakeStatus final : public settings::AbPrnStatControler {
public:
    std::shared_ptr<settings::AbPropPrnSetup> pSetup;
    std::shared_ptr<const settings::AbPrnStat> pStat;

    bool isPrinting() const override { return false; }

    void setPrinting(bool) override {}
    std::shared_ptr<settings::AbPropPrnSetup> getSetupProperty() const override { return pSetup; }
    std::shared_ptr<const settings::AbPrnStat> getStatus() const override { return pStat; }

protected:
    int _getStatusInktype(int) const override { return 0; }
    int _getStatusColorset(int) const override { return 0; }
};

// A preset held in memory only.
class FakeArea final : public settings::AbTextProperty {
public:
    using Keys = settings::IfPrintAreaControler;

    FakeArea() { _setDefaults(); }
    std::unique_ptr<settings::AbTextProperty> clone() const override
    {
        // The copy constructor is private, which std::make_unique could not reach, so the copy is
        // made with new inside the class.
        return std::unique_ptr<settings::AbTextProperty>(new FakeArea(*this));
    }
    // Writes all eight keys at once, so a second call leaves nothing of the first behind.
    void put(double x, double y, double scan, double feed, double orgX, double orgY, int plcyScan,
             int plcyFeed)
    {
        set(QString::fromLatin1(Keys::KEY_AREA_X), x);
        set(QString::fromLatin1(Keys::KEY_AREA_Y), y);
        set(QString::fromLatin1(Keys::KEY_AREA_SCAN), scan);
        set(QString::fromLatin1(Keys::KEY_AREA_FEED), feed);
        set(QString::fromLatin1(Keys::KEY_ORG_X), orgX);
        set(QString::fromLatin1(Keys::KEY_ORG_Y), orgY);
        set(QString::fromLatin1(Keys::KEY_PLCY_SCAN), plcyScan);
        set(QString::fromLatin1(Keys::KEY_PLCY_FEED), plcyFeed);
    }

private:
    FakeArea(const FakeArea &other) = default;
};

// Like the real registry, an unknown name is made with the preset defaults on first access.
class FakeAreas final : public settings::IfPrintAreaControler {
public:
    // Filled by add and also by getAreaProperty, so an entry here does not prove that a test put
    // it there.
    QMap<QString, std::shared_ptr<FakeArea>> oArea_m;
    QStringList sAsked_l;

    std::shared_ptr<settings::AbTextProperty> getAreaProperty(const QString &name) override
    {
        // Recorded before the look-up, so known and unknown names both appear, in the order asked
        // and with repeats.
        sAsked_l.append(name);
        // operator[] inserts a null pointer for an unknown name, and the reference lets the block
        // below fill that same slot. From then on isExistProperty answers true for the name.
        auto &area = oArea_m[name];
        if (!area) {
            area = std::make_shared<FakeArea>();
            area->put(0.0, 0.0, 100.0, 100.0, 0.0, 0.0, 0, 0);
        }
        return area;
    }
    // Neither records the question nor makes the preset, unlike getAreaProperty.
    bool isExistProperty(const QString &name) override { return oArea_m.contains(name); }
    QString getDefaultPropertyName() const override { return QStringLiteral("Standard"); }
    // Replaces an entry of the same name. The new preset holds only what _setDefaults gives, not
    // the 100 by 100 area of the automatic path, so a test that needs certain values calls put on
    // the result.
    std::shared_ptr<FakeArea> add(const QString &name)
    {
        auto area = std::make_shared<FakeArea>();
        oArea_m.insert(name, area);
        return area;
    }
};

class AreaFixture : public settings::xmlenvtest::EnvFixture {
protected:
    // The class table is installed in the initializer list, ahead of the XmlEnv made in the body.
    // The two lambdas capture this, which is why the destructor has to take them out again.
    AreaFixture()
        : i_pPrevRegistry(settings::AccessXml::setRegistry(&areaRegistry())),
          i_pPrevModels(settings::Controlers::getModelControler()),
          i_pAreas(std::make_shared<FakeAreas>())
    {
        i_pEnv = std::make_unique<settings::XmlEnv>();
        i_pEnv->setDefaults();
        settings::Controlers::setModelControler(&i_oModels);
        i_oPrevStat = settings::PrnStatControlers::getInstance().setFactory([this](int printerNo) {
            auto status = std::make_unique<FakeStatus>();
            // The plain pointer is noted before the move, because status is empty afterwards. The
            // caller owns the controller; the map only lets the test reach it.
            i_pStatus_m.insert(printerNo, status.get());
            return std::unique_ptr<settings::AbPrnStatControler>(std::move(status));
        });
        // The printer number is ignored, so both printers share one set of presets.
        i_oPrevArea = settings::IfPrintAreaControler::setLookup(
            [this](int) -> settings::IfPrintAreaControler * { return i_pAreas.get(); });
        addPrinter(PRN_ROLL, QStringLiteral("010501"));
        addPrinter(PRN_FLAT, QStringLiteral("060105"));
    }
    ~AreaFixture() override
    {
        // Undoes the constructor in reverse order. The body runs while the members still exist, so
        // no seam is left pointing at i_oModels, i_pAreas or a lambda of this fixture once they
        // are destroyed.
        settings::IfPrintAreaControler::setLookup(i_oPrevArea);
        settings::PrnStatControlers::getInstance().setFactory(i_oPrevStat);
        settings::Controlers::setModelControler(i_pPrevModels);
        // The environment goes first, while the class table is still installed.
        i_pEnv.reset();
        settings::XmlEnv::resetForTest();
        settings::AccessXml::setRegistry(i_pPrevRegistry);
    }

    // Returns void because ASSERT_TRUE needs that. A failure therefore leaves only this function,
    // and the constructor that called it carries on.
    void addPrinter(int printerNo, const QString &key)
    {
        // Splits the key into model code and sub code: "010501" gives "0105" and "01", "060105"
        // gives "0601" and "05". The third code is the same "01" for both.
        const settings::ModelItem item(key.left(4), key.mid(4, 2), QStringLiteral("01"),
                                       QStringLiteral("Model ") + key);
        ASSERT_TRUE(i_oModels.registerPrinter(std::make_shared<const settings::PrinterEnv>(
            printerNo, QStringLiteral("Printer %1").arg(printerNo), item)));
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(printerNo));
    }

    // The roll printer's set-up in memory, and (for automatic width) what the printer reported.
    void setRollSetup(bool autoWidth, double userWidth, double right, double left)
    {
        // The status controller is made when a document is first bound to the printer.
        settings::PrnStatControlers::getInstance().getControler(PRN_ROLL);
        std::shared_ptr<settings::AbPropPrnSetup> setup(
            i_oModels.createSetupProperty(PRN_ROLL).release());
        ASSERT_TRUE(setup);
        setup->set(QString::fromLatin1(settings::AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH), autoWidth);
        setup->set(QString::fromLatin1(settings::AbPropPrnSetup::KEY_USER_MEDIA_WIDTH), userWidth);
        setup->set(QString::fromLatin1(settings::AbPropPrnSetup::KEY_MARGIN_RIGHT), right);
        setup->set(QString::fromLatin1(settings::AbPropPrnSetup::KEY_MARGIN_LEFT), left);
        // QMap::value gives a null pointer for a missing printer, so the getControler call at the
        // top has to come first. The set-up is replaced as a whole, and nothing from an earlier
        // call remains.
        i_pStatus_m.value(PRN_ROLL)->pSetup = setup;
    }
    void reportMedia(qint64 scan, qint64 feed)
    {
        // Makes sure the factory has run for the roll printer, since the next line uses the
        // pointer it stored.
        settings::PrnStatControlers::getInstance().getControler(PRN_ROLL);
        i_pStatus_m.value(PRN_ROLL)->pStat = std::make_shared<FakeStat>(scan, feed);
    }

    // Passes ownership on only if the cast succeeds. For a null document or one of another class
    // the result is null, and the argument still deletes whatever it holds.
    template <typename Doc>
    static std::unique_ptr<Doc> as(std::unique_ptr<settings::AbXmlProperty> document)
    {
        auto *typed = dynamic_cast<Doc *>(document.get());
        if (typed)
            document.release();
        return std::unique_ptr<Doc>(typed);
    }
    static std::unique_ptr<XmlAreaV> newRoll()
    {
        return as<XmlAreaV>(settings::AccessXml::newProperty(QStringLiteral("XmlAreaV"), PRN_ROLL));
    }
    static std::unique_ptr<XmlAreaF> newFlat()
    {
        return as<XmlAreaF>(settings::AccessXml::newProperty(QStringLiteral("XmlAreaF"), PRN_FLAT));
    }
    QString docPath(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/") + name;
    }

    // What each seam held before this fixture, kept for the destructor.
    const settings::BeanRegistry *i_pPrevRegistry;
    settings::AbModelControler *i_pPrevModels;
    settings::PrnStatControlers::Factory i_oPrevStat;
    settings::IfPrintAreaControler::Lookup i_oPrevArea;
    std::unique_ptr<settings::XmlEnv> i_pEnv;
    settings::ModelControler i_oModels;
    std::shared_ptr<FakeAreas> i_pAreas;
    // Not owned: a pointer here is good only as long as PrnStatControlers keeps the controller.
    QMap<int, FakeStatus *> i_pStatus_m;
};

} // namespace kelp::jobmodel::areatest
