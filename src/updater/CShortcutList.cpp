/*
 * Reads a step's shortcut count and, for each shortcut number, its kind and the settings to apply.
 * A setting that fails its check raises bRefused without ending the read, so the caller must look
 * at that flag before using the other fields.
 */
#include "updater/CShortcutList.h"

#include "updater/UpdatePath.h"

namespace kelp::updater {

namespace {

QString shortcutSection(int index)
{
    return QStringLiteral("SK.%1").arg(index);
}

} // namespace

CShortcutList::CShortcutList(const QString &exeFolder)
    : i_oFile(CModuleList::queryListPath(exeFolder))
{
}

bool CShortcutList::readSKCount(int step, int &count) const
{
    return CModuleList::readNumber(i_oFile, CModuleList::stepSection(step),
                                   QStringLiteral("SKCount"), count);
}

bool CShortcutList::readSKName(int index, QString &text) const
{
    return CModuleList::readText(i_oFile, shortcutSection(index), QStringLiteral("SKName"),
                                 CModuleList::WIDTH_TEXT, text);
}

// A parameter missing from the list leaves its field unset and does not refuse the shortcut.
CShortcutList::Params CShortcutList::readSKParams(int index, const QString &installFolder) const
{
    const QString section = shortcutSection(index);
    Params params;
    const auto read = [&](const char *key) -> std::optional<QString> {
        QString text;
        if (!CModuleList::readText(i_oFile, section, QString::fromLatin1(key),
                                   CModuleList::WIDTH_TEXT, text))
            return std::nullopt;
        return text;
    };
    // Target and working folder are named relative to the installation and must stay in it.
    const auto inside = [&](const std::optional<QString> &relative) -> std::optional<QString> {
        if (!relative)
            return std::nullopt;
        // A rejected path comes back as nullopt, just like an absent one; bRefused keeps the two
        // cases apart.
        std::optional<QString> joined = UpdatePath::join(installFolder, *relative);
        if (!joined)
            params.bRefused = true;
        return joined;
    };
    params.oPath = inside(read("SKParam.P"));
    params.oArguments = read("SKParam.A");
    params.oWorkingDir = inside(read("SKParam.W"));
    params.oDescription = read("SKParam.D");
    if (const std::optional<QString> name = read("SKParam.N")) {
        // The suffix goes on before the check, so the complete file name is judged: "Tools" is
        // tested as "Tools.lnk". A refused name still stays in oNewName.
        params.oNewName = *name + QStringLiteral(".lnk");
        if (!UpdatePath::isSingleName(*params.oNewName))
            params.bRefused = true;
    }
    return params;
}

} // namespace kelp::updater
