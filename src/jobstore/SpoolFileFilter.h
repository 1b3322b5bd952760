// One file filter of the add-files dialog: the input-file extensions of a format and the text
// shown for it. A copyable value; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QFileInfo;

namespace kelp::jobstore {

class SpoolFileFilter {
public:
    SpoolFileFilter(const QStringList &extensions, const QString &description);

    // true for a folder, so the operator can move through folders; for a file, true when its
    // name ends with "." and one of the extensions, letter case ignored.
    bool accept(const QFileInfo &file) const;
    bool acceptName(const QString &fileName) const;
    QString getDescription() const { return i_sDescription; }
    QStringList getExtensions() const { return i_sExtension_a; }
    // The entry of a file dialog's filter list: the description and one glob per extension
    // that matches every letter case ("*.[pP][sS]").
    QString toNameFilter() const;
    // true when entry is this filter's entry as a file dialog reports it: whole, or only its
    // description when the dialog hides the patterns.
    bool isNameFilter(const QString &entry) const;

    // The filters offered for a print method, in the order they are offered; none for a
    // value that is no print method. Descriptions are the localised texts.
    static QList<SpoolFileFilter> forMethod(int method);

    bool operator==(const SpoolFileFilter &) const = default;

private:
    QString _shownDescription() const;

    QStringList i_sExtension_a;
    QString i_sDescription;
};

} // namespace kelp::jobstore
