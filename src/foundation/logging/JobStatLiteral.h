// Job status codes and their display texts. A status is two bytes: the status itself in the
// low byte and an optional pending second status (the power-off mark) in the second byte.
// Static and stateless, any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class JobStatLiteral {
public:
    static constexpr int MASK_1ST_STAT = 0xFF;
    static constexpr int MASK_2ND_STAT = 0xFF00;

    static constexpr int IDX_FAILED = 1;
    static constexpr int IDX_CANCELING = 2;
    static constexpr int IDX_CANCEL = 3;
    static constexpr int IDX_SPOOL_WAIT = 10;
    static constexpr int IDX_SPOOL_READ = 11;
    static constexpr int IDX_SPOOL_EXEC = 12;
    static constexpr int IDX_SPOOL_JPEG = 13;
    static constexpr int IDX_JOB_STANDBY = 20;
    static constexpr int IDX_JOB_EDIT = 21;
    static constexpr int IDX_JOB_WAIT_RIP = 22;
    static constexpr int IDX_JOB_WAIT_SEP = 23;
    static constexpr int IDX_JOB_WAIT_PRN = 24;
    static constexpr int IDX_JOB_WAIT_TILE = 25;
    static constexpr int IDX_JOB_PRINTED = 26;
    static constexpr int IDX_EXEC_READ = 30;
    static constexpr int IDX_EXEC_RENDER = 31;
    static constexpr int IDX_EXEC_EDITSEP = 32;
    static constexpr int IDX_EXEC_LAYOUT = 33;
    static constexpr int IDX_EXEC_PRINT = 34;
    static constexpr int IDX_EXEC_RIP_AND = 35;
    static constexpr int IDX_EXEC_TILING = 36;
    static constexpr int IDX_EXEC_REMOVE = 37;
    static constexpr int IDX_EXEC_LAYER = 38;
    // Second status: the printer is to be switched off after the job (27 in the second byte).
    static constexpr int IDX_JOB_WAIT_OFF = 27 << 8;

    // Group kinds of a layout.
    static constexpr int IDX_GRP_NONE = 0;
    static constexpr int IDX_GRP_ARRANGED = 1;
    static constexpr int IDX_GRP_LAYERED = 2;

    // Whether RIP data exists: for no page or tile, for all, for some.
    static constexpr int IDX_RIPPED_NONE = 0;
    static constexpr int IDX_RIPPED_EXIST = 1;
    static constexpr int IDX_RIPPED_PARTIAL = 2;

    static constexpr int combine(int first, int second) { return first | second; }
    static constexpr int getFirstStatus(int value) { return value & MASK_1ST_STAT; }
    // Still in the second byte, not shifted down.
    static constexpr int getSecondStatus(int value) { return value & MASK_2ND_STAT; }

    // Literal "s3NN" of the first status; with a second status a line feed and its "s3NN".
    static QString getStatusName(int value);
    // Literal "s4NN" of a group kind; the empty text when the lookup gives none.
    static QString getGroupStatusName(int state);
    // Literal text of a RIP data state; a null text for other values.
    static QString getRipDataStatusName(int state);
};

} // namespace kelp::foundation
