// Reads a java.beans.XMLEncoder document back into a bean through its setters. Only the classes
// of its registry, their declared properties, the value types and add/put on declared
// collections are honoured: any other class or method fails the whole document, as an
// undecodable file does. Within those, it reads as Java's decoder does: a number or boolean text
// Java cannot read gives null, and a statement whose value does not fit (another type, null for
// a primitive, an unbound reference) is skipped; both leave a warning and the rest loads.
// One decoder per call; not shared between threads while decoding.
#pragma once

#include "settings/BeanType.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <utility>

namespace kelp::settings {

class Bean;
class BeanRegistry;

class BeanXmlDecoder {
public:
    explicit BeanXmlDecoder(const BeanRegistry &registry);

    // The document's object, or null with getError() telling why.
    std::unique_ptr<Bean> decode(const QByteArray &xml);
    const QString &getError() const { return i_strError; }
    // Properties named in the file but missing from their class, values read as null and
    // statements skipped, one line each; the rest of the document still loaded.
    const QStringList &getWarnings() const { return i_warnings; }
    // Whether a value of the document was unreadable or did not fit its property (a number Java
    // cannot read, one past its type's range, a statement or array entry skipped): damage, which
    // the loader weighs against the backup. A property the class no longer has is no damage.
    bool hasDamagedValues() const { return i_iDamaged > 0; }

    // Bounds that keep a hostile file from exhausting the stack or memory.
    static constexpr int c_iMaxDepth = 200;
    static constexpr qsizetype c_lMaxArrayLength = 1 << 20;
    // One budget per document for its elements and array entries, in proportion to its size, so
    // nested arrays cannot multiply: decoding costs memory and time linear in the input.
    static constexpr qint64 c_lBaseBudget = 1 << 16;
    static constexpr qint64 c_lBudgetPerByte = 16;

    struct Node;

private:
    QVariant evalValue(const Node &node, const BeanType &type);
    QVariant evalObject(const Node &node, const BeanType &type);
    QVariant evalArray(const Node &node, const BeanType &type);
    std::unique_ptr<Bean> evalBean(const Node &node, const QString &javaClass);
    void applyBeanStatements(const Node &node, Bean &bean);
    void applyAwtFieldSets(const Node &node, const BeanType &type, QVariant &value,
                           const QString &id);
    void applyChanges(const Node &node, const BeanType &type, QVariant &value);
    void _applyChange(const Node &statement, const BeanType &type, QVariant &value);
    QVariant _evalObject(const Node &node, const BeanType &type);
    QVariant _evalReference(const Node &node, const BeanType &type);
    // Takes units from the document's budget; fails the document when it is spent.
    void spend(qint64 units);
    // Records a warning about a value the document holds that could not be used.
    void _warnDamaged(const QString &warning);

    const BeanRegistry &i_registry;
    QString i_strError;
    QStringList i_warnings;
    int i_iDamaged = 0;
    // Objects named with "id" so far: their type key and value.
    QHash<QString, std::pair<QString, QVariant>> i_named;
    qint64 i_lBudget = 0;
};

} // namespace kelp::settings
