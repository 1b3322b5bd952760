// Base of every object stored as a bean-XML document or nested bean. Owned by its caller; not
// locked here (document classes guard their own accessors).
#pragma once

namespace kelp::settings {

class BeanClass;

class Bean {
public:
    virtual ~Bean();
    // The class description whose property table the codec reads and writes.
    virtual const BeanClass &beanClass() const = 0;
};

} // namespace kelp::settings
