// Orders texts ignoring letter case as java.lang.String.CASE_INSENSITIVE_ORDER does: code unit
// by code unit, equal when the upper-case or the lower-case forms agree, then by length. The
// order of the tables of adjustment presets and of their profile folders. Stateless; any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

struct IgnoreCaseComparator {
    // Negative, zero or positive as a sorts before, with or after b.
    static int compare(const QString &a, const QString &b)
    {
        const qsizetype n = qMin(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            QChar c1 = a.at(i);
            QChar c2 = b.at(i);
            if (c1 == c2)
                continue;
            c1 = c1.toUpper();
            c2 = c2.toUpper();
            if (c1 == c2)
                continue;
            c1 = c1.toLower();
            c2 = c2.toLower();
            if (c1 != c2)
                return int(c1.unicode()) - int(c2.unicode());
        }
        return int(a.size() - b.size());
    }

    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }
};

} // namespace kelp::foundation
