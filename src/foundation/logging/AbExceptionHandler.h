// Base of the exception handlers of the error convention. A guard hands whatever it caught
// (control-flow exception or real failure) to handleException, which decides what is logged and
// whether the program must end. Any thread may report; each handler serialises its own reports.
#pragma once

#include <exception>

namespace kelp::foundation {

class AbExceptionHandler {
public:
    virtual ~AbExceptionHandler() = default;

    // Reports one caught exception (never null); true when the handler treats it as ignorable.
    virtual bool handleException(std::exception_ptr exception) = 0;

    // Listener entry of the bean-XML reader and writer: reports and drops the verdict.
    virtual void exceptionThrown(std::exception_ptr exception) { handleException(exception); }
};

} // namespace kelp::foundation
