// "EditorWindow.properties": geometry and dividers of the job editor and its panes; the editor's
// tables add their column keys. Process-wide singleton; used on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropEditorWindow final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "EditorWindow.properties";
    static constexpr const char *MY_HEADER = "Job Editor window setting";
    static constexpr const char *MY_VERSION = "1.11";

    // Made and loaded on the first call (class lock).
    static PropEditorWindow &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;
    void _upTo_1_02();
    void _upTo_1_04();
    void _upTo_1_05();
    void _upTo_1_06();
    void _upTo_1_07();
    void _upTo_1_08();
    void _upTo_1_09();
    void _upTo_1_10();

private:
    friend class TextPropertySingleton<PropEditorWindow>;

    PropEditorWindow();
    PropEditorWindow(const PropEditorWindow &other) = default;
    // Removes the numbered column keys of pattern from 00 on, up to the first number missing.
    void _removeColumnKeys(const QString &pattern);
};

} // namespace kelp::settings
