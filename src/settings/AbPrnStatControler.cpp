/*
 * Reads the status of one printer through the native library, tells listeners which groups
 * changed, and answers with the media size and ink set in force. The constructor gathers the
 * printer's environment, port, capability table and setup, loads the ink data and only then
 * creates the status record, which is sized from that data. refreshStatus and initPort share one
 * path: read into the record, compare it with the previous copy, fire, replace the copy. Methods
 * call each other with i_oLock held, so it has to be recursive.
 */
#include "settings/AbPrnStatControler.h"

#include "settings/AbModelControler.h"
#include "settings/AbPrnStat.h"
#include "settings/AbPropModel.h"
#include "settings/AbPropOutPort.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/Controlers.h"
#include "settings/IfPrnStatListener.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"
#include "settings/PrinterEnv.h"
#include "settings/PrnStatControlers.h"
#include "settings/PrnStatEvent.h"
#include "settings/ProfileUtil.h"
#include "settings/XmlEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/native/PrnStatIo.h"
#include "foundation/native/PrnStatLiteral.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QObject>
#include <QtCore/QThread>

namespace kelp::settings {

using foundation::ExceptionUtil;
using foundation::MsgLocalizer;
using foundation::ProfileDbAccess;

namespace {


// Clears the process-wide reading flag however the reading ends.
class StatusGettingGuard {
public:
    // Does not raise the flag itself: create the guard only after tryStartStatusGetting succeeded,
    // or its end would clear the flag of a reading that belongs to another controller.
    StatusGettingGuard() = default;
    ~StatusGettingGuard() { PrnStatControlers::setStatusGetting(false); }
    StatusGettingGuard(const StatusGettingGuard &) = delete;
    StatusGettingGuard &operator=(const StatusGettingGuard &) = delete;
};

// Puts the library's previous message target back however the reading ends.
class MessageTargetGuard {
public:
    MessageTargetGuard(foundation::PrnStatIo &io, QObject *target)
        : i_oIo(io), i_pPrevious(io.getMessageComponent())
    {
        io.setMessageComponent(target);
    }
    ~MessageTargetGuard() { i_oIo.setMessageComponent(i_pPrevious); }
    MessageTargetGuard(const MessageTargetGuard &) = delete;
    MessageTargetGuard &operator=(const MessageTargetGuard &) = delete;

private:
    foundation::PrnStatIo &i_oIo;
    // QPointer turns null when its object is destroyed, so a target that disappears during the
    // reading is put back as null and not as a dangling pointer.
    QPointer<QObject> i_pPrevious;
};

} // namespace

AbPrnStatControler::AbPrnStatControler() = default;

AbPrnStatControler::AbPrnStatControler(int printerNo) : i_nmPrn(printerNo)
{
    const AbModelControler *models = Controlers::getModelControler();
    i_envPrn = models ? models->getPrinterEnv(printerNo) : nullptr;
    // The rest of the constructor uses i_envPrn and models unchecked and relies on abnormalReturn
    // not coming back.
    if (!i_envPrn)
        ExceptionUtil::abnormalReturn(QStringLiteral("printer %1 is not registered").arg(printerNo));
    i_envApp = i_envPrn->getAppEnvClone();
    i_ctlrPort = PortControlers::getInstance().getControler(printerNo);
    i_propModel = models->getModelProperty(printerNo);
    i_propSetup = i_envPrn->getPropSetup();
    i_procIo = std::make_unique<foundation::PrnStatIo>(printerNo);
    // The query is asked at call time, so it reports the current printing state and not the one at
    // construction.
    i_procIo->setPrintingQuery([this] { return isPrinting(); });
    // Has to run before the record is created, since the record asks for the slot and ink-set
    // counts that are loaded here.
    _loadModelInfo();
    // The record exists from the start, so every later step may rely on it (also for a port
    // that reads no status and a controller made without a first reading).
    _checkStatusInstance();
}

AbPrnStatControler::~AbPrnStatControler() = default;

// Two queries fill the model's ink data. A failed query goes to abortOnNativeFailure; one that
// works but finds no rows gets its own message and ends with exit(false).
void AbPrnStatControler::_loadModelInfo()
{
    ProfileDbAccess &db = ProfileDbAccess::getInstance();
    const ProfileDbAccess::Env dbEnv = ProfileUtil::queryDbEnv(i_envApp.get());
    const QString model = i_envPrn->getModel();
    DbRecords inkSlots;
    if (db.selectInkSlot(dbEnv, inkSlots) != ProfileDbAccess::NATIVE_SUCCESS) {
        ProfileUtil::abortOnNativeFailure();
        return;
    }
    if (inkSlots.size() == 0) {
        foundation::MsgIssue::error(
            MsgLocalizer::getFormatString(QString::fromLatin1(MSG_NO_MODEL), QVariantList{model}));
        foundation::IfEpilogue::getInstance().exit(false);
        return;
    }
    i_rcrdInkslot = inkSlots.getRecord(0);
    if (db.enumInkset(dbEnv, i_rcrdsInkset) != ProfileDbAccess::NATIVE_SUCCESS) {
        ProfileUtil::abortOnNativeFailure();
        return;
    }
    if (i_rcrdsInkset.size() == 0) {
        foundation::MsgIssue::error(MsgLocalizer::getFormatString(
            QString::fromLatin1(MSG_NO_INKSET), QVariantList{model}));
        foundation::IfEpilogue::getInstance().exit(false);
    }
}

// Reads one number of the ink-slot row. A missing column or a value that cannot be read gives 0,
// and lists sized from a 0 are simply empty.
int AbPrnStatControler::_inkslotValue(const char *column) const
{
    const QString name = QString::fromLatin1(column);
    if (!i_rcrdInkslot.containsKey(name))
        return 0;
    try {
        return i_rcrdInkslot.getInteger(name);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        return 0;
    }
}

int AbPrnStatControler::getMaxHeadsetCount() const
{
    return _inkslotValue("InksetUseHeadSet");
}

int AbPrnStatControler::getMaxHeadsetInkCount() const
{
    return _inkslotValue("InkCountMax");
}

// With 2 head sets of up to 4 inks each the printer has 8 slots; a 0 in either column gives no
// slots at all.
int AbPrnStatControler::getInkSlotCount() const
{
    return getMaxHeadsetCount() * getMaxHeadsetInkCount();
}

int AbPrnStatControler::getMaxInksetInkCount() const
{
    return getInkSlotCount();
}

int AbPrnStatControler::getMaxInksetCount() const
{
    return _inkslotValue("InksetMax");
}

// Creates the record once and does nothing while it exists. The name is the fixed prefix plus code
// and sub code, which together must form a key of the record's model table, such as 010501.
void AbPrnStatControler::_checkStatusInstance()
{
    if (i_statPrn || !i_envPrn)
        return;
    try {
        i_statPrn = AbPrnStat::createByName(QString::fromLatin1(AbPrnStat::CLASS_PACKAGE)
                                                + QString::fromLatin1(AbPrnStat::CLASS_PREFIX)
                                                + i_envPrn->getCode() + i_envPrn->getSubCode(),
                                            this);
        // Gives the first comparison a baseline, because a null previous record makes each group
        // count as changed.
        i_statPrnBak = i_statPrn->clone();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        // Drops the record even if only the copy failed, so there is no record without one; the
        // other methods check i_statPrn for null.
        i_statPrn.reset();
    }
}

void AbPrnStatControler::setPrinting(bool printing)
{
    std::scoped_lock guard(i_oLock);
    i_bPrinting = printing;
}

bool AbPrnStatControler::isPrinting() const
{
    std::scoped_lock guard(i_oLock);
    return i_bPrinting;
}

void AbPrnStatControler::setDefaultMediaDetection()
{
    const auto setup = getSetupProperty();
    if (!setup || !i_propModel || !i_propModel->getBoolean(QString::fromLatin1(AbPropModel::KEY_S_MEDIA_SIZE)))
        return;
    // Automatic width is switched on when the port delivers status, and off when it does not or
    // when there is no port.
    setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH),
               i_ctlrPort && i_ctlrPort->isStatusActive());
}

bool AbPrnStatControler::saveSetupProperty()
{
    const auto setup = getSetupProperty();
    return !setup || setup->saveProperty();
}

void AbPrnStatControler::addPrnStatListener(IfPrnStatListener *listener, QObject *context)
{
    if (listener == nullptr)
        return;
    std::scoped_lock guard(i_oLock);
    // Whether a context was given needs its own flag, because a null context pointer has two
    // meanings: none was given, or its object is gone. _fire calls the listener in the first case
    // and skips it in the second.
    i_lstnrStat_l.append(Listener{listener, context, context != nullptr});
}

void AbPrnStatControler::removePrnStatListener(IfPrnStatListener *listener)
{
    std::scoped_lock guard(i_oLock);
    i_lstnrStat_l.removeIf([listener](const Listener &l) { return l.pListener == listener; });
}

bool AbPrnStatControler::refreshStatus(QObject *target)
{
    std::scoped_lock guard(i_oLock);
    bool result = false;
    try {
        result = _refreshStatus(target);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    // Stands outside the try block so that a failed reading is compared and reported too.
    _checkStatusChange();
    return result;
}

std::shared_ptr<const AbPrnStat> AbPrnStatControler::getRefreshStatus(QObject *target)
{
    std::scoped_lock guard(i_oLock);
    // Gives out the live record and not a copy: the pointer keeps it alive, but later readings
    // change its values.
    return refreshStatus(target) ? i_statPrn : nullptr;
}

bool AbPrnStatControler::initPort()
{
    std::scoped_lock guard(i_oLock);
    bool result = false;
    try {
        result = _initPort();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

bool AbPrnStatControler::_initPort()
{
    _checkStatusInstance();
    // Starts from a cleared record, so no earlier value survives a reading that brings only some
    // of the groups.
    if (i_statPrn)
        i_statPrn->resetStatus();
    const bool read = _refreshStatus(nullptr);
    // Listeners hear of the result before a failure leaves the method; initPort catches that
    // failure and returns false.
    _checkStatusChange();
    if (!read)
        ExceptionUtil::abnormalReturn(QStringLiteral("first status reading of printer %1 failed")
                                          .arg(i_nmPrn));
    return true;
}

bool AbPrnStatControler::_refreshStatus(QObject *target)
{
    if (!i_ctlrPort || !i_statPrn)
        return false;
    const std::shared_ptr<AbPropOutPort> port = i_ctlrPort->getCurrentPortProperty();
    if (!port) {
        // No settings object for the selected port: there is nothing to read through.
        i_statPrn->setStatusReady(false);
        return false;
    }
    // A port that delivers no status counts as success, and the record is left untouched.
    if (!port->isStatusActive())
        return true;
    // One reading at a time in the whole process; a reading that finds another is skipped.
    if (!PrnStatControlers::tryStartStatusGetting())
        return false;
    // Declared only after the flag was won. It lives to the end of the method, so the flag stays
    // raised until the ready state is stored.
    StatusGettingGuard gettingGuard;
    int result = foundation::ProfileDbAccess::NATIVE_FAILED;
    {
        MessageTargetGuard targetGuard(*i_procIo, target);
        foundation::PrnStatIo::Groups groups;
        // The version texts are requested only while the record has no model text, heaters and
        // area only if the model has them.
        groups.bLiteral = i_statPrn->getModelString().isEmpty();
        groups.bHeater = i_propModel && i_propModel->getHeaterStatusCount() > 0;
        groups.bArea = i_propModel
            && i_propModel->getBoolean(QString::fromLatin1(AbPropModel::KEY_S_LED_POINTER));
        result = i_procIo->getRefreshedStatus(
            i_envPrn->getCode(), port.get(), *i_statPrn, groups, getInkSlotCount(),
            getMaxInksetCount(), i_propModel ? i_propModel->getHeaterStatusCount() : 0);
    }
    const bool read = result == foundation::PrnStatIo::NATIVE_SUCCESS;
    i_statPrn->setStatusReady(read);
    return read;
}

void AbPrnStatControler::_checkStatusChange()
{
    if (!i_statPrn)
        return;
    // After a failed reading the record falls back to its start values, so an engine status of 3
    // becomes 0 and the general group is reported as changed.
    if (!i_statPrn->isStatusReady())
        i_statPrn->resetStatus();
    const AbPrnStat *previous = i_statPrnBak.get();
    const PrnStatEvent event(i_statPrn.get());
    if (i_statPrn->isVersionStatusChanged(previous))
        _fire(Group::Version, event);
    if (i_statPrn->isGeneralStatusChanged(previous))
        _fire(Group::General, event);
    if (i_statPrn->isInkStatusChanged(previous))
        _fire(Group::Ink, event);
    if (i_statPrn->isMediaStatusChanged(previous)) {
        // Comes before the event so that listeners who read the margins get the adjusted ones.
        _applyTwinRoll();
        _fire(Group::Media, event);
    }
    if (i_statPrn->isHeaterStatusChanged(previous))
        _fire(Group::Heater, event);
    if (i_statPrn->isAreaStatusChanged(previous))
        _fire(Group::Area, event);
    // Replaced last: isMediaSizeChanged, called by a listener during the events above, still needs
    // the previous copy to compare with.
    i_statPrnBak = i_statPrn->clone();
}

void AbPrnStatControler::_applyTwinRoll()
{
    const auto setup = getSetupProperty();
    if (!setup || !i_propModel || !i_statPrn)
        return;
    // With automatic width and, say, 2 media reported, both side margins are set to 0; with one
    // medium they stay as they are.
    if (i_propModel->getBoolean(QStringLiteral("A_TwinRoll")) && _isAutoMediaWidth()
        && i_statPrn->getMediaCount() > 1) {
        setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_MARGIN_RIGHT), 0.0);
        setup->set(QString::fromLatin1(AbPropPrnSetup::KEY_MARGIN_LEFT), 0.0);
    }
}

void AbPrnStatControler::_fire(Group group, const PrnStatEvent &event)
{
    const auto call = [group](IfPrnStatListener *listener, const PrnStatEvent &e) {
        switch (group) {
        case Group::Version: listener->versionStatusChanged(e); break;
        case Group::General: listener->generalStatusChanged(e); break;
        case Group::Ink: listener->inkStatusChanged(e); break;
        case Group::Media: listener->mediaStatusChanged(e); break;
        case Group::Heater: listener->heaterStatusChanged(e); break;
        case Group::Area: listener->areaStatusChanged(e); break;
        }
    };
    QList<Listener> listeners;
    {
        std::scoped_lock guard(i_oLock);
        // Works on a copy, so a listener may add or remove listeners during its call without
        // upsetting the loop, which tells the last registered one first.
        listeners = i_lstnrStat_l;
    }
    for (auto it = listeners.crbegin(); it != listeners.crend(); ++it) {
        if (it->bQueued) {
            QObject *context = it->pContext.data();
            if (context == nullptr)
                continue;  // the listener's window is gone
            if (context->thread() != QThread::currentThread()) {
                // The call waits in the event loop of the context's thread, and Qt drops it if the
                // context is destroyed first. The event is captured by value because the caller's
                // object may be gone by then.
                QMetaObject::invokeMethod(
                    context, [call, listener = it->pListener, event] { call(listener, event); },
                    Qt::QueuedConnection);
                continue;
            }
        }
        // A listener that throws is dealt with here, so the remaining ones are still told.
        try {
            call(it->pListener, event);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
}

// No port means offline, and a port without status reading counts as online; otherwise a fresh
// reading decides. The offline message appears only if that reading worked but the engine is not
// remote, while a failed reading returns false without it.
bool AbPrnStatControler::isOnline(QObject *target)
{
    if (!i_ctlrPort || !i_ctlrPort->getCurrentPortProperty())
        return false;
    if (!i_ctlrPort->isStatusActive())
        return true;
    if (!refreshStatus(target))
        return false;
    const auto status = getStatus();
    if (status && foundation::PrnStatLiteral::isRemote(status->getEngineStatus()))
        return true;
    foundation::MsgIssue::advice(target, MsgLocalizer::getFormatString(
                                             QString::fromLatin1(MSG_OFFLINE),
                                             QVariantList{i_envPrn->getPrinterName()}));
    return false;
}

bool AbPrnStatControler::isMediaSizeChanged()
{
    std::scoped_lock guard(i_oLock);
    // In automatic mode the record and its copy decide. In manual mode a flag does, and asking
    // clears it: after one fireMediaSetupChanged the first call gives true and the next false.
    if (_isAutoMediaWidth())
        return i_statPrn && i_statPrn->isMediaStatusChanged(i_statPrnBak.get());
    const bool changed = i_bMediaSetupChanged;
    i_bMediaSetupChanged = false;
    return changed;
}

bool AbPrnStatControler::_isAutoMediaWidth() const
{
    const auto setup = getSetupProperty();
    return setup && setup->getBoolean(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH));
}

double AbPrnStatControler::getValidScan() const
{
    if (!i_propModel)
        return 0.0;
    if (i_propModel->isFlat())
        return i_propModel->getDouble(QStringLiteral("AreaScan"));
    const auto status = getStatus();
    // A roll model takes the reported width in automatic mode, 1300 giving 1300.0, and the user's
    // width in manual mode; 0.0 means that no width is available.
    if (_isAutoMediaWidth())
        return status ? double(status->getScan()) : 0.0;
    const auto setup = getSetupProperty();
    return setup ? setup->getDouble(QString::fromLatin1(AbPropPrnSetup::KEY_USER_MEDIA_WIDTH))
                 : 0.0;
}

double AbPrnStatControler::getValidFeed() const
{
    if (!i_propModel)
        return -1.0;
    if (i_propModel->isFlat())
        return i_propModel->getDouble(QStringLiteral("AreaFeed"));
    const auto status = getStatus();
    if (_isAutoMediaWidth() && status)
        return double(status->getFeed());
    // Manual mode has no length to offer, so -1.0 marks it as unknown.
    return -1.0;
}

int AbPrnStatControler::getValidInktype(int slot) const
{
    const std::shared_ptr<AbPropPrnSetup> setup = getSetupProperty();
    // A missing setup counts as automatic. getValidColorset makes the same choice; keep the two
    // alike so that ink type and colour set come from one source.
    if (!setup || setup->getBoolean(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_INKSET)))
        return _getStatusInktype(slot);
    return setup->getInktype(slot);
}

int AbPrnStatControler::getValidColorset(int slot) const
{
    const std::shared_ptr<AbPropPrnSetup> setup = getSetupProperty();
    if (!setup || setup->getBoolean(QString::fromLatin1(AbPropPrnSetup::KEY_AUTO_INKSET)))
        return _getStatusColorset(slot);
    return setup->getColorset(slot);
}

int AbPrnStatControler::_getStatusInktype(int slot) const
{
    const auto status = getStatus();
    // The slot serves as an index into the record's ink-set lists; one outside them gives 0, as
    // does a missing record.
    return status ? status->getInktypeCode(slot) : 0;
}

int AbPrnStatControler::_getStatusColorset(int slot) const
{
    const auto status = getStatus();
    return status ? status->getColorsetCode(slot) : 0;
}

// The record calls this from notifyInkset while holding its own lock. A query that works but finds
// no row is false as well, so the caller may read row 0 after true.
bool AbPrnStatControler::getStatusInkset(const QString &inkType, DbRecords &records)
{
    if (!i_envApp)
        return false;
    const int rc = ProfileDbAccess::getInstance().selectInkset(
        ProfileUtil::queryDbEnv(i_envApp.get()), inkType, records);
    return rc == ProfileDbAccess::NATIVE_SUCCESS && records.size() > 0;
}

bool AbPrnStatControler::getInkColorTable(int inkType, int colorset, DbRecords &records)
{
    if (!i_envApp)
        return false;
    const int rc = ProfileDbAccess::getInstance().enumInksetInk(
        ProfileUtil::queryDbEnv(i_envApp.get()), inkType, colorset, records);
    return rc == ProfileDbAccess::NATIVE_SUCCESS && records.size() > 0;
}

std::shared_ptr<const AbPrnStat> AbPrnStatControler::getStatus() const
{
    std::scoped_lock guard(i_oLock);
    return i_statPrn;
}

std::shared_ptr<AbPropPrnSetup> AbPrnStatControler::getSetupProperty() const
{
    return i_propSetup;
}

QString AbPrnStatControler::getInvalidMediaMessage() const
{
    return MsgLocalizer::getFormatString(
        QString::fromLatin1(MSG_MEDIA_WIDTH_ZERO),
        QVariantList{i_envPrn ? i_envPrn->getPrinterName() : QString()});
}

void AbPrnStatControler::fireMediaStatusChanged()
{
    std::scoped_lock guard(i_oLock);
    // Fires without comparing, so listeners are told even if nothing differs.
    if (i_statPrn)
        _fire(Group::Media, PrnStatEvent(i_statPrn.get()));
}

void AbPrnStatControler::fireMediaSetupChanged()
{
    std::scoped_lock guard(i_oLock);
    // Set before the event, so a listener that asks isMediaSizeChanged in manual mode gets true.
    i_bMediaSetupChanged = true;
    _applyTwinRoll();
    _fire(Group::Media, PrnStatEvent(getSetupProperty().get()));
}

void AbPrnStatControler::fireInkSetupChanged()
{
    // The event carries the setup, whereas after a reading it carries the record, so listeners of
    // this group meet both kinds of source.
    _fire(Group::Ink, PrnStatEvent(getSetupProperty().get()));
}

void AbPrnStatControler::fireHeaterSetupChanged()
{
    _fire(Group::Heater, PrnStatEvent(getSetupProperty().get()));
}

} // namespace kelp::settings
