// Base type of the hot-folder controller of an engine core, as ClassUtil hands it out. The job
// store's hot-folder controller derives from it; the operations here are those the start-up,
// the maintenance modes and the shut-down call. Thread use is the concrete class's.
#pragma once

class QObject;

namespace kelp::foundation {

class AbHotControler {
public:
    virtual ~AbHotControler() = default;
    AbHotControler(const AbHotControler &) = delete;
    AbHotControler &operator=(const AbHotControler &) = delete;

    // Brings the port monitor and the PostScript driver files of the hot-folder printers up to
    // date; false ends the normal start.
    virtual bool updateDriver() = 0;
    // Shares (stops sharing) the folder of PPD files.
    virtual bool addSharePpdFolder() = 0;
    virtual bool removeSharePpdFolder() = 0;
    // Sets up (removes) the hot folders' printers, ports and spoolers of every registered
    // printer.
    virtual bool addAllPrinter() = 0;
    virtual bool removeAllPrinter() = 0;
    // Starts (stops) watching every hot folder.
    virtual bool startAllFolder() = 0;
    virtual void stopAllFolder() = 0;
    // The watching switch.
    virtual bool isMonitoring() const = 0;
    // Where the controller's information and warnings go: a guidance pane or a window.
    virtual void setMessageComponent(QObject *component) = 0;

protected:
    AbHotControler() = default;
};

} // namespace kelp::foundation
