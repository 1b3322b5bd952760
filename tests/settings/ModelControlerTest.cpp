// The least printer registry and what hangs on it: registration rules, one capability table per
// model, the printer record's environment copy, the environment's model-attribute queries, the
// status controller's ink set in force, and the binding of printer-bound documents by the loader.
#include "ModelTestSupport.h"

#include "settings/AbPrnDependXmlProperty.h"
#include "settings/AbPrnStatControler.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/PrnStatControlers.h"

#include "foundation/native/IfModelControler.h"

#include <gtest/gtest.h>

namespace kelp::settings::modeltest {
namespace {

// Registers printers under a number, a name and a model key, then follows what the registry hands
// out for them: records, shared capability tables, environment copies and setup properties. The
// later cases let AccessXml create or load a document for a printer number and check that the
// model table, status controller and area controller of that printer are attached to it. A printer
// has to be registered before a document is made for it, or the document's model binding stays
// empty. The class registry, the controller factory and the area lookup are shared by the whole
// process, so BoundDocumentTest swaps in its own and puts the previous ones back.
class ModelControlerTest : public ModelFixture {};

TEST_F(ModelControlerTest, RegistrationRefusesWhatWouldMakeTheRegistryAmbiguous)
{
    // The one accepted printer, number 2 named "Printer 2", is what the first two rows collide
    // with. Each row breaks a single rule: NameTaken, for example, uses the free number 3 and a
    // known model, so only its name can be the reason for the refusal.
    addPrinter(2, QStringLiteral("010501"));
    const struct {
        const char *name;
        int printerNo;
        const char *printerName;
        const char *modelKey;
    } refused[] = {
        {"NumberTaken", 2, "Other", "010501"},
        {"NameTaken", 3, "Printer 2", "010501"},
        {"NumberZero", 0, "Zero", "010501"},
        {"NumberNegative", -1, "Negative", "010501"},
        {"EmptyName", 4, "", "010501"},
        {"UnknownModel", 5, "Unknown", "999901"},
        {"ModelKeyWithText", 6, "Text", "0105x1"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(i_oModels.registerPrinter(std::make_shared<const PrinterEnv>(
            c.printerNo, QString::fromLatin1(c.printerName),
            itemOf(QString::fromLatin1(c.modelKey)))));
    }
    EXPECT_FALSE(i_oModels.registerPrinter(nullptr));
    // A refused registration must leave no trace, so the list still holds number 2 alone.
    EXPECT_EQ(i_oModels.getPrinterNoIterator(), QList<int>{2});
}

TEST_F(ModelControlerTest, PrintersAreFoundByNumberNameAndModel)
{
    // Added as 3, 1, 2 on purpose: the ascending list, and printer 2 as the first of the two 0402
    // printers, show that order follows the number and not the time of registration.
    addPrinter(3, QStringLiteral("040201"), QStringLiteral("02"));
    addPrinter(1, QStringLiteral("010501"));
    addPrinter(2, QStringLiteral("040201"), QStringLiteral("02"));

    EXPECT_EQ(i_oModels.getPrinterNoIterator(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(i_oModels.getPrinterNo(QStringLiteral("Printer 3")), 3);
    EXPECT_EQ(i_oModels.getPrinterNo(QStringLiteral("printer 3")), 3);  // any letter case
    EXPECT_EQ(i_oModels.getFirstPrinterNo("0402", "01", "02"), 2);
    // The inner code takes part in the match. Both flatbeds were added with inner code 02, so
    // asking for 01 finds neither and gives -1.
    EXPECT_EQ(i_oModels.getFirstPrinterNo("0402", "01", "01"), -1);
    EXPECT_EQ(i_oModels.getModelName("0402", "01", "02"), QStringLiteral("Model 040201"));
    // Checks for a null string, which is stricter than an empty one: an unknown model has no name
    // at all.
    EXPECT_TRUE(i_oModels.getModelName("0105", "02", "01").isNull());

    // Installed, the registry answers the foundation's printer queries too.
    const auto printer = foundation::IfModelControler::getInstance().getPrinter(1);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->getPrinterName(), QStringLiteral("Printer 1"));
    EXPECT_EQ(foundation::IfModelControler::getInstance().getPrinter(9), nullptr);
    // The foundation's view is the settings record itself, with every code it holds.
    const auto flatbed = foundation::IfModelControler::getInstance().getPrinter(2);
    ASSERT_NE(flatbed, nullptr);
    EXPECT_EQ(flatbed.get(), i_oModels.getPrinterEnv(2).get());
    EXPECT_EQ(flatbed->getCode(), QStringLiteral("0402"));
    EXPECT_EQ(flatbed->getSubCode(), QStringLiteral("01"));
    EXPECT_EQ(flatbed->getInnerCode(), QStringLiteral("02"));
    EXPECT_EQ(flatbed->getModel(), QStringLiteral("Model 040201"));
    EXPECT_EQ(i_oModels.getPrinterEnv(2)->getModelItem().getInnerCode(), QStringLiteral("02"));

    // Only the first removal reports success. Afterwards the number yields neither a record nor a
    // capability table.
    EXPECT_TRUE(i_oModels.unregisterPrinter(1));
    EXPECT_FALSE(i_oModels.unregisterPrinter(1));
    EXPECT_EQ(i_oModels.getPrinterEnv(1), nullptr);
    EXPECT_EQ(i_oModels.getModelProperty(1), nullptr);
}

TEST_F(ModelControlerTest, PrintersOfOneModelShareOneTable)
{
    addPrinter(1, QStringLiteral("060105"));
    addPrinter(2, QStringLiteral("060105"));
    addPrinter(3, QStringLiteral("010201"));

    // Sharing is checked by pointer, not by content, so two equal tables would fail. The six-digit
    // key splits into a four-digit model code and a two-digit sub code: 060105 is asked for as
    // 0601 and 05.
    const std::shared_ptr<AbPropModel> first = i_oModels.getModelProperty(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(i_oModels.getModelProperty(2), first);
    EXPECT_EQ(i_oModels.getModelProperty(QStringLiteral("0601"), QStringLiteral("05")), first);
    EXPECT_NE(i_oModels.getModelProperty(3), first);
    EXPECT_EQ(first->getModelItem().getModel(), QStringLiteral("Model 060105"));
    EXPECT_EQ(i_oModels.getPrinterEnv(1)->getPropModel(), first);

    // A model without registered printers still has its table; a made-up one has none.
    EXPECT_NE(i_oModels.getModelProperty(QStringLiteral("0302"), QStringLiteral("04")), nullptr);
    EXPECT_EQ(i_oModels.getModelProperty(QStringLiteral("0302"), QStringLiteral("05")), nullptr);
    // A code made of path characters gives null, just as an unknown model does.
    EXPECT_EQ(i_oModels.getModelProperty(QStringLiteral("../"), QStringLiteral("01")), nullptr);
}

TEST_F(ModelControlerTest, TheEnvironmentCopyAddressesThePrintersModel)
{
    // The process-wide document gets another model, 010201, than the record's 060105, so a value
    // taken from the wrong one shows up in the checks below.
    i_pEnv->setModelCode(QStringLiteral("0102"));
    i_pEnv->setModelSubCode(QStringLiteral("01"));
    const PrinterEnv env(4, QStringLiteral("P4"),
                         ModelItem(QStringLiteral("0601"), QStringLiteral("05"),
                                   QStringLiteral("03"), QStringLiteral("Flat"),
                                   QStringLiteral("Flat inner")));

    const std::unique_ptr<XmlEnv> copy = env.getAppEnvClone();

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), XmlEnv::getInstance());
    EXPECT_EQ(copy->queryModelCodes(), QStringLiteral("060105"));
    EXPECT_EQ(copy->getModelInnerCode(), QStringLiteral("03"));
    EXPECT_EQ(copy->getModelName(), QStringLiteral("Flat"));
    EXPECT_EQ(copy->getModelInnerName(), QStringLiteral("Flat inner"));
    // The directory is the root plus Adjust/Area and the six-digit key. The inner code 03 is set
    // in the copy but has no part in the path.
    EXPECT_EQ(copy->queryPrintAreaDir(), i_pEnv->getRootDirectory_() +
                                             QStringLiteral("Adjust/Area/060105"));
    // The process-wide document keeps its own model.
    EXPECT_EQ(i_pEnv->queryModelCodes(), QStringLiteral("010201"));
}

TEST_F(ModelControlerTest, ModelAttributesComeFromTheDocumentsModelTable)
{
    // This record is not registered as a printer. The copy finds its attributes by its model codes
    // through the installed registry, so no printer number is needed.
    const PrinterEnv env(1, QStringLiteral("P1"), itemOf(QStringLiteral("060105")));
    const std::unique_ptr<XmlEnv> copy = env.getAppEnvClone();

    EXPECT_EQ(copy->queryIntegerModelAttribute(QStringLiteral("AreaScan")), 1605);
    EXPECT_FLOAT_EQ(copy->queryFloatModelAttribute(QStringLiteral("AreaFeed")), 3110.0f);
    EXPECT_DOUBLE_EQ(copy->queryDoubleModelAttribute(QStringLiteral("MAX_DotSize")), 12.0);
    EXPECT_TRUE(copy->queryBooleanModelAttribute(QStringLiteral("O_DotSize")));
    EXPECT_FALSE(copy->queryBooleanModelAttribute(QStringLiteral("Is_Vertical")));
    // A key the model lacks reads as nothing.
    EXPECT_EQ(copy->queryIntegerModelAttribute(QStringLiteral("FF_Margin")), 0);

    // Without a model, or without a registry, every attribute reads as nothing.
    EXPECT_EQ(i_pEnv->queryIntegerModelAttribute(QStringLiteral("AreaScan")), 0);
    // The copy looks the registry up at each query and keeps no values: AreaScan read 1605 above
    // and reads 0 once the registry is taken out.
    Controlers::setModelControler(nullptr);
    EXPECT_EQ(copy->queryIntegerModelAttribute(QStringLiteral("AreaScan")), 0);
    EXPECT_FALSE(copy->queryBooleanModelAttribute(QStringLiteral("O_DotSize")));
}

// A status controller whose printer reports ink type 8 and colour set 9 in every slot.
class ReportingStatControler final : public AbPrnStatControler {
public:
    // The setup may be null, which the last check of the ink set case uses.
    explicit ReportingStatControler(std::shared_ptr<AbPropPrnSetup> setup)
        : i_propSetup(std::move(setup))
    {
    }
    bool isPrinting() const override { return false; }
    void setPrinting(bool) override {}
    std::shared_ptr<AbPropPrnSetup> getSetupProperty() const override { return i_propSetup; }

protected:
    // The reported 8 and 9 differ from the 3 and 2 of the setup, so a result tells which of the
    // two sources answered.
    int _getStatusInktype(int) const override { return 8; }
    int _getStatusColorset(int) const override { return 9; }

private:
    std::shared_ptr<AbPropPrnSetup> i_propSetup;
};

TEST_F(ModelControlerTest, TheInkSetInForceFollowsAutoInkset)
{
    addPrinter(1, QStringLiteral("020202"));
    std::shared_ptr<AbPropPrnSetup> setup = i_oModels.createSetupProperty(1);
    ASSERT_NE(setup, nullptr);
    const ReportingStatControler controler(setup);

    // AutoInkset has not been switched on yet, so the setup's own choice counts: ink type 3 in
    // slot 0 and colour set 2 in slot 1.
    EXPECT_EQ(controler.getValidInktype(0), 3);
    EXPECT_EQ(controler.getValidColorset(1), 2);
    // The controller holds the same setup object, so the switch works from the next query on,
    // without building a new controller.
    setup->set(QStringLiteral("AutoInkset"), true);
    EXPECT_EQ(controler.getValidInktype(0), 8);
    EXPECT_EQ(controler.getValidColorset(1), 9);
    // With no setup there is no choice to prefer, and the value the printer reports is used.
    EXPECT_EQ(ReportingStatControler(nullptr).getValidInktype(1), 8);
}

// A printer-bound document with no properties of its own.
class BoundDocument final : public AbPrnDependXmlProperty {
public:
    // The class is registered under this full name, while the cases ask AccessXml for the last
    // part only, "XmlBoundProbe".
    static constexpr const char *JAVA_NAME = "rip.properties.XmlBoundProbe";

    BoundDocument() { i_sPropVersion = QStringLiteral("1.00"); }
    const BeanClass &beanClass() const override { return boundClass(); }
    std::unique_ptr<AbXmlProperty> clone() const override
    {
        // Plain new is needed because the copy constructor is protected, and std::make_unique
        // could not reach it.
        return std::unique_ptr<AbXmlProperty>(new BoundDocument(*this));
    }
    static const BeanClass &boundClass()
    {
        // Built on the first call and kept until the process ends, so the returned reference stays
        // valid for every caller. Its factory makes the empty document that AccessXml then fills
        // and binds.
        static const BeanClass c(QString::fromLatin1(JAVA_NAME),
                                 [] { return std::make_unique<BoundDocument>(); },
                                 {AbXmlProperty::versionProperty()});
        return c;
    }

protected:
    // Protected so that outside code copies through clone(). The default copy takes over the base
    // part, and the printer binding with it.
    BoundDocument(const BoundDocument &other) = default;
    void _setDefaults() override { i_sFileVersion = i_sPropVersion; }
};

// Serves only as an object with an address of its own: the binding cases compare pointers and
// expect no ink values from it.
class StubStatControler final : public AbPrnStatControler {
public:
    bool isPrinting() const override { return true; }
    void setPrinting(bool) override {}
    std::shared_ptr<AbPropPrnSetup> getSetupProperty() const override { return nullptr; }

protected:
    int _getStatusInktype(int) const override { return 0; }
    int _getStatusColorset(int) const override { return 0; }
};

// Like the status stub it is there to be recognised by its address, and it offers no area
// properties.
class StubAreaControler final : public IfPrintAreaControler {
public:
    std::shared_ptr<AbTextProperty> getAreaProperty(const QString &) override { return nullptr; }
    bool isExistProperty(const QString &) override { return false; }
    QString getDefaultPropertyName() const override { return QString(); }
};

// Installs the class registry, status factory and area lookup for one test case. Each setter
// returns what was installed before, and the destructor hands it back.
class BoundDocumentTest : public ModelFixture {
protected:
    BoundDocumentTest()
    {
        // This registry takes the place of the previous one, so the environment's class has to be
        // entered beside the probe's.
        i_oRegistry.add(XmlEnv::xmlEnvClass());
        i_oRegistry.add(BoundDocument::boundClass());
        i_pPreviousRegistry = AccessXml::setRegistry(&i_oRegistry);
        i_oPreviousStat = PrnStatControlers::getInstance().setFactory(
            [this](int printerNo) -> std::unique_ptr<AbPrnStatControler> {
                // Notes each call, so that a case can tell a newly made controller from one that
                // was handed out again.
                i_iStatAsked.append(printerNo);
                return std::make_unique<StubStatControler>();
            });
        i_oPreviousArea = IfPrintAreaControler::setLookup(
            [this](int) -> IfPrintAreaControler * { return i_pArea.get(); });
    }
    ~BoundDocumentTest() override
    {
        // The area lookup and the status factory capture this, and the class registry is a member.
        // All three must be replaced here, in the destructor body, before the members they refer
        // to are destroyed.
        IfPrintAreaControler::setLookup(std::move(i_oPreviousArea));
        PrnStatControlers::getInstance().setFactory(std::move(i_oPreviousStat));
        AccessXml::setRegistry(i_pPreviousRegistry);
    }

    static BoundDocument *bound(const std::unique_ptr<AbXmlProperty> &document)
    {
        // Gives null both for a missing document and for one of another class, so callers assert
        // on the result before using it.
        return dynamic_cast<BoundDocument *>(document.get());
    }

    BeanRegistry i_oRegistry;
    const BeanRegistry *i_pPreviousRegistry = nullptr;
    PrnStatControlers::Factory i_oPreviousStat;
    IfPrintAreaControler::Lookup i_oPreviousArea;
    QList<int> i_iStatAsked;
    // The fixture owns the area controller. The lookup hands out a bare pointer, which is valid
    // only while the fixture lives.
    std::shared_ptr<IfPrintAreaControler> i_pArea = std::make_shared<StubAreaControler>();
};

TEST_F(BoundDocumentTest, ANewDocumentIsBoundToItsPrinterAndItsCloneStaysBound)
{
    addPrinter(1, QStringLiteral("060101"));
    addPrinter(2, QStringLiteral("010501"));

    // Model 060101 is a flatbed and 010501 is not, which decides whether an area controller is
    // bound.
    const struct {
        int printerNo;
        bool flatbed;
    } cases[] = {{1, true}, {2, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.printerNo);
        std::unique_ptr<AbXmlProperty> created =
            AccessXml::newProperty(QStringLiteral("XmlBoundProbe"), c.printerNo);
        BoundDocument *document = bound(created);
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->getPrinterNo(), c.printerNo);
        EXPECT_EQ(document->getPropModel(), i_oModels.getModelProperty(c.printerNo));
        ASSERT_NE(document->getPrnStatControler(), nullptr);
        // This asks for the controller again after the binding did. It must get the same object
        // without another factory call, or the list checked at the end would hold a number twice.
        EXPECT_EQ(document->getPrnStatControler(),
                  PrnStatControlers::getInstance().getControler(c.printerNo));
        // The lookup would return the area controller for any number, so the null for printer 2
        // comes from the binding's own test of the model.
        EXPECT_EQ(document->getPrintAreaControler(), c.flatbed ? i_pArea.get() : nullptr);

        // The copy is made without AccessXml, so its number and its three pointers can only come
        // from the original.
        std::unique_ptr<AbXmlProperty> copy = document->clone();
        BoundDocument *clone = bound(copy);
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->getPrinterNo(), c.printerNo);
        EXPECT_EQ(clone->getPropModel(), document->getPropModel());
        EXPECT_EQ(clone->getPrnStatControler(), document->getPrnStatControler());
        EXPECT_EQ(clone->getPrintAreaControler(), document->getPrintAreaControler());
    }
    // One status controller per printer, made on the first request.
    EXPECT_EQ(i_iStatAsked, (QList<int>{1, 2}));
    EXPECT_TRUE(PrnStatControlers::isExistInstance());
}

TEST_F(BoundDocumentTest, ALoadedDocumentIsBoundOnlyForAPrinterNumberAboveZero)
{
    addPrinter(1, QStringLiteral("030203"));
    std::unique_ptr<AbXmlProperty> created =
        AccessXml::newProperty(QStringLiteral("XmlBoundProbe"));
    ASSERT_NE(bound(created), nullptr);
    EXPECT_EQ(bound(created)->getPrinterNo(), 0);
    EXPECT_EQ(bound(created)->getPropModel(), nullptr);
    const QString file = i_oDir.path() + QStringLiteral("/Bound.xml");
    // The file is saved from an unbound document and then loaded with no number, with 1 and with
    // 7. The binding therefore follows the number passed to the load, not anything in the file.
    ASSERT_TRUE(created->saveProperty(file));

    std::unique_ptr<AbXmlProperty> unbound = AccessXml::loadProperty(file);
    ASSERT_NE(bound(unbound), nullptr);
    EXPECT_EQ(bound(unbound)->getPrnStatControler(), nullptr);

    std::unique_ptr<AbXmlProperty> loaded = AccessXml::loadProperty(file, 1);
    ASSERT_NE(bound(loaded), nullptr);
    // Printer 1 has a flatbed model here, so the loaded document gets the area controller as well.
    EXPECT_EQ(bound(loaded)->getPrinterNo(), 1);
    EXPECT_TRUE(bound(loaded)->getPropModel()->isFlat());
    EXPECT_EQ(bound(loaded)->getPrintAreaControler(), i_pArea.get());

    // An unregistered printer leaves the model binding empty rather than failing the load.
    std::unique_ptr<AbXmlProperty> orphan = AccessXml::loadProperty(file, 7);
    ASSERT_NE(bound(orphan), nullptr);
    EXPECT_EQ(bound(orphan)->getPrinterNo(), 7);
    EXPECT_EQ(bound(orphan)->getPropModel(), nullptr);
    // Without a model table the printer cannot be recognised as a flatbed, so no area controller
    // is bound although the lookup would supply one.
    EXPECT_EQ(bound(orphan)->getPrintAreaControler(), nullptr);
}

TEST_F(BoundDocumentTest, WithoutFactoriesNoControlersAreBound)
{
    addPrinter(1, QStringLiteral("060101"));
    // Replaces what the fixture's constructor installed; its destructor still restores the earlier
    // factory and lookup.
    PrnStatControlers::getInstance().setFactory(nullptr);
    IfPrintAreaControler::setLookup(nullptr);

    std::unique_ptr<AbXmlProperty> created =
        AccessXml::newProperty(QStringLiteral("XmlBoundProbe"), 1);

    ASSERT_NE(bound(created), nullptr);
    // The model table comes from the printer registry and needs neither factory nor lookup, so it
    // is bound even when both controllers stay null.
    EXPECT_NE(bound(created)->getPropModel(), nullptr);
    EXPECT_EQ(bound(created)->getPrnStatControler(), nullptr);
    EXPECT_EQ(bound(created)->getPrintAreaControler(), nullptr);
}

} // namespace
} // namespace kelp::settings::modeltest
