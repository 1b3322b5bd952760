// Inside the RIP engine stand-in: colour matching through ICC profiles (Little CMS). The job's
// input profiles ("Profile/Input/<name>") and its device profile ("Profile/Device/<name>") are
// read from the installation; a part (illustration: PostScript, EPS, PDF; image: pictures) whose
// matching is on goes from its input profile to the device profile with the part's rendering
// intent. Pictures are converted here; PostScript and PDF pages by Ghostscript with the same
// profiles and intent (its options come from ghostscriptArgs). The transforms are built once per
// profile pair and intent and kept for later RIPs. One object per operation.
#pragma once

#include "OrbEngine.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QTemporaryFile;

namespace kelp::vex::orb {

class OrbColorMatch {
public:
    // postScript: the input's pages are PostScript, EPS or PDF pages (the illustration part),
    // else pictures (the image part); only that part's profiles are opened.
    // profileFolder: the installation's "Profile" folder (empty: the installation folder's).
    OrbColorMatch(IfVexCallback *cb, const IfVexPrint &print, const IfVexEdit &edit,
                  bool postScript, const QString &profileFolder = QString());
    ~OrbColorMatch();
    OrbColorMatch(const OrbColorMatch &) = delete;
    OrbColorMatch &operator=(const OrbColorMatch &) = delete;

    // The file name of a profile the job names that is missing or is no usable ICC profile of
    // its kind; empty when every profile the matching needs opened. The RIP fails naming it.
    const QString &failedProfile() const { return i_sFailed; }
    // The folder the gray profile Ghostscript is given could not be written into (empty: none
    // failed), and the system's error.
    const QString &failedWrite() const { return i_sGrayFailed; }
    int writeError() const { return i_iGrayError; }

    // Whether pages of that kind go through the profiles (else the plain conversion and the
    // profile database's curves stay, as with matching off).
    bool matches(OrbPageKind kind) const;
    // Whether a PostScript, EPS or PDF page still needs this object's conversion after
    // Ghostscript has rendered it (its CMYK matched while its RGB matching is off).
    bool convertsVector() const;

    // PostScript, EPS and PDF pages come plain from Ghostscript and are matched here as CMYK
    // colours (a colour replace preset matches the plain values of the page).
    void setPlainPages(bool plain) { i_bPlainPages = plain; }

    // Ghostscript's colour options for PostScript, EPS and PDF pages: the job's profiles and
    // intent where the illustration part is matched (gray through a gray profile of the RGB
    // input profile's neutral axis), else the plain conversion (C = 1 - R ..., the common part
    // moved to K, gray on K alone, CMYK as it is).
    QStringList ghostscriptArgs() const;
    // The same options as one text that stays the same from one operation to the next (the
    // gray profile Ghostscript is given is written for each operation): a rendered page's key.
    QString ghostscriptKey() const;

    // The dots of a page of that kind (plain ink values) matched in place; a dot of one process
    // ink alone whose bit is in save (K 0x1, Y 0x2, M 0x4, C 0x8) stays as it is, and so does a
    // dot the colour replace preset replaced (replaced: a byte a dot, 1 there; the amounts are
    // the device's own).
    void apply(OrbCmykImage &image, OrbPageKind kind, int save,
               const QByteArray *replaced = nullptr) const;

    struct Transform;

private:
    QString i_sFailed;
    QString i_sRgbPath;
    QString i_sCmykPath;
    QString i_sDevicePath;
    int i_iIllustIntent = 0;  // ICC intent 0..3, or -1 when the part is not matched
    int i_iImageIntent = 0;
    bool i_bPlainPages = false;
    std::shared_ptr<Transform> i_pImageRgb;
    std::shared_ptr<Transform> i_pImageCmyk;
    std::shared_ptr<Transform> i_pIllustCmyk;
    std::unique_ptr<QTemporaryFile> i_pGrayFile;
    QString i_sGrayFailed;
    int i_iGrayError = 0;
};

} // namespace kelp::vex::orb
