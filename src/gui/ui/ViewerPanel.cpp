/*
 * Holds one canvas and sizes it on request: setViewerSize turns the panel's current width into a
 * pixel budget, lets ViewerFit choose the resolution, then applies resolution and size to the
 * canvas. A resize of the panel does not refit by itself, so the caller has to call it again.
 */
#include "gui/ui/ViewerPanel.h"

#include "gui/AbPainterScale.h"
#include "gui/ui/StrategicViewer.h"
#include "gui/ui/ViewerFit.h"

#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace kelp::gui {

ViewerPanel::ViewerPanel(QWidget *parent) : QWidget(parent), i_oViewer(new StrategicViewer(this))
{
    i_oViewer->setUseClip(false);
    i_oViewer->setBorderColor(AbPainterScale::colorLine());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(INSET_SIZE, INSET_SIZE, INSET_SIZE, INSET_SIZE);
    layout->setSpacing(0);
    layout->addWidget(i_oViewer, 0, Qt::AlignTop | Qt::AlignHCenter);
}

void ViewerPanel::setDpi(const foundation::DimDouble &dpi)
{
    i_dmDpi = dpi;
    i_oViewer->setDpi(dpi);
}

void ViewerPanel::setName(const QString &name)
{
    i_oViewer->setObjectName(name);
    setObjectName(name);
}

QString ViewerPanel::getName() const
{
    return i_oViewer->objectName();
}

bool ViewerPanel::setViewerSize(const foundation::DimDouble &sizeMm)
{
    // The height budget follows the width (a golden-ratio-like page), not the panel's height.
    const int heightBudget = int(std::floor(width() / 1.62 - 10 - 1));
    // At width 335 the budgets are 324 and 195. The extra 1 taken off leaves room for the pixel
    // ViewerFit adds: 325 plus two insets of 5 is 335 again.
    const auto fitted = ViewerFit::fit(width() - 2 * INSET_SIZE - 1, heightBudget, sizeMm);
    if (!fitted)
        return false;
    setDpi(foundation::DimDouble(fitted->dDpi, fitted->dDpi));
    i_oViewer->setPreferredSize(fitted->oSize);
    i_oViewer->setFixedSize(fitted->oSize);
    // Places the resized viewer at once instead of at the next layout event.
    layout()->invalidate();
    layout()->activate();
    return true;
}

} // namespace kelp::gui
