// Base of the printer-driver access of an engine core, as ClassUtil hands it out: the
// operations every printer-driver wrapper offers to install and remove, for one hot folder, the
// port, the PostScript driver and their names. Each takes the environment and the hot folder's
// settings and answers a native result code (0: the step worked). Called by the hot-folder
// controller on the thread that changes a hot folder; the wrapper does not serialise calls.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

namespace kelp::vex {
class IfVexEnv;
}

namespace kelp::foundation {

class IfHotFolderDriverInfo;

class AbPsDriver : public AbRipNativeParent {
public:
    using Env = kelp::vex::IfVexEnv;

    AbPsDriver(const AbPsDriver &) = delete;
    AbPsDriver &operator=(const AbPsDriver &) = delete;

    virtual int removePort(const Env &env, IfHotFolderDriverInfo &hot) = 0;
    virtual int removeDriver(const Env &env, IfHotFolderDriverInfo &hot) = 0;
    virtual int isPortExist(const Env &env, IfHotFolderDriverInfo &hot) = 0;
    virtual int isDriverExist(const Env &env, IfHotFolderDriverInfo &hot) = 0;
    virtual int changePrinterName(const Env &env, IfHotFolderDriverInfo &hot) = 0;
    virtual int changeHotFolder(const Env &env, IfHotFolderDriverInfo &hot) = 0;
    virtual int addPort(const Env &env, IfHotFolderDriverInfo &hot) = 0;
    virtual int addDriver(const Env &env, IfHotFolderDriverInfo &hot) = 0;

protected:
    AbPsDriver();
};

} // namespace kelp::foundation
