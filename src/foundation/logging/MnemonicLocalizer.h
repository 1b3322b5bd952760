// The "Mnemonic" text table: mnemonic characters or key codes of actions, not rewritten by
// vendors. Process-wide; lookups from any thread.
#pragma once

#include "foundation/logging/StrLocalizerSingleton.h"

#include <optional>

namespace kelp::foundation {

class MnemonicLocalizer final : public StrLocalizerSingleton<MnemonicLocalizer> {
public:
    static constexpr const char *MY_NAME = "Mnemonic";

    // A text of one character: that character's code; of two or four characters: the text as
    // a hexadecimal key code ("4E" is 78); empty, missing or of another length: nullopt. An
    // unreadable hexadecimal text is reported to SimpleExceptionHandler and yields nullopt.
    static std::optional<int> getMnemonic(const QString &key);

private:
    friend class StrLocalizerSingleton<MnemonicLocalizer>;
    MnemonicLocalizer();
};

} // namespace kelp::foundation
