// Ink colour codes, the special-ink slots, the ink types with a rule of their own and which ink
// sets of the same ink type may stand in for one another. Static and stateless, any thread.
#pragma once

namespace kelp::foundation {

class InkLiteral {
public:
    // Process and light inks.
    static constexpr int CYAN = 1;
    static constexpr int MAGENTA = 2;
    static constexpr int YELLOW = 3;
    static constexpr int BLACK = 4;
    static constexpr int LIGHT_CYAN = 5;
    static constexpr int LIGHT_MAGENTA = 6;
    static constexpr int ORANGE = 7;
    static constexpr int GREEN = 8;
    static constexpr int RED = 9;
    static constexpr int BLUE = 10;
    // Special inks.
    static constexpr int BINDER = 0x81;
    static constexpr int MIXED_BLACK = 0x82;
    static constexpr int SPECIAL = 0x83;
    static constexpr int DISCHARGE = 0x84;
    static constexpr int SPECIAL2 = 0x85;
    static constexpr int SPECIAL3 = 0x86;
    static constexpr int CLEANER = 0x87;
    static constexpr int CLEAR = 0x88;
    static constexpr int CLEAR2 = 0x89;

    // The sixteen special-ink slots take the colour codes right after the special inks' block;
    // their display colour is white.
    static constexpr int SP_SLOT_1 = 0x90;
    static constexpr int SP_SLOT_2 = 0x91;
    static constexpr int SP_SLOT_3 = 0x92;
    static constexpr int SP_SLOT_4 = 0x93;
    static constexpr int SP_SLOT_5 = 0x94;
    static constexpr int SP_SLOT_6 = 0x95;
    static constexpr int SP_SLOT_7 = 0x96;
    static constexpr int SP_SLOT_8 = 0x97;
    static constexpr int SP_SLOT_9 = 0x98;
    static constexpr int SP_SLOT_10 = 0x99;
    static constexpr int SP_SLOT_11 = 0x9A;
    static constexpr int SP_SLOT_12 = 0x9B;
    static constexpr int SP_SLOT_13 = 0x9C;
    static constexpr int SP_SLOT_14 = 0x9D;
    static constexpr int SP_SLOT_15 = 0x9E;
    static constexpr int SP_SLOT_16 = 0x9F;

    // The ink types (a device profile's "InkTypeCode") of the discharge inks.
    static constexpr int INK_TYPE_DISCHARGE = 16;
    static constexpr int INK_TYPE_DISCHARGE2 = 20;

    // Whether an ink colour code is one of the clear inks (CLEAR, CLEAR2) of a special ink set;
    // every other code of a special ink set is a special colour.
    static constexpr bool isClearInk(int code) { return code == CLEAR || code == CLEAR2; }
    // Whether a device profile's ink type is a discharge ink type.
    static constexpr bool isDischargeInkType(int inkType)
    {
        return inkType == INK_TYPE_DISCHARGE || inkType == INK_TYPE_DISCHARGE2;
    }

    // Whether a profile made for (inkType, inkset) can be used with a printer slot holding
    // (otherInkType, otherInkset): the ink types must be equal; then ink set 1 accepts 1, 2, 3,
    // 8 and 10, ink set 4 accepts 4 and 5, and every other ink set only itself.
    static bool isSpecifiableInkset(int inkType, int otherInkType, int inkset, int otherInkset);
};

} // namespace kelp::foundation
