// The colour tab's bench: the adjustment preset installation of the print-settings tests (sample
// profile database, model 0105/01 printers), the colour tabs' registries pointed at printer 1,
// and a print document naming a device profile.
#pragma once

#include "../printsettings/PresetTestSupport.h"

#include "color/ui/ColorAdjustPanels.h"
#include "color/ui/ColorEditFrames.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/ClProfileControler.h"
#include "settings/ClProfileControlers.h"
#include "settings/SpProfileControler.h"
#include "settings/SpProfileControlers.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace kelp::color::colortest {

using printsettings::presettest::kSepProfile;
using printsettings::presettest::kV2Profile;
using printsettings::presettest::kV3Profile;

class ColorFixture : public printsettings::presettest::PresetFixture {
protected:
    ColorFixture()
    {
        // The program's own texts, so pictures read as an operator sees them.
        kelp::test::copyProgramTexts(i_oDir.path());
        foundation::MsgLocalizer::resetForTest();
        foundation::LiteralLocalizer::resetForTest();
        ColorAdjustSources::setLookup([this](bool separation) {
            ColorAdjustSources sources;
            if (separation) {
                sources.adjust = i_ctlrSp.get();
                sources.profiles = i_ctlrSpProf.get();
            } else {
                sources.adjust = i_ctlrCl.get();
                sources.profiles = i_ctlrClProf.get();
            }
            return sources;
        });
        i_ctlrClProf = settings::ClProfileControlers::getInstance().getControler(1);
        i_ctlrSpProf = settings::SpProfileControlers::getInstance().getControler(1);
        i_ctlrCl = color();
        i_ctlrSp = separation();
        i_oPrint.setDefaults();
        i_oPrint.setDeviceProfileName(kV2Profile);
        i_oEdit.setDefaults();
    }
    ~ColorFixture() override
    {
        ColorAdjustSources::setLookup(nullptr);
        AbColorEditPanel::setModelLookup(nullptr);
    }

    // A preset saved under the profile, then opened through the registry.
    PresetPtr savedPreset(const QString &profile, const QString &name)
    {
        const bool separation = profile == kSepProfile;
        auto adjust = separation ? std::static_pointer_cast<printsettings::AbColorAdjustControler>(i_ctlrSp)
                                 : std::static_pointer_cast<printsettings::AbColorAdjustControler>(i_ctlrCl);
        const auto info = separation ? sepProfile(profile) : colorProfile(profile);
        PresetPtr preset = adjust->newProperty(name, info);
        EXPECT_TRUE(preset && preset->saveProperty());
        return preset;
    }

    // The widget drawn off screen.
    static QImage grab(QWidget &widget)
    {
        widget.resize(widget.sizeHint().expandedTo(QSize(200, 100)));
        return widget.grab().toImage();
    }
    // Saves a picture for looking at, under the build's screenshot folder.
    // Shows widget at size and grabs it; the picture goes into the test's own folder (or into
    // KELP_SCREENSHOT_DIR, when set, for a look) and is answered for the test to check.
    QImage saveShot(QWidget &widget, const QString &name, QSize size = QSize(1100, 700))
    {
        widget.resize(size);
        widget.show();
        QApplication::processEvents();
        const QImage picture = widget.grab().toImage();
        QString folder = qEnvironmentVariable("KELP_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = i_oDir.path() + QStringLiteral("/shots");
        QDir().mkpath(folder);
        EXPECT_TRUE(picture.save(folder + QStringLiteral("/kelp-color-") + name +
                                 QStringLiteral(".png")));
        return picture;
    }
    // The distinct colours of a picture, counted up to limit: 1 for a blank one.
    static int colourCount(const QImage &picture, int limit = 64)
    {
        QSet<QRgb> seen;
        for (int y = 0; y < picture.height() && seen.size() < limit; y += 2)
            for (int x = 0; x < picture.width() && seen.size() < limit; x += 2)
                seen.insert(picture.pixel(x, y));
        return int(seen.size());
    }

    std::shared_ptr<settings::ClProfileControler> i_ctlrClProf;
    std::shared_ptr<settings::SpProfileControler> i_ctlrSpProf;
    std::shared_ptr<printsettings::ClColorAdjustControler> i_ctlrCl;
    std::shared_ptr<printsettings::SpColorAdjustControler> i_ctlrSp;
    jobmodel::XmlPrint i_oPrint;
    jobmodel::XmlEdit i_oEdit;
};

} // namespace kelp::color::colortest
