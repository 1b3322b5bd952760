// Attaches the forwarding listeners of the number and length field factories: Enter as an
// Action event and the loss of focus as FocusLost, both after the field's own commit, with the
// field as the source. Stateless; GUI thread only.
#pragma once

namespace kelp::gui {

class FormattedTextField;
class IfComponentObserver;

class FormattedFieldForwarding {
public:
    static void install(FormattedTextField *field, IfComponentObserver *observer);

    FormattedFieldForwarding() = delete;
};

} // namespace kelp::gui
