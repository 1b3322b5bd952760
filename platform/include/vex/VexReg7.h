// "VexReg7": the registry. Roots are the Windows predefined values (0x80000001 current user,
// 0x80000002 local machine); key paths use "\" between components.
#pragma once

#include "vex/VexNative.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

namespace kelp::vex {

class IfVexReg7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexReg7";

    virtual int setSzEntry(IfVexCallback *cb, int root, const QString &key, const QString &entry,
                           const QString &value) = 0;
    virtual int setDwordEntry(IfVexCallback *cb, int root, const QString &key,
                              const QString &entry, qint32 value) = 0;
    virtual bool isExistKey(IfVexCallback *cb, int root, const QString &key) = 0;
    virtual bool isExistEntry(IfVexCallback *cb, int root, const QString &key,
                              const QString &entry) = 0;
    // A missing entry answers the null text / 0.
    virtual QString getSzEntry(IfVexCallback *cb, int root, const QString &key,
                               const QString &entry) = 0;
    virtual qint32 getDwordEntry(IfVexCallback *cb, int root, const QString &key,
                                 const QString &entry) = 0;
    virtual int enumKeys(IfVexCallback *cb, int root, const QString &key, QSet<QString> &names) = 0;
    // Values as text; dword values in decimal.
    virtual int enumEntries(IfVexCallback *cb, int root, const QString &key,
                            QMap<QString, QString> &entries) = 0;
    virtual int delKey(IfVexCallback *cb, int root, const QString &key) = 0;
    virtual int delEntry(IfVexCallback *cb, int root, const QString &key, const QString &entry) = 0;
};

} // namespace kelp::vex
