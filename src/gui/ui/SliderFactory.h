// Makes stoppable sliders named by their key, whose every change (also while dragging) reaches
// the observer. Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class StoppableSlider;

class SliderFactory : public AbComponentFactory {
public:
    static std::shared_ptr<SliderFactory> getInstance();
    static void disposeInstance();

    // 0 to 100, value 50.
    StoppableSlider *create(const QString &key, IfComponentObserver *observer,
                            Qt::Orientation orientation) const;
    StoppableSlider *create(const QString &key, IfComponentObserver *observer,
                            Qt::Orientation orientation, int minimum, int maximum, int value) const;

private:
    friend class AbComponentFactory;
    SliderFactory() = default;

    static inline std::shared_ptr<SliderFactory> c_snglThis;
};

} // namespace kelp::gui
