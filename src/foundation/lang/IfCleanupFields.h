// What the clean-up walk (ObjectUtil::cleanupField) reads of an object: the members it declares,
// in place of Java's reflection over every field. Called on the thread that drops the object.
#pragma once

namespace kelp::foundation {

class CleanupFieldWalker;

class IfCleanupFields {
public:
    virtual ~IfCleanupFields() = default;

    // Hands each member of this class that holds objects to the walker (walker.field for one
    // object, walker.fields for a container), then calls the base class's listCleanupFields, so
    // a class's own members are walked before those of its base, as the reflection walk did.
    virtual void listCleanupFields(CleanupFieldWalker &walker) = 0;
};

} // namespace kelp::foundation
