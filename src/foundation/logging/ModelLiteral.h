// The supported printer models. A model is named by a 6-digit code: a 4-digit code (2 digits
// series, 2 digits model) and a 2-digit sub code (variant). Series 01, 02, 05 and 07 are roll
// printers, 03, 04 and 06 flatbed printers. Constants and pure functions only.
#pragma once

namespace kelp::foundation {

class ModelLiteral {
public:
    // Roll printers.
    static constexpr const char *MODEL_010201 = "010201";
    static constexpr const char *MODEL_010301 = "010301";
    static constexpr const char *MODEL_010302 = "010302";
    static constexpr const char *MODEL_010401 = "010401";
    static constexpr const char *MODEL_010501 = "010501";
    static constexpr const char *MODEL_010502 = "010502";
    static constexpr const char *MODEL_010503 = "010503";
    static constexpr const char *MODEL_012201 = "012201";
    static constexpr const char *MODEL_020201 = "020201";
    static constexpr const char *MODEL_020202 = "020202";
    static constexpr const char *MODEL_020203 = "020203";
    static constexpr const char *MODEL_020301 = "020301";
    static constexpr const char *MODEL_050101 = "050101";
    static constexpr const char *MODEL_070101 = "070101";
    // Flatbed printers.
    static constexpr const char *MODEL_030201 = "030201";
    static constexpr const char *MODEL_030202 = "030202";
    static constexpr const char *MODEL_030203 = "030203";
    static constexpr const char *MODEL_030204 = "030204";
    static constexpr const char *MODEL_040201 = "040201";
    static constexpr const char *MODEL_040202 = "040202";
    static constexpr const char *MODEL_040203 = "040203";
    static constexpr const char *MODEL_060101 = "060101";
    static constexpr const char *MODEL_060102 = "060102";
    static constexpr const char *MODEL_060103 = "060103";
    static constexpr const char *MODEL_060104 = "060104";
    static constexpr const char *MODEL_060105 = "060105";
    static constexpr const char *MODEL_060106 = "060106";
    static constexpr const char *MODEL_060201 = "060201";

    // Every supported model, roll printers first.
    static constexpr const char *MODEL_ALL[] = {
        MODEL_010201, MODEL_010301, MODEL_010302, MODEL_010401, MODEL_010501, MODEL_010502,
        MODEL_010503, MODEL_012201, MODEL_020201, MODEL_020202, MODEL_020203, MODEL_020301,
        MODEL_050101, MODEL_070101, MODEL_030201, MODEL_030202, MODEL_030203, MODEL_030204,
        MODEL_040201, MODEL_040202, MODEL_040203, MODEL_060101, MODEL_060102, MODEL_060103,
        MODEL_060104, MODEL_060105, MODEL_060106, MODEL_060201,
    };

    // Lengths of the full model code, of its code part and of its sub code.
    static constexpr int getModelKeyLength() { return 6; }
    static constexpr int getModelCodeLength() { return 4; }
    static constexpr int getModelSubCodeLength() { return 2; }
};

} // namespace kelp::foundation
