// Stand-ins for the bean-XML document tests: a small document class with upgrade steps and
// failure switches, its class table installed as the loader's registry, and a recorder of the
// application log. Every guard puts the process-wide seam back.
#pragma once

#include "TextPropertyTestSupport.h"

#include "settings/AbXmlProperty.h"
#include "settings/AccessXml.h"
#include "settings/BeanClass.h"
#include "settings/BeanRegistry.h"
#include "settings/IfProfileCodeConverter.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace kelp::settings::xmlproptest {

// Switches shared by every probe document, also the ones the decoder creates.
struct ProbeSwitches {
    int iEncodeFailures = 0; // reads of "name" that throw while encoding
    bool bStepFails = false; // the 1.03 step reports failure
    bool bConvert = false;   // convertProfileCode changes the code
    QStringList sStep_l;     // steps that ran, in order
};

// An inline function with a local static gives one object to all the sources that include this
// header, so a test and the documents created deep inside the loader see the same switches.
inline ProbeSwitches &switches()
{
    static ProbeSwitches s;
    return s;
}

// Version 1.03, steps at 1.02 and 1.03, properties "name" (default "plain") and "code".
class ProbeDocument : public AbXmlProperty, public IfProfileCodeConverter {
public:
    static constexpr const char *JAVA_NAME = "rip.properties.XmlProbe";

    // Only the current version is set here. The name, the code and the file version stay null
    // until the decoder or _setDefaults fills them, so a value missing from a file can be
    // recognised.
    ProbeDocument() { i_sPropVersion = QStringLiteral("1.03"); }

    const BeanClass &beanClass() const override { return probeClass(); }
    std::unique_ptr<AbXmlProperty> clone() const override
    {
        // The copy constructor is protected, so make_unique could not call it; new inside a member
        // can. The copy also takes over the fnAfterWrite hook.
        return std::unique_ptr<AbXmlProperty>(new ProbeDocument(*this));
    }
    bool equals(const AbXmlProperty *other) const override
    {
        // The base comparison has to come first: the static_cast below needs an object that is not
        // null and is of this class.
        if (!AbXmlProperty::equals(other))
            return false;
        if (other == this)
            return true;
        const auto *probe = static_cast<const ProbeDocument *>(other);
        // Qt's == treats a null and an empty string as equal, so this comparison doesn't tell a
        // missing name from an empty one. The file version counts as well.
        return sName == probe->sName && sCode == probe->sCode &&
               i_sFileVersion == probe->i_sFileVersion;
    }
    bool convertProfileCode() override
    {
        // The return value means that something changed. A second call finds "new" already in
        // place and returns false, so a repeated conversion isn't reported again.
        if (!switches().bConvert || sCode == QStringLiteral("new"))
            return false;
        sCode = QStringLiteral("new");
        return true;
    }

    QString getName() const
    {
        // Each failing read uses up one count: with 2 set, the first two reads throw and the third
        // returns the name. The class table reads through this method, while equals uses the field
        // directly and leaves the count alone.
        if (switches().iEncodeFailures > 0) {
            --switches().iEncodeFailures;
            throw std::runtime_error("probe encode failure");
        }
        return sName;
    }

    static const BeanClass &probeClass()
    {
        static const BeanClass c(
            QString::fromLatin1(JAVA_NAME), [] { return std::make_unique<ProbeDocument>(); },
            {AbXmlProperty::versionProperty(),
             {QStringLiteral("code"), BeanType::of(BeanKind::String),
              [](const Bean &b) -> QVariant {
                  // A null string becomes an invalid variant and an empty one stays a text, so the
                  // two remain distinct for the encoder. The setter turns the null variant back
                  // into a null string.
                  const QString &v = static_cast<const ProbeDocument &>(b).sCode;
                  return v.isNull() ? QVariant() : QVariant(v);
              },
              [](Bean &b, const QVariant &v) {
                  static_cast<ProbeDocument &>(b).sCode = v.isNull() ? QString() : v.toString();
              }},
             {QStringLiteral("name"), BeanType::of(BeanKind::String),
              [](const Bean &b) -> QVariant {
                  const QString v = static_cast<const ProbeDocument &>(b).getName();
                  return v.isNull() ? QVariant() : QVariant(v);
              },
              [](Bean &b, const QVariant &v) {
                  static_cast<ProbeDocument &>(b).sName = v.isNull() ? QString() : v.toString();
              }}});
        return c;
    }

    using AbXmlProperty::i_sMyFullPath;

    QString sName;
    QString sCode;
    // Plays another writer between the write of a save and its read-back.
    std::function<void(const QString &path)> fnAfterWrite;

protected:
    ProbeDocument(const ProbeDocument &other) = default;

    // Fills the name only when it is null, so an empty name read from a file survives. The file
    // version is raised to the current one without a condition.
    void _setDefaults() override
    {
        i_sFileVersion = i_sPropVersion;
        if (sName.isNull())
            sName = QStringLiteral("plain");
    }
    // A file of version 1.01 goes through both steps in order, one of 1.02 through the second
    // only. A failing second step is still recorded, because its name is appended before the
    // switch is looked at, and the base step is then not reached.
    bool _versionChange(const QString &stored, const QString &current) override
    {
        if (_isVersionBelow(stored, 1.02f))
            switches().sStep_l.append(QStringLiteral("1.02"));
        if (_isVersionBelow(stored, 1.03f)) {
            switches().sStep_l.append(QStringLiteral("1.03"));
            if (switches().bStepFails)
                return false;
        }
        return AbXmlProperty::_versionChange(stored, current);
    }
    void _afterWrite(const QString &path) override
    {
        // The hook is unset by default, and calling an empty std::function would throw
        // std::bad_function_call.
        if (fnAfterWrite)
            fnAfterWrite(path);
    }
};

// A registered class that is no document.
class PlainBean : public Bean {
public:
    const BeanClass &beanClass() const override { return plainClass(); }
    static const BeanClass &plainClass()
    {
        // The list of properties is empty: the class can be looked up and created, but has nothing
        // to set.
        static const BeanClass c(QStringLiteral("rip.properties.Plain"),
                                 [] { return std::make_unique<PlainBean>(); }, {});
        return c;
    }
};

inline const BeanRegistry &probeRegistry()
{
    // Built once and kept for the rest of the program, so the address handed to setRegistry stays
    // valid however many fixtures come and go.
    static const BeanRegistry r = [] {
        BeanRegistry reg;
        reg.add(ProbeDocument::probeClass());
        reg.add(PlainBean::plainClass());
        return reg;
    }();
    return r;
}

// Keeps the formatted text of log records for a test to examine. Records may arrive from several
// threads, so one mutex guards both lists, and the accessors hand out copies that can be walked
// without it.
class RecordingLogHandler final : public foundation::LogHandler {
public:
    void publish(const foundation::LogRecord &record) override
    {
        std::lock_guard<std::mutex> guard(i_oLock);
        // The parameters are put into the text at once, so tests compare finished lines such as
        // "XML load retry (1) [path]." and not patterns.
        i_sLine_l.append(
            foundation::JavaMessageFormat::format(record.getMessage(), record.getParameters()));
        if (record.getThrown()) {
            try {
                // An exception_ptr gives no access to its text, so it is thrown again and caught
                // here. The second handler takes what isn't a std::exception, so nothing escapes
                // into the code that is logging.
                std::rethrow_exception(record.getThrown());
            } catch (const std::exception &e) {
                i_sThrown_l.append(QString::fromUtf8(e.what()));
            } catch (...) {
                i_sThrown_l.append(QStringLiteral("(no text)"));
            }
        }
    }
    void flush() override {}
    void close() override {}
    QStringList lines() const
    {
        std::lock_guard<std::mutex> guard(i_oLock);
        return i_sLine_l;
    }
    // The texts of the exceptions the lines reported.
    QStringList thrown() const
    {
        std::lock_guard<std::mutex> guard(i_oLock);
        return i_sThrown_l;
    }
    QStringList linesStartingWith(const QString &prefix) const
    {
        QStringList found;
        // Works on the copy that lines() returns. Taking i_oLock here as well would block forever,
        // since std::mutex can't be locked twice by the same thread.
        for (const QString &line : lines()) {
            if (line.startsWith(prefix))
                found.append(line);
        }
        return found;
    }

private:
    mutable std::mutex i_oLock;
    QStringList i_sLine_l;
    QStringList i_sThrown_l;
};

// The settings fixture with the probe registry installed, the switches cleared and the
// application log recorded.
class XmlFixture : public textproptest::SettingsFixture {
protected:
    // Members are initialised in the order of their declaration, so i_pLogger must stay declared
    // before i_oLevel, which reads the level from it. That level is saved before the body opens
    // the logger to all levels.
    XmlFixture()
        : i_pPreviousRegistry(AccessXml::setRegistry(&probeRegistry())),
          i_pLogger(foundation::AppLogger::getLogger()), i_oLevel(i_pLogger->getLevel()),
          i_pLog(std::make_shared<RecordingLogHandler>())
    {
        switches() = ProbeSwitches();
        i_pLogger->setLevel(foundation::LogLevel::ALL);
        i_pLogger->addHandler(i_pLog);
    }
    // A derived fixture's destructor runs before this one: EnvFixture first puts the probe
    // registry back, then this puts back the one found at the start. The handler is removed here
    // because the logger outlives the fixture.
    ~XmlFixture() override
    {
        i_pLogger->removeHandler(i_pLog);
        i_pLogger->setLevel(i_oLevel);
        switches() = ProbeSwitches();
        AccessXml::setRegistry(i_pPreviousRegistry);
    }

    // Builds a stored document by hand. A null version or name leaves its property out altogether,
    // while an empty one writes an empty string element, so both cases can be loaded. The texts go
    // in as given and must already be valid XML content.
    static QByteArray
    documentXml(const QString &version, const QString &name,
                const QString &javaClass = QString::fromLatin1(ProbeDocument::JAVA_NAME))
    {
        QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<java version=\"1.8.0_202\" class=\"java.beans.XMLDecoder\">\n"
                           " <object class=\"%1\">\n")
                .arg(javaClass);
        if (!version.isNull())
            text += QStringLiteral("  <void property=\"_VERSION\">\n   <string>%1</string>\n"
                                   "  </void>\n")
                        .arg(version);
        if (!name.isNull())
            text += QStringLiteral("  <void property=\"name\">\n   <string>%1</string>\n"
                                   "  </void>\n")
                        .arg(name);
        text += QStringLiteral(" </object>\n</java>\n");
        return text.toUtf8();
    }

    static ProbeDocument *probe(const std::unique_ptr<AbXmlProperty> &document)
    {
        // Gives null for an empty pointer as well as for a document of another class, so a test
        // can check both with one ASSERT_NE.
        return dynamic_cast<ProbeDocument *>(document.get());
    }

    const BeanRegistry *i_pPreviousRegistry;
    foundation::Logger *i_pLogger;
    std::optional<foundation::LogLevel> i_oLevel;
    std::shared_ptr<RecordingLogHandler> i_pLog;
};

// Writes head, entry(0) .. entry(count - 1) and tail to path a mebibyte at a time, so a file of
// millions of entries never stands whole in memory; false when a write failed.
inline bool writeEntries(const QString &path, const QByteArray &head, qint64 count,
                         const std::function<QByteArray(qint64)> &entry, const QByteArray &tail)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The head waits in the first chunk, so with a count of 0 the head and the tail still go out
    // in the single write at the end.
    QByteArray chunk = head;
    bool ok = true;
    for (qint64 i = 0; ok && i < count; ++i) {
        chunk += entry(i);
        // The size is checked after an entry is added, so a chunk may exceed 1048576 bytes by less
        // than one entry. A short write counts as a failure and ends the loop, which also keeps
        // the tail from being written.
        if (chunk.size() >= (1 << 20)) {
            ok = file.write(chunk) == chunk.size();
            chunk.clear();
        }
    }
    chunk += tail;
    return ok && file.write(chunk) == chunk.size();
}

} // namespace kelp::settings::xmlproptest
