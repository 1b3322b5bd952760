// Every model's capability table and set-up table (both inner models) as a new file stores
// them, against the committed fixture tests/fixtures/model-defaults.txt, taken from the
// per-model classes while their defaults were still code: the data tables give the same bytes.
// Adding or changing a model's table shows up here as a deliberate fixture change; with
// KELP_WRITE_MODEL_DEFAULTS set, the test writes the fixture instead (for a new model).
#include "ModelTestSupport.h"

#include "foundation/logging/ModelLiteral.h"

#include "TestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelp::settings::modeltest {
namespace {

// The stored form of a table with LF line ends (the fixture is a text file; the codec writes
// CR LF in every case).
QByteArray storedForm(const AbTextProperty &table, const QString &header)
{
    QByteArray bytes = table.getProperty().store(header);
    bytes.replace("\r\n", "\n");
    return bytes;
}

class ModelDefaultsTest : public ModelFixture {};

TEST_F(ModelDefaultsTest, EveryModelStoresTheDefaultsOfTheFixture)
{
    // The inner code matters to the set-up of some models, so both inner models are dumped.
    const QStringList innerCodes{QStringLiteral("01"), QStringLiteral("02")};
    QByteArray dump;
    int printerNo = 0;
    for (const char *code : foundation::ModelLiteral::MODEL_ALL) {
        const QString modelKey = QString::fromLatin1(code);
        const std::shared_ptr<AbPropModel> table = model(modelKey);
        ASSERT_NE(table, nullptr) << code;
        dump += "== PropModel" + QByteArray(code) + '\n';
        dump += storedForm(*table, QStringLiteral("header"));
        for (const QString &inner : innerCodes) {
            addPrinter(++printerNo, modelKey, inner);
            const std::unique_ptr<AbPropPrnSetup> setup = i_oModels.createSetupProperty(printerNo);
            ASSERT_NE(setup, nullptr) << code;
            dump += "== PropSetup" + QByteArray(code) + " inner " + inner.toLatin1() + '\n';
            dump += storedForm(*setup, QStringLiteral("header"));
        }
    }
    const QString fixture = test::fixturePath(QStringLiteral("model-defaults.txt"));
    if (qEnvironmentVariableIsSet("KELP_WRITE_MODEL_DEFAULTS")) {
        QFile out(fixture);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(dump);
        GTEST_SKIP() << "fixture written";
    }
    const QByteArray expected = test::readAll(fixture);
    ASSERT_FALSE(expected.isEmpty());
    // Line by line, so a failure names the model and key that changed.
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = dump.split('\n');
    QByteArray section;
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray w = i < want.size() ? want[i] : QByteArray("<end>");
        const QByteArray g = i < got.size() ? got[i] : QByteArray("<end>");
        if (w.startsWith("=="))
            section = w;
        ASSERT_EQ(g.toStdString(), w.toStdString()) << section.toStdString();
    }
}

} // namespace
} // namespace kelp::settings::modeltest
