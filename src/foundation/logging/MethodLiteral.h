// The four job methods (colour, application separation, RIP separation, printer-command file):
// index, descriptor, name key and the prefixes that name their classes and folders. Static and
// stateless, any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class MethodLiteral {
public:
    static constexpr int IDX_UNDEF = -1;
    static constexpr int IDX_COLOR = 0;
    static constexpr int IDX_APP_SEP = 1;
    static constexpr int IDX_RIP_SEP = 2;
    static constexpr int IDX_VQX = 3;

    static constexpr const char *DESC_COLOR = "Cl";
    static constexpr const char *DESC_APP_SEP = "Ap";
    static constexpr const char *DESC_RIP_SEP = "Rp";
    static constexpr const char *DESC_VQX = "Vq";
    // Shared by the two separation methods where they keep one thing together.
    static constexpr const char *DESC_SEP = "Sp";

    // 0 to 3 for "Cl", "Ap", "Rp", "Vq" (exact, case-sensitive); IDX_UNDEF for anything else.
    static int getMethodIndex(const QString &descriptor);
    // The method's Literal name; a null text for an undefined index.
    static QString getMethodName(int index);
    // "Cl", "Ap", "Rp" or "Vq"; a null text for an undefined index.
    static QString getMethodPrefix(int index);
    // "Cl" for colour, "Sp" for both separations; a null text otherwise.
    static QString getKindPrefix(int index);
    // True for the three methods the RIP runs (0, 1, 2).
    static bool isRipMethod(int index);
};

} // namespace kelp::foundation
