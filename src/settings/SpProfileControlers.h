// Registry of the separation device-profile controllers: one SpProfileControler per printer model
// (model code, sub code, inner code), made on the first request of a printer of that model and
// kept until disposed. Process-wide
// singleton; any thread (the lookup-then-create step is not atomic: two threads asking for a new
// model at once may both build, and the later controller replaces the earlier).
#pragma once

#include <QtCore/QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace kelp::settings {

class SpProfileControler;
class DeviceProfile;
class PrinterEnv;


class SpProfileControlers {
public:
    static SpProfileControlers &getInstance();
    // Tests: forgets every controller (the next request builds them again).
    static void resetForTest();
    // Lets the class-by-name factory hand out this registry's controllers by printer number
    // (ClassUtil::getDeviceProfileControlerInstance). Registered once; a repeated call answers
    // false and changes nothing. The pointers it gives stay valid while the registry holds
    // the controller.
    static bool registerClass();

    // Whether a controller for the printer's model exists.
    bool isExistControler(int printerNo) const;
    // The profile of that name from the first controller (ascending model key) that knows it.
    std::shared_ptr<const DeviceProfile> getProfileInfo(const QString &name) const;
    // The controller of the printer's model, built on first use; nullptr for a printer that is
    // not registered (reported to the central handler).
    std::shared_ptr<SpProfileControler> getControler(int printerNo);
    std::shared_ptr<SpProfileControler> _getControler(int printerNo);
    void disposeControler(int printerNo);

private:
    SpProfileControlers() = default;
    // The printer's record, nullptr when the number is not registered.
    static std::shared_ptr<const PrinterEnv> _getPrinter(int printerNo);
    static QString _getModelKey(const PrinterEnv &printer);

    mutable std::mutex i_oLock;
    std::map<QString, std::shared_ptr<SpProfileControler>> i_ctlrProf_m;
};

} // namespace kelp::settings
