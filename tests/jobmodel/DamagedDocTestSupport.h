// One table of damaged values for a job document: each case saves a sound document, makes one
// stored value into damage, and loads the file with and without a sound backup beside it.
#pragma once

#include "../settings/TextPropertyTestSupport.h"

#include "settings/AbXmlProperty.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kelp::jobmodel::damagetest {

template <typename Doc> struct DamageCase {
    const char *name;
    const char *property; // the property whose value is damaged
    QString stored;       // the first text of the sound file after the property's name
    QString hostile;      // what replaces it
    std::function<bool(const Doc &)> expected; // holds for the document loaded without a backup
};

// A list of `count` copies of one element, in the array form the documents write.
inline QString arrayOf(const char *javaClass, int count, const QString &element)
{
    QString list = QStringLiteral("<array class=\"%1\" length=\"%2\">")
                       .arg(QLatin1String(javaClass))
                       .arg(count);
    for (int i = 0; i < count; ++i)
        list += QStringLiteral("<void index=\"%1\">%2</void>").arg(i).arg(element);
    return list + QStringLiteral("</array>");
}

inline QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Without a backup each damaged value is refused with one "Damaged" message and takes its
// default, and the next save writes a document that loads back whole and silently; with a sound
// backup beside it the backup takes the file's place.
template <typename Doc>
void expectRefusedAtLoad(const QString &path, const std::function<std::unique_ptr<Doc>()> &make,
                         const std::function<std::unique_ptr<Doc>(const QString &)> &load,
                         settings::textproptest::ScriptedPresenter &presenter,
                         const std::vector<DamageCase<Doc>> &cases)
{
    for (const DamageCase<Doc> &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on its own: a failed assertion ends that case only.
        [&] {
            std::unique_ptr<Doc> sound = make();
            ASSERT_TRUE(sound);
            QFile::remove(path);
            QFile::remove(path + QStringLiteral(".bak"));
            ASSERT_TRUE(sound->saveProperty(path));
            const QString good = fileText(path);
            const qsizetype at = good.indexOf(QStringLiteral("\"%1\"").arg(QLatin1String(c.property)));
            ASSERT_GE(at, 0) << good.toStdString();
            const qsizetype from = good.indexOf(c.stored, at);
            ASSERT_GE(from, 0) << good.toStdString();
            const QByteArray damaged =
                QString(good).replace(from, c.stored.size(), c.hostile).toUtf8();

            settings::textproptest::writeBytes(path, damaged);
            QFile::remove(path + QStringLiteral(".bak"));
            presenter.forget();
            std::unique_ptr<Doc> loaded = load(path);
            ASSERT_TRUE(loaded);
            EXPECT_TRUE(c.expected(*loaded));
            ASSERT_EQ(presenter.messages().size(), 1);
            EXPECT_TRUE(presenter.messages().front().contains(QStringLiteral("Damaged")));
            ASSERT_TRUE(loaded->saveProperty(path));
            presenter.forget();
            std::unique_ptr<Doc> again = load(path);
            ASSERT_TRUE(again);
            EXPECT_TRUE(again->equals(loaded.get()));
            EXPECT_TRUE(presenter.messages().isEmpty());

            settings::textproptest::writeBytes(path, damaged);
            settings::textproptest::writeBytes(path + QStringLiteral(".bak"), good.toUtf8());
            std::unique_ptr<Doc> restored = load(path);
            ASSERT_TRUE(restored);
            EXPECT_TRUE(restored->equals(sound.get()));
            EXPECT_EQ(fileText(path), good);
        }();
    }
}

} // namespace kelp::jobmodel::damagetest
