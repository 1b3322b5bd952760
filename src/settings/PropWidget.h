// "Widget.properties": the look and feel to install and the font of each of the toolkit's UI
// keys, with a cache of the fonts built from it. Process-wide singleton; used on the main
// thread during start-up (the font cache has no lock).
#pragma once

#include "settings/AbTextProperty.h"

#include <QtCore/QStringList>

#include <map>
#include <memory>

class QFont;

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropWidget final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "Widget.properties";
    static constexpr const char *MY_HEADER = "Widget setting";
    static constexpr const char *MY_VERSION = "1.00";
    static constexpr const char *KEY_LOOK_AND_FEEL = "LookAndFeel";
    // Face, style and size of every font key's default.
    static constexpr const char *DEFAULT_FONT_FACE = "Dialog";
    static constexpr int DEFAULT_FONT_STYLE = 0;
    static constexpr int DEFAULT_FONT_SIZE = 12;
    // The toolkit's style bits of a font text.
    static constexpr int STYLE_BOLD = 1;
    static constexpr int STYLE_ITALIC = 2;

    // Made and loaded on the first call (class lock).
    static PropWidget &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    // The font keys, in the order their defaults are applied and the GUI kit sets them.
    static const QStringList &getFontKeys();
    // The text form of a font: face, style and point size separated by commas.
    static QString formatFont(const QString &face, int style, int size);
    // The look and feel of the platform, the default of "LookAndFeel".
    static QString getSystemLookAndFeel();

    std::unique_ptr<AbTextProperty> clone() const override;

    // The font stored under key. A style or size that is missing or no number is logged as a
    // wrong setting and replaced by 0 or 12. Keys holding the same text share one font.
    // nullptr when the key is missing (reported as an error).
    std::shared_ptr<const QFont> getFont(const QString &key);

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropWidget>;

    PropWidget();
    PropWidget(const PropWidget &other);

    // A field of a font text as a decimal integer; fallback (and a logged warning) otherwise.
    int _fontNumber(const QStringList &fields, int index, const QString &key, int fallback) const;

    std::map<QString, std::shared_ptr<const QFont>> i_fntCmp_m;
};

} // namespace kelp::settings
