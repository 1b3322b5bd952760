// Makes progress bars named by their key, horizontal from 0 to 100 unless given, with the bar
// colour set only when given. Singleton; create on the GUI thread only. The caller owns what it
// gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QColor;

namespace kelp::gui {

class IfComponentObserver;
class SafetyProgressBar;

class ProgressBarFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ProgressBarFactory> getInstance();
    static void disposeInstance();

    SafetyProgressBar *create(const QString &key) const;
    SafetyProgressBar *create(const QString &key, const QColor &foreground) const;
    SafetyProgressBar *create(const QString &key, int minimum, int maximum,
                              const QColor &foreground) const;
    SafetyProgressBar *create(const QString &key, Qt::Orientation orientation, int minimum,
                              int maximum, const QColor &foreground) const;

private:
    friend class AbComponentFactory;
    ProgressBarFactory() = default;

    static inline std::shared_ptr<ProgressBarFactory> c_snglThis;
};

} // namespace kelp::gui
