// Recording observers and listeners for the tests of keyed widgets, factories and actions.
#pragma once

#include "gui/ComponentEvent.h"
#include "gui/IfComponentListener.h"
#include "gui/IfComponentObserver.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <vector>

namespace kelp::gui::coretest {

// Records the notifications that observers and listeners receive, in order of arrival, for a test
// to inspect afterwards. The source is kept by name instead of by pointer, so an entry stays
// readable after its widget is gone.
struct Heard {
    QString sSource; // the source's name (its key)
    ComponentEvent oEvent;
};

class RecordingObserver final : public IfComponentObserver {
public:
    void update(QObject *source, const ComponentEvent &event) override
    {
        // A null source is recorded with an empty name.
        oHeard_l.push_back({source ? source->objectName() : QString(), event});
    }
    // Reduces the record to its event types, so a test can compare a whole sequence at once.
    std::vector<ComponentEvent::Type> types() const
    {
        std::vector<ComponentEvent::Type> result;
        for (const Heard &heard : oHeard_l)
            result.push_back(heard.oEvent.eType);
        return result;
    }
    std::vector<Heard> oHeard_l;
};

class RecordingListener final : public IfComponentListener {
public:
    void notify(QObject *source, const ComponentEvent &event) override
    {
        oHeard_l.push_back({source ? source->objectName() : QString(), event});
    }
    std::vector<Heard> oHeard_l;
};

} // namespace kelp::gui::coretest
