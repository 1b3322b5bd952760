// The "Message" text table: message texts (keys such as "EJ0_APP016_OUT_MEM"), rewritten by the
// vendor's table when there is one. Process-wide; lookups from any thread.
#pragma once

#include "foundation/logging/StrLocalizerSingleton.h"

namespace kelp::foundation {

class MsgLocalizer final : public StrLocalizerSingleton<MsgLocalizer> {
public:
    static constexpr const char *MY_NAME = "Message";

private:
    friend class StrLocalizerSingleton<MsgLocalizer>;
    MsgLocalizer();
};

} // namespace kelp::foundation
