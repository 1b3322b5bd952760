/*
 * Keeps the path, size, creation date and last print time of a job's printer-command file and maps
 * them to a stored document. xmlVqxClass ties each stored name to its field, while the accessors
 * serve the rest of the program. Each object guards these fields with its own lock, so work on two
 * objects either takes snapshots or locks both together. An absent number stays distinct from zero
 * until _setDefaults fills it.
 */
#include "jobmodel/XmlVqx.h"

#include "jobmodel/DocumentProperty.h"

#include "settings/DocumentBounds.h"
#include "settings/BeanClass.h"

#include <limits>

namespace kelp::jobmodel {

using settings::DocumentBounds;

using settings::AbXmlProperty;
using settings::BeanClass;
using settings::BeanKind;
using P = DocumentProperty;

XmlVqx::XmlVqx()
{
    i_sPropVersion = QString::fromLatin1(MY_VERSION);
}

// The lock is not copied: the new object has its own, and only the source needs locking because no
// other thread knows the new object yet.
XmlVqx::XmlVqx(const XmlVqx &other) : AbXmlProperty(other)
{
    std::lock_guard<std::recursive_mutex> guard(other.i_oLock);
    i_sVqxFilePath = other.i_sVqxFilePath;
    i_zVqxFile = other.i_zVqxFile;
    i_dtCreate = other.i_dtCreate;
    i_tmPrn = other.i_tmPrn;
}

XmlVqx::~XmlVqx() = default;

const BeanClass &XmlVqx::xmlVqxClass()
{
    using K = BeanKind;
    using B = DocumentBounds;
    // What a sound document holds; anything else is damage, refused at load.
    const auto refuse = [](settings::Bean &b) { static_cast<XmlVqx &>(b)._noteRefusedValue(); };
    const auto bounded = [refuse](settings::BeanProperty row,
                                  std::function<bool(const QVariant &)> sound) {
        return B::bounded(std::move(row), "printer-command document", std::move(sound), refuse);
    };
    // Zero has to pass, since _setDefaults writes 0 for a missing number; -1 is refused.
    const auto notNegative = B::soundInteger(0, std::numeric_limits<qint64>::max());
    // Built on the first call and shared from then on. The date row carries no bound.
    static const BeanClass c(
        QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<XmlVqx>(); },
        {AbXmlProperty::versionProperty(),
         P::value<QDateTime>("date", K::Date, &XmlVqx::i_dtCreate),
         bounded(P::value<qint64>("timePrn", K::Long, &XmlVqx::i_tmPrn), notNegative),
         bounded(P::text("vqxFilePath", &XmlVqx::i_sVqxFilePath),
                 B::soundText(B::MAX_PATH_LENGTH)),
         bounded(P::value<qint64>("vqxFileSize", K::Long, &XmlVqx::i_zVqxFile), notNegative)},
        B::MAX_DOCUMENT_BYTES);
    return c;
}

std::unique_ptr<AbXmlProperty> XmlVqx::clone() const
{
    // std::make_unique could not reach the protected copy constructor.
    return std::unique_ptr<AbXmlProperty>(new XmlVqx(*this));
}

bool XmlVqx::equals(const AbXmlProperty *other) const
{
    if (!AbXmlProperty::equals(other))
        return false;
    if (other == this)
        return true;
    const auto *vqx = static_cast<const XmlVqx *>(other);
    // Each snapshot locks its own source and releases it before the next, so two threads comparing
    // the same pair in opposite order cannot deadlock.
    XmlVqx mine(*this);
    XmlVqx theirs(*vqx);
    // The path names a file on a file system that ignores case; an absent path reads back from
    // the file as an empty one.
    const QString pathA = mine.i_sVqxFilePath.isNull() ? QString("") : mine.i_sVqxFilePath;
    const QString pathB = theirs.i_sVqxFilePath.isNull() ? QString("") : theirs.i_sVqxFilePath;
    // Paths "A.vqx" and "a.VQX" match, but an absent size and a size of 0 differ.
    return pathA.compare(pathB, Qt::CaseInsensitive) == 0 && mine.i_zVqxFile == theirs.i_zVqxFile &&
           mine.i_dtCreate == theirs.i_dtCreate && mine.i_tmPrn == theirs.i_tmPrn;
}

void XmlVqx::copy(AbXmlProperty *target) const
{
    AbXmlProperty::copy(target);
    if (target == this)
        return;
    auto *vqx = static_cast<XmlVqx *>(target);
    // Both locks are taken as one step, so copies running in opposite directions cannot block each
    // other.
    std::scoped_lock guard(i_oLock, vqx->i_oLock);
    vqx->i_sVqxFilePath = i_sVqxFilePath;
    vqx->i_zVqxFile = i_zVqxFile;
    vqx->i_dtCreate = i_dtCreate;
    vqx->i_tmPrn = i_tmPrn;
}

// Getters return by value, so no caller holds a reference to a field after the lock is released.
#define KELP_VQX_ACCESS(Type, ArgType, Name, field)                                              \
    Type XmlVqx::get##Name() const                                                               \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        return field;                                                                            \
    }                                                                                            \
    void XmlVqx::set##Name(ArgType value)                                                        \
    {                                                                                            \
        std::lock_guard<std::recursive_mutex> guard(i_oLock);                                   \
        field = value;                                                                           \
    }
KELP_VQX_ACCESS(QString, const QString &, VqxFilePath, i_sVqxFilePath)
KELP_VQX_ACCESS(std::optional<qint64>, std::optional<qint64>, VqxFileSize, i_zVqxFile)
KELP_VQX_ACCESS(std::optional<QDateTime>, std::optional<QDateTime>, Date, i_dtCreate)
KELP_VQX_ACCESS(std::optional<qint64>, std::optional<qint64>, TimePrn, i_tmPrn)
#undef KELP_VQX_ACCESS

QString XmlVqx::queryVqxFilePath() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    return i_sVqxFilePath;
}

qint64 XmlVqx::queryVqxFileSize() const
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // An absent size reads as 0 here; getVqxFileSize keeps the two apart.
    return i_zVqxFile.value_or(0);
}

void XmlVqx::clearTimeInfo()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    // Zero, not absent, matching what _setDefaults gives.
    i_tmPrn = 0;
}

void XmlVqx::resetForPrinterChange()
{
    clearTimeInfo();
}

void XmlVqx::fillRefusedValues()
{
    // Read first because _setDefaults overwrites the file version with i_sPropVersion.
    const QString stored = get_VERSION();
    _setDefaults();
    set_VERSION(stored);
}

void XmlVqx::_setDefaults()
{
    std::lock_guard<std::recursive_mutex> guard(i_oLock);
    i_sFileVersion = i_sPropVersion;
    // Only gaps are filled: a size of 500 without a print time becomes 500 and 0. The creation
    // date has no default and may stay absent.
    if (i_sVqxFilePath.isNull())
        i_sVqxFilePath = QString("");
    if (!i_zVqxFile)
        i_zVqxFile = 0;
    if (!i_tmPrn)
        i_tmPrn = 0;
}

} // namespace kelp::jobmodel
