// The "Accelerator" text table: accelerator keys of actions in the textual key-stroke form of
// Java's KeyStroke ("ctrl S", "alt shift F4", "DELETE"), not rewritten by vendors.
// Process-wide; lookups from any thread.
#pragma once

#include "foundation/logging/StrLocalizerSingleton.h"

#include <QtGui/QKeySequence>

#include <optional>

namespace kelp::foundation {

class AcceleratorLocalizer final : public StrLocalizerSingleton<AcceleratorLocalizer> {
public:
    static constexpr const char *MY_NAME = "Accelerator";

    // The table's text of key as a key stroke; nullopt when the text is missing or unreadable.
    static std::optional<QKeySequence> getKeyStroke(const QString &key);
    // Java's KeyStroke.getKeyStroke(String): modifier words (shift, control or ctrl, meta, alt,
    // altGraph), then "typed" and one character, or an optional "pressed"/"released" and the
    // name of a key code without its "VK_" ("S", "F4", "DELETE", "PAGE_UP"). Words are
    // case-sensitive as in Java. nullopt for anything else, and for mouse-button modifiers,
    // which a keyboard shortcut cannot carry.
    static std::optional<QKeySequence> parseKeyStroke(const QString &text);

private:
    friend class StrLocalizerSingleton<AcceleratorLocalizer>;
    AcceleratorLocalizer();
};

} // namespace kelp::foundation
