// One progress line of a request (a phase, a percent, a page) as the job's progress view shows
// it. Concrete requests make their lines; the job structure files them under the request's
// progress key. Owned jointly by the request (until it finishes) and its structure.
#pragma once

namespace kelp::engine {

class AbProgressContent {
public:
    virtual ~AbProgressContent() = default;
    AbProgressContent(const AbProgressContent &) = delete;
    AbProgressContent &operator=(const AbProgressContent &) = delete;

protected:
    AbProgressContent() = default;
};

} // namespace kelp::engine
