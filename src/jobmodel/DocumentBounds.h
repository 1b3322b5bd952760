// What a sound job document holds, shared by the documents that refuse damaged values at load:
// the longest name and list a document keeps, and how a refused value is logged. Stateless, any
// thread.
#pragma once

#include <QtCore/QString>

class QVariant;

namespace kelp::jobmodel {

class DocumentBounds {
public:
    // A name no longer than a file name may be (preset and profile names become one).
    static constexpr qsizetype MAX_TEXT_LENGTH = 255;
    // A list no longer than the longest one a document keeps (the most UV passes a printer
    // offers, the special inks of a set); lists of tiles have their own bounds.
    static constexpr qsizetype MAX_LIST_LENGTH = 255;
    // The longest length in millimetres a document holds: a kilometre of media, whose dots still
    // fit an integer at any resolution.
    static constexpr double MAX_LENGTH_MM = 1.0e6;

    static bool textFits(const QString &text) { return text.size() <= MAX_TEXT_LENGTH; }
    static bool listFits(qsizetype size, qsizetype most = MAX_LIST_LENGTH) { return size <= most; }
    // A finite length no longer than MAX_LENGTH_MM either way.
    static bool lengthFits(double mm);

    // The refused value as the log shows it: a long text or a list only by its size.
    static QString describe(const QVariant &value);
    // Logs "<document> value refused as damaged: <name> <why>".
    static void logRefused(const char *document, const char *name, const QString &why);

private:
    DocumentBounds() = delete;
};

} // namespace kelp::jobmodel
