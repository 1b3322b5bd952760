// One installed input (RGB or CMYK) profile: its code and database record. Built by the input
// profile controllers (or restored from their caches) and read-only afterwards, so any thread
// may read it; a bean so the caches can store it.
#pragma once

#include "settings/Bean.h"
#include "settings/DbRecord.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace kelp::settings {

class BeanClass;

class InputProfile : public Bean {
public:
    static constexpr const char *JAVA_NAME = "rip.profile.InputProfile";

    // Reads the profile's record with the process-wide environment document. A failed query
    // shows "EJ0_PRF000_NATIVE" and runs the abort sequence; see isBuilt().
    explicit InputProfile(std::optional<int> code);
    InputProfile(const InputProfile &) = default;
    ~InputProfile() override;

    // An empty profile for the cache reader to fill through the bean setters.
    static std::unique_ptr<InputProfile> createEmpty();
    static const BeanClass &inputProfileClass();
    const BeanClass &beanClass() const override { return inputProfileClass(); }

    bool isBuilt() const { return i_bBuilt; }

    void setRecord(const DbRecord &record) { i_rcrd = record; }
    void setCode(std::optional<int> code) { i_cdProfile = code; }
    QString getString(const QString &column) const { return i_rcrd.getString(column); }
    const DbRecord &getRecord() const { return i_rcrd; }
    // "InputProfileName".
    QString getName() const;
    std::int64_t getLong(const QString &column) const { return i_rcrd.getLong(column); }
    std::int32_t getInteger(const QString &column) const { return i_rcrd.getInteger(column); }
    float getFloat(const QString &column) const { return i_rcrd.getFloat(column); }
    double getDouble(const QString &column) const { return i_rcrd.getDouble(column); }
    QDateTime getDate(const QString &column) const { return i_rcrd.getDate(column); }
    bool getBoolean(const QString &column) const { return i_rcrd.getBoolean(column); }
    std::optional<int> getCode() const { return i_cdProfile; }

    // Same class, code and record.
    bool equals(const InputProfile &other) const;

private:
    InputProfile() = default;

    std::optional<int> i_cdProfile;
    DbRecord i_rcrd;
    bool i_bBuilt = false;
};

} // namespace kelp::settings
