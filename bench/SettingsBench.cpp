// Bean-XML documents written and read through the codec, next to a bare QXmlStreamReader pass
// over the same bytes (the share of the parse the codec itself costs): a large document of 200
// scalar properties and 8 arrays, and the environment document "AppEnv.xml" loaded and saved the
// way the program does it (retries, backup copy, read-back verification).
#include "BenchInstallation.h"

#include "settings/AbXmlProperty.h"
#include "settings/AccessXml.h"
#include "settings/Bean.h"
#include "settings/BeanClass.h"
#include "settings/BeanRegistry.h"
#include "settings/BeanXmlDecoder.h"
#include "settings/BeanXmlEncoder.h"
#include "settings/DocumentClasses.h"
#include "settings/XmlEnv.h"


#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

using namespace kelp::settings;

// Holds its property values in one hash keyed by property name, so the accessors that wideClass()
// builds at run time need no member of their own. Those accessors cast without a check and may
// only be given a WideBean.
class WideBean : public Bean {
public:
    // Keeps only the address of cls, so the class must outlive the bean; the static in wideClass()
    // does.
    explicit WideBean(const BeanClass &cls) : i_cls(&cls) {}
    const BeanClass &beanClass() const override { return *i_cls; }
    QHash<QString, QVariant> values;

private:
    const BeanClass *i_cls;
};

constexpr int c_iProperties = 200;
constexpr int c_iArrays = 8;
constexpr int c_iArrayLength = 64;

const BeanClass &wideClass();

const BeanClass &wideClass()
{
    // Built on the first call and kept until the process ends, so beans can hold a pointer to it.
    static const BeanClass c = [] {
        QList<BeanProperty> props;
        const BeanKind kinds[] = {BeanKind::Integer, BeanKind::String, BeanKind::Double,
                                  BeanKind::Boolean};
        // The four kinds take turns, which gives 50 properties of each among the 200.
        for (int i = 0; i < c_iProperties; ++i) {
            const QString name = QStringLiteral("property%1").arg(i, 3, 10, QLatin1Char('0'));
            // The name is captured by value because the accessors outlive this pass of the loop.
            // Reading a name that was never set yields an invalid QVariant, while writing one adds
            // it.
            props.append({name, BeanType::of(kinds[i % 4]),
                          [name](const Bean &b) {
                              return static_cast<const WideBean &>(b).values.value(name);
                          },
                          [name](Bean &b, const QVariant &v) {
                              static_cast<WideBean &>(b).values[name] = v;
                          }});
        }
        // Even tables hold integers and odd ones doubles: table0 is an integer array, table1 a
        // double array, four of each in all.
        for (int i = 0; i < c_iArrays; ++i) {
            const QString name = QStringLiteral("table%1").arg(i);
            props.append({name,
                          BeanType::array(BeanType::of(i % 2 ? BeanKind::Double
                                                             : BeanKind::Integer)),
                          [name](const Bean &b) {
                              return static_cast<const WideBean &>(b).values.value(name);
                          },
                          [name](Bean &b, const QVariant &v) {
                              static_cast<WideBean &>(b).values[name] = v;
                          }});
        }
        // The factory calls wideClass() again, so it must not run before this initialisation has
        // finished: re-entering the initialisation of a local static is undefined.
        return BeanClass(
            QStringLiteral("kelp.bench.WideBean"),
            [] { return std::make_unique<WideBean>(wideClass()); }, props);
    }();
    return c;
}

// Gives each property a value derived from its position i, so every call produces the same content
// and the encode, decode and bare-reader runs work on equal documents.
WideBean filledBean()
{
    WideBean bean(wideClass());
    int i = 0;
    for (const BeanProperty &p : wideClass().getProperties()) {
        switch (p.type.kind) {
        case BeanKind::Integer:
            bean.values[p.name] = i * 7;
            break;
        case BeanKind::String:
            bean.values[p.name] = QStringLiteral("text value %1").arg(i);
            break;
        case BeanKind::Double:
            // Eighths are exact in binary: i = 9 gives 1.125, with no rounding in the value
            // itself.
            bean.values[p.name] = i / 8.0;
            break;
        case BeanKind::Array: {
            // Entries depend on both indexes, so no two arrays are alike: at i = 200, k = 3 an
            // integer table gets 209; at i = 201 a double table gets 201.75.
            QVariantList entries;
            for (int k = 0; k < c_iArrayLength; ++k)
                entries.append(p.type.element->kind == BeanKind::Double ? QVariant(k * 0.25 + i)
                                                                        : QVariant(k * 3 + i));
            bean.values[p.name] = entries;
            break;
        }
        // Booleans land here; true at every third position, so i = 3 is true while 7 and 11 are
        // false.
        default:
            bean.values[p.name] = (i % 3) == 0;
            break;
        }
        ++i;
    }
    return bean;
}

// The floor any decoder pays: one QXmlStreamReader pass over the same bytes.
void bareReaderPass(benchmark::State &state, const QByteArray &xml)
{
    for (auto _ : state) {
        // A reader is used up by one pass, so each iteration needs a new one and its construction
        // is timed too.
        QXmlStreamReader reader(xml);
        qsizetype tokens = 0;
        // atEnd() also turns true after a parse error, so malformed input ends the pass instead of
        // looping forever.
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        // Using the count keeps the optimiser from dropping the loop's result.
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}

void BM_Encode200(benchmark::State &state)
{
    state.SetLabel("codec alone: no installation");
    // Bean and encoder are made once outside the timed loop, leaving only encode() to be measured.
    const WideBean bean = filledBean();
    BeanXmlEncoder encoder;
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.encode(bean));
    state.counters["docs/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Encode200);

void BM_Decode200(benchmark::State &state)
{
    state.SetLabel("codec alone: no installation");
    BeanRegistry registry;
    registry.add(wideClass());
    const QByteArray xml = BeanXmlEncoder().encode(filledBean());
    for (auto _ : state) {
        // The decoder is made anew in each iteration, so its set-up counts as part of a decode;
        // the registry and the input bytes are prepared beforehand.
        BeanXmlDecoder decoder(registry);
        benchmark::DoNotOptimize(decoder.decode(xml));
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
    state.counters["docs/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Decode200);

void BM_BareXmlReader200(benchmark::State &state)
{
    state.SetLabel("bare QXmlStreamReader");
    const QByteArray xml = BeanXmlEncoder().encode(filledBean());
    bareReaderPass(state, xml);
}
BENCHMARK(BM_BareXmlReader200);

// A temporary installation whose registry names it, holding a saved "AppEnv.xml".
class EnvInstallation {
public:
    EnvInstallation()
    {
        // The temporary folder is registered before the document is made and saved, since path()
        // expects the saved file below that folder.
        kelp::bench::registerInstallation(i_oDir.path());
        DocumentClasses::install();
        i_pDocument = AccessXml::newProperty(QStringLiteral("XmlEnv"));
        i_pDocument->saveProperty();
    }
    QString path() const { return i_oDir.path() + QStringLiteral("/Env/AppEnv.xml"); }
    AbXmlProperty &document() { return *i_pDocument; }

private:
    // Declared before the document so that it is destroyed after it: the folder is removed only
    // once the document is gone.
    QTemporaryDir i_oDir;
    std::unique_ptr<AbXmlProperty> i_pDocument;
};

EnvInstallation &envInstallation()
{
    // Made by whichever benchmark asks first and shared by the others, so its set-up runs once and
    // stays outside their timed loops.
    static EnvInstallation installation;
    return installation;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_AppEnvLoad(benchmark::State &state)
{
    state.SetLabel(kelp::bench::WIRED_LABEL);
    EnvInstallation &env = envInstallation();
    // Taken once before the loop; it serves only the byte rate, as loadProperty() is given the
    // path and not these bytes.
    const qint64 size = fileBytes(env.path()).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(AccessXml::loadProperty(env.path()));
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["docs/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AppEnvLoad);

void BM_AppEnvSave(benchmark::State &state)
{
    state.SetLabel(kelp::bench::WIRED_LABEL);
    EnvInstallation &env = envInstallation();
    // The same document object is saved over and over, with no change made to it between saves.
    for (auto _ : state)
        benchmark::DoNotOptimize(env.document().saveProperty());
    state.counters["docs/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AppEnvSave);

void BM_AppEnvDecodeOnly(benchmark::State &state)
{
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) + "; codec alone on the file's bytes");
    // This call must come before getRegistry() below, because the installation's constructor is
    // what runs DocumentClasses::install().
    const QByteArray xml = fileBytes(envInstallation().path());
    for (auto _ : state) {
        BeanXmlDecoder decoder(DocumentClasses::getRegistry());
        benchmark::DoNotOptimize(decoder.decode(xml));
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_AppEnvDecodeOnly);

void BM_AppEnvBareXmlReader(benchmark::State &state)
{
    state.SetLabel("bare QXmlStreamReader on the same bytes");
    // Read from the same path as the decode-only run, so the two times can be set side by side.
    const QByteArray xml = fileBytes(envInstallation().path());
    bareReaderPass(state, xml);
}
BENCHMARK(BM_AppEnvBareXmlReader);

} // namespace
