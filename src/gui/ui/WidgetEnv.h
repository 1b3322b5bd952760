// Applies the GUI look settings at start-up, before the first window: the Qt style named by the
// look-and-feel setting and the font of each UI key. Static; GUI thread only.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>

#include <optional>

namespace kelp::gui {

class WidgetEnv {
public:
    // Installs the style named by "LookAndFeel"; on failure logs the wrong setting and installs
    // getDefaultStyleName(). An absent or empty setting leaves the running style untouched.
    static void initLookAndFeel();
    // Gives each UI key, in order, the font the settings hold for it.
    static void initFont();

    // The UI font keys, in the order initFont sets them.
    static const QStringList &getFontKeys();
    // The Qt widget class whose widgets take the font of key; empty for keys Qt has no widget
    // class of its own for (accelerators, password fields, ...), which only getUiFont answers.
    static QString getWidgetClass(const QString &key);
    // The font initFont stored for key; none when the settings had no valid font for it.
    static std::optional<QFont> getUiFont(const QString &key);
    // The Qt style key for a look-and-feel setting: a style key in any case, or the class name of
    // one of the classic looks; empty when no installed style matches.
    static QString toStyleName(const QString &lookAndFeel);
    // The style installed when the setting cannot be: Qt's own platform-independent style.
    static QString getDefaultStyleName();

    // Adds a font a window draws with beside the application's font, for loadFonts to load.
    static void addDrawnFont(const QFont &font);
    // Loads the application's font and each font added by addDrawnFont on this thread (a thread
    // loads every font it draws with once, at the font's first use), so that the first window
    // to draw with them finds them loaded.
    static void loadFonts();

    // Forgets the fonts stored by initFont and those added by addDrawnFont.
    static void resetForTest();
};

} // namespace kelp::gui
