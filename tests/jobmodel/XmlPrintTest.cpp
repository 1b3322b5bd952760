/*
 * Checks the print-parameter document XmlPrint from creation to disk and back: its defaults, the
 * values it derives from printer model and device profile, the upgrade of older files, comparison
 * and copying, and what happens to damaged or out-of-range values. Each test runs on one fixture
 * that swaps the process-wide registry, model controller, profile source, preset source and status
 * factory for its own and puts the earlier ones back at the end. Documents are made or loaded by
 * printer number through AccessXml, so the three test printers are registered before a test body
 * starts. Tests of loading first put a file on disk, written by hand as an older version or saved
 * and then altered, and compare the loaded values, the file left behind and the messages shown.
 */
#include "../settings/XmlEnvTestSupport.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/IfPrintProfiles.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"
#include "settings/AbPrnStatControler.h"
#include "settings/AccessXml.h"
#include "settings/BeanRegistry.h"
#include "settings/Controlers.h"
#include "settings/DbRecord.h"
#include "settings/DocumentBounds.h"
#include "settings/DeviceProfile.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnStatControlers.h"
#include "settings/XmlEnv.h"

#include "foundation/values/INTEGER.h"
#include "foundation/lang/IfMemoryReclaimer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelp::jobmodel {
namespace {

using settings::DeviceProfile;
using settings::InkItem;
using settings::SpecialInksetItem;
using IntList = QList<std::optional<int>>;

constexpr int PRN_DOT = 1; // 060105: dot sizes offered, defaults 1,2,4, minimum 1
constexpr int PRN_UV = 2;  // 060101: UV illumination values narrowed in 1.15
constexpr int PRN_PLAIN = 3; // 010501: neither

// Built once on first use and kept for the whole run. The fixture hands its address to AccessXml
// as a plain pointer, so the registry has to outlive every fixture object; a local or a fixture
// member would tie it to one test.
const settings::BeanRegistry &printRegistry()
{
    static const settings::BeanRegistry r = [] {
        settings::BeanRegistry reg;
        reg.add(settings::XmlEnv::xmlEnvClass());
        // newPrint asks for this class by the name XmlPrint, so without this entry there would be
        // no print document to make or to load.
        reg.add(XmlPrint::xmlPrintClass());
        return reg;
    }();
    return r;
}

// Profiles by name; codes map to names one to one.
class FakeProfiles final : public IfPrintProfiles {
public:
    // The key compares with letter case. Lookups that must ignore case therefore walk the map,
    // while the installed and exist checks use the key directly and need the exact spelling.
    std::map<QString, std::shared_ptr<DeviceProfile>> oByName_m;

    // Registers an empty profile and returns the same shared object, so a caller can fill it in
    // afterwards and the lookups see the result. A second call with the same name replaces the
    // first profile.
    std::shared_ptr<DeviceProfile> add(int code, const QString &name)
    {
        // createEmpty gives up a single-owner pointer; release hands that ownership to the shared
        // pointer, because the map, the caller and the lookups all hold the profile.
        std::shared_ptr<DeviceProfile> p(DeviceProfile::createEmpty().release());
        p->setCode(code);
        oByName_m[name] = p;
        return p;
    }
    // Finds the name for a code by a linear walk and answers a null string if the code is absent
    // or unknown. The test for a present code comes first because two empty optionals compare
    // equal: without it an absent code would match a profile that has no code.
    QString nameOf(std::optional<int> code) const
    {
        for (const auto &[name, p] : oByName_m)
            if (code && p->getCode() == code)
                return name;
        return QString();
    }
    // Ignores letter case, which is what lets a document naming "prof" or "PROF" reach the profile
    // "Prof". An unknown name gives a null pointer, not an empty profile.
    std::shared_ptr<const DeviceProfile> getProfileByName(int, const QString &name) const override
    {
        for (const auto &[n, p] : oByName_m)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return p;
        return nullptr;
    }
    // Goes from code to name and then from name to profile, so both kinds of lookup end at the
    // same object. That holds as long as no two profiles share a code or differ in letter case
    // alone.
    std::shared_ptr<const DeviceProfile> getProfileByCode(int printerNo,
                                                          std::optional<int> code) const override
    {
        const QString name = nameOf(code);
        return name.isEmpty() ? nullptr : getProfileByName(printerNo, name);
    }
    QString getProfileName(int, std::optional<int> code) const override { return nameOf(code); }
    // An unknown name answers an empty code. The null check also keeps the missing profile from
    // being dereferenced.
    std::optional<int> getProfileCode(int printerNo, const QString &name) const override
    {
        const auto p = getProfileByName(printerNo, name);
        return p ? p->getCode() : std::nullopt;
    }
    // Answers yes for kind 0 alone, as isProfileExist does for kind 2 alone. The differing kinds
    // let a test notice if XmlPrint mixed up the two queries or passed on another kind than it was
    // given.
    bool isProfileInstalled(int, int kind, const QString &name) const override
    {
        return kind == 0 && oByName_m.count(name);
    }
    bool isProfileExist(int, int kind, const QString &name) const override
    {
        return kind == 2 && oByName_m.count(name);
    }
};

// Knows two presets, "Std" and "Fine", with "Std" as the default for any printer. New documents
// take their preset name from here, and a name such as "Other" stands for a preset that does not
// exist.
class FakePresets final : public IfAdjustPresetRegistry {
public:
    QString getDeviceAdjustDefaultName(int) const override { return QStringLiteral("Std"); }
    bool isExistDeviceAdjust(int, const QString &name) const override
    {
        return name == QLatin1String("Std") || name == QLatin1String("Fine");
    }
};

// Stands in for the printer's live status with two slots, numbered 0 and 1, each with an ink type
// and a colour set. The arrays are public so that a test can change the state after the document
// was made; the slot is used as the index directly, so it must be 0 or 1.
class FakeStatus final : public settings::AbPrnStatControler {
public:
    int iInk[2] = {0, 0};
    int iSet[2] = {0, 0};
    bool isPrinting() const override { return false; }
    void setPrinting(bool) override {}
    std::shared_ptr<settings::AbPropPrnSetup> getSetupProperty() const override { return nullptr; }

protected:
    int _getStatusInktype(int slot) const override { return iInk[slot]; }
    int _getStatusColorset(int slot) const override { return iSet[slot]; }
};

// Gives each test a working environment with three registered printers. The temporary directory
// i_oDir and the message recorder i_oPresenter come from the base class; this class adds the
// fakes, the earlier global settings and helpers that write and read print files.
class XmlPrintFixture : public settings::xmlenvtest::EnvFixture {
protected:
    XmlPrintFixture()
        : i_pPrevRegistry(settings::AccessXml::setRegistry(&printRegistry())),
          i_pPrevModels(settings::Controlers::getModelControler()),
          i_pPrevProfiles(IfPrintProfiles::setInstance(&i_oProfiles)),
          i_pPrevPresets(IfAdjustPresetRegistry::setInstance(&i_oPresets))
    {
        // The environment has to exist before the addPrinter calls below, which ask it for each
        // printer's directory.
        i_pEnv = std::make_unique<settings::XmlEnv>();
        i_pEnv->setDefaults();
        settings::Controlers::setModelControler(&i_oModels);
        // The factory gives the status object away to whoever asked for it and keeps a plain
        // pointer in i_pStatus, so a test can steer an object it does not own. The pointer refers
        // to the status made last and stays null until the factory has run. The lambda captures
        // this, so it must be unhooked before the fixture goes.
        i_oPrevStat = settings::PrnStatControlers::getInstance().setFactory([this](int) {
            auto status = std::make_unique<FakeStatus>();
            i_pStatus = status.get();
            return std::unique_ptr<settings::AbPrnStatControler>(std::move(status));
        });
        addPrinter(PRN_DOT, QStringLiteral("060105"));
        addPrinter(PRN_UV, QStringLiteral("060101"));
        addPrinter(PRN_PLAIN, QStringLiteral("010501"));
    }
    // The body runs before the members are destroyed, so the global hooks let go of the fakes
    // while these still exist. The environment object goes before XmlEnv is reset, and the class
    // registry is put back last.
    ~XmlPrintFixture() override
    {
        settings::PrnStatControlers::getInstance().setFactory(i_oPrevStat);
        IfAdjustPresetRegistry::setInstance(i_pPrevPresets);
        IfPrintProfiles::setInstance(i_pPrevProfiles);
        settings::Controlers::setModelControler(i_pPrevModels);
        i_pEnv.reset();
        settings::XmlEnv::resetForTest();
        settings::AccessXml::setRegistry(i_pPrevRegistry);
    }

    // Returns nothing because the ASSERT macros need a void function. A failed assertion leaves
    // this function alone: the constructor goes on, and the failure is recorded against the test.
    void addPrinter(int printerNo, const QString &key)
    {
        // The key is cut into its first four digits and the next two: "060105" becomes "0601" and
        // "05", followed by the fixed "01", with "Model 060105" as the name.
        const settings::ModelItem item(key.left(4), key.mid(4, 2), QStringLiteral("01"),
                                       QStringLiteral("Model ") + key);
        ASSERT_TRUE(i_oModels.registerPrinter(std::make_shared<const settings::PrinterEnv>(
            printerNo, QStringLiteral("Printer %1").arg(printerNo), item)));
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(printerNo));
    }
    // Gives the registered model's own property object, not a private copy: a value set through it
    // shows in documents made for that printer afterwards. The dot-size and UV tests depend on
    // this.
    std::shared_ptr<settings::AbPropModel> model(int printerNo)
    {
        return i_oModels.getModelProperty(printerNo);
    }

    // Makes a document that already has its printer and its defaults, unlike a plain XmlPrint
    // object, which holds nothing. The pointer is null if the registry produced something other
    // than an XmlPrint, which is why callers assert it first.
    static std::unique_ptr<XmlPrint> newPrint(int printerNo)
    {
        auto d = settings::AccessXml::newProperty(QStringLiteral("XmlPrint"), printerNo);
        return std::unique_ptr<XmlPrint>(dynamic_cast<XmlPrint *>(d.release()));
    }
    // Loading is more than reading: it upgrades older versions, fills absent values with defaults,
    // and can rewrite the file or put its backup in its place. Tests that look at the file after a
    // load depend on these effects.
    static std::unique_ptr<XmlPrint> load(const QString &path, int printerNo)
    {
        auto d = settings::AccessXml::loadProperty(path, printerNo);
        return std::unique_ptr<XmlPrint>(dynamic_cast<XmlPrint *>(d.release()));
    }
    // The backup of this file has the same path with ".bak" appended; several tests remove or
    // write it by that name.
    QString printFile() const { return i_oDir.path() + QStringLiteral("/PrintParam.xml"); }

    // A file as an older program wrote it: the version and the given property elements.
    void writeOld(const QString &version, const QString &elements) const
    {
        QFile f(printFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The version is the first string element, where storedVersion looks for it. Version and
        // elements are filled in by one arg call, so a percent sign inside the elements is not
        // taken for a place marker. Leaving the function closes the file, so a load that follows
        // sees all of it.
        f.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<java version=\"1.8.0_202\" class=\"java.beans.XMLDecoder\">\n"
                               " <object class=\"rip.properties.XmlPrint\">\n"
                               "  <void property=\"_VERSION\"><string>%1</string></void>\n%2"
                               " </object>\n</java>\n")
                    .arg(version, elements)
                    .toUtf8());
    }
    static QString intElement(const char *name, int value)
    {
        return QStringLiteral("  <void property=\"%1\"><int>%2</int></void>\n")
            .arg(QLatin1String(name))
            .arg(value);
    }
    // The value goes into the markup as it stands, without escaping, so callers pass text free of
    // angle brackets and ampersands.
    static QString textElement(const char *name, const QString &value)
    {
        return QStringLiteral("  <void property=\"%1\"><string>%2</string></void>\n")
            .arg(QLatin1String(name), value);
    }
    // Writes the array form of Java's bean XML, with the length in the opening tag and an index
    // for each entry: {80, 40, 90} gives length 3 and indexes 0 to 2.
    static QString listElement(const char *name, const QList<int> &values)
    {
        QString s = QStringLiteral("  <void property=\"%1\"><array class=\"java.lang.Integer\" "
                                   "length=\"%2\">\n")
                        .arg(QLatin1String(name))
                        .arg(values.size());
        for (int i = 0; i < values.size(); ++i)
            s += QStringLiteral("   <void index=\"%1\"><int>%2</int></void>\n").arg(i).arg(values[i]);
        return s + QStringLiteral("  </array></void>\n");
    }
    // Reads the version from the raw text, not through a load, since a load could itself upgrade
    // the file and change the answer. A file that cannot be opened gives a null string.
    static QString storedVersion(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        const QString text = QString::fromUtf8(f.readAll());
        // The 8 is the length of "<string>", so the text starts just behind the tag:
        // "<string>1.03</string>" gives "1.03". It takes the first string element of the document,
        // so the version must come before any other text value.
        const int at = text.indexOf(QLatin1String("<string>")) + 8;
        return text.mid(at, text.indexOf(QLatin1String("</string>")) - at);
    }

    // A profile "Prof" (code 7) whose special ink set 3 has three inks and set 5 none.
    std::shared_ptr<DeviceProfile> addProfile()
    {
        // The set without inks is there to tell a known but empty ink set from an unknown one:
        // both have zero inks, yet only the known one has an item.
        auto p = i_oProfiles.add(7, QStringLiteral("Prof"));
        const QList<InkItem> inks{InkItem(0x90, QStringLiteral("W"), 0),
                                  InkItem(0x91, QStringLiteral("Cl"), 0),
                                  InkItem(0x92, QStringLiteral("Or"), 0)};
        p->setSpecialInksets({SpecialInksetItem(3, QStringLiteral("Set3"), inks),
                              SpecialInksetItem(5, QStringLiteral("Set5"), {})});
        // Four sizes, one more than a document takes over, so that a test can see the fourth being
        // left out.
        p->setDotSize(QList<foundation::INTEGER>{foundation::INTEGER(6), foundation::INTEGER(8),
                                                 foundation::INTEGER(10), foundation::INTEGER(12)});
        // The record holds the profile's named columns. Two are integers and one is text, which
        // gives the attribute queries both a matching and a mismatching type to read.
        settings::DbRecord record;
        record.put(QStringLiteral("InkTypeCode"), 2);
        record.put(QStringLiteral("ColorsetCode"), 4);
        record.put(QStringLiteral("OutputName"), QStringLiteral("Fine"));
        p->setRecord(record);
        return p;
    }

    // What the global hooks pointed to before this fixture. These pointers are not owned; they are
    // kept so that the destructor can put them back.
    const settings::BeanRegistry *i_pPrevRegistry;
    settings::AbModelControler *i_pPrevModels;
    IfPrintProfiles *i_pPrevProfiles;
    const IfAdjustPresetRegistry *i_pPrevPresets;
    settings::PrnStatControlers::Factory i_oPrevStat;
    std::unique_ptr<settings::XmlEnv> i_pEnv;
    settings::ModelControler i_oModels;
    FakeProfiles i_oProfiles;
    FakePresets i_oPresets;
    // Not owned: the status object belongs to whoever called the factory. It is null until a
    // document or query has asked for a status, so a test asserts it before use.
    FakeStatus *i_pStatus = nullptr;
};

// ---- the document and its queries ----

TEST_F(XmlPrintFixture, NewDocumentHasTheDefaultsAndLeavesTheProfileLegacyAndListsAbsent)
{
    XmlPrint bare;
    EXPECT_FALSE(bare.getAmLpi().has_value()) << "a constructed document holds nothing";

    auto d = newPrint(PRN_PLAIN);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->get_VERSION(), QStringLiteral("1.16"));
    EXPECT_EQ(XmlPrint::getFileName(), QStringLiteral("PrintParam.xml"));
    // These getters return optionals, and an empty optional is unequal to any number, so each
    // comparison also proves that the value is present.
    EXPECT_EQ(d->getAmLpi(), 45);
    EXPECT_EQ(d->getAmAngleCyan(), 15.0f);
    EXPECT_EQ(d->getAmAngleMagenta(), 75.0f);
    EXPECT_EQ(d->getRipSepAngleBlack(), 45.0f);
    EXPECT_EQ(d->getAdsorbFan(), -1);
    EXPECT_EQ(d->getOverprint(), 1);
    EXPECT_EQ(d->getAppSepCdInk(), 4);
    EXPECT_EQ(d->getRipSepCdInk(), 4);
    EXPECT_EQ(d->getAfterSpaceFeed(), true);
    EXPECT_EQ(d->getRipSepPrintYellow(), true);
    EXPECT_EQ(d->getSpecialColorCompositionQuality(), 1);
    EXPECT_EQ(d->getColorUvIllumination(), 100);
    EXPECT_EQ(d->getClearUvIrradiation(), -1);
    EXPECT_EQ(d->getClearUvTimes(), 1);
    EXPECT_EQ(d->getDotSizeMode(), 1);
    EXPECT_EQ(d->getDeviceAdjustSet(), QStringLiteral("Std"));
    EXPECT_EQ(d->getAfterMargin(), 0.0);
    // Absent means no value at all, not zero or an empty list. The profile name is tested with
    // isNull for that reason, as an empty string would count as a stored name. The dot sizes are
    // in this group because the plain printer's model offers none.
    for (const bool absent :
         {!d->getDeviceProfileCode(), d->getDeviceProfileName().isNull(), !d->getPass(),
          !d->getClearUvIllumination(), !d->getDotSize(), !d->getSpecialInkEmphasis(),
          !d->getSpecialInkEmphasisMaxDensity(), !d->getSpecialColorCompositionDensity(),
          !d->getSpecialColorCompositionArea()})
        EXPECT_TRUE(absent);
}

TEST_F(XmlPrintFixture, DotSizesComeFromTheModelThatOffersThem)
{
    auto dot = newPrint(PRN_DOT);
    // The getter returns the stored list, whose entries may be absent, and the query returns plain
    // integers; both are absent as a whole for a printer without dot sizes.
    EXPECT_EQ(dot->getDotSize(), IntList({1, 2, 4}));
    EXPECT_EQ(dot->queryDotSize(), QList<int>({1, 2, 4}));

    // Fewer model defaults than three: the model's minimum fills the rest.
    model(PRN_DOT)->set(QString::fromLatin1(settings::AbPropModel::KEY_O_DEF_DOT_SIZE),
                        QStringLiteral("3,5"));
    // The model supplies 3 and 5, and its minimum 1 takes the third place. The documents made
    // earlier are not looked at again, since the model is consulted when the defaults are filled
    // in.
    EXPECT_EQ(newPrint(PRN_DOT)->getDotSize(), IntList({3, 5, 1}));

    auto plain = newPrint(PRN_PLAIN);
    EXPECT_FALSE(plain->getDotSize());
    EXPECT_FALSE(plain->queryDotSize());
}

TEST_F(XmlPrintFixture, MarginsAreTruncatedDots)
{
    auto d = newPrint(PRN_PLAIN);
    struct Case {
        double mm;
        int dpi;
        int dots;
    };
    // Dots are millimetres times dpi divided by 25.4, with the fraction dropped: 1 mm at 720 dpi
    // is 28.35 and gives 28. A resolution of 0 gives 0 dots. One million millimetres, the largest
    // margin the setters take, still fits an integer at 254 dpi with 10000000 dots.
    for (const Case &c : {Case{25.4, 720, 720}, Case{1.0, 720, 28}, Case{0.0, 720, 0},
                          Case{10.0, 0, 0}, Case{50.8, 1440, 2880},
                          Case{1.0e6, 254, 10000000},
                          // A4's sides: 5952.76 and 8418.90 dots, cut, not rounded.
                          Case{210.0, 720, 5952}, Case{297.0, 720, 8418}}) {
        SCOPED_TRACE(QStringLiteral("%1 mm at %2 dpi").arg(c.mm).arg(c.dpi).toStdString());
        // The four lengths get the same value because their queries have to follow the same
        // conversion and the same cut.
        d->setAfterMargin(c.mm);
        d->setBeforeMargin(c.mm);
        d->setTestPrintMarginScan(c.mm);
        d->setTestPrintMarginFeed(c.mm);
        EXPECT_EQ(d->queryAfterMargin(c.dpi), c.dots);
        EXPECT_EQ(d->queryBeforeMargin(c.dpi), c.dots);
        EXPECT_EQ(d->queryTestPrintMarginScan(c.dpi), c.dots);
        EXPECT_EQ(d->queryTestPrintMarginFeed(c.dpi), c.dots);
    }
    XmlPrint absent;
    EXPECT_EQ(absent.queryAfterMargin(720), 0) << "an absent value answers 0, no failure";
    EXPECT_EQ(absent.queryPass(), 0);
}

TEST_F(XmlPrintFixture, ClearUvIlluminationFollowsItsModeAndPassCount)
{
    struct Case {
        int mode;
        int times;
        std::optional<IntList> list;
    };
    // Mode 1 gives one entry of 100 for each cured pass, so two passes give {100, 100}. Mode 0
    // gives a single entry even with two passes, and -1 and 2 give no list. The count of -3 is
    // turned away by the setter, so setDefaults finds no count and fills in 1.
    for (const Case &c : {Case{1, 2, IntList{100, 100}}, Case{0, 2, IntList{100}},
                          Case{-1, 2, std::nullopt}, Case{2, 2, std::nullopt},
                          // A count of cured passes below one is refused: one pass.
                          Case{1, -3, IntList{100}}}) {
        SCOPED_TRACE(QStringLiteral("mode %1 times %2").arg(c.mode).arg(c.times).toStdString());
        // Starts from an empty document because the list is derived in setDefaults from the mode
        // and count already held. A document from newPrint would have its defaults filled in
        // before the mode could be set. The printer is set first, as some defaults come from its
        // model.
        XmlPrint d;
        d.setPrinter(PRN_PLAIN);
        d.setClearUvIrradiation(c.mode);
        d.setClearUvTimes(c.times);
        d.setDefaults();
        EXPECT_EQ(d.getClearUvIllumination(), c.list);
    }
    auto d = newPrint(PRN_PLAIN);
    d->setClearUvIllumination(IntList{80, std::nullopt});
    // The query has no way to express an absent entry, so it answers 0 in its place and keeps the
    // list's length.
    EXPECT_EQ(d->queryClearUvIllumination(), QList<int>({80, 0}));
}

TEST_F(XmlPrintFixture, DeviceAdjustFileIsThePresetNameAndStaysOneName)
{
    auto d = newPrint(PRN_PLAIN);
    EXPECT_EQ(d->queryDeviceAdjustFile(), QStringLiteral("Std.properties"));
    EXPECT_TRUE(d->isExistDeviceAdjustFile());
    d->setDeviceAdjustSet(QStringLiteral("Fine"));
    EXPECT_EQ(d->queryDeviceAdjustFile(), QStringLiteral("Fine.properties"));
    d->setDeviceAdjustSet(QStringLiteral("Other"));
    EXPECT_FALSE(d->isExistDeviceAdjustFile());
    // A stored name that would lead out of the preset folder falls back to the default.
    for (const char *bad : {"../Fine", "a/b", "..", "x\\y"}) {
        // The file query falls back to the default preset, but the existence check stays false,
        // although "Std" does exist: it judges the name the document holds, not the replacement.
        // "../Fine" is refused even though "Fine" on its own is a known preset.
        SCOPED_TRACE(bad);
        d->setDeviceAdjustSet(QString::fromLatin1(bad));
        EXPECT_EQ(d->queryDeviceAdjustFile(), QStringLiteral("Std.properties"));
        EXPECT_FALSE(d->isExistDeviceAdjustFile());
    }
}

TEST_F(XmlPrintFixture, PrintedSeparationPlatesAreCounted)
{
    auto d = newPrint(PRN_PLAIN);
    // The count covers the four process plates, all switched on by default; turning off magenta
    // and yellow leaves two.
    EXPECT_EQ(d->queryRipSepPrintPages(), 4);
    d->setRipSepPrintMagenta(false);
    d->setRipSepPrintYellow(false);
    EXPECT_EQ(d->queryRipSepPrintPages(), 2);
}

TEST_F(XmlPrintFixture, SpecialInkSetAndDotSizesComeFromTheProfileByName)
{
    addProfile();
    auto d = newPrint(PRN_PLAIN);
    EXPECT_EQ(d->querySpecialColorsetInkCount(), 0) << "no profile name, no special inks";
    EXPECT_FALSE(d->getSpecialInksetItem());

    // The lower-case name still finds "Prof", as profile names are compared without regard to
    // letter case.
    d->setDeviceProfile(7, QStringLiteral("prof"));
    struct Case {
        int set;
        QList<int> codes;
    };
    // Set 3 lists its three ink codes in the profile's order. Sets 5 and 9 both answer zero inks
    // and no codes, but only 9, which the profile does not have, also lacks an item; the last
    // check in the loop keeps the two apart.
    for (const Case &c : {Case{3, {0x90, 0x91, 0x92}}, Case{5, {}}, Case{9, {}}}) {
        SCOPED_TRACE(c.set);
        d->setSpecialColorset(c.set);
        EXPECT_EQ(d->querySpecialColorsetInkCount(), c.codes.size());
        EXPECT_EQ(d->querySpecialColorsetInkCode(), c.codes);
        EXPECT_EQ(d->getSpecialInksetColorCodes().size(), c.codes.size());
        EXPECT_EQ(d->getSpecialInksetItem().has_value(), c.set != 9);
    }

    // The document's own sizes differ from the profile's {6, 8, 10, 12}, so the result shows which
    // source was used: mode 1 takes the profile's and leaves out the 12, mode 2 takes the
    // document's.
    d->setDotSize(IntList{1, 2, 3});
    EXPECT_EQ(d->getDotSizeValue(), IntList({6, 8, 10})) << "mode 1: the profile's first three";
    d->setDotSizeMode(2);
    EXPECT_EQ(d->getDotSizeValue(), IntList({1, 2, 3}));
    d->setDotSizeMode(1);
    d->setDeviceProfileName(QStringLiteral("Unknown"));
    EXPECT_FALSE(d->getDotSizeValue()) << "no profile: nothing rather than a crash";

    EXPECT_TRUE(d->isInstalledProfile(0) == false);
    d->setDeviceProfileName(QStringLiteral("Prof"));
    EXPECT_TRUE(d->isInstalledProfile(0));
    // The name is now known, so a no here comes from the kind alone and shows that the document
    // passes the kind on unchanged.
    EXPECT_FALSE(d->isInstalledProfile(1));
    EXPECT_TRUE(d->isExistProfile(2));
}

TEST_F(XmlPrintFixture, InkTypeAndAttributesComeFromTheProfileByCode)
{
    addProfile(); // ink type 2, colour set 4
    auto d = newPrint(PRN_PLAIN);
    // The status object appears as a side effect of making the document. Without this check a
    // missing factory call would end in a null access in the loop.
    ASSERT_TRUE(i_pStatus);
    d->setDeviceProfile(7, QStringLiteral("Prof"));
    struct Case {
        // The state of slots 0 and 1, then the answer for a profile with ink type 2 and colour set
        // 4. If slot 0 alone matches, as with 2/4 and 3/4, the answer is 1; if slot 1 alone
        // matches, as with 2/1 and 2/5, it is 0. When both match, as with 2/4 and 2/5, or neither
        // does, as with 1/4 and 2/1, it is -1.
        int ink0, set0, ink1, set1, expected;
    };
    // Colour set 4 accepts 4 and 5 in a slot; the ink types must be equal.
    for (const Case &c : {Case{2, 4, 3, 4, 1}, Case{2, 1, 2, 5, 0}, Case{2, 4, 2, 5, -1},
                          Case{1, 4, 2, 1, -1}}) {
        SCOPED_TRACE(testing::Message() << c.ink0 << "/" << c.set0 << " " << c.ink1 << "/"
                                        << c.set1);
        // The same document is asked again after each change, so the query has to read the slots
        // at the time of the call and may not keep an earlier answer.
        i_pStatus->iInk[0] = c.ink0;
        i_pStatus->iSet[0] = c.set0;
        i_pStatus->iInk[1] = c.ink1;
        i_pStatus->iSet[1] = c.set1;
        EXPECT_EQ(d->queryInktype(), c.expected);
    }
}

// Each failed lookup answers the neutral value and is reported to the exception handler (which
// forces one memory reclaim per report); a lookup that works reports nothing.
TEST_F(XmlPrintFixture, DeviceProfileAttributesReportFailedLookups)
{
    // Turns error reports into a number: it installs itself as the process-wide reclaimer and
    // counts the calls made to it. The destructor clears the hook, which would otherwise point to
    // a dead local object after the test.
    struct CountingReclaimer final : foundation::IfMemoryReclaimer {
        int iCount = 0;
        CountingReclaimer() { setInstance(this); }
        ~CountingReclaimer() override { setInstance(nullptr); }
        void forceGc() override { ++iCount; }
    } reports;
    addProfile();
    auto d = newPrint(PRN_PLAIN);
    d->setDeviceProfile(7, QStringLiteral("Prof"));
    struct Case {
        const char *what;
        int code;
        // Wraps the query so that the integer, text and boolean lookups fit one table, with
        // QVariant as their common result.
        std::function<QVariant(const XmlPrint &)> query;
        QVariant expected;
        int reports;
    };
    // The lambdas keep the key as a plain pointer. That holds because the keys are string
    // literals, which live as long as the program.
    const auto integer = [](const char *key) {
        return [key](const XmlPrint &p) {
            return QVariant(p.queryIntegerDeviceProfileAttribute(QLatin1String(key)));
        };
    };
    const auto text = [](const char *key) {
        return [key](const XmlPrint &p) {
            return QVariant(p.queryStringDeviceProfileAttribute(QLatin1String(key)));
        };
    };
    const auto boolean = [](const char *key) {
        return [key](const XmlPrint &p) {
            return QVariant(p.queryBooleanDeviceProfileAttribute(QLatin1String(key)));
        };
    };
    // The lookups differ in what counts as a failure. An absent integer column gives 0 and one
    // report, an absent text column gives an empty string and no report, and reading an integer
    // column as a boolean gives false and one report. Code 99 belongs to no profile, so all three
    // queries report it.
    const Case cases[] = {
        {"integer found", 7, integer("InkTypeCode"), QVariant(2), 0},
        {"text found", 7, text("OutputName"), QVariant(QStringLiteral("Fine")), 0},
        {"integer column absent", 7, integer("NoSuchColumn"), QVariant(0), 1},
        {"text column absent reads empty", 7, text("NoSuchColumn"), QVariant(QString("")), 0},
        {"boolean of an integer column", 7, boolean("InkTypeCode"), QVariant(false), 1},
        {"integer without a profile", 99, integer("InkTypeCode"), QVariant(0), 1},
        {"text without a profile", 99, text("OutputName"), QVariant(QString("")), 1},
        {"boolean without a profile", 99, boolean("InkTypeCode"), QVariant(false), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the code changes while the name stays "Prof". The rows with code 99 would succeed
        // if the attributes were looked up by name.
        d->setDeviceProfileCode(c.code);
        // Cleared right before the query so that reports from making or changing the document do
        // not count.
        reports.iCount = 0;
        EXPECT_EQ(c.query(*d), c.expected);
        EXPECT_EQ(reports.iCount, c.reports);
    }
}

TEST_F(XmlPrintFixture, EveryPropertySurvivesSaveAndLoad)
{
    // The printer with dot sizes is used so that this list takes part in the round trip too.
    auto d = newPrint(PRN_DOT);
    d->setDeviceProfile(7, QStringLiteral("Prof"));
    d->setPass(8);
    // 22.5 and 12.75 have exact binary forms, so the loaded numbers can be compared for equality
    // without a tolerance.
    d->setAmAngleCyan(22.5f);
    d->setAfterMargin(12.75);
    d->setFastPrint(true);
    // The absent second entry has to come back as absent. Read back as 0, or dropped from the
    // list, it would change what the document says.
    d->setClearUvIllumination(IntList{70, std::nullopt});
    d->setSpecialColorCompositionDensity(IntList{255, 10});
    d->setSpecialInkEmphasis(true);
    d->setDeviceAdjustSet(QStringLiteral("Fine"));
    ASSERT_TRUE(d->saveProperty(printFile()));

    addProfile(); // code 7 stays 7: nothing to convert
    auto back = load(printFile(), PRN_DOT);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equals(d.get()));
    // Checked one by one because equals passes over the profile code and the legacy fields; a loss
    // there would not show in the comparison above.
    EXPECT_EQ(back->getDeviceProfileCode(), 7);
    EXPECT_EQ(back->getAmAngleCyan(), 22.5f);
    EXPECT_EQ(back->getClearUvIllumination(), IntList({70, std::nullopt}));
    EXPECT_EQ(back->getSpecialColorCompositionDensity(), IntList({255, 10}));
    EXPECT_EQ(back->getSpecialInkEmphasis(), true);
    EXPECT_EQ(back->getDotSize(), IntList({1, 2, 4}));
    EXPECT_FALSE(back->getSpecialInkEmphasisMaxDensity()) << "legacy stays absent";
}

// ---- upgrade ----

TEST_F(XmlPrintFixture, OldFileGetsItsProfileNameFromTheCodeOrKeepsItsVersion)
{
    // The upgrade needs the profile name, which a 1.03 file lacks, and finds it through code 7. No
    // profile is registered yet, so the first step cannot finish.
    writeOld(QStringLiteral("1.03"), intElement("deviceProfileCode", 7) +
                                         intElement("ripSepShape", -2));
    auto unknown = load(printFile(), PRN_PLAIN);
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->getDeviceProfileName().isNull());
    EXPECT_EQ(unknown->getRipSepShape(), -2) << "later steps wait for the next load";
    EXPECT_EQ(unknown->getAmLpi(), 45) << "defaults filled in memory";
    // The old version number has to stay in the file. Were it raised now, the next load would skip
    // the steps that have not run, and the profile name would stay missing for good.
    EXPECT_EQ(storedVersion(printFile()), QStringLiteral("1.03"));

    // The same file is loaded a second time, now with a profile for code 7. The name is found, the
    // later steps follow, the shape turns from -2 into 0 and the new version is written to disk.
    addProfile();
    auto known = load(printFile(), PRN_PLAIN);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->getDeviceProfileName(), QStringLiteral("Prof"));
    EXPECT_EQ(known->getRipSepShape(), 0);
    EXPECT_EQ(storedVersion(printFile()), QStringLiteral("1.16"));
}

// Each row writes a file of one version and shows by its values which upgrade steps ran on it.
TEST_F(XmlPrintFixture, UpgradeStepsRunOnlyBelowTheirVersion)
{
    const QString name = textElement("deviceProfileName", QStringLiteral("Prof"));
    addProfile();
    struct Case {
        const char *version;
        int shape, appInk, ripInk;
        int wantShape, wantAppInk, wantRipInk;
    };
    // A 1.05 file runs both steps: shape -2 becomes 0, and the ink values 2 and 3 become 4. At
    // 1.06 the shape stays -2 and the inks still change. From 1.07 on all three values stay as
    // stored. So the shape step belongs to files below 1.06 and the ink step to those below 1.07.
    for (const Case &c : {Case{"1.05", -2, 2, 3, 0, 4, 4}, Case{"1.06", -2, 2, 3, -2, 4, 4},
                          Case{"1.07", -1, 2, 3, -1, 2, 3}, Case{"1.15", -1, 2, 3, -1, 2, 3}}) {
        SCOPED_TRACE(c.version);
        writeOld(QString::fromLatin1(c.version),
                 name + intElement("ripSepShape", c.shape) + intElement("appSepCdInk", c.appInk) +
                     intElement("ripSepCdInk", c.ripInk));
        auto d = load(printFile(), PRN_PLAIN);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->getRipSepShape(), c.wantShape);
        EXPECT_EQ(d->getAppSepCdInk(), c.wantAppInk);
        EXPECT_EQ(d->getRipSepCdInk(), c.wantRipInk);
        EXPECT_EQ(storedVersion(printFile()), QStringLiteral("1.16"));
    }
}

TEST_F(XmlPrintFixture, LegacyDensityListsAreMadeForTheSpecialInkSet)
{
    addProfile();
    struct Case {
        int set;
        IntList emphasis, composition;
    };
    // The lists get one entry for each ink of the set: three zeros and three times 255 for set 3.
    // Set 5 has no inks and gets empty lists, which is not the same as absent ones.
    for (const Case &c : {Case{3, {0, 0, 0}, {255, 255, 255}}, Case{5, {}, {}}}) {
        SCOPED_TRACE(c.set);
        writeOld(QStringLiteral("1.11"), textElement("deviceProfileName", QStringLiteral("Prof")) +
                                             intElement("specialColorset", c.set));
        auto d = load(printFile(), PRN_PLAIN);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->getSpecialInkEmphasisMaxDensity(), c.emphasis);
        EXPECT_EQ(d->getSpecialColorCompositionDensity(), c.composition);
    }
    // A list that is already stored is neither replaced nor stretched: the single 9 stays although
    // set 3 has three inks.
    writeOld(QStringLiteral("1.11"), textElement("deviceProfileName", QStringLiteral("Prof")) +
                                         intElement("specialColorset", 3) +
                                         listElement("specialColorCompositionDensity", {9}));
    auto kept = load(printFile(), PRN_PLAIN);
    EXPECT_EQ(kept->getSpecialColorCompositionDensity(), IntList({9})) << "present lists stay";
}

TEST_F(XmlPrintFixture, UvIlluminationSnapsToTheModelsValuesOnlyOnTheNarrowedModel)
{
    addProfile();
    // Gives the UV printer the values to snap to. This goes into the shared model property and has
    // to happen before the loads, which read it during the upgrade.
    model(PRN_UV)->set(QString::fromLatin1(settings::AbPropModel::KEY_O_UV_ILLUMINATION_VALUE),
                       QStringLiteral("50,70,100"));
    struct Case {
        int printer;
        int color;
        int wantColor;
        IntList wantClear;
    };
    // From {80, 40, 90} each of the first two entries moves to the nearest of 50, 70 and 100: 80
    // is 10 away from 70 and 20 away from 100, so it becomes 70, and 40 becomes 50. The 90 lies
    // beyond the two cured passes.
    const IntList snapped{70, 50, 90};
    const IntList unchanged{80, 40, 90};
    // The colour value snaps the same way: 80 goes to 70 and 30 to 50, while 70 is already on the
    // list. The 120 is dropped at load and becomes the default 100. The value -1 is kept and not
    // pulled up to 50. On the plain printer nothing moves.
    for (const Case &c : {Case{PRN_UV, 80, 70, snapped}, Case{PRN_UV, 30, 50, snapped},
                          Case{PRN_UV, 120, 100, snapped}, Case{PRN_UV, 70, 70, snapped},
                          Case{PRN_UV, -1, -1, snapped}, Case{PRN_PLAIN, 80, 80, unchanged}}) {
        SCOPED_TRACE(testing::Message() << "printer " << c.printer << " colour " << c.color);
        // Each file stands alone: no backup of the case before takes its place. Two cured passes
        // are the most there are; the third entry is left as it is. A colour past 100 is no
        // sound value and loads as its default.
        QFile::remove(printFile() + QStringLiteral(".bak"));
        writeOld(QStringLiteral("1.14"),
                 textElement("deviceProfileName", QStringLiteral("Prof")) +
                     intElement("colorUvIllumination", c.color) + intElement("clearUvTimes", 2) +
                     listElement("clearUvIllumination", {80, 40, 90}));
        auto d = load(printFile(), c.printer);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->getColorUvIllumination(), c.wantColor);
        EXPECT_EQ(d->getClearUvIllumination(), c.wantClear);
    }
    // 1.15 has no step of its own: only the defaults.
    writeOld(QStringLiteral("1.15"), intElement("colorUvIllumination", 80));
    EXPECT_EQ(load(printFile(), PRN_UV)->getColorUvIllumination(), 80);
}

TEST_F(XmlPrintFixture, ProfileCodeFollowsTheName)
{
    addProfile(); // Prof = 7
    // Made by hand and not loaded, so that convertProfileCode runs when the test calls it and not
    // already as part of a load.
    XmlPrint d;
    d.setPrinter(PRN_PLAIN);
    EXPECT_FALSE(d.convertProfileCode()) << "no name";
    d.setDeviceProfile(std::nullopt, QStringLiteral("Unknown"));
    // A name that no profile has leaves the code untouched, here absent, and answers false.
    EXPECT_FALSE(d.convertProfileCode());
    EXPECT_FALSE(d.getDeviceProfileCode());
    d.setDeviceProfile(3, QStringLiteral("PROF"));
    // The result tells whether the code was changed, not whether the profile was found: 3 becomes
    // 7 and gives true, and the same call again finds 7 in place and gives false.
    EXPECT_TRUE(d.convertProfileCode());
    EXPECT_EQ(d.getDeviceProfileCode(), 7);
    EXPECT_FALSE(d.convertProfileCode()) << "unchanged";
    d.setDeviceProfileCode(std::nullopt);
    EXPECT_TRUE(d.convertProfileCode()) << "an absent code counts as different";
}

// ---- comparison and copies ----

TEST_F(XmlPrintFixture, EqualsIgnoresCodeLegacyVersionAndLetterCase)
{
    auto a = newPrint(PRN_PLAIN);
    a->setDeviceProfile(7, QStringLiteral("Prof"));
    a->setPass(4);
    // clone returns a pointer to the base class. The static cast holds because the copy has the
    // class of its source.
    auto b = std::unique_ptr<XmlPrint>(static_cast<XmlPrint *>(a->clone().release()));
    EXPECT_TRUE(a->equals(b.get()));
    // These five calls change all that the comparison has to pass over: the code, the letter case
    // of profile and preset names, two legacy fields and the version. Checking them together
    // suffices, as any one of them being counted would fail the test.
    b->setDeviceProfile(8, QStringLiteral("PROF"));
    b->setDeviceAdjustSet(QStringLiteral("STD"));
    b->setSpecialInkEmphasis(true);
    b->setSpecialColorCompositionDensity(IntList{1});
    b->set_VERSION(QStringLiteral("1.03"));
    EXPECT_TRUE(a->equals(b.get()));

    // Each row is one difference that has to count. The clear list and the dot sizes are absent in
    // the plain printer's document, so those rows set a list against none, and the pass row sets 4
    // against an absent value.
    const std::vector<std::pair<const char *, std::function<void(XmlPrint &)>>> changes{
        {"pass", [](XmlPrint &d) { d.setPass(std::nullopt); }},
        {"angle", [](XmlPrint &d) { d.setAmAngleBlack(44.0f); }},
        {"margin", [](XmlPrint &d) { d.setAfterFeed(0.5); }},
        {"clear list", [](XmlPrint &d) { d.setClearUvIllumination(IntList{100}); }},
        {"dot size", [](XmlPrint &d) { d.setDotSize(IntList{1, 2}); }},
        {"name", [](XmlPrint &d) { d.setDeviceProfileName(QStringLiteral("Other")); }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        // A fresh copy for each row, so that a difference is judged alone and cannot hide behind
        // one left by the row before.
        auto c = std::unique_ptr<XmlPrint>(static_cast<XmlPrint *>(a->clone().release()));
        change(*c);
        EXPECT_FALSE(a->equals(c.get()));
        // Compared in the other direction as well, because a check that walked only one side's
        // values could miss something the other side lacks.
        EXPECT_FALSE(c->equals(a.get()));
    }
}

TEST_F(XmlPrintFixture, OnlyRasterRelevantChangesInvalidateRippedData)
{
    auto stored = newPrint(PRN_PLAIN);
    stored->setDeviceProfile(7, QStringLiteral("Prof"));
    stored->setPass(4);
    // The last member tells whether data already ripped has to be thrown away. Settings applied
    // while printing, such as passes, heater times, margins and the preset, leave it usable; those
    // that shape the raster, such as halftone, screen angles, plates and dot sizes, do not. A
    // wrong false would print from stale data, a wrong true costs a needless new rip.
    const std::vector<std::tuple<const char *, std::function<void(XmlPrint &)>, bool>> cases{
        {"pass", [](XmlPrint &d) { d.setPass(8); }, false},
        {"heater time", [](XmlPrint &d) { d.setHeaterOffTime(30); }, false},
        {"margin", [](XmlPrint &d) { d.setBeforeMargin(3.0); }, false},
        {"preset", [](XmlPrint &d) { d.setDeviceAdjustSet(QStringLiteral("Fine")); }, false},
        {"name case", [](XmlPrint &d) { d.setDeviceProfileName(QStringLiteral("PROF")); }, false},
        {"halftone", [](XmlPrint &d) { d.setHalftone(2); }, true},
        {"screen angle", [](XmlPrint &d) { d.setRipSepAngleYellow(7.5f); }, true},
        {"plate", [](XmlPrint &d) { d.setRipSepPrintBlack(false); }, true},
        {"dot size", [](XmlPrint &d) { d.setDotSize(IntList{1, 2, 3}); }, true},
        {"space feed", [](XmlPrint &d) { d.setAfterSpaceFeed(false); }, true},
        {"profile", [](XmlPrint &d) { d.setDeviceProfileName(QStringLiteral("Other")); }, true},
        {"code without name",
         [](XmlPrint &d) { d.setDeviceProfile(9, QString()); }, true},
    };
    for (const auto &[what, change, removes] : cases) {
        SCOPED_TRACE(what);
        auto edited = std::unique_ptr<XmlPrint>(static_cast<XmlPrint *>(stored->clone().release()));
        // The untouched copy has to answer no first; otherwise a later yes could come from the
        // cloning and not from the change.
        EXPECT_FALSE(edited->shouldRemoveRippedFile(*stored));
        change(*edited);
        EXPECT_EQ(edited->shouldRemoveRippedFile(*stored), removes);
    }
}

TEST_F(XmlPrintFixture, CopiesMoveCurrentValuesAndLeaveLegacyAsTheirRulesSay)
{
    // The source has dot sizes and the targets' printer has none, so finding {1, 2, 4} in a target
    // shows that the value was copied and not filled in as a default.
    auto source = newPrint(PRN_DOT);
    source->setDeviceProfile(7, QStringLiteral("Prof"));
    source->setPass(6);
    source->setSpecialColorCompositionDensity(IntList{1, 2});
    source->setSpecialInkEmphasisMaxDensity(IntList{3});

    auto target = newPrint(PRN_PLAIN);
    target->setSpecialInkEmphasisMaxDensity(IntList{9});
    target->setSpecialColorCompositionDensity(IntList{9});
    // The values flow from the object to the argument. The composition densities go along, but the
    // emphasis maximum stays the target's own: {9} remains although the source holds {3}.
    source->copy(target.get());
    EXPECT_TRUE(target->equals(source.get()));
    EXPECT_EQ(target->getPass(), 6);
    EXPECT_EQ(target->getDotSize(), IntList({1, 2, 4}));
    EXPECT_EQ(target->getSpecialColorCompositionDensity(), IntList({1, 2}));
    EXPECT_EQ(target->getSpecialInkEmphasisMaxDensity(), IntList({9}));

    auto applied = newPrint(PRN_PLAIN);
    applied->setSpecialColorCompositionDensity(IntList{9});
    applied->set_VERSION(QStringLiteral("1.10"));
    // Flows in the same direction as copy but leaves more behind: the target keeps its composition
    // densities {9} and its version 1.10, while equals, which passes over both, still finds the
    // documents equal.
    source->applyPrintParam(applied.get());
    EXPECT_TRUE(applied->equals(source.get()));
    EXPECT_EQ(applied->getSpecialColorCompositionDensity(), IntList({9}));
    EXPECT_EQ(applied->get_VERSION(), QStringLiteral("1.10"));

    // A clone shares the printer number and the model object with its source, but has lists of its
    // own.
    auto clone = std::unique_ptr<XmlPrint>(static_cast<XmlPrint *>(source->clone().release()));
    EXPECT_EQ(clone->getPrinterNo(), PRN_DOT);
    EXPECT_EQ(clone->getPropModel(), source->getPropModel());
    clone->setDotSize(IntList{7, 7, 7});
    EXPECT_EQ(source->getDotSize(), IntList({1, 2, 4})) << "the clone's lists are its own";
}

// ---- values no sound document holds ----

// A saved document with one value made into damage: each is refused at load with a message, the
// property takes its default, and the next save writes a document that loads back whole.
TEST_F(XmlPrintFixture, DamagedValuesAreRefusedAtLoadWithTheirDefaults)
{
    using Check = std::function<bool(const XmlPrint &)>;
    struct Case {
        const char *name;
        const char *stored;   // the element's text as the document saved it
        QString hostile;      // what replaces it
        Check expected;
    };
    const Check cyanDefault = [](const XmlPrint &d) { return d.getAmAngleCyan() == 15.0f; };
    const Check lpiDefault = [](const XmlPrint &d) { return d.getAmLpi() == 45; };
    // One name is a character past the limit and the other exactly on it, so the boundary is
    // tested from both sides.
    const QString longName(256, QLatin1Char('n'));
    const QString longest(255, QLatin1Char('n'));
    // A well-formed array in every other respect: the declared length matches its 256 entries and
    // each entry is a plain 3, so the load can object only to the count.
    QString longList = QStringLiteral("<array class=\"java.lang.Integer\" length=\"256\">");
    for (int i = 0; i < 256; ++i)
        longList += QStringLiteral("<void index=\"%1\"><int>3</int></void>").arg(i);
    longList += QStringLiteral("</array>");
    // The rows damage a value in different ways. 1e39 is a number but larger than a float can
    // hold, 99999999999 does not fit an integer, 1e9 would fit but is not written as an integer,
    // and 60.0 arrives in an element of the wrong type.
    const Case cases[] = {
        {"AngleNaN", "<float>22.5</float>", QStringLiteral("<float>NaN</float>"), cyanDefault},
        {"AnglePlusInfinity", "<float>22.5</float>", QStringLiteral("<float>Infinity</float>"),
         cyanDefault},
        {"AngleMinusInfinity", "<float>22.5</float>", QStringLiteral("<float>-Infinity</float>"),
         cyanDefault},
        {"AngleBeyondAFloat", "<float>22.5</float>", QStringLiteral("<float>1e39</float>"),
         cyanDefault},
        {"MarginNaN", "<double>12.75</double>", QStringLiteral("<double>NaN</double>"),
         [](const XmlPrint &d) { return d.getAfterMargin() == 0.0; }},
        {"RulingInExponentForm", "<int>60</int>", QStringLiteral("<int>1e9</int>"), lpiDefault},
        {"RulingPastAnInteger", "<int>60</int>", QStringLiteral("<int>99999999999</int>"),
         lpiDefault},
        {"RulingAsADouble", "<int>60</int>", QStringLiteral("<double>60.0</double>"), lpiDefault},
        {"RulingNull", "<int>60</int>", QStringLiteral("<null/>"), lpiDefault},
        {"PresetNameTooLong", "<string>Fine</string>",
         QStringLiteral("<string>%1</string>").arg(longName),
         [](const XmlPrint &d) { return d.getDeviceAdjustSet() == QLatin1String("Std"); }},
        {"DotSizeListTooLong", "<int>5</int>", QString(),
         [](const XmlPrint &d) { return d.getDotSize() == IntList({1, 2, 4}); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = newPrint(PRN_DOT);
        d->setAmAngleCyan(22.5f);
        // 60, 22.5, 12.75 and "Fine" differ from the defaults, so a check for the default cannot
        // pass on a value that merely survived.
        d->setAmLpi(60);
        d->setAfterMargin(12.75);
        d->setDeviceAdjustSet(QStringLiteral("Fine"));
        d->setDotSize(IntList{3, 5, 7});
        ASSERT_TRUE(d->saveProperty(printFile()));
        QFile file(printFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        // The replacement below changes each place where the text occurs. If it stood in the
        // document twice, a second property would be damaged as well and the test would no longer
        // be about one value.
        ASSERT_EQ(text.count(QLatin1String(c.stored)), 1);
        // A null replacement marks the list row, where the whole array has to go. It looks for the
        // array behind the property's name, so that another list is not hit, and the 8 is the
        // length of the closing tag.
        if (c.hostile.isNull()) {
            const qsizetype from = text.indexOf(QLatin1String("<array"),
                                                text.indexOf(QLatin1String("\"dotSize\"")));
            const qsizetype to = text.indexOf(QLatin1String("</array>"), from) + 8;
            text.replace(from, to - from, longList);
        } else {
            text.replace(QLatin1String(c.stored), c.hostile);
        }
        settings::textproptest::writeBytes(printFile(), text.toUtf8());
        // A sound backup would take the file's place and bring back the saved value, and the
        // default would not be seen.
        QFile::remove(printFile() + QStringLiteral(".bak"));
        i_oPresenter.forget();

        auto loaded = load(printFile(), PRN_DOT);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(c.expected(*loaded));
        // Exactly one message, as forget cleared the earlier ones. This has to be an assertion
        // because the next line takes the first entry.
        ASSERT_EQ(i_oPresenter.messages().size(), 1);
        EXPECT_TRUE(i_oPresenter.messages().front().contains(QStringLiteral("Damaged")));
        // Saving writes the default in place of the damage. The load that follows has to be silent
        // and equal, or the operator would get the same message at each start.
        ASSERT_TRUE(loaded->saveProperty(printFile()));
        i_oPresenter.forget();
        auto again = load(printFile(), PRN_DOT);
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->equals(loaded.get()));
        EXPECT_TRUE(i_oPresenter.messages().isEmpty());
    }

    // The bounds themselves are sound: a name of 255 characters loads as stored, silently.
    auto d = newPrint(PRN_DOT);
    d->setDeviceAdjustSet(longest);
    ASSERT_TRUE(d->saveProperty(printFile()));
    i_oPresenter.forget();
    EXPECT_EQ(load(printFile(), PRN_DOT)->getDeviceAdjustSet(), longest);
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

// The print-time values a printer cannot take: a code, count or time outside its range (each
// range at its edges: one below, the least, the most, one past), a margin or feed below 0 or past
// a kilometre. The setters refuse them; written into a saved document, the load lets the sound
// backup take the file's place, and without one the value takes its default with the
// damaged-file message. The bounds themselves are sound.
TEST_F(XmlPrintFixture, PrintValuesOutsideTheirRangeAreRefused)
{
    struct Case {
        std::string name;
        const char *property;
        // A double carries both lengths and integers here. The largest 32-bit integer fits a
        // double exactly, so no row is altered by the conversion.
        double value;
        bool sound;
        std::optional<double> byDefault;  // what a refused value leaves after the load
    };
    // The hand-written rows cover the lengths and the extremes; the rows at the edges of each
    // integer range are added below. One million millimetres is the kilometre, accepted as such
    // and refused with one more.
    std::vector<Case> cases = {
        {"BeforeMarginNegative", "beforeMargin", -10.0, false, 0.0},
        {"AfterMarginNegative", "afterMargin", -10.0, false, 0.0},
        {"AfterFeedNegative", "afterFeed", -50.0, false, 0.0},
        {"TestPrintMarginNegative", "testPrintMarginScan", -1.0, false, 0.0},
        {"MarginPastAKilometre", "beforeMargin", 1.0e6 + 1.0, false, 0.0},
        {"FeedPastAKilometre", "afterFeed", 1.0e9, false, 0.0},
        {"PassNegative", "pass", -1, false, std::nullopt},
        {"ScanDryNegative", "scanDry", -5, false, 0.0},
        {"PassOfTheLargestInteger", "pass", std::numeric_limits<int>::max(), false, std::nullopt},
        {"ScanDryOfTheLargestInteger", "scanDry", std::numeric_limits<int>::max(), false, 0.0},
        {"MarginOfAKilometre", "afterMargin", 1.0e6, true, 0.0},
        {"NoFeed", "afterFeed", 0.0, true, 0.0},
    };
    struct Range {
        const char *property;
        int least;
        int most;
        std::optional<double> byDefault;
    };
    const Range ranges[] = {
        {"pass", 1, 64, std::nullopt},
        {"direction", 0, 1, 0.0},
        {"overprint", 1, 9, 1.0},
        {"scanDry", 0, 99, 0.0},
        {"adsorbFan", -1, 4, -1.0},
        {"artworkDensity", 0, 1, 0.0},
        {"artworkQuality", 0, 1, 0.0},
        {"heaterStandbyMode", -1, 0, -1.0},
        {"heaterStandbyTime", 0, 90, 0.0},
        {"heaterOffMode", -1, 0, -1.0},
        {"heaterOffTime", 0, 90, 0.0},
        {"useHeadunit", -1, 3, -1.0},
        {"specialColorCompositionQuality", 0, 2, 1.0},
        {"colorUvIllumination", -1, 100, 100.0},
        {"clearPrintTimes", 1, 9, 1.0},
        {"clearUvTimes", 1, 2, 1.0},
        {"dotSizeMode", 1, 2, 1.0},
    };
    // A mask of no head unit at all lies inside useHeadunit's range and is none.
    cases.push_back({"useHeadunit of no unit", "useHeadunit", 0.0, false, -1.0});
    // Turns each range into rows at its edges: pass with 1 to 64 gives 0 as refused, 1 and 64 as
    // sound and 65 as refused.
    for (const Range &r : ranges) {
        const std::string name = r.property;
        cases.push_back({name + " " + std::to_string(r.least - 1), r.property, r.least - 1.0,
                         false, r.byDefault});
        cases.push_back({name + " " + std::to_string(r.least), r.property, double(r.least), true,
                         r.byDefault});
        cases.push_back({name + " " + std::to_string(r.most), r.property, double(r.most), true,
                         r.byDefault});
        // Keeps the addition from overflowing if a range ever ends at the largest integer, which
        // has no neighbour above it to test.
        if (r.most < std::numeric_limits<int>::max())
            cases.push_back({name + " " + std::to_string(r.most + 1), r.property, r.most + 1.0,
                             false, r.byDefault});
    }

    // The values the cases touch: how each is read and set, its element in the file and what the
    // saved document holds (each differs from its default).
    using Value = std::optional<double>;
    struct Field {
        const char *property;
        std::function<Value(const XmlPrint &)> get;
        std::function<void(XmlPrint &, double)> set;
        const char *element;
        double saved;
    };
    using IntGet = XmlPrint::Int (XmlPrint::*)() const;
    using IntSet = void (XmlPrint::*)(const XmlPrint::Int &);
    using LengthGet = XmlPrint::Double (XmlPrint::*)() const;
    using LengthSet = void (XmlPrint::*)(const XmlPrint::Double &);
    // Wraps a getter and a setter into a Field that speaks in optional doubles, so that one loop
    // can drive all properties. An absent integer stays absent, and the cast back is exact because
    // the rows for integer properties hold whole numbers within int range.
    const auto integer = [](const char *property, IntGet get, IntSet set, int saved) {
        return Field{property,
                     [get](const XmlPrint &d) {
                         const XmlPrint::Int v = (d.*get)();
                         return v ? Value(*v) : std::nullopt;
                     },
                     [set](XmlPrint &d, double v) { (d.*set)(int(v)); }, "int", double(saved)};
    };
    const auto length = [](const char *property, LengthGet get, LengthSet set, double saved) {
        return Field{property, [get](const XmlPrint &d) { return (d.*get)(); },
                     [set](XmlPrint &d, double v) { (d.*set)(v); }, "double", saved};
    };
    // The saved values are all sound and none is a default, so a document restored from its backup
    // cannot be mistaken for one filled with defaults. Equal values in several rows do no harm, as
    // the file is later searched by property name.
    const Field fields[] = {
        integer("pass", &XmlPrint::getPass, &XmlPrint::setPass, 13),
        integer("direction", &XmlPrint::getDirection, &XmlPrint::setDirection, 1),
        integer("overprint", &XmlPrint::getOverprint, &XmlPrint::setOverprint, 5),
        integer("scanDry", &XmlPrint::getScanDry, &XmlPrint::setScanDry, 17),
        integer("adsorbFan", &XmlPrint::getAdsorbFan, &XmlPrint::setAdsorbFan, 3),
        integer("artworkDensity", &XmlPrint::getArtworkDensity, &XmlPrint::setArtworkDensity, 1),
        integer("artworkQuality", &XmlPrint::getArtworkQuality, &XmlPrint::setArtworkQuality, 1),
        integer("heaterStandbyMode", &XmlPrint::getHeaterStandbyMode,
                &XmlPrint::setHeaterStandbyMode, 0),
        integer("heaterStandbyTime", &XmlPrint::getHeaterStandbyTime,
                &XmlPrint::setHeaterStandbyTime, 40),
        integer("heaterOffMode", &XmlPrint::getHeaterOffMode, &XmlPrint::setHeaterOffMode, 0),
        integer("heaterOffTime", &XmlPrint::getHeaterOffTime, &XmlPrint::setHeaterOffTime, 50),
        integer("useHeadunit", &XmlPrint::getUseHeadunit, &XmlPrint::setUseHeadunit, 2),
        integer("specialColorCompositionQuality", &XmlPrint::getSpecialColorCompositionQuality,
                &XmlPrint::setSpecialColorCompositionQuality, 2),
        integer("colorUvIllumination", &XmlPrint::getColorUvIllumination,
                &XmlPrint::setColorUvIllumination, 70),
        integer("clearPrintTimes", &XmlPrint::getClearPrintTimes, &XmlPrint::setClearPrintTimes,
                4),
        integer("clearUvTimes", &XmlPrint::getClearUvTimes, &XmlPrint::setClearUvTimes, 2),
        integer("dotSizeMode", &XmlPrint::getDotSizeMode, &XmlPrint::setDotSizeMode, 2),
        length("beforeMargin", &XmlPrint::getBeforeMargin, &XmlPrint::setBeforeMargin, 1.25),
        length("afterMargin", &XmlPrint::getAfterMargin, &XmlPrint::setAfterMargin, 2.5),
        length("afterFeed", &XmlPrint::getAfterFeed, &XmlPrint::setAfterFeed, 3.75),
        length("testPrintMarginScan", &XmlPrint::getTestPrintMarginScan,
               &XmlPrint::setTestPrintMarginScan, 4.5),
    };
    // Finds the row for a property. ASSERT cannot be used in a function that returns a value, so a
    // misspelt name is recorded as a failure and the first row is returned to keep the reference
    // valid.
    const auto field = [&](std::string_view property) -> const Field & {
        for (const Field &f : fields)
            if (property == f.property)
                return f;
        ADD_FAILURE() << "no field " << property;
        return fields[0];
    };
    const auto stored = [&](const XmlPrint &d) {
        return std::all_of(std::begin(fields), std::end(fields),
                           [&](const Field &f) { return f.get(d) == Value(f.saved); });
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Field &f = field(c.property);
        auto d = newPrint(PRN_PLAIN);
        for (const Field &each : fields)
            each.set(*d, each.saved);
        // Makes sure that the setters took each value; if one had been refused, the later
        // comparisons would rest on the wrong starting point.
        ASSERT_TRUE(stored(*d));

        // The setter.
        auto edited = std::unique_ptr<XmlPrint>(static_cast<XmlPrint *>(d->clone().release()));
        f.set(*edited, c.value);
        // A refused value leaves the earlier one in place and does not reset it to the default:
        // setting pass to 65 leaves the saved 13.
        EXPECT_EQ(f.get(*edited), c.sound ? Value(c.value) : f.get(*d));

        // The load: the value written into a saved document, with its sound backup beside it,
        // then alone.
        ASSERT_TRUE(d->saveProperty(printFile()));
        ASSERT_TRUE(d->backupProperty(printFile()));
        QFile file(printFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray good = file.readAll();
        file.close();
        QString text = QString::fromUtf8(good);
        // The closing quote and bracket are part of the search text, so the name has to match to
        // its end and cannot hit a longer one that starts the same way.
        const qsizetype at = text.indexOf(QStringLiteral("\"%1\">").arg(QLatin1String(c.property)));
        ASSERT_GE(at, 0);
        // From the attribute to the next opening bracket and on to the end of the closing tag,
        // this covers the value element alone: in a property holding <int>13</int> just that part
        // is exchanged, and the surrounding element stays whole.
        const qsizetype from = text.indexOf(QLatin1Char('<'), at);
        const qsizetype to = text.indexOf(QLatin1Char('>'), text.indexOf(QLatin1String("</"), from)) + 1;
        // With 17 significant digits the largest integer is written out as 2147483647 and not in
        // exponent form. An exponent would be refused for its spelling, and the range check would
        // go untested.
        text.replace(from, to - from,
                     QStringLiteral("<%1>%2</%1>")
                         .arg(QLatin1String(f.element),
                              QString::number(c.value, 'g', 17)));
        const QByteArray hostile = text.toUtf8();

        settings::textproptest::writeBytes(printFile(), hostile);
        i_oPresenter.forget();
        auto withBackup = load(printFile(), PRN_PLAIN);
        ASSERT_TRUE(withBackup);
        // A sound value has to win over the backup: the load returns the value in the file, not
        // the saved one from the backup, and says nothing. The refusal checks below do not apply
        // to it.
        if (c.sound) {
            EXPECT_EQ(f.get(*withBackup), Value(c.value));
            EXPECT_TRUE(i_oPresenter.messages().isEmpty());
            continue;
        }
        EXPECT_TRUE(stored(*withBackup)) << "the backup takes the file's place";
        // The file itself was repaired, byte for byte, not just the loaded document, so the next
        // load starts from sound data.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), good);
        file.close();

        // Written again because the load before has just put the good document back in its place.
        settings::textproptest::writeBytes(printFile(), hostile);
        QFile::remove(printFile() + QStringLiteral(".bak"));
        i_oPresenter.forget();
        auto alone = load(printFile(), PRN_PLAIN);
        ASSERT_TRUE(alone);
        // For pass this expects an absent value, since it has no default; the other properties
        // return to the number in their row.
        EXPECT_EQ(f.get(*alone), c.byDefault);
        ASSERT_EQ(i_oPresenter.messages().size(), 1);
        EXPECT_TRUE(i_oPresenter.messages().front().contains(QStringLiteral("Damaged")));
    }
}

// With a sound backup beside it, a damaged file gives way to the backup.
TEST_F(XmlPrintFixture, ADamagedFileGivesWayToItsSoundBackup)
{
    auto d = newPrint(PRN_DOT);
    d->setAmLpi(60);
    // The test makes no backup itself, so it depends on saveProperty having left one beside the
    // file.
    ASSERT_TRUE(d->saveProperty(printFile()));
    QFile file(printFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    // The zero is exchanged for a capital letter O, which leaves sound XML around something that
    // is not a number. The replacement works on a copy because the untouched bytes are needed for
    // the comparison at the end.
    settings::textproptest::writeBytes(printFile(),
                                       QByteArray(good).replace("<int>60</int>", "<int>6O</int>"));
    auto restored = load(printFile(), PRN_DOT);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->getAmLpi(), 60);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), good);
}

// The program's own setters never store a non-finite number, so its save never writes one.
TEST_F(XmlPrintFixture, SettersKeepNumbersFinite)
{
    auto d = newPrint(PRN_DOT);
    d->setAmAngleCyan(30.0f);
    // The setter turns the value away and keeps the last finite one, so 30 stays. The next two
    // calls find the defaults in place, and those remain: 45 for the black angle and 0 for the
    // feed.
    d->setAmAngleCyan(std::numeric_limits<float>::infinity());
    d->setRipSepAngleBlack(std::numeric_limits<float>::quiet_NaN());
    d->setAfterFeed(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(d->getAmAngleCyan(), 30.0f);
    EXPECT_EQ(d->getRipSepAngleBlack(), 45.0f);
    EXPECT_EQ(d->getAfterFeed(), 0.0);
    ASSERT_TRUE(d->saveProperty(printFile()));
    QFile file(printFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The saved bytes are searched for the two spellings that the damaged-value test feeds to the
    // load, which would refuse them.
    EXPECT_FALSE(saved.contains("Infinity") || saved.contains("NaN"));
}

// A print document larger than any sound one is refused from its size before it is read, be it
// a dot-size list of ten million entries or a 600 MB file: its sound backup takes its place, else
// it has its defaults with the damaged-file message and the file stays as it is for a look, with
// no backup made of it. The operator is never asked.
TEST_F(XmlPrintFixture, DocumentsLargerThanAnySoundOneAreRefusedUnread)
{
    auto d = newPrint(PRN_DOT);
    d->setAmLpi(60);
    d->setDotSize(IntList{3, 5, 7});
    ASSERT_TRUE(d->saveProperty(printFile()));
    const QByteArray good = settings::textproptest::readBytes(printFile());
    // Marks the span of the dot-size array, so that the big list can be put between the unchanged
    // head and tail of a sound document.
    const qsizetype from = good.indexOf("<array", good.indexOf("\"dotSize\""));
    // sizeof counts the terminating zero of the literal, hence the 1 taken off; the position is
    // the one just behind the closing tag.
    const qsizetype to = good.indexOf("</array>", from) + qsizetype(sizeof "</array>") - 1;
    ASSERT_GE(from, 0);
    const QString bakFile = printFile() + QStringLiteral(".bak");

    const struct {
        const char *name;
        std::function<bool()> write;
    } kinds[] = {
        {"TenMillionEntries",
         [&] {
             // Ten million entries of 12 bytes come to at least 120 MB. The document is well
             // formed around them, so nothing but its size and the length of its list speaks
             // against it.
             return settings::xmlproptest::writeEntries(
                 printFile(), good.left(from) + "<array class=\"java.lang.Integer\">", 10000000,
                 [entry = QByteArrayLiteral("<int>3</int>")](qint64) { return entry; },
                 "</array>" + good.mid(to));
         }},
        {"SixHundredMegabytes",
         [&] {
             settings::textproptest::writeBytes(printFile(), good);
             // Grows a sound document to 600 times 1048576 bytes, with zero bytes added behind its
             // end. The start of the file still looks right, so a reader that began at the top
             // would not notice at once.
             return QFile(printFile()).resize(qint64(600) << 20);
         }},
    };
    for (const auto &kind : kinds) {
        ASSERT_TRUE(kind.write());
        const qint64 size = QFileInfo(printFile()).size();
        // Both files must exceed the limit that the load goes by. If the limit were raised past
        // them, the test would no longer be about refusal by size, and this line would say so.
        ASSERT_GT(size, settings::DocumentBounds::MAX_DOCUMENT_BYTES);
        // Alone first: the file stays as it is for the load with a backup.
        for (const bool backup : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (backup ? " with a backup" : " alone"));
            // Removes the backup left by the save at the start or by an earlier turn, so that the
            // load without a backup really has none.
            QFile::remove(bakFile);
            if (backup)
                settings::textproptest::writeBytes(bakFile, good);
            i_oPresenter.forget();

            auto loaded = load(printFile(), PRN_DOT);

            ASSERT_TRUE(loaded);
            EXPECT_TRUE(i_oPresenter.questions().isEmpty());
            ASSERT_EQ(i_oPresenter.messages().size(), 1);
            if (backup) {
                EXPECT_TRUE(loaded->getAmLpi() == 60);
                EXPECT_TRUE(loaded->getDotSize() == IntList({3, 5, 7}));
                EXPECT_TRUE(i_oPresenter.messages().front().contains(QStringLiteral("Restored")));
                // The oversized file has been replaced by the backup's bytes. In the other branch
                // the size is compared instead, which shows the file was left alone without
                // reading all of it back.
                EXPECT_EQ(settings::textproptest::readBytes(printFile()), good);
            } else {
                EXPECT_TRUE(loaded->getAmLpi() == 45);
                EXPECT_TRUE(loaded->getDotSize() == IntList({1, 2, 4}));
                EXPECT_TRUE(i_oPresenter.messages().front().contains(QStringLiteral("Damaged")));
                EXPECT_EQ(QFileInfo(printFile()).size(), size);
                EXPECT_FALSE(QFile::exists(bakFile));
            }
        }
    }
    QFile::remove(printFile());
}

} // namespace
} // namespace kelp::jobmodel
