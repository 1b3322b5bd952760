// The model-table fixture: an environment document installed in the test's own folder, model
// tables and set-up tables made by class name, and a model controler installed for the test
// and removed again afterwards.
#pragma once

#include "XmlEnvTestSupport.h"

#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/PropClassTable.h"
#include "settings/SortedProperties.h"

#include <QtCore/QDir>
#include <QtCore/QMap>

#include <memory>

namespace kelp::settings::modeltest {

using textproptest::readBytes;
using textproptest::writeBytes;

inline ModelItem itemOf(const QString &modelKey, const QString &innerCode = QStringLiteral("01"))
{
    return ModelItem(modelKey.left(4), modelKey.mid(4, 2), innerCode,
                     QStringLiteral("Model ") + modelKey);
}

// The key table as a plain map, for comparing whole tables.
inline QMap<QString, QString> tableOf(const AbTextProperty &table)
{
    QMap<QString, QString> result;
    for (const QString &key : table.getProperty().keys())
        result.insert(key, table.getProperty().getProperty(key));
    return result;
}

class ModelFixture : public xmlenvtest::EnvFixture {
protected:
    ModelFixture() : i_pEnv(std::make_unique<XmlEnv>())
    {
        i_pEnv->setDefaults();
        Controlers::setModelControler(&i_oModels);
    }
    ~ModelFixture() override { Controlers::setModelControler(nullptr); }

    static std::shared_ptr<AbPropModel> model(const QString &modelKey)
    {
        return PropClassTable::createPropModel(QStringLiteral("rip.properties.PropModel") +
                                                   modelKey,
                                               itemOf(modelKey));
    }
    QString modelFile(const QString &modelKey) const
    {
        return i_oDir.path() + QStringLiteral("/Env/Model") + modelKey +
               QStringLiteral(".properties");
    }
    // A printer registered with the test's controler, its Env folder made.
    std::shared_ptr<const PrinterEnv> addPrinter(int printerNo, const QString &modelKey,
                                                 const QString &innerCode = QStringLiteral("01"))
    {
        auto env = std::make_shared<const PrinterEnv>(
            printerNo, QStringLiteral("Printer %1").arg(printerNo), itemOf(modelKey, innerCode));
        EXPECT_TRUE(i_oModels.registerPrinter(env));
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(printerNo));
        return env;
    }

    std::unique_ptr<XmlEnv> i_pEnv;
    ModelControler i_oModels;
};

} // namespace kelp::settings::modeltest
