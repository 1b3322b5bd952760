// The environment document "Env/AppEnv.xml" behind the foundation's seams that read it: the
// disk monitor's job root, drive and reserve, the file-sharing set-up's PPD folder and file,
// and the tool-tip switch. Each call reads the document as it is then; before the start has
// loaded it they answer the document's defaults (no job root, 1 GB, tool tips on). The start-up
// wiring installs them. Any thread.
#pragma once

#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/IfPpdEnv.h"
#include "foundation/logging/IfToolTipSetting.h"

namespace kelp::settings {

class XmlEnvDiskStat final : public foundation::IfDiskStatEnv {
public:
    QString getJobRootDirectory() const override;
    QString getJobDrive() const override;
    int getDiskKeepGb() const override;
};

class XmlEnvPpd final : public foundation::IfPpdEnv {
public:
    QString queryPpdDir() const override;
    QString queryPpdDir_() const override;
    QString queryPpdDesc() const override;
    QString getPpdFileName() const override;
};

class XmlEnvToolTip final : public foundation::IfToolTipSetting {
public:
    bool isShowToolTip() const override;
};

} // namespace kelp::settings
