/*
 * Turns the stored look settings into Qt calls: one style for the application, and one font per UI
 * key, using a table that pairs a key with the Qt class its font goes to. initFont walks that
 * table, asks the settings for each key, then both stores the font for getUiFont and installs it
 * in Qt. A second, separate store collects the fonts announced through addDrawnFont, and loadFonts
 * measures them together with the application's font. Both stores are plain shared statics without
 * a lock, and loadFonts covers just the fonts added before it runs.
 */
#include "gui/ui/WidgetEnv.h"

#include "gui/IfWidgetSettings.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolTip>

#include <map>
#include <utility>

namespace kelp::gui {

namespace {

// Key and the Qt class that draws the widgets it stands for ("" for none).
const std::pair<const char *, const char *> c_oFontKey_a[] = {
    {"Button.font", "QPushButton"},
    {"CheckBox.font", "QCheckBox"},
    {"CheckBoxMenuItem.acceleratorFont", ""},
    {"CheckBoxMenuItem.font", ""},
    {"ColorChooser.font", "QColorDialog"},
    {"ComboBox.font", "QComboBox"},
    {"DesktopIcon.font", ""},
    {"EditorPane.font", "QTextBrowser"},
    {"FormattedTextField.font", ""},
    {"InternalFrame.titleFont", "QMdiSubWindow"},
    {"Label.font", "QLabel"},
    {"List.font", "QListView"},
    {"Menu.acceleratorFont", ""},
    {"Menu.font", ""},
    {"MenuBar.font", "QMenuBar"},
    {"MenuItem.acceleratorFont", ""},
    {"MenuItem.font", "QMenu"},
    {"OptionPane.font", "QMessageBox"},
    {"Panel.font", ""},
    {"PasswordField.font", ""},
    {"PopupMenu.font", ""},
    {"ProgressBar.font", "QProgressBar"},
    {"RadioButton.font", "QRadioButton"},
    {"RadioButtonMenuItem.acceleratorFont", ""},
    {"RadioButtonMenuItem.font", ""},
    {"ScrollPane.font", "QScrollArea"},
    {"Spinner.font", "QAbstractSpinBox"},
    {"TabbedPane.font", "QTabBar"},
    {"Table.font", "QTableView"},
    {"TableHeader.font", "QHeaderView"},
    {"TextArea.font", "QPlainTextEdit"},
    {"TextField.font", "QLineEdit"},
    {"TextPane.font", "QTextEdit"},
    {"TitledBorder.font", "QGroupBox"},
    {"ToggleButton.font", "QToolButton"},
    {"ToolBar.font", "QToolBar"},
    {"ToolTip.font", ""},
    {"Tree.font", "QTreeView"},
    {"Viewport.font", ""},
};

// Class names of the classic looks as older settings files store them.
const std::pair<const char *, const char *> c_oClassicLook_a[] = {
    {"javax.swing.plaf.metal.MetalLookAndFeel", "Fusion"},
    {"javax.swing.plaf.nimbus.NimbusLookAndFeel", "Fusion"},
    {"com.sun.java.swing.plaf.windows.WindowsLookAndFeel", "windowsvista"},
    {"com.sun.java.swing.plaf.windows.WindowsClassicLookAndFeel", "Windows"},
};

// Keeping the map inside the function delays its construction to the first call, so it does not
// depend on the initialisation order of other statics. Callers get the one shared map by reference
// and may change it.
std::map<QString, QFont> &uiFonts()
{
    static std::map<QString, QFont> c_oFont_m;
    return c_oFont_m;
}

// Holds the fonts in the order they were first added; addDrawnFont keeps it free of equal entries.
QList<QFont> &drawnFonts()
{
    static QList<QFont> c_oFont_l;
    return c_oFont_l;
}

} // namespace

const QStringList &WidgetEnv::getFontKeys()
{
    // The lambda runs once, on the first call; later calls return the same list, so the reference
    // stays valid.
    static const QStringList c_sKey_l = [] {
        QStringList keys;
        for (const auto &entry : c_oFontKey_a)
            keys << QString::fromLatin1(entry.first);
        return keys;
    }();
    return c_sKey_l;
}

QString WidgetEnv::getWidgetClass(const QString &key)
{
    // The match is exact and case-sensitive. An unknown key and a listed key without a class, such
    // as "Menu.font", both give an empty string, so the caller cannot tell them apart.
    for (const auto &entry : c_oFontKey_a) {
        if (key == QLatin1String(entry.first))
            return QString::fromLatin1(entry.second);
    }
    return {};
}

std::optional<QFont> WidgetEnv::getUiFont(const QString &key)
{
    // Uses find because operator[] would insert a default font for an unknown key, which would
    // then look like a stored one.
    const auto found = uiFonts().find(key);
    if (found == uiFonts().end())
        return std::nullopt;
    return found->second;
}

QString WidgetEnv::toStyleName(const QString &lookAndFeel)
{
    QString wanted = lookAndFeel.trimmed();
    // Class names must match exactly, case included. After a match, wanted holds a style name,
    // which equals no other entry, so the loop can run on.
    for (const auto &entry : c_oClassicLook_a) {
        if (wanted == QLatin1String(entry.first))
            wanted = QString::fromLatin1(entry.second);
    }
    // Returns the factory's own spelling, so "fusion" gives "Fusion". A classic look mapped to
    // "windowsvista" still ends up empty where Qt has no such style installed.
    for (const QString &key : QStyleFactory::keys()) {
        if (key.compare(wanted, Qt::CaseInsensitive) == 0)
            return key;
    }
    return {};
}

QString WidgetEnv::getDefaultStyleName()
{
    return QStringLiteral("Fusion");
}

void WidgetEnv::initLookAndFeel()
{
    const IfWidgetSettings &settings = IfWidgetSettings::getInstance();
    const QString lookAndFeel = settings.getLookAndFeel();
    if (lookAndFeel.isEmpty())
        return;
    try {
        // QApplication::setStyle returns null when the factory cannot create the style, so an
        // unknown name and a failed creation are reported the same way.
        const QString style = toStyleName(lookAndFeel);
        if (style.isEmpty() || !QApplication::setStyle(style))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no style ") + lookAndFeel);
    } catch (...) {
        foundation::SimpleExceptionHandler::getInstance().handleException(
            std::current_exception());
        const QString wrong = foundation::MsgLocalizer::getFormatString(
            QStringLiteral("EJ2_PRP000_WRONG"),
            QVariantList{settings.getFullPath(), QStringLiteral("LookAndFeel")});
        const QString fallback =
            foundation::MsgLocalizer::getString(QStringLiteral("IJ0_MSC002_DEFAULT"));
        foundation::AppLogger::getLogger()->log(foundation::LogLevel::WARNING,
                                                wrong + QLatin1Char(' ') + fallback);
        // Without even the default style Qt keeps the one it started with.
        QApplication::setStyle(getDefaultStyleName());
    }
}

void WidgetEnv::initFont()
{
    const IfWidgetSettings &settings = IfWidgetSettings::getInstance();
    for (const auto &entry : c_oFontKey_a) {
        const QString key = QString::fromLatin1(entry.first);
        const std::optional<QFont> font = settings.getFont(key);
        // A key without a font is left alone: Qt keeps its current font for that class, and a font
        // stored by an earlier call stays stored.
        if (!font)
            continue;
        // Stored before the branches below, so getUiFont also answers for keys that have no Qt
        // class.
        uiFonts()[key] = *font;
        // Tool tips have their own font setter in Qt and an empty class in the table, so the key
        // is tested by name first. A font set for a class also reaches the classes derived from
        // it.
        if (key == QLatin1String("ToolTip.font"))
            QToolTip::setFont(*font);
        else if (*entry.second != '\0')
            QApplication::setFont(*font, entry.second);
    }
}

void WidgetEnv::addDrawnFont(const QFont &font)
{
    if (!drawnFonts().contains(font))
        drawnFonts().append(font);
}

void WidgetEnv::loadFonts()
{
    (void)QFontMetrics(QApplication::font()).height();
    // Asking for the height makes Qt resolve and load the font; the number itself is dropped.
    // as_const keeps the loop from detaching the shared list.
    for (const QFont &font : std::as_const(drawnFonts()))
        (void)QFontMetrics(font).height();
}

void WidgetEnv::resetForTest()
{
    // Clears just the two stores; the style and the fonts already handed to Qt stay in force.
    uiFonts().clear();
    drawnFonts().clear();
}

} // namespace kelp::gui
