// Fixture of the paneling and position adjustment sub-panel tests: the layout sub-panel
// fixture, a mediator that records every report of those panels in order, and a printer whose
// LED (register-mark) points a test sets and whose guidance lines it reads.
#pragma once

#include "LayoutSubPanelTestSupport.h"

#include "editor/IfPanelMediator.h"
#include "editor/IfPosAdjLedMediator.h"
#include "editor/IfPosAdjPrinter.h"
#include "editor/IfPosAdjRegisterMarkMediator.h"
#include "editor/IfPosAdjSuperposeMediator.h"
#include "editor/IfVlPanelMediator.h"

#include <QtWidgets/QAbstractButton>

#include <functional>

namespace kelp::editor::editortest {

class PanelingMediator final : public IfPanelMediator,
                               public IfVlPanelMediator,
                               public IfPosAdjLedMediator,
                               public IfPosAdjRegisterMarkMediator,
                               public IfPosAdjSuperposeMediator {
public:
    void reportChangePanelTypeOn() override
    {
        calls << QStringLiteral("PanelTypeOn");
        // The pane has the size panel check the lengths of a newly paneled job.
        if (onPanelTypeOn)
            onPanelTypeOn();
    }
    void reportChangePanelType() override { calls << QStringLiteral("PanelType"); }
    void reportChangePanelSizeWay() override { calls << QStringLiteral("PanelSizeWay"); }
    void reportChangePanelSize() override { calls << QStringLiteral("PanelSize"); }
    void reportChangePanelOffset() override { calls << QStringLiteral("PanelOffset"); }
    void reportChangePanelCounts() override { calls << QStringLiteral("PanelCounts"); }
    void reportChangePanelSealCopyCounts() override { calls << QStringLiteral("SealCounts"); }
    void reportChangePanelSealCopyMargin() override { calls << QStringLiteral("SealMargin"); }
    void reportChangePanelSealCopyRollerMargin() override { calls << QStringLiteral("SealRoller"); }
    void reportChangePanelSealCopyReferenceLine() override { calls << QStringLiteral("SealLine"); }
    void reportLedState(int state) override { calls << QStringLiteral("LedState%1").arg(state); }
    void reportImageOriginPoint(double scan, double feed) override
    {
        calls << QStringLiteral("Origin(%1,%2)").arg(scan).arg(feed);
    }
    void reportGetLed() override { calls << QStringLiteral("GetLed"); }
    void reportChangePosAdjLed() override { calls << QStringLiteral("PosAdjLed"); }
    void reportRegisterMarkState(int state) override { calls << QStringLiteral("MarkState%1").arg(state); }
    void reportGetRegisterMark() override { calls << QStringLiteral("GetMark"); }
    void reportChangePosAdjRegisterMark() override { calls << QStringLiteral("PosAdjMark"); }
    void reportChangeSuperpose() override { calls << QStringLiteral("Superpose"); }

    QStringList calls;
    std::function<void()> onPanelTypeOn;
};

// A printer with an LED pointer whose status reports the points set here; no points: the
// reading fails.
class TestPosAdjPrinter final : public IfPosAdjPrinter {
public:
    bool isSupport(const QString &key) const override
    {
        return key == QLatin1String("S_LEDPointer") && bLedPointer;
    }
    bool isStatusActive() const override { return bStatusActive; }
    std::optional<Points> readPoints() override
    {
        ++iReadings;
        return oPoints;
    }
    void showError(const QString &text) override { sGuidance_l << QStringLiteral("error:") + text; }
    void showQuietInfo(const QString &text) override { sGuidance_l << QStringLiteral("info:") + text; }

    bool bLedPointer = true;
    bool bStatusActive = true;
    std::optional<Points> oPoints;
    int iReadings = 0;
    QStringList sGuidance_l;
};

// A press (or, for a radio, a choice) of the widget of that key, as the operator makes it.
inline void press(QWidget &panel, const char *key)
{
    auto *button = panel.findChild<QAbstractButton *>(QString::fromLatin1(key));
    ASSERT_NE(button, nullptr) << key;
    ASSERT_TRUE(button->isEnabled()) << key;
    button->click();
}

} // namespace kelp::editor::editortest
