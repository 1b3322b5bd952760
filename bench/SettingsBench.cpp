// Bean-XML documents of 200 properties written and read through the codec, next to a bare
// QXmlStreamReader pass over the same bytes: the share of the parse the codec itself costs.
#include "settings/Bean.h"
#include "settings/BeanClass.h"
#include "settings/BeanRegistry.h"
#include "settings/BeanXmlDecoder.h"
#include "settings/BeanXmlEncoder.h"

#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>

#include <benchmark/benchmark.h>

namespace {

using namespace kelp::settings;

class WideBean : public Bean {
public:
    explicit WideBean(const BeanClass &cls) : i_cls(&cls) {}
    const BeanClass &beanClass() const override { return *i_cls; }
    QHash<QString, QVariant> values;

private:
    const BeanClass *i_cls;
};

constexpr int c_iProperties = 200;

const BeanClass &wideClass();

const BeanClass &wideClass()
{
    static const BeanClass c = [] {
        QList<BeanProperty> props;
        const BeanKind kinds[] = {BeanKind::Integer, BeanKind::String, BeanKind::Double,
                                  BeanKind::Boolean};
        for (int i = 0; i < c_iProperties; ++i) {
            const QString name = QStringLiteral("property%1").arg(i, 3, 10, QLatin1Char('0'));
            props.append({name, BeanType::of(kinds[i % 4]),
                          [name](const Bean &b) {
                              return static_cast<const WideBean &>(b).values.value(name);
                          },
                          [name](Bean &b, const QVariant &v) {
                              static_cast<WideBean &>(b).values[name] = v;
                          }});
        }
        return BeanClass(
            QStringLiteral("kelp.bench.WideBean"),
            [] { return std::make_unique<WideBean>(wideClass()); }, props);
    }();
    return c;
}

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
            bean.values[p.name] = i / 8.0;
            break;
        default:
            bean.values[p.name] = (i % 3) == 0;
            break;
        }
        ++i;
    }
    return bean;
}

void BM_Encode200(benchmark::State &state)
{
    const WideBean bean = filledBean();
    BeanXmlEncoder encoder;
    for (auto _ : state)
        benchmark::DoNotOptimize(encoder.encode(bean));
}
BENCHMARK(BM_Encode200);

void BM_Decode200(benchmark::State &state)
{
    BeanRegistry registry;
    registry.add(wideClass());
    const QByteArray xml = BeanXmlEncoder().encode(filledBean());
    for (auto _ : state) {
        BeanXmlDecoder decoder(registry);
        benchmark::DoNotOptimize(decoder.decode(xml));
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_Decode200);

void BM_BareXmlReader200(benchmark::State &state)
{
    const QByteArray xml = BeanXmlEncoder().encode(filledBean());
    for (auto _ : state) {
        QXmlStreamReader reader(xml);
        qsizetype tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_BareXmlReader200);

} // namespace

BENCHMARK_MAIN();
