/*
 * Matches spool files by extension and produces the text of the matching file dialog entry.
 * forMethod builds the filters of a print method from fixed tables, with descriptions from the
 * localizer. accept and acceptName test a file, while toNameFilter writes the dialog entry and
 * isNameFilter recognizes it again. Extensions are held without their dot.
 */
#include "jobstore/SpoolFileFilter.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QFileInfo>

namespace kelp::jobstore {

SpoolFileFilter::SpoolFileFilter(const QStringList &extensions, const QString &description)
    : i_sExtension_a(extensions), i_sDescription(description)
{
}

bool SpoolFileFilter::accept(const QFileInfo &file) const
{
    // Folders pass whatever their name, so a listing filtered this way can still be browsed.
    return file.isDir() || acceptName(file.fileName());
}

bool SpoolFileFilter::acceptName(const QString &fileName) const
{
    const QString lower = fileName.toLower();
    // The dot belongs to the comparison: "ps" takes "A.PS" but not "a.eps". With no extensions
    // nothing matches.
    for (const QString &extension : i_sExtension_a)
        if (lower.endsWith(QLatin1Char('.') + extension.toLower()))
            return true;
    return false;
}

QString SpoolFileFilter::toNameFilter() const
{
    QStringList globs;
    for (const QString &extension : i_sExtension_a) {
        QString glob = QStringLiteral("*.");
        for (const QChar c : extension) {
            const QChar lower = c.toLower();
            const QChar upper = c.toUpper();
            // A character without case, such as a digit, stays as it is; a letter becomes a set of
            // both cases, so the pattern does not depend on case-insensitive matching. "ps" gives
            // "*.[pP][sS]".
            if (lower == upper)
                glob += c;
            else
                glob += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        }
        globs << glob;
    }
    return _shownDescription() + QStringLiteral(" (") + globs.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

bool SpoolFileFilter::isNameFilter(const QString &entry) const
{
    // The entry may come with its patterns or as the bare description. Both use the
    // bracket-replaced text, so a description "A (B)" is recognized as "A [B]".
    return entry == toNameFilter() || entry == _shownDescription();
}

QString SpoolFileFilter::_shownDescription() const
{
    // A description holding parentheses would be read as the pattern list by the dialog.
    QString description = i_sDescription;
    description.replace(QLatin1Char('('), QLatin1Char('['))
        .replace(QLatin1Char(')'), QLatin1Char(']'));
    return description;
}

QList<SpoolFileFilter> SpoolFileFilter::forMethod(int method)
{
    struct Row {
        const char *extensions;
        const char *descriptionKey;
    };
    // Each row becomes one filter, in this order; a space separates extensions sharing a filter,
    // as in "tif tiff".
    static constexpr Row c_aPsRows[] = {{"ps", "d000"},  {"eps", "d001"}, {"tif tiff", "d002"},
                                        {"pdf", "d003"}, {"bmp", "d004"}, {"jpg jpeg", "d005"}};
    static constexpr Row c_aVqRows[] = {{"vqx", "d006"}};

    QList<SpoolFileFilter> filters;
    const auto add = [&filters](const Row &row) {
        filters.append(SpoolFileFilter(
            QString::fromLatin1(row.extensions).split(QLatin1Char(' ')),
            foundation::LiteralLocalizer::getString(QString::fromLatin1(row.descriptionKey))));
    };
    switch (method) {
    case foundation::MethodLiteral::IDX_COLOR:
    case foundation::MethodLiteral::IDX_APP_SEP:
    case foundation::MethodLiteral::IDX_RIP_SEP:
        for (const Row &row : c_aPsRows)
            add(row);
        break;
    case foundation::MethodLiteral::IDX_VQX:
        for (const Row &row : c_aVqRows)
            add(row);
        break;
    default:
        // Any other method yields an empty list, which callers must expect.
        break;
    }
    return filters;
}

} // namespace kelp::jobstore
