// What the colour and separation registries of device-profile controllers share: one controller
// per printer model (model code, sub code, inner code), made on the first request of a printer of
// that model and kept until disposed. Any thread (the lookup-then-create step is not atomic: two
// threads asking for a new model at once may both build, and the later controller replaces the
// earlier). The member definitions are in AbDeviceProfileControlersImpl.h, included by the two
// registries' sources only.
#pragma once

#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>

namespace kelp::settings {

class DeviceProfile;
class PrinterEnv;

template <class Controler> class AbDeviceProfileControlers {
public:
    virtual ~AbDeviceProfileControlers() = default;

    // Whether a controller for the printer's model exists.
    bool isExistControler(int printerNo) const;
    // The profile of that name from the first controller (ascending model key) that knows it.
    std::shared_ptr<const DeviceProfile> getProfileInfo(const QString &name) const;
    // The controller of the printer's model, built on first use; nullptr for a printer that is
    // not registered (reported to the central handler).
    std::shared_ptr<Controler> getControler(int printerNo);
    std::shared_ptr<Controler> _getControler(int printerNo);
    void disposeControler(int printerNo);

protected:
    AbDeviceProfileControlers() = default;
    // Runs under the registry's lock once a new controller is filed.
    virtual void _controlerBuilt(const Controler &controler) { (void)controler; }
    // Forgets every controller; subclasses clear their own tables too.
    virtual void _clear();

    // The printer's record, nullptr when the number is not registered.
    static std::shared_ptr<const PrinterEnv> _getPrinter(int printerNo);
    static QString _getModelKey(const PrinterEnv &printer);

    mutable std::mutex i_oLock;
    std::map<QString, std::shared_ptr<Controler>> i_ctlrProf_m;
};

} // namespace kelp::settings
