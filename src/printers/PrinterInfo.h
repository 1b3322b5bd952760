// One row of the printer table: the registered printer's number, name, model, inner model and
// port name, by column key. A value object; any thread.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace kelp::settings {
class PrinterEnv;
}

namespace kelp::printers {

class PrinterInfo {
public:
    static constexpr const char *NUMBER = "c814";
    static constexpr const char *NAME = "a102";
    static constexpr const char *MODEL = "c301";
    static constexpr const char *COLOR = "c184";
    static constexpr const char *PORT = "c500";

    PrinterInfo() = default;
    // The row of a printer record.
    static PrinterInfo fromEnv(const settings::PrinterEnv &env);

    QVariant get(const QString &key) const { return i_oValue_m.value(key); }
    void set(const QString &key, const QVariant &value) { i_oValue_m.insert(key, value); }
    QString getString(const QString &key) const { return i_oValue_m.value(key).toString(); }
    int getInteger(const QString &key) const { return i_oValue_m.value(key).toInt(); }

private:
    QMap<QString, QVariant> i_oValue_m;
};

} // namespace kelp::printers
