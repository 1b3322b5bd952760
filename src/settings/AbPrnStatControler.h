// The status controller of one registered printer: owns the printer's status record, reads it on
// demand through the printer-status library (never periodically), compares each reading with the
// previous copy and tells its listeners which groups changed. Reading, comparison and the
// printing flag hold the controller's lock (recursive: listeners may read back). One reading at
// a time in the whole process (PrnStatControlers' reading flag). Lock order: the registry's lock
// before a controller's lock; the record's lock is taken inside the controller's.
// Made by PrnStatControlers; lives until the registry drops it.
#pragma once

#include "settings/DbRecord.h"
#include "settings/DbRecords.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>
#include <mutex>

class QObject;
class QWidget;

namespace kelp::foundation {
class PrnStatIo;
}

namespace kelp::settings {

class AbPrnStat;
class AbPropModel;
class AbPropPrnSetup;
class IfPrnStatListener;
class PortControler;
class PrinterEnv;
class PrnStatEvent;
class XmlEnv;

class AbPrnStatControler {
public:
    static constexpr const char *MSG_NO_MODEL = "EJ1_PRF001_NO_MODEL";
    static constexpr const char *MSG_NO_INKSET = "EJ1_PRF002_NO_INKSET";
    static constexpr const char *MSG_OFFLINE = "AJ1_PRN002_PRINT_OFFLINE";
    static constexpr const char *MSG_NO_PORT = "EJ1_PRN020_NO_PORT_SETTING";
    static constexpr const char *MSG_MEDIA_WIDTH_ZERO = "AJ1_EDT106_MEDIA_WIDTH_ZERO_MP";

    virtual ~AbPrnStatControler();
    AbPrnStatControler(const AbPrnStatControler &) = delete;
    AbPrnStatControler &operator=(const AbPrnStatControler &) = delete;

    int getPrinterNo() const { return i_nmPrn; }

    // No periodic reading runs in this system: nothing to stop.
    virtual void stopPeriodicalUpdate() {}
    // Brings the printer's media status forward where a status view exists; none here.
    virtual void showMediaStatusView() {}
    // The printer's status view (made once by createStatusView); none here.
    virtual QWidget *createStatusView() { return nullptr; }
    virtual QWidget *getStatusView() const { return nullptr; }
    // Switches the status view's input on or off (any thread).
    virtual void enableStatusView(bool) {}
    // The engine marks the printer as printing around each print request.
    virtual void setPrinting(bool printing);
    // Whether the printer is printing now (read under the controller's lock).
    virtual bool isPrinting() const;
    // With "S_MediaSize", the set-up's "AutoMediaWidth" follows whether the port reads status.
    virtual void setDefaultMediaDetection();
    // Saves the set-up table; true when there is none.
    virtual bool saveSetupProperty();

    // Listeners hear changes from the most recently added on. With a context object, the calls
    // reach the listener on the context's thread through queued calls (dropped with the context)
    // whenever the reading runs on another thread; without one, on the reading thread.
    void addPrnStatListener(IfPrnStatListener *listener, QObject *context = nullptr);
    void removePrnStatListener(IfPrnStatListener *listener);

    // One reading and the change check; whether the reading succeeded. Messages of the library
    // go to target (a guidance pane or window) while the reading runs.
    virtual bool refreshStatus(QObject *target);
    // One reading and the change check; the record, or nullptr when the reading failed.
    virtual std::shared_ptr<const AbPrnStat> getRefreshStatus(QObject *target);
    // The first reading: record reset, read without a message target, change check. false when
    // the reading failed.
    virtual bool initPort();
    // Before printing: true at once for a port that reads no status; otherwise reads, and an
    // engine that is not on line shows "AJ1_PRN002_PRINT_OFFLINE" to target. A printer without
    // port settings is never on line.
    virtual bool isOnline(QObject *target);
    // With "AutoMediaWidth", whether the media group differs from the previous copy; otherwise
    // the media-set-up-changed mark, which reading clears.
    virtual bool isMediaSizeChanged();

    // Roll media: the reported width with "AutoMediaWidth", else the set-up's "UserMediaWidth";
    // flat-bed: the model's "AreaScan".
    virtual double getValidScan() const;
    // Roll media: the reported length with "AutoMediaWidth", else -1.0; flat-bed: "AreaFeed".
    virtual double getValidFeed() const;
    // The ink type and colour set in force for ink set i: from the printer's status when the
    // set-up's "AutoInkset" is on (or there is no set-up table), else from the set-up.
    virtual int getValidInktype(int slot) const;
    virtual int getValidColorset(int slot) const;
    // The ink set of that name for this printer's model; true when found (at least one record).
    virtual bool getStatusInkset(const QString &inkType, DbRecords &records);
    // The ink colours of an ink set; true when found (at least one record).
    virtual bool getInkColorTable(int inkType, int colorset, DbRecords &records);

    // The printer's status record; nullptr for a controller without a printer.
    virtual std::shared_ptr<const AbPrnStat> getStatus() const;
    // The printer's set-up table; nullptr when its model has none.
    virtual std::shared_ptr<AbPropPrnSetup> getSetupProperty() const;
    std::shared_ptr<AbPropModel> getModelProperty() const { return i_propModel; }

    int getMaxInksetInkCount() const;
    int getMaxInksetCount() const;
    int getMaxHeadsetInkCount() const;
    int getMaxHeadsetCount() const;
    int getInkSlotCount() const;
    const DbRecords &getInksets() const { return i_rcrdsInkset; }
    // "AJ1_EDT106_MEDIA_WIDTH_ZERO_MP" with the printer name.
    virtual QString getInvalidMediaMessage() const;

    // A media event with the record as source, now.
    void fireMediaStatusChanged();
    // Set-up events (the status panel calls them when the operator changed the set-up).
    void fireMediaSetupChanged();
    void fireInkSetupChanged();
    void fireHeaterSetupChanged();

protected:
    // A controller of no printer (its readings fail, it has no record).
    AbPrnStatControler();
    // The controller of a registered printer: its record, port controller, capability and
    // set-up tables and the model's ink-slot and ink-set records from the profile database.
    // Throws (abnormal return) for a printer that is not registered. A profile database failure
    // shows its error and runs the abort sequence.
    explicit AbPrnStatControler(int printerNo);

    virtual bool _refreshStatus(QObject *target);
    virtual bool _initPort();
    // What the printer last reported for ink set i.
    virtual int _getStatusInktype(int slot) const;
    virtual int _getStatusColorset(int slot) const;

private:
    struct Listener {
        IfPrnStatListener *pListener;
        QPointer<QObject> pContext;
        bool bQueued;
    };
    enum class Group { Version, General, Ink, Media, Heater, Area };

    void _loadModelInfo();
    void _checkStatusInstance();
    void _checkStatusChange();
    void _applyTwinRoll();
    void _fire(Group group, const PrnStatEvent &event);
    bool _isAutoMediaWidth() const;
    int _inkslotValue(const char *column) const;

    mutable std::recursive_mutex i_oLock;
    int i_nmPrn = -1;
    std::shared_ptr<const PrinterEnv> i_envPrn;
    std::unique_ptr<XmlEnv> i_envApp;
    std::shared_ptr<PortControler> i_ctlrPort;
    std::shared_ptr<AbPropModel> i_propModel;
    std::shared_ptr<AbPropPrnSetup> i_propSetup;
    std::unique_ptr<foundation::PrnStatIo> i_procIo;
    std::shared_ptr<AbPrnStat> i_statPrn;
    std::unique_ptr<AbPrnStat> i_statPrnBak;
    QList<Listener> i_lstnrStat_l;
    DbRecord i_rcrdInkslot;
    DbRecords i_rcrdsInkset;
    bool i_bPrinting = false;
    bool i_bMediaSetupChanged = false;
};

} // namespace kelp::settings
