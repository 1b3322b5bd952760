// The process-wide table of bean-XML document classes: every class a stored document may be
// read as, or created by name as. The start-up installs it in AccessXml before the first document
// is read; it is complete when made and only read afterwards (any thread).
#pragma once

namespace kelp::settings {

class BeanRegistry;

class DocumentClasses {
public:
    static const BeanRegistry &getRegistry();
    // Makes the table the one AccessXml decodes and creates documents with.
    static void install();

private:
    DocumentClasses() = delete;
};

} // namespace kelp::settings
