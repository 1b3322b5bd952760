#include "shell/VexKelp.h"

#include "shell/Epilogue.h"
#include "shell/IfJobFolderSelector.h"
#include "shell/IfStartWiring.h"
#include "shell/IfStartupUi.h"
#include "shell/MainWindowHolder.h"
#include "shell/Prologue.h"

#include "foundation/AbHotControler.h"
#include "foundation/logging/AppStat.h"
#include "foundation/logging/AppStatLiteral.h"
#include "foundation/ClassUtil.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "settings/ModelControler.h"
#include "settings/PortUtil.h"
#include "settings/XmlEnv.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace kelp::shell {

namespace {

using foundation::AppStatLiteral;
using foundation::MsgIssue;
using foundation::MsgLocalizer;

struct VexKelpSeams {
    std::mutex oLock;
    IfStartupUi *pUi = nullptr;
    std::function<void(int)> fnPause;
};

VexKelpSeams &vexKelpSeams()
{
    static VexKelpSeams c_oSeams;
    return c_oSeams;
}

IfStartupUi *vexKelpUi()
{
    std::scoped_lock guard(vexKelpSeams().oLock);
    return vexKelpSeams().pUi;
}

QString vexKelpText(const char *key)
{
    return MsgLocalizer::getString(QString::fromLatin1(key));
}

// Ends the start on a failed check: the check has shown its message.
[[noreturn]] void vexKelpStop(const char *step)
{
    foundation::ExceptionUtil::abnormalReturn(QString::fromLatin1(step));
}

// The canonical form of a folder that may not exist yet: its nearest existing ancestor
// resolved, with the rest of the path appended as written.
QString vexKelpCanonical(const QString &folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QStringList rest;
    while (!QFileInfo::exists(path)) {
        const QFileInfo info(path);
        const QString parent = info.path();
        if (parent == path)
            break;
        rest.prepend(info.fileName());
        path = parent;
    }
    QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = path;
    for (const QString &part : rest)
        canonical = QDir(canonical).filePath(part);
    return QDir::cleanPath(canonical);
}

bool vexKelpInside(const QString &inner, const QString &outer)
{
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix);
}

QString vexKelpSub(const QString &root, const char *sub)
{
    return QDir(root).filePath(QString::fromLatin1(sub));
}

// What a folder held before a copy into it, so that what the copy added can be taken out again
// and nothing else: every path below it (links are not entered), and the folder itself and its
// parents that were missing, deepest first.
struct VexKelpHeld {
    QStringList sMissing_l;
    QSet<QString> sEntry_s;
};

std::filesystem::path vexKelpFsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Every path below the folder; nothing when it cannot be read through.
std::optional<QSet<QString>> vexKelpEntries(const QString &folder)
{
    namespace fs = std::filesystem;
    QSet<QString> entries;
    std::error_code error;
    if (fs::symlink_status(vexKelpFsPath(folder), error).type() == fs::file_type::not_found)
        return entries;
    fs::recursive_directory_iterator at(vexKelpFsPath(folder), error);
    for (; !error && at != fs::recursive_directory_iterator(); at.increment(error))
        entries.insert(QFile::decodeName(QByteArray::fromStdString(at->path().string())));
    if (error)
        return std::nullopt;
    return entries;
}

std::optional<VexKelpHeld> vexKelpHeld(const QString &folder)
{
    VexKelpHeld held;
    for (QString at = QDir::cleanPath(folder); !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        held.sMissing_l.append(at);
        if (QFileInfo(at).path() == at)
            break;
    }
    std::optional<QSet<QString>> entries = vexKelpEntries(folder);
    if (!entries)
        return std::nullopt;
    held.sEntry_s = std::move(*entries);
    return held;
}

// Removes what was added below the folder since held was taken, deepest first, then the
// folders that were missing as far as they are empty now; true when everything added is gone.
bool vexKelpTakeOut(const QString &folder, const VexKelpHeld &held)
{
    const std::optional<QSet<QString>> now = vexKelpEntries(folder);
    if (!now)
        return false;
    QStringList added;
    for (const QString &path : *now)
        if (!held.sEntry_s.contains(path))
            added.append(path);
    std::sort(added.begin(), added.end(), [](const QString &a, const QString &b) {
        return a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'));
    });
    bool all = true;
    for (const QString &path : added) {
        std::error_code error;
        // A file, a link or a folder emptied by the removals before it; never anything below.
        std::filesystem::remove(vexKelpFsPath(path), error);
        all = all && !error;
    }
    for (const QString &missing : held.sMissing_l) {
        std::error_code error;
        std::filesystem::remove(vexKelpFsPath(missing), error);
        // The folder copied into must go; a parent may still hold a sibling copied into.
        if (missing == held.sMissing_l.first())
            all = all && !error;
    }
    return all;
}

// The file sharing, firewall and PPD-sharing preparations, whose outcome never stops the start,
// then the printer driver check, whose failure does.
bool vexKelpPrepareSharing(QObject *guidance)
{
    Prologue::preparePcMaclan(guidance);
    Prologue::checkFirewallSetting(guidance);
    Prologue::preparePpdSharing(guidance);
    return Prologue::checkDriverVersion(guidance);
}

} // namespace

void VexKelp::setStartupUi(IfStartupUi *ui)
{
    std::scoped_lock guard(vexKelpSeams().oLock);
    vexKelpSeams().pUi = ui;
}

void VexKelp::setPause(std::function<void(int ms)> pause)
{
    std::scoped_lock guard(vexKelpSeams().oLock);
    vexKelpSeams().fnPause = std::move(pause);
}

void VexKelp::_pause()
{
    std::function<void(int)> pause;
    {
        std::scoped_lock guard(vexKelpSeams().oLock);
        pause = vexKelpSeams().fnPause;
    }
    if (pause)
        pause(FINISH_PAUSE_MS);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(FINISH_PAUSE_MS));
}

QString VexKelp::queryKnownVendor(const QString &vendor)
{
    for (const char *known : {foundation::ClassUtil::VENDOR_TALVOR,
                              foundation::ClassUtil::VENDOR_HOLLIN}) {
        if (vendor.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(known);
    }
    return QString();
}

std::optional<int> VexKelp::_analyzeArgs(const QStringList &args)
{
    foundation::AppStat &stat = foundation::AppStat::getInstance();
    int mode = AppStatLiteral::MODE_NORMAL;
    QString vendor = QString::fromLatin1(VENDOR_DEFAULT);
    for (const QString &raw : args) {
        const QString arg = raw.toLower();
        if (arg.startsWith(QLatin1String("-m:"))) {
            const QString name = arg.mid(3);
            if (name == QLatin1String("rmdrv"))
                mode = AppStatLiteral::MODE_REMOVE_DRIVER;
            else if (name == QLatin1String("chgdir"))
                mode = AppStatLiteral::MODE_CHANGE_WORK_DIR;
            else if (name == QLatin1String("initmodel"))
                mode = AppStatLiteral::MODE_INIT_PRINTER;
        } else if (arg.startsWith(QLatin1String("-v:"))) {
            if (arg.size() <= 3)
                return std::nullopt;
            vendor = arg.mid(3, 1).toUpper() + arg.mid(4);
        } else if (arg.startsWith(QLatin1String("-p:"))) {
            // Every piece counts, empty ones included, in the order given.
            for (const QString &code : arg.mid(3).split(QLatin1Char(',')))
                stat.addTargetCode(code);
        } else if (arg.startsWith(QLatin1String("-s:"))) {
            const QString letters = arg.mid(3);
            stat.setDispHeapStatus(letters.contains(QLatin1Char('j')));
            stat.setDispPhysicalMemoryStatus(letters.contains(QLatin1Char('p')));
            stat.setDispVirtualMemoryStatus(letters.contains(QLatin1Char('v')));
            stat.setDispCpuStatus(letters.contains(QLatin1Char('c')));
        } else if (arg == QLatin1String("-l")) {
            stat.setLocalizeSupport(true);
        } else if (arg == QLatin1String("-d")) {
            stat.setDocumentMode(true);
        }
    }
    stat.setWorkingMode(mode);
    stat.setVendor(vendor);
    stat.setCoreDesc(QString::fromLatin1(CORE));
    return mode;
}

void VexKelp::_initControlers()
{
    // The printer registration controller, made and installed by the program's wiring.
    if (IfStartWiring *wiring = IfStartWiring::getInstance())
        wiring->initControlers();
}

void VexKelp::main(const QStringList &args)
{
    IfStartupUi *ui = vexKelpUi();
    try {
        foundation::AppStat &stat = foundation::AppStat::getInstance();
        stat.setPackageDesc(QString::fromLatin1(PACKAGE));
        const std::optional<int> mode = _analyzeArgs(args);
        if (!mode)
            vexKelpStop("argument");
        if (!Prologue::envInit())
            vexKelpStop("envInit");
        // The settings files stand behind the loggers, debug switches, sounds, product name,
        // image folder and look settings from now on.
        if (IfStartWiring *wiring = IfStartWiring::getInstance())
            wiring->environmentLoaded();
        // The duplicate check comes before the temporary and error folders are emptied, so a
        // second start never clears the folders of the program that runs.
        if (!Prologue::checkDuplication())
            vexKelpStop("checkDuplication");
        Prologue::cleanupTmp();
        if (ui)
            ui->initLookAndFeel();
        Prologue::localizerInit();
        if (!Prologue::checkPrivilege())
            vexKelpStop("checkPrivilege");
        if (!Prologue::checkProfileDbAccessibility())
            vexKelpStop("checkProfileDbAccessibility");
        if ((*mode == AppStatLiteral::MODE_NORMAL || *mode == AppStatLiteral::MODE_INIT_PRINTER)
            && !Prologue::checkProfileDbUpdate())
            vexKelpStop("checkProfileDbUpdate");
        Prologue::dllInit();
        Prologue::cleanupReg();
        _initControlers();
        QObject *guidance = ui ? ui->openStartupWindow(stat.getVendor()) : nullptr;
        MainWindowHolder::initMessageTarget(guidance);
        Prologue::serviceInit(guidance);
        if (IfStartWiring *wiring = IfStartWiring::getInstance())
            wiring->servicesRegistered();
        Prologue::getVersions(guidance);
        switch (*mode) {
        case AppStatLiteral::MODE_NORMAL:
            _processNormal(guidance);
            return;
        case AppStatLiteral::MODE_INIT_PRINTER:
            _processPrinterManage(guidance);
            return;
        default:
            break;
        }
        const bool done = *mode == AppStatLiteral::MODE_REMOVE_DRIVER ? _processRemoveDriver(guidance)
                                                                      : _processChangeWorkDir(guidance);
        if (ui)
            ui->closeStartupWindow();
        Epilogue::getInstance().endProcess(done ? 0 : 1);
    } catch (...) {
        // A normal return or a skip ends the start quietly; a bug abort or running out of
        // memory has started the abort sequence in the handler; everything else ends the
        // process at once.
        if (foundation::SimpleExceptionHandler::handleCurrent())
            return;
        Epilogue::getInstance().endProcess(1);
    }
}

void VexKelp::_processNormal(QObject *guidance)
{
    Epilogue &epilogue = Epilogue::getInstance();
    IfStartupUi *ui = vexKelpUi();
    try {
        Prologue::checkJobFolderSelection(guidance);
        settings::ModelControler &models = settings::ModelControler::getInstance();
        if (models.getPrinterCount() <= 0) {
            MsgIssue::advice(MsgIssue::concat(vexKelpText("EJ0_ENV077_NO_PRN_1"),
                                              vexKelpText("AJ0_ENV078_NO_PRN_2")));
            epilogue.exit(false);
            return;
        }
        if (!settings::PortUtil::checkAllPortProblem() || !Prologue::stopSirocco(guidance)) {
            epilogue.exit(false);
            return;
        }
        if (!models.checkAllModelProfileInstration(guidance)) {
            epilogue.exit(true);
            return;
        }
        Prologue::initOrb(guidance);
        if (!vexKelpPrepareSharing(guidance)) {
            epilogue.exit(false);
            return;
        }
        MsgIssue::quietInfo(guidance, vexKelpText("IJ0_ENV054_CHK_PRN"));
        if (foundation::AbHotControler *hot = Prologue::queryHotControler()) {
            hot->setMessageComponent(guidance);
            if (!hot->addAllPrinter()) {
                epilogue.exit(false);
                return;
            }
        }
        MsgIssue::quietInfo(guidance, MsgLocalizer::getFormatString(
                                   QStringLiteral("IJ1_APP023_OPEN_WINDOW"),
                                   {foundation::LiteralLocalizer::getString(QStringLiteral("w009"))}));
        if (ui && ui->createMainWindow(foundation::AppStat::getInstance().getVendor())) {
            ui->closeStartupWindow();
            return;
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // A start that ends without its main window has nothing left to show.
    if (!MainWindowHolder::getInstance().exists())
        epilogue.abort();
}

void VexKelp::_processPrinterManage(QObject *guidance)
{
    Epilogue &epilogue = Epilogue::getInstance();
    IfStartupUi *ui = vexKelpUi();
    bool opened = false;
    try {
        Prologue::checkJobFolderSelection(guidance);
        if (!vexKelpPrepareSharing(guidance)) {
            epilogue.exit(false);
            return;
        }
        if (ui) {
            ui->closeStartupWindow();
            opened = ui->openPrinterManageWindow();
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (!opened)
        epilogue.abort();
}

bool VexKelp::_processRemoveDriver(QObject *guidance)
{
    bool result = false;
    try {
        foundation::AbHotControler *hot = Prologue::queryHotControler();
        if (hot)
            hot->removeSharePpdFolder();
        MsgIssue::quietInfo(guidance, vexKelpText("IJ0_ENV054_CHK_PRN"));
        if (hot) {
            hot->setMessageComponent(guidance);
            result = hot->removeAllPrinter();
        } else {
            // A build without hot folders has no driver printers to remove.
            result = true;
        }
        if (result)
            MsgIssue::info(guidance, vexKelpText("IJ0_MSC005_FINISH"));
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    _pause();
    return result;
}

bool VexKelp::_checkWorkDir(const QString &folder, const QString &current)
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    const QString install = env ? env->getRootDirectory() : QString();
    if (folder.compare(install, Qt::CaseInsensitive) == 0) {
        MsgIssue::advice(vexKelpText("AJ0_ENV066_INSTALL_DIR"));
        return false;
    }
    if (folder.size() <= 3) {
        MsgIssue::advice(vexKelpText("AJ0_ENV067_ROOT_DIR"));
        return false;
    }
    // Copying a folder into itself, or over the folder it lies in, would lose the jobs.
    if (!current.isEmpty()) {
        const QString chosen = vexKelpCanonical(folder);
        const QString old = vexKelpCanonical(current);
        if (chosen != old && (vexKelpInside(chosen, old) || vexKelpInside(old, chosen))) {
            MsgIssue::advice(vexKelpText("AJ0_ENV069_NESTED_DIR"));
            return false;
        }
    }
    return true;
}

bool VexKelp::_processChangeWorkDir(QObject *guidance)
{
    bool result = true;
    bool skipped = false;
    try {
        settings::XmlEnv *env = settings::XmlEnv::getInstance();
        if (!env)
            vexKelpStop("no environment document");
        const QString old = env->getJobRootDirectory();
        QString chosen;
        if (old.isEmpty()) {
            MsgIssue::warning(guidance, vexKelpText("AJ0_ENV068_NO_ORG_WORK_DIR"));
            skipped = true;
        } else {
            do {
                chosen = IfJobFolderSelector::getInstance().getFolder(old);
            } while (!_checkWorkDir(chosen, old));
            skipped = chosen.isEmpty() || chosen.compare(old, Qt::CaseInsensitive) == 0;
        }
        if (!skipped) {
            foundation::AbExceptionHandler &handler =
                foundation::SimpleExceptionHandler::getInstance();
            MsgIssue::quietInfo(guidance, vexKelpText("IJ0_ENV060_COPY_JOB"));
            const char *subs[] = {settings::XmlEnv::SUB_FOLDER_ORG,
                                  settings::XmlEnv::SUB_FOLDER_LAY};
            // What the chosen folder holds already stays whatever happens: a failed copy takes
            // out only what it added. A folder that cannot be read through is not copied into.
            std::vector<std::pair<const char *, VexKelpHeld>> held;
            bool copied = true;
            for (const char *sub : subs) {
                std::optional<VexKelpHeld> before = vexKelpHeld(vexKelpSub(chosen, sub));
                if (!before) {
                    copied = false;
                    break;
                }
                held.emplace_back(sub, std::move(*before));
            }
            // The sub-folders copied whole, each removed from the old folder once the new one
            // is in use.
            QList<const char *> moved;
            for (const char *sub : subs) {
                // A job root that never held a job has nothing to copy there.
                if (!copied || !QFileInfo(vexKelpSub(old, sub)).isDir())
                    continue;
                copied = foundation::FileOperation::copyDirsRetry(vexKelpSub(old, sub),
                                                                  vexKelpSub(chosen, sub), handler);
                if (copied)
                    moved.append(sub);
            }
            if (copied) {
                env->setJobRootDirectory(chosen);
                result = env->saveProperty();
                if (result) {
                    MsgIssue::quietInfo(guidance, vexKelpText("IJ0_ENV062_RMV_JOB"));
                    for (const char *sub : moved) {
                        if (!foundation::FileOperation::removePathsLater(vexKelpSub(old, sub),
                                                                         handler))
                            MsgIssue::quietInfo(guidance, vexKelpText("EJ0_ENV063_RMV_JOB"));
                    }
                }
            } else {
                MsgIssue::warning(guidance, vexKelpText("EJ0_ENV061_COPY_JOB"));
                result = false;
            }
            if (!result) {
                // The old folder is untouched and stays in use; the new one is given back as it
                // was.
                bool undone = true;
                for (const auto &[sub, before] : held)
                    undone = vexKelpTakeOut(vexKelpSub(chosen, sub), before) && undone;
                MsgIssue::quietInfo(
                    guidance,
                    undone ? MsgLocalizer::getFormatString(
                                 QStringLiteral("IJ2_ENV083_MOVE_UNDONE"),
                                 {QDir::toNativeSeparators(old), QDir::toNativeSeparators(chosen)})
                           : MsgLocalizer::getFormatString(QStringLiteral("EJ1_ENV084_RMV_COPY"),
                                                           {QDir::toNativeSeparators(chosen)}));
            }
        }
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    if (result && !skipped)
        MsgIssue::info(guidance, vexKelpText("IJ0_ENV064_MOVED"));
    else if (!result)
        MsgIssue::warning(guidance, vexKelpText("EJ0_ENV065_MOVE"));
    _pause();
    return result;
}

} // namespace kelp::shell
