/*
 * Turns font texts of the form "face,style,size" into QFont objects and keeps them, with the
 * look-and-feel name, in a properties table. The constructor sets version, header and path and
 * then hands the object to PropertyLoading, which reads the file or writes one from the defaults.
 * getFont looks up a key's text, answers from the cache when that text was built before, and
 * otherwise reads the numbers through _fontNumber and parseDecimal. The defaults step touches only
 * missing keys, so values read from the file survive it.
 */
#include "settings/PropWidget.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QFont>

#include <exception>
#include <optional>
#include <stdexcept>

namespace kelp::settings {

namespace {

TextPropertySingleton<PropWidget> &propWidgetHolder()
{
    static TextPropertySingleton<PropWidget> c_oHolder;
    return c_oHolder;
}

// Java's Integer.parseInt: an optional sign and ASCII digits, within range.
std::optional<int> parseDecimal(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // A sign is skipped here so that the digit loop sees digits alone; a text of just "-" or "+"
    // has nothing after it and is refused.
    const int start = (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')) ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    // toInt by itself would accept blanks around the number, so " 12" has to be refused here.
    for (int i = start; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Digits alone can still be out of range: "2147483648" passes the loop, toInt reports failure
    // and the result is empty.
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

PropWidget::PropWidget()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    // The path, version and header must be set before loadOrCreate, which tests for the file and
    // may save it at once. Virtual calls made during the load reach this class's overrides,
    // because the object is already a PropWidget in its own constructor body.
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    PropertyLoading::loadOrCreate(*this);
}

// A copy starts with its own empty cache: fonts are cheap to build again.
PropWidget::PropWidget(const PropWidget &other) : AbTextProperty(other) {}

PropWidget &PropWidget::getInstance()
{
    return propWidgetHolder().get();
}

void PropWidget::disposeInstance()
{
    propWidgetHolder().dispose();
}

QString PropWidget::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

const QStringList &PropWidget::getFontKeys()
{
    // Built once on the first call; later callers get a reference to the same list.
    static const QStringList c_sKey_a = {
        QStringLiteral("Button.font"),
        QStringLiteral("CheckBox.font"),
        QStringLiteral("CheckBoxMenuItem.acceleratorFont"),
        QStringLiteral("CheckBoxMenuItem.font"),
        QStringLiteral("ColorChooser.font"),
        QStringLiteral("ComboBox.font"),
        QStringLiteral("DesktopIcon.font"),
        QStringLiteral("EditorPane.font"),
        QStringLiteral("FormattedTextField.font"),
        QStringLiteral("InternalFrame.titleFont"),
        QStringLiteral("Label.font"),
        QStringLiteral("List.font"),
        QStringLiteral("Menu.acceleratorFont"),
        QStringLiteral("Menu.font"),
        QStringLiteral("MenuBar.font"),
        QStringLiteral("MenuItem.acceleratorFont"),
        QStringLiteral("MenuItem.font"),
        QStringLiteral("OptionPane.font"),
        QStringLiteral("Panel.font"),
        QStringLiteral("PasswordField.font"),
        QStringLiteral("PopupMenu.font"),
        QStringLiteral("ProgressBar.font"),
        QStringLiteral("RadioButton.font"),
        QStringLiteral("RadioButtonMenuItem.acceleratorFont"),
        QStringLiteral("RadioButtonMenuItem.font"),
        QStringLiteral("ScrollPane.font"),
        QStringLiteral("Spinner.font"),
        QStringLiteral("TabbedPane.font"),
        QStringLiteral("Table.font"),
        QStringLiteral("TableHeader.font"),
        QStringLiteral("TextArea.font"),
        QStringLiteral("TextField.font"),
        QStringLiteral("TextPane.font"),
        QStringLiteral("TitledBorder.font"),
        QStringLiteral("ToggleButton.font"),
        QStringLiteral("ToolBar.font"),
        QStringLiteral("ToolTip.font"),
        QStringLiteral("Tree.font"),
        QStringLiteral("Viewport.font"),
    };
    return c_sKey_a;
}

QString PropWidget::formatFont(const QString &face, int style, int size)
{
    // The defaults give "Dialog,0,12". getFont splits at the commas, so the order of the three
    // fields must match the indexes it reads.
    return foundation::JavaMessageFormat::format(QStringLiteral("{0},{1,number},{2,number}"),
                                                 QVariantList{face, style, size});
}

QString PropWidget::getSystemLookAndFeel()
{
#ifdef Q_OS_WIN
    // Both names are Qt style keys; Fusion comes with Qt on every desktop platform, while
    // windowsvista exists only on Windows.
    return QStringLiteral("windowsvista");
#else
    return QStringLiteral("Fusion");
#endif
}

std::unique_ptr<AbTextProperty> PropWidget::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropWidget(*this));
}

std::shared_ptr<const QFont> PropWidget::getFont(const QString &key)
{
    std::shared_ptr<const QFont> result;
    try {
        const QString text = getString(key);
        // Null means the key is missing. An empty text is not null: it splits into one empty
        // field, so style and size both take their fallbacks.
        if (text.isNull())
            throw std::out_of_range(("no font setting " + key).toStdString());
        // The cache is keyed by the whole text, not by the settings key. A changed setting
        // therefore misses the cache and gets a new font, and the old entry stays.
        const auto cached = i_fntCmp_m.find(text);
        if (cached != i_fntCmp_m.end())
            return cached->second;
        const QStringList fields = text.split(QLatin1Char(','));
        // Example: "Dialog,3,10" gives style 3, which is bold (1) plus italic (2), at 10 points;
        // "Dialog,1" has no third field, so the size becomes 12 and a warning is logged.
        const int style = _fontNumber(fields, 1, key, DEFAULT_FONT_STYLE);
        const int size = _fontNumber(fields, 2, key, DEFAULT_FONT_SIZE);
        auto font = std::make_shared<QFont>(fields.at(0));
        font->setBold((style & STYLE_BOLD) != 0);
        font->setItalic((style & STYLE_ITALIC) != 0);
        // QFont needs a point size above zero; for 0 or a negative number the font keeps its
        // default size.
        if (size > 0)
            font->setPointSize(size);
        result = font;
        i_fntCmp_m.emplace(text, result);
    } catch (...) {
        // Must run inside the catch block, where the current exception is still available. The
        // reset makes sure the caller gets nullptr even if the failure came after result was set,
        // for instance while adding it to the cache.
        foundation::SimpleExceptionHandler::handleCurrent();
        result.reset();
    }
    return result;
}

int PropWidget::_fontNumber(const QStringList &fields, int index, const QString &key,
                            int fallback) const
{
    // The index is checked first because QStringList::at needs a valid one; a missing field and an
    // unreadable one then end in the same warning.
    if (index < fields.size()) {
        if (const auto value = parseDecimal(fields.at(index)))
            return *value;
    }
    const QString wrong = foundation::MsgLocalizer::getFormatString(
        QStringLiteral("EJ2_PRP000_WRONG"), QVariantList{i_sMyFullPath, key});
    const QString fallbackText =
        foundation::MsgLocalizer::getString(QStringLiteral("IJ0_MSC002_DEFAULT"));
    foundation::AppLogger::getLogger()->log(foundation::LogLevel::WARNING,
                                            wrong + QLatin1Char(' ') + fallbackText);
    return fallback;
}

void PropWidget::_setDefaults()
{
    // The base class's defaults go in first, then the look and feel, then the fonts.
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, KEY_LOOK_AND_FEEL, getSystemLookAndFeel());
    const QString font =
        formatFont(QString::fromLatin1(DEFAULT_FONT_FACE), DEFAULT_FONT_STYLE, DEFAULT_FONT_SIZE);
    // Every font key gets the same default text, so with untouched defaults getFont builds one
    // font and shares it among all of them.
    for (const QString &key : getFontKeys()) {
        if (!containsKey(key))
            set(key, font);
    }
}

} // namespace kelp::settings
