// Adds the job documents' bean-XML classes to the process-wide document table. Called once at
// start-up, before the table is installed and the first document is read.
#pragma once

namespace kelp::jobmodel {

class JobDocumentClasses {
public:
    static void registerAll();

private:
    JobDocumentClasses() = delete;
};

} // namespace kelp::jobmodel
