// Look and feel and UI fonts taken from the GUI look settings at start-up.
#include "gui/ui/WidgetEnv.h"

#include "gui/IfWidgetSettings.h"

#include "../foundation/LoggingTestSupport.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

#include <map>

namespace kelp::gui {
namespace {

// Settings held in memory, changed directly by the tests. The path is a fixed text that is only
// expected again in the logged warning, and a key missing from the map gives no font at all.
class MapSettings final : public IfWidgetSettings {
public:
    QString sLookAndFeel;
    std::map<QString, QFont> oFont_m;

    QString getFullPath() const override { return QStringLiteral("/inst/Env/Widget.properties"); }
    QString getLookAndFeel() const override { return sLookAndFeel; }
    std::optional<QFont> getFont(const QString &key) const override
    {
        const auto found = oFont_m.find(key);
        return found == oFont_m.end() ? std::nullopt : std::optional<QFont>(found->second);
    }
};

// Installs the settings and puts the style and every class font back afterwards.
class WidgetEnvStartup : public foundation::logtest::SeamFixture {
protected:
    // Everything global is recorded before the test settings are installed. Keys without a widget
    // class are skipped, as Qt has no class font to save for them.
    WidgetEnvStartup()
    {
        i_sStyle = QApplication::style()->name();
        for (const QString &key : WidgetEnv::getFontKeys()) {
            const QString cls = WidgetEnv::getWidgetClass(key);
            if (!cls.isEmpty())
                i_oClassFont_m[cls] = QApplication::font(cls.toLatin1().constData());
        }
        i_oToolTip = QToolTip::font();
        // Returns the settings in force until now, which the destructor puts back.
        i_pBefore = IfWidgetSettings::setInstance(&i_oSettings);
        WidgetEnv::resetForTest();
    }
    // The test settings are a member of this object, so the global pointer must be moved off them
    // before they are destroyed. Fonts and style belong to the application and would otherwise
    // leak into later tests.
    ~WidgetEnvStartup() override
    {
        IfWidgetSettings::setInstance(i_pBefore);
        WidgetEnv::resetForTest();
        for (const auto &[cls, font] : i_oClassFont_m)
            QApplication::setFont(font, cls.toLatin1().constData());
        QToolTip::setFont(i_oToolTip);
        QApplication::setStyle(i_sStyle);
    }

    MapSettings i_oSettings;
    const IfWidgetSettings *i_pBefore = nullptr;
    QString i_sStyle;
    std::map<QString, QFont> i_oClassFont_m;
    QFont i_oToolTip;
};

// Pins the number of keys and their order at three places: the first, the tenth and the last.
TEST(WidgetEnv, ThirtyNineKeysInOrderEachKnown)
{
    const QStringList &keys = WidgetEnv::getFontKeys();
    ASSERT_EQ(keys.size(), 39);
    EXPECT_EQ(keys.first(), QStringLiteral("Button.font"));
    EXPECT_EQ(keys.last(), QStringLiteral("Viewport.font"));
    EXPECT_EQ(keys.indexOf(QStringLiteral("InternalFrame.titleFont")), 9);
    EXPECT_EQ(WidgetEnv::getWidgetClass(QStringLiteral("Label.font")), QStringLiteral("QLabel"));
}

// Every key gets 7 points, except that the button gets 21 bold and the label key is removed. A
// widget showing 7 or 21 thus took its font from the settings, while the label must keep what it
// had before.
TEST_F(WidgetEnvStartup, FontsFromSettingsReachWidgetsAndMissingKeyKeepsTheOwnFont)
{
    const QFont labelBefore = QApplication::font("QLabel");
    QFont big(QStringLiteral("Sans Serif"), 21);
    big.setBold(true);
    QFont small(QStringLiteral("Serif"), 7);
    for (const QString &key : WidgetEnv::getFontKeys())
        i_oSettings.oFont_m[key] = small;
    i_oSettings.oFont_m.erase(QStringLiteral("Label.font"));
    i_oSettings.oFont_m[QStringLiteral("Button.font")] = big;

    // The font map has to be complete by now, since this call applies the settings to the widget
    // classes.
    WidgetEnv::initFont();

    // Qt hands a class's font to its widgets when they are polished.
    QPushButton button;
    button.ensurePolished();
    EXPECT_EQ(button.font().pointSize(), 21);
    EXPECT_TRUE(button.font().bold());
    QCheckBox check;
    check.ensurePolished();
    EXPECT_EQ(check.font().pointSize(), 7);
    EXPECT_EQ(QApplication::font("QProgressBar").pointSize(), 7);
    EXPECT_EQ(QApplication::font("QTreeView").pointSize(), 7);
    EXPECT_EQ(QToolTip::font().pointSize(), 7);
    EXPECT_EQ(QApplication::font("QLabel"), labelBefore);
    QLabel label;
    label.ensurePolished();
    // Depends on the platform's own label font not being 7 points.
    EXPECT_NE(label.font().pointSize(), 7);
    EXPECT_FALSE(WidgetEnv::getUiFont(QStringLiteral("Label.font")).has_value());
    // Keys without a widget class of their own are kept for the widgets that need them.
    ASSERT_TRUE(WidgetEnv::getUiFont(QStringLiteral("MenuItem.acceleratorFont")).has_value());
    EXPECT_EQ(WidgetEnv::getUiFont(QStringLiteral("MenuItem.acceleratorFont"))->pointSize(), 7);
}

// Four settings in turn: a style name, a Swing class name that maps to Fusion, an empty one and an
// unknown one. Only the last may log a warning. Style names are compared in lower case because
// their spelling varies.
TEST_F(WidgetEnvStartup, LookAndFeelInstallsStyleOrFallsBackWithWarning)
{
    useAppLog(QStringLiteral("ALL"));
    // The texts must be in place before a warning is logged. Placeholder {0} takes the settings
    // path and {1} the setting's name, and the two messages appear joined by a space.
    writeTable(QStringLiteral("Message.properties"),
               "EJ2_PRP000_WRONG=The value of {1} in {0} is wrong.\n"
               "IJ0_MSC002_DEFAULT=The default value is used instead.\n");
    const QString log = logPath(QStringLiteral("APPLICATION.log.0"));

    i_oSettings.sLookAndFeel = QStringLiteral("windows");
    WidgetEnv::initLookAndFeel();
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));

    i_oSettings.sLookAndFeel = QStringLiteral("javax.swing.plaf.metal.MetalLookAndFeel");
    WidgetEnv::initLookAndFeel();
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    // Checked before the unknown name is tried, so the warning found at the end cannot stem from
    // the first two settings.
    EXPECT_TRUE(readLines(log).isEmpty());

    // An empty setting leaves the running style alone.
    QApplication::setStyle(QStringLiteral("Windows"));
    // The running style was just switched from Fusion to Windows, so a fallback to Fusion on an
    // empty setting would be noticed.
    i_oSettings.sLookAndFeel.clear();
    WidgetEnv::initLookAndFeel();
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));

    i_oSettings.sLookAndFeel = QStringLiteral("com.example.NoSuchLookAndFeel");
    WidgetEnv::initLookAndFeel();
    EXPECT_EQ(QApplication::style()->name().toLower(),
              WidgetEnv::getDefaultStyleName().toLower());
    const QString text = readLines(log).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral(
        "The value of LookAndFeel in /inst/Env/Widget.properties is wrong. "
        "The default value is used instead.")))
        << text.toStdString();
}

} // namespace
} // namespace kelp::gui
