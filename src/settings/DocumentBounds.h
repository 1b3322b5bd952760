// What a sound document holds, shared by the documents that refuse damaged values at load:
// the longest name and list a document keeps, and how a refused value is logged. Stateless, any
// thread.
#pragma once

#include "vex/VexPrintRanges.h"

#include <QtCore/QString>

#include <functional>

class QVariant;

namespace kelp::settings {

class Bean;
struct BeanProperty;

class DocumentBounds {
public:
    // A name no longer than a file name may be (preset and profile names become one).
    static constexpr qsizetype MAX_TEXT_LENGTH = 255;
    // A list no longer than the longest one a document keeps (the most UV passes a printer
    // offers, the special inks of a set); lists of tiles have their own bounds.
    static constexpr qsizetype MAX_LIST_LENGTH = 255;
    // The longest length in millimetres a document holds: a kilometre of media, whose dots still
    // fit an integer at any resolution (the print library's bound as well).
    static constexpr double MAX_LENGTH_MM = vex::VEX_MAX_LENGTH_MM;
    // The longest full path a document keeps (the longest path the file systems take).
    static constexpr qsizetype MAX_PATH_LENGTH = 4096;
    // The most pages a job holds: far more than any input the engine lays, few enough that a
    // list of them stays small.
    static constexpr int MAX_PAGES = 100000;
    // The most hot-folder ignore patterns the environment document keeps: far more than anyone
    // writes by hand, and each is matched against every file a hot folder sees.
    static constexpr qsizetype MAX_IGNORE_PATTERNS = 1024;
    // The largest file a document of the small kinds (environment, print, edit, spool,
    // printer-command and print-area documents) is written as: with every name and list at its bound they come to a
    // fraction of it. A file whose first bytes name no document class is held to it as well.
    // The larger kinds state their own bound with their class.
    static constexpr qint64 MAX_DOCUMENT_BYTES = qint64(4) << 20;

    static bool textFits(const QString &text) { return text.size() <= MAX_TEXT_LENGTH; }
    static bool listFits(qsizetype size, qsizetype most = MAX_LIST_LENGTH) { return size <= most; }
    // A finite length no longer than MAX_LENGTH_MM either way.
    static bool lengthFits(double mm);
    // A finite resolution of no less than 0 dots per inch.
    static bool resolutionFits(double dpi);

    // The row of a property whose loaded value must pass `sound` (it gets the value as read, a
    // present one only): a value that fails is logged as refused, left out, and `refuse` notes
    // the damage on the document.
    static BeanProperty bounded(BeanProperty row, const char *document,
                                          std::function<bool(const QVariant &)> sound,
                                          void (*refuse)(Bean &));
    // Soundness tests of a value as read, for bounded(): a text within MAX_TEXT_LENGTH (or
    // `most`), an integer within [least, most], a whole-dot size of no negative side.
    static std::function<bool(const QVariant &)> soundText(qsizetype most = MAX_TEXT_LENGTH);
    static std::function<bool(const QVariant &)> soundInteger(qint64 least, qint64 most);
    static bool soundSize(const QVariant &value);

    // The refused value as the log shows it: a long text or a list only by its size.
    static QString describe(const QVariant &value);
    // Logs "<document> value refused as damaged: <name> <why>".
    static void logRefused(const char *document, const char *name, const QString &why);

private:
    DocumentBounds() = delete;
};

} // namespace kelp::settings
