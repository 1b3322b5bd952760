// Stand-ins for the settings tests: a presenter that records what the operator is shown and
// answers questions from a script, a silent sound player, an environment that points the
// message table at the test's own folder, and a small text-property class. Every guard puts the
// process-wide seam back.
#pragma once

#include "settings/AbAutoSaveTextProperty.h"
#include "settings/AbTextProperty.h"
#include "settings/SortedProperties.h"

#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/logging/IfSoundPlayer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"

#include "TestSupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kelp::settings::textproptest {

using EnvGuard = kelp::test::ScopedEnv;

// Gives the settings tests a closed surrounding: SettingsFixture makes a temporary folder, writes
// the message table, and installs the environment, product, sound and presenter objects declared
// here. What the code under test shows goes to ScriptedPresenter, which stores each text as one
// Shown and answers questions from its queue. TestProperty and TestAutoSaveProperty are the
// smallest classes on the two property bases, with hooks that let a test reject a load or change a
// file in mid-save. Since the installed objects are process-wide, they must be taken down in the
// reverse of the order in which they were set up.
struct Shown {
    bool bQuestion = false;
    QString sText;
};

// Answers questions with the scripted codes in order, then with no, so a broken retry loop
// cannot spin for ever. The action runs before each answer (0-based question index).
class ScriptedPresenter final : public foundation::IfMessagePresenter {
public:
    // setInstance() returns the presenter it replaces, and the destructor puts that one back.
    // Copying is ruled out below because a copy's destructor would put it back a second time.
    ScriptedPresenter() : i_pPrevious(IfMessagePresenter::setInstance(this)) {}
    ~ScriptedPresenter() override { IfMessagePresenter::setInstance(i_pPrevious); }
    ScriptedPresenter(const ScriptedPresenter &) = delete;
    ScriptedPresenter &operator=(const ScriptedPresenter &) = delete;

    // Replaces answers still waiting; it does not restart the question index handed to the action.
    void answerWith(std::vector<int> answers) { i_iAnswer_q.assign(answers.begin(), answers.end()); }
    void onQuestion(std::function<void(int index)> action) { i_fnAction = std::move(action); }

    // Runs as each message is shown, with its text.
    void onMessage(std::function<void(const QString &text)> action)
    {
        i_fnMessage = std::move(action);
    }

    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        // Stored before the action runs, so the action already finds this text in messages().
        i_oShown_l.push_back({false, text});
        if (i_fnMessage)
            i_fnMessage(text);
    }
    // Stores the question, runs the action, counts, then answers. With one scripted answer,
    // question 0 gets that answer and question 1 gets NO_OPTION.
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        i_oShown_l.push_back({true, text});
        if (i_fnAction)
            i_fnAction(i_iQuestions);
        ++i_iQuestions;
        if (i_iAnswer_q.empty())
            return foundation::MsgIssue::NO_OPTION;
        const int answer = i_iAnswer_q.front();
        i_iAnswer_q.pop_front();
        return answer;
    }

    QStringList questions() const { return _texts(true); }
    QStringList messages() const { return _texts(false); }
    // Clears the shown texts but keeps the waiting answers and the question count, so the next
    // index carries on from before.
    void forget() { i_oShown_l.clear(); }

private:
    QStringList _texts(bool question) const
    {
        QStringList texts;
        for (const Shown &shown : i_oShown_l) {
            if (shown.bQuestion == question)
                texts.append(shown.sText);
        }
        return texts;
    }

    // Not owned: it has to outlive this object, which holds when presenters are nested like
    // scopes.
    IfMessagePresenter *i_pPrevious;
    std::deque<int> i_iAnswer_q;
    std::function<void(int)> i_fnAction;
    std::function<void(const QString &)> i_fnMessage;
    int i_iQuestions = 0;
    std::vector<Shown> i_oShown_l;
};

// Swallows every sound request, so tests run without audio; it is installed and taken down like
// the presenter.
class SilentSoundPlayer final : public foundation::IfSoundPlayer {
public:
    SilentSoundPlayer() : i_pPrevious(IfSoundPlayer::setInstance(this)) {}
    ~SilentSoundPlayer() override { IfSoundPlayer::setInstance(i_pPrevious); }
    SilentSoundPlayer(const SilentSoundPlayer &) = delete;
    SilentSoundPlayer &operator=(const SilentSoundPlayer &) = delete;
    void play(const QString &) override {}
    void start(const QString &) override {}
    void stop() override {}

private:
    IfSoundPlayer *i_pPrevious;
};

class TestAppEnv final : public foundation::IfAppEnv {
public:
    // Has no closing slash, since the queries below add their own. It must be set before the
    // object is installed, or the paths would start at the root.
    QString sDir;
    QString queryAppLogDir_() const override { return sDir + QStringLiteral("/Log/"); }
    QString queryLocalizeDir_() const override { return sDir + QStringLiteral("/Localize/"); }
    int getLengthUnit() const override { return 0; }
};

class TestProductInfo final : public foundation::IfProductInfo {
public:
    QString getProductName() const override { return QStringLiteral("OtherRip"); }
};

// A settings file at a given path with the usual constructor-free life: tests call load and
// save themselves. Upgrade steps at 1.01 and 1.02 record that they ran and rename a key.
class TestProperty : public AbTextProperty {
public:
    // Fills in the fields that the base works from and touches no file.
    TestProperty(const QString &path, const QString &version,
                 const QString &header = QStringLiteral("Main window setting"))
    {
        i_sPropVersion = version;
        i_sHeader = header;
        i_sMyFullPath = path;
    }
    std::unique_ptr<AbTextProperty> clone() const override
    {
        // The copy takes the hooks, the reject reason and the steps recorded so far along with it.
        return std::make_unique<TestProperty>(*this);
    }

    using AbTextProperty::_isExistProperty;
    using AbTextProperty::_loadProperty;
    using AbTextProperty::_saveProperty;
    using AbTextProperty::_size;

    // Plays another writer that changes the file between the write and its read-back.
    std::function<void(const QString &path)> fnAfterWrite;
    // Empty lets a load pass; any other text makes _checkLoadConcrete() refuse it with that text.
    QString sRejectReason;
    QStringList sStep_l;

protected:
    void _setDefaults() override
    {
        // The base's defaults go first. Width is then set only if the key is missing, so a stored
        // width is kept.
        AbTextProperty::_setDefaults();
        if (!containsKey(QStringLiteral("Width")))
            set(QStringLiteral("Width"), 800);
    }
    // The steps are separate ifs, so an old file runs through all that it lacks: stored 1.00 with
    // W=640 records both steps and ends with Width=640 and no W, while stored 1.01 records just
    // 1.02.
    void _versionChange(const QString &stored, const QString &current) override
    {
        if (_isVersionBelow(stored, 1.01)) {
            sStep_l.append(QStringLiteral("1.01"));
            if (containsKey(QStringLiteral("W"))) {
                set(QStringLiteral("Width"), getInteger(QStringLiteral("W")));
                // Removed after its value has been moved to Width, which replaces any Width
                // already there.
                remove(QStringLiteral("W"));
            }
        }
        if (_isVersionBelow(stored, 1.02))
            sStep_l.append(QStringLiteral("1.02"));
        AbTextProperty::_versionChange(stored, current);
    }
    bool _checkLoadConcrete(QString &reason) override
    {
        if (sRejectReason.isEmpty())
            return true;
        // Appended, so text the caller has already put into the reason is kept.
        reason += sRejectReason;
        return false;
    }
    void _afterWrite(const QString &path) override
    {
        if (fnAfterWrite)
            fnAfterWrite(path);
    }
};

// Counterpart of TestProperty on the auto-save base, with a fixed version and header and no
// upgrade steps of its own.
class TestAutoSaveProperty final : public AbAutoSaveTextProperty {
public:
    explicit TestAutoSaveProperty(const QString &path)
    {
        i_sPropVersion = QStringLiteral("1.01");
        i_sHeader = QStringLiteral("Auto setting");
        i_sMyFullPath = path;
    }
    std::unique_ptr<AbTextProperty> clone() const override
    {
        return std::make_unique<TestAutoSaveProperty>(*this);
    }
};

// A file that cannot be opened gives the same empty array as an empty file, so check for existence
// separately where that matters.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves this function but not its
// caller, which goes on running.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

using kelp::test::nativeBuildDir;

// A temporary folder with a message table of short texts, a silent sound player and a recording
// presenter; native failures are off unless a test switches them on.
class SettingsFixture : public ::testing::Test {
protected:
    // The environment guards are set in the initializer list, ahead of the body, with both failure
    // switches blank so that a value from outside cannot leak into a test.
    SettingsFixture()
        : i_oNativeDir("KELP_NATIVE_DIR", nativeBuildDir()), i_oFail("KELP_VEX_FAIL", QString()),
          i_oFailFile("KELP_VEX_FAIL_FILE", QString())
    {
        EXPECT_TRUE(i_oDir.isValid());
        QDir(i_oDir.path()).mkpath(QStringLiteral("Localize"));
        QDir(i_oDir.path()).mkpath(QStringLiteral("Log"));
        QDir(i_oDir.path()).mkpath(QStringLiteral("Env"));
        // The texts are short, with numbered places for the arguments, so tests can compare whole
        // messages.
        writeBytes(i_oDir.path() + QStringLiteral("/Localize/Message.properties"),
                   "EJ1_FLE000_READ=Cannot read {0}.\n"
                   "EJ1_FLE001_SAVE=Cannot save {0}.\n"
                   "EJ1_PRP001_OTHER_RIP=Written by {0}.\n"
                   "EJ2_FLE006_COPY=Cannot copy {0} to {1}.\n"
                   "EJ1_DNY000_ACCESS=Cannot access {0}.\n"
                   "EJ1_DIR000_CREATE=Cannot create the folder {0}.\n"
                   "IJ1_FLE008_RECOVER=Restored {0}.\n"
                   "IJ1_FLE009_INIT=Initialised {0}.\n"
                   "IJ1_FLE010_DAMAGED=Damaged {0}.\n"
                   "CJ0_MSC001_RETRY=Retry?\n");
        i_oEnv.sDir = i_oDir.path();
        // The localizer is process-wide; resetting it keeps a message table from an earlier test's
        // folder from being used here.
        foundation::MsgLocalizer::resetForTest();
        foundation::IfAppEnv::install(&i_oEnv);
        foundation::IfProductInfo::setInstance(&i_oProduct);
    }
    ~SettingsFixture() override
    {
        // Cleared in the destructor body, while i_oProduct and i_oEnv still exist; once the
        // members are destroyed the installed pointers would dangle.
        foundation::IfProductInfo::setInstance(nullptr);
        foundation::IfAppEnv::install(nullptr);
        foundation::MsgLocalizer::resetForTest();
    }

    QString path(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/Env/") + name;
    }
    void failCopies(bool fail)
    {
        // The variable names the one native call that is to fail; a null string switches the
        // failure off again, as in the constructor.
        i_oFail.set(fail ? QStringLiteral("VexFileIo7.copyFile") : QString());
    }

    // Members are destroyed in reverse order, so the presenter and sound player step down first
    // and the folder, declared first, is removed last.
    QTemporaryDir i_oDir;
    EnvGuard i_oNativeDir;
    EnvGuard i_oFail;
    EnvGuard i_oFailFile;
    TestAppEnv i_oEnv;
    TestProductInfo i_oProduct;
    SilentSoundPlayer i_oSound;
    ScriptedPresenter i_oPresenter;
};

} // namespace kelp::settings::textproptest
