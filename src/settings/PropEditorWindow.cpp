/*
 * Keeps the job editor's window size, divider positions and placement values in one shared object
 * and brings files of older versions up to date. The constructor sets version, header and path,
 * then loads. For an older file, _versionChange runs the _upTo steps it has not had yet, in rising
 * order; they drop keys, add new ones and reset a few. _setDefaults gives the values for keys the
 * file does not hold.
 */
#include "settings/PropEditorWindow.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"
#include "foundation/lang/JavaMessageFormat.h"



namespace kelp::settings {

namespace {

// As a function-local static the holder is built on the first call, guarded by the language
// against two threads building it at once.
TextPropertySingleton<PropEditorWindow> &propEditorWindowHolder()
{
    static TextPropertySingleton<PropEditorWindow> c_oHolder;
    return c_oHolder;
}

} // namespace

PropEditorWindow::PropEditorWindow()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    PropertyLoading::loadOrCreate(*this);
}

PropEditorWindow &PropEditorWindow::getInstance()
{
    return propEditorWindowHolder().get();
}

void PropEditorWindow::disposeInstance()
{
    propEditorWindowHolder().dispose();
}

QString PropEditorWindow::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropEditorWindow::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropEditorWindow(*this));
}

void PropEditorWindow::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "X", 0);
    PropertyLoading::fill(*this, "Y", 0);
    PropertyLoading::fill(*this, "Width", 900);
    PropertyLoading::fill(*this, "Height", 750);
    PropertyLoading::fill(*this, "EditorSplit", 610);
    PropertyLoading::fill(*this, "ImageSplitMain", 500);
    PropertyLoading::fill(*this, "ImageSplitEdit", 100);
    PropertyLoading::fill(*this, "ImagePlaceAlignment", 0);
    PropertyLoading::fill(*this, "ImagePlaceMarginScan", 0);
    PropertyLoading::fill(*this, "ImagePlaceMarginFeed", 0);
    PropertyLoading::fill(*this, "TileSplitSetup", 300);
    PropertyLoading::fill(*this, "TileSplitLayout", 300);
    PropertyLoading::fill(*this, "TilePlaceAlignment", 0);
    PropertyLoading::fill(*this, "TilePlaceMarginScan", 0);
    PropertyLoading::fill(*this, "TilePlaceMarginFeed", 0);
    PropertyLoading::fill(*this, "ColorSplitH", 100);
    PropertyLoading::fill(*this, "ColorClAdjustSplitV", 200);
    PropertyLoading::fill(*this, "ColorReplaceSplitTable", 200);
    PropertyLoading::fill(*this, "ColorReplaceSplitGradationTable", 200);
    PropertyLoading::fill(*this, "ColorReplaceSplitPreview", 425);
    PropertyLoading::fill(*this, "SpecialColorAdjustSplitV", 200);
    PropertyLoading::fill(*this, "PrintSplitV", 300);
    PropertyLoading::fill(*this, "PrintAdjustSplitH", 400);
    PropertyLoading::fill(*this, "AreaSplitMain", 300);
    PropertyLoading::fill(*this, "AreaSplitEdit", 400);
}

void PropEditorWindow::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // Every step is tested against the stored version, so an old file gets all that it missed.
    if (_isVersionBelow(storedVersion, 1.02))
        _upTo_1_02();
    if (_isVersionBelow(storedVersion, 1.04))
        _upTo_1_04();
    if (_isVersionBelow(storedVersion, 1.05))
        _upTo_1_05();
    if (_isVersionBelow(storedVersion, 1.06))
        _upTo_1_06();
    if (_isVersionBelow(storedVersion, 1.07))
        _upTo_1_07();
    if (_isVersionBelow(storedVersion, 1.08))
        _upTo_1_08();
    if (_isVersionBelow(storedVersion, 1.09))
        _upTo_1_09();
    if (_isVersionBelow(storedVersion, 1.10))
        _upTo_1_10();
    // No step belongs to 1.11, so a file at 1.10 comes straight here.
    AbTextProperty::_versionChange(storedVersion, classVersion);
}

void PropEditorWindow::_upTo_1_02()
{
    for (const char *key : {"TileSplitMain", "TileSplitPreview", "TileSplitEdit"})
        remove(QString::fromLatin1(key));
    PropertyLoading::fill(*this, "TileSplitSetup", 300);
    PropertyLoading::fill(*this, "TileSplitLayout", 300);
    PropertyLoading::fill(*this, "TilePlaceAlignment", 0);
    PropertyLoading::fill(*this, "TilePlaceMarginScan", 0);
    PropertyLoading::fill(*this, "TilePlaceMarginFeed", 0);
}

void PropEditorWindow::_upTo_1_04()
{
    remove(QStringLiteral("ColorClSplitV"));
}

// These values are interim: the 1.06 step follows for the same file, removes List and Info, and
// puts Table at 200 and Preview at 425 whatever was left here.
void PropEditorWindow::_upTo_1_05()
{
    PropertyLoading::fill(*this, "ColorReplaceSplitList", 150);
    PropertyLoading::fill(*this, "ColorReplaceSplitTable", 350);
    PropertyLoading::fill(*this, "ColorReplaceSplitPreview", 275);
    PropertyLoading::fill(*this, "ColorReplaceSplitInfo", 175);
}

// Table and Preview are set, not filled, because a file with the 1.05 layout already holds them,
// for example as 350 and 275, and those must not stay.
void PropEditorWindow::_upTo_1_06()
{
    remove(QStringLiteral("ColorReplaceSplitList"));
    remove(QStringLiteral("ColorReplaceSplitInfo"));
    set(QStringLiteral("ColorReplaceSplitTable"), 200);
    set(QStringLiteral("ColorReplaceSplitPreview"), 425);
}

void PropEditorWindow::_upTo_1_07()
{
    _removeColumnKeys(QStringLiteral("ColorReplaceTableW{0,number,##00}"));
}

void PropEditorWindow::_upTo_1_08()
{
    _removeColumnKeys(QStringLiteral("PrintClTableW{0,number,##00}"));
}

// Same prefix as the 1.07 step, for files already at 1.07 or 1.08. A file from before 1.07 has
// lost its key 00 by now, so the loop ends at once.
void PropEditorWindow::_upTo_1_09()
{
    _removeColumnKeys(QStringLiteral("ColorReplaceTableW{0,number,##00}"));
}

void PropEditorWindow::_upTo_1_10()
{
    _removeColumnKeys(QStringLiteral("PrintClTableW{0,number,##00}"));
}

// Numbers have at least two digits: column 7 gives 07, column 12 gives 12. The loop has no upper
// limit and ends at the first missing number, so with 00, 01 and 03 stored it removes 00 and 01,
// stops at 02 and leaves 03.
void PropEditorWindow::_removeColumnKeys(const QString &pattern)
{
    for (int column = 0;; ++column) {
        const QString key = foundation::JavaMessageFormat::format(pattern, QVariantList{column});
        if (!containsKey(key))
            return;
        remove(key);
    }
}

} // namespace kelp::settings
