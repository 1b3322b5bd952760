// The process-wide table of bean-XML document classes: every class a stored document may be
// read as, or created by name as. The settings store's own classes are in it from the start;
// the subsystems above add theirs at start-up, before the table is installed in AccessXml and
// the first document is read. After that it is only read (any thread).
#pragma once

namespace kelp::settings {

class BeanClass;
class BeanRegistry;

class DocumentClasses {
public:
    static const BeanRegistry &getRegistry();
    // Adds a class; start-up only. The class must live as long as the process.
    static void add(const BeanClass &beanClass);
    // Makes the table the one AccessXml decodes and creates documents with.
    static void install();

private:
    DocumentClasses() = delete;
};

} // namespace kelp::settings
