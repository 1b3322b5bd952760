// The folders of the hot folders as the hard copy and the command-file chooser ask them, set by
// the test: none until it adds one. Installed for the life of the object.
#pragma once

#include "settings/IfVqxHotFolder.h"

#include <QtCore/QHash>

namespace kelp::jobstore::hotdirtest {

class TestHotDirs final : public settings::IfVqxHotFolder {
public:
    TestHotDirs() { settings::IfVqxHotFolder::setInstance(this); }
    ~TestHotDirs() override { settings::IfVqxHotFolder::setInstance(nullptr); }
    TestHotDirs(const TestHotDirs &) = delete;
    TestHotDirs &operator=(const TestHotDirs &) = delete;

    std::optional<QString> queryHotDir(int hotFolderNo) const override
    {
        return i_sDir_m.contains(hotFolderNo) ? std::optional<QString>(i_sDir_m.value(hotFolderNo))
                                              : std::nullopt;
    }

    QHash<int, QString> i_sDir_m;
};

} // namespace kelp::jobstore::hotdirtest
