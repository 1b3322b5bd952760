// The documents one job command works on, read afresh for one job (or for a layout and its
// first job) each time: job and layout folders, edit, spool, print, area and layout documents,
// the printer and its model's capabilities; and the checks that refuse a job with a guidance
// line. Caches nothing between commands. Used on the thread of the command that made it.
#pragma once

#include <QtCore/QString>

#include <memory>

namespace kelp::jobmodel {
class AbXmlArea;
class XmlEdit;
class XmlLayout;
class XmlPrint;
class XmlSpool;
} // namespace kelp::jobmodel

namespace kelp::jobstore {
class AbDirControler;
class AbEditableDirControler;
class JobDir;
class LayoutDir;
} // namespace kelp::jobstore

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::shell {

class CommandJobContext {
public:
    // The job of the method and its layout; an abnormal return when the job's folder or one of
    // its documents cannot be had.
    void readJob(int method, const QString &subDir);
    // The layout of the method and its first job, as readJob.
    void readLayout(int method, const QString &layoutName);

    // The shown name of the job under test (for a layout: of its first job).
    QString getInputName() const;
    bool isTiled() const;
    bool isLayered() const;
    bool isFlat() const;
    // Simultaneously or layered compositionable.
    bool isCompositionable() const;
    // Special colours are composed: the model composes them and the print settings print them
    // over, or a job of the layout composes special colours or clear.
    bool isSpecialColorComposition() const;

    // The checks: each that fails shows its guidance lines and answers false.
    bool checkFile() const;
    bool checkProfile() const;
    // The colour adjustment, colour replacement, special colour adjustment presets and the RGB
    // and CMYK input profiles, in this order, up to the first missing one.
    bool checkColor() const;
    bool checkSeparation() const;
    // Only when the environment asks for it: the printer answers on-line (its status controller
    // reports an off-line printer itself).
    bool checkOnline() const;
    bool checkDevice() const;
    bool checkArea() const;
    // A layered RIP (special colours or clear composed in layers, automatic white) takes one
    // page; on a flat bed special colours in layers also one job (with grouped) at a time.
    // False after the warning for a job that has more.
    bool checkLayeredComposition(bool grouped) const;

    int iMethod = 0;
    jobstore::AbDirControler *pDirs = nullptr;
    jobstore::AbEditableDirControler *pEditDirs = nullptr; // null for printer-command files
    std::shared_ptr<jobstore::JobDir> pJob;
    std::shared_ptr<jobstore::LayoutDir> pLayout;
    QString sLayoutName;
    jobmodel::XmlEdit *pEdit = nullptr;
    jobmodel::XmlSpool *pSpool = nullptr;
    jobmodel::XmlPrint *pPrint = nullptr;
    jobmodel::AbXmlArea *pArea = nullptr;
    jobmodel::XmlLayout *pLayoutParam = nullptr;
    int iPrinterNo = 0;
    std::shared_ptr<settings::AbPropModel> pModel;

private:
    void _readDirs(int method);
    void _readJobDocuments(const QString &subDir);
    void _readLayoutDocuments(const QString &layoutName);
};

} // namespace kelp::shell
