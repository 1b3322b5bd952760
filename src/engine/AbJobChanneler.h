// Chooses the channel a request of a job runs on. The engine core's channeler derives from it;
// job structures reach it through AbJobStructure::getJobChanneler. Any thread.
#pragma once

namespace kelp::engine {

class AbMethodChannel;
class AbMethodRequest;

class AbJobChanneler {
public:
    virtual ~AbJobChanneler() = default;
    AbJobChanneler(const AbJobChanneler &) = delete;
    AbJobChanneler &operator=(const AbJobChanneler &) = delete;

    // The channel of the request; null when its kind or its printer has none.
    virtual AbMethodChannel *getChannel(int printerNo, const AbMethodRequest &request) = 0;

protected:
    AbJobChanneler() = default;
};

} // namespace kelp::engine
