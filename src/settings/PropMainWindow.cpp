/*
 * Keeps the main window's size, dividers and list row heights in one shared object that is loaded
 * on first use. One divider, ExecListSplitH, is not a fixed number but is worked out from the
 * window width, both when defaults are filled and when an older file is upgraded.
 */
#include "settings/PropMainWindow.h"

#include "settings/PropertyLoading.h"
#include "settings/TextPropertySingleton.h"



namespace kelp::settings {

namespace {

TextPropertySingleton<PropMainWindow> &propMainWindowHolder()
{
    static TextPropertySingleton<PropMainWindow> c_oHolder;
    return c_oHolder;
}

} // namespace

PropMainWindow::PropMainWindow()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
    i_sHeader = QString::fromLatin1(MY_HEADER);
    i_sMyFullPath = PropertyLoading::envPath(getFileName());
    PropertyLoading::loadOrCreate(*this);
}

PropMainWindow &PropMainWindow::getInstance()
{
    return propMainWindowHolder().get();
}

void PropMainWindow::disposeInstance()
{
    propMainWindowHolder().dispose();
}

QString PropMainWindow::getFileName()
{
    return QString::fromLatin1(MY_FILE_NAME);
}

std::unique_ptr<AbTextProperty> PropMainWindow::clone() const
{
    return std::unique_ptr<AbTextProperty>(new PropMainWindow(*this));
}

// Width is filled before the divider is derived from it: 900 gives 570, and a Width of 1200
// already present gives 870. An existing ExecListSplitH is kept.
void PropMainWindow::_setDefaults()
{
    AbTextProperty::_setDefaults();
    PropertyLoading::fill(*this, "X", 0);
    PropertyLoading::fill(*this, "Y", 0);
    PropertyLoading::fill(*this, "Width", 900);
    PropertyLoading::fill(*this, "Height", 750);
    PropertyLoading::fill(*this, "SplitV", 500);
    PropertyLoading::fill(*this, "JobListRowH", 10);
    PropertyLoading::fill(*this, "ExecListSplitV", 300);
    PropertyLoading::fill(*this, "ExecListRowH", 10);
    // The execution list's horizontal divider keeps its distance from the right edge.
    if (!containsKey(QStringLiteral("ExecListSplitH")))
        set(QStringLiteral("ExecListSplitH"), _width() - 330);
}

void PropMainWindow::_versionChange(const QString &storedVersion, const QString &classVersion)
{
    // Here the divider is replaced even when the file has one: a 1.00 file with Width 1000 gets
    // 670.
    if (_isVersionBelow(storedVersion, 1.01))
        set(QStringLiteral("ExecListSplitH"), _width() - 330);
    AbTextProperty::_versionChange(storedVersion, classVersion);
}

int PropMainWindow::_width() const
{
    // The 900 must stay equal to the Width default in _setDefaults, or the derived divider would
    // not match the window.
    return containsKey(QStringLiteral("Width")) ? getInteger(QStringLiteral("Width")) : 900;
}

} // namespace kelp::settings
