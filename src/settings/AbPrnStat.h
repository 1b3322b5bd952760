// The last status record of one printer, as far as the printer-bound documents read it: the media
// the printer reported. Printer management derives its status records from this and hands them
// out through the printer's status controller; a record is an immutable snapshot (any thread).
#pragma once

#include <QtCore/QtGlobal>

namespace kelp::settings {

class AbPrnStat {
public:
    virtual ~AbPrnStat();

    // Media width and length in whole millimetres, as the printer last reported them.
    virtual qint64 getScan() const = 0;
    virtual qint64 getFeed() const = 0;

protected:
    AbPrnStat() = default;
};

} // namespace kelp::settings
