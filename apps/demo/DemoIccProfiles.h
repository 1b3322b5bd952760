// The demo's profile package: the ICC profile files a printer's profile package would install
// under "Profile/Input" and "Profile/Device", made from free profiles on this machine (Debian's
// colord-data and Ghostscript's own profiles) and, for the device profiles, from the device
// profile's own records in the profile database.
#pragma once

#include <QtCore/QString>

#include <array>
#include <vector>

namespace kelp::demo {

// Whether the file is an ICC profile (its header's signature), not the text stand-in an older
// demo wrote.
bool demoIsIccProfile(const QString &path);

// Writes the input profile installed under name: the free profile that stands in for it
// (demoInputProfileSource), or one built from the colour space's primaries. False when
// neither could be written.
bool demoWriteInputProfile(const QString &name, bool cmyk, const QString &path);

// The free profile file that stands in for the input profile name on this machine; empty when
// none is found (an RGB profile is then built from its primaries).
QString demoInputProfileSource(const QString &name, bool cmyk);

// The free printing profile the device profiles are built on (Ghostscript's default CMYK
// profile); empty when this machine has none.
QString demoPrintingProfileSource();

// Writes the device profile: the printing profile's relative colorimetric separation (for the
// perceptual intent with black point compensation, for saturation after raising the chroma by
// a fifth), each ink then through the device profile's own curves (curves[i]: ink i of C, M, Y, K, 256 values 0..255, its
// linearisation and then its ink limit), under the profile's name. The same records give the
// same bytes.
bool demoWriteDeviceProfile(const QString &name,
                            const std::array<std::vector<int>, 4> &curves,
                            const QString &path);

} // namespace kelp::demo
