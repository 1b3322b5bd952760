// The colour replacement tab's bench: the colour tab's installation, the colour replace registry
// of printer 1, editor services that record what the tab asks of them, and a replacement tab
// targeted at a job of the sample colour profile.
#pragma once

#include "ColorTestSupport.h"
#include "../common/ScriptedPresenter.h"

#include "color/ColorUtil.h"
#include "color/ui/ReplaceGroup.h"
#include "color/ui/ReplaceModePanels.h"
#include "color/ui/ReplacePanel.h"
#include "color/ui/ReplaceSetupPanels.h"

#include "printsettings/ColorReplaceControlers.h"
#include "printsettings/PropColorReplace.h"

#include "jobstore/IfReplaceColorUtil.h"

#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/MsgIssue.h"

#include <QtWidgets/QTabWidget>

namespace kelp::color::replacetest {

using colortest::kV2Profile;
using printsettings::PropColorReplace;

inline const QList<int> kInks{1, 2, 3, 4};


class ReplaceFixture : public colortest::ColorFixture {
protected:
    ReplaceFixture()
    {
        i_pPrevPresenter = foundation::IfMessagePresenter::setInstance(&i_oPresenter);
        // The preview reader applies the program's colour rules, as after start-up.
        ColorUtil::install();
        i_ctlrRep = printsettings::ColorReplaceControlers::getInstance().getControler(1);
        ReplaceSources::setLookup([this] {
            ReplaceSources sources;
            sources.replace = i_ctlrRep.get();
            sources.profiles = i_ctlrClProf.get();
            sources.slotInks = [this] { return i_oSlots; };
            sources.showAdvice = [this](const QString &text) { i_sAdvice_l << text; };
            sources.showWarning = [this](const QString &text) { i_sWarning_l << text; };
            sources.startProgress = [this] { ++i_nProgress; };
            sources.stopProgress = [this] { --i_nProgress; };
            sources.setEditorEnabled = [this](bool enabled) {
                i_bEditorEnabled = enabled;
                if (!enabled)
                    ++i_nDisabled;
            };
            return sources;
        });
    }
    ~ReplaceFixture() override
    {
        ReplaceSources::setLookup(nullptr);
        jobstore::IfReplaceColorUtil::setInstance(nullptr);
        foundation::IfMessagePresenter::setInstance(i_pPrevPresenter);
    }

    static QString message(const char *key)
    {
        return foundation::MsgLocalizer::getFormatString(QLatin1String(key), {});
    }

    // A saved preset of the sample profile without a special ink set.
    std::shared_ptr<PropColorReplace> savedPreset(const QString &name)
    {
        const auto profile = colorProfile(kV2Profile);
        auto preset = i_ctlrRep->newProperty(name, *profile, std::nullopt);
        EXPECT_TRUE(preset);
        preset->set(QLatin1String(PropColorReplace::KEY_MULTI_COLOR_INK), QStringLiteral("1,2,3,4"));
        preset->set(QLatin1String(PropColorReplace::KEY_MULTI_COLOR_INK_COUNT), int(kInks.size()));
        EXPECT_TRUE(preset->saveProperty());
        i_ctlrRep->disposeProperty(preset.get());
        return preset;
    }

    test::ScriptedPresenter i_oPresenter;
    foundation::IfMessagePresenter *i_pPrevPresenter = nullptr;
    std::shared_ptr<printsettings::ColorReplaceControler> i_ctlrRep;
    std::optional<QList<int>> i_oSlots;
    QStringList i_sAdvice_l;
    QStringList i_sWarning_l;
    int i_nProgress = 0;
    int i_nDisabled = 0;
    bool i_bEditorEnabled = true;
};

} // namespace kelp::color::replacetest
