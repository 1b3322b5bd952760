// Reading and writing one length or count of a print-area preset, shared by the converters,
// delegators and panels of the print-area tab. Without a preset a read gives 0 and a write does
// nothing; a zero is stored as the whole number, as every rule stores it.
#pragma once

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::layout::areapreset {

double get(const settings::AbTextProperty *area, const char *key);
int getInt(const settings::AbTextProperty *area, const char *key);
void set(settings::AbTextProperty *area, const char *key, double value);

} // namespace kelp::layout::areapreset
