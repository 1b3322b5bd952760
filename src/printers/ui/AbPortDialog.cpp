/*
 * Turns a port code into the dialog or tab panel that edits that kind of port. The code is looked
 * up in PortKindTable for its word, and the word in a compiled table of opener and maker
 * functions. A code without an entry raises ClassNotFoundException, which is caught in the same
 * method and reported, so callers see just false or nullptr. On closing, the window bounds are
 * stored before the dialog ends.
 */
#include "printers/ui/AbPortDialog.h"

#include "printers/PortKindTable.h"
#include "printers/ui/AbPortPanel.h"
#include "printers/ui/Port1284Dialog.h"
#include "printers/ui/Port1284Panel.h"
#include "printers/ui/Port1394Dialog.h"
#include "printers/ui/Port1394Panel.h"
#include "printers/ui/PortFileDialog.h"
#include "printers/ui/PortFilePanel.h"
#include "printers/ui/PortUsb2Dialog.h"
#include "printers/ui/PortUsb2Panel.h"
#include "printers/ui/PortUsbParaDialog.h"
#include "printers/ui/PortUsbParaPanel.h"
#include "printers/ui/DialogBounds.h"

#include "foundation/lang/ClassNotFoundException.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "settings/PropPortDialog.h"

#include <QtWidgets/QTabWidget>

#include <array>
#include <functional>

namespace kelp::printers {

namespace {

constexpr const char *PTN_PORT_DIALOG = "rip.env.port.Port{0}Dialog";
constexpr const char *PTN_PORT_PANEL = "rip.env.port.Port{0}Panel";

using PortDialogOpener = void (*)(QWidget *, std::shared_ptr<settings::PrinterEnv>);
using PortPanelMaker = AbPortPanel *(*)(QTabWidget *);

// The compiled table of the port kinds' dialog and panel classes, by the kind's word.
struct PortDialogClass {
    const char *sWord;
    PortDialogOpener fnDialog;
    PortPanelMaker fnPanel;
};

// The dialog lives just for this call: it is constructed on the stack and destroyed on return, so
// showing it and waiting for the operator must happen inside its constructor.
template <class Dialog> void portDialogOpen(QWidget *owner, std::shared_ptr<settings::PrinterEnv> env)
{
    Dialog dialog(owner, std::move(env));
}

template <class Panel> AbPortPanel *portPanelMake(QTabWidget *tabPane)
{
    return new Panel(tabPane);
}

// The words must match those in PortKindTable letter for letter. A new kind needs an entry here as
// well, or portDialogClass returns nullptr for it.
const std::array<PortDialogClass, 5> c_aPortDialogClass{{
    {"Usb2", &portDialogOpen<PortUsb2Dialog>, &portPanelMake<PortUsb2Panel>},
    {"1394", &portDialogOpen<Port1394Dialog>, &portPanelMake<Port1394Panel>},
    {"1284", &portDialogOpen<Port1284Dialog>, &portPanelMake<Port1284Panel>},
    {"UsbPara", &portDialogOpen<PortUsbParaDialog>, &portPanelMake<PortUsbParaPanel>},
    {"File", &portDialogOpen<PortFileDialog>, &portPanelMake<PortFilePanel>},
}};

const PortDialogClass *portDialogClass(int portCode)
{
    const PortKindTable::Kind *kind = PortKindTable::find(portCode);
    if (!kind)
        return nullptr;
    for (const PortDialogClass &entry : c_aPortDialogClass) {
        // Both sides are wrapped so that the text is compared; two bare char pointers would
        // compare addresses.
        if (QLatin1String(entry.sWord) == QLatin1String(kind->sWord))
            return &entry;
    }
    return nullptr;
}

// Builds the class name for the exception text: the word "Usb2" with the dialog pattern gives
// "rip.env.port.PortUsb2Dialog". A code unknown to PortKindTable is put in as its number.
QString portClassName(const char *pattern, int portCode)
{
    const PortKindTable::Kind *kind = PortKindTable::find(portCode);
    return foundation::JavaMessageFormat::format(
        QString::fromLatin1(pattern),
        {kind ? QString::fromLatin1(kind->sWord) : QString::number(portCode)});
}

} // namespace

AbPortDialog::AbPortDialog(QWidget *owner)
    : gui::AbOkCancelDialog(owner, foundation::LiteralLocalizer::getString(QStringLiteral("w010")))
{
}

AbPortDialog::~AbPortDialog() = default;

bool AbPortDialog::openForPort(int portCode, QWidget *owner,
                               std::shared_ptr<settings::PrinterEnv> env)
{
    try {
        const PortDialogClass *entry = portDialogClass(portCode);
        if (!entry)
            throw foundation::ClassNotFoundException(portClassName(PTN_PORT_DIALOG, portCode));
        entry->fnDialog(owner, std::move(env));
        // True says that the dialog ran without an exception, not that the operator confirmed it.
        return true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return false;
}

AbPortPanel *AbPortDialog::_createPortPanel(const QString &panelKey, int portCode,
                                           QTabWidget *tabPane)
{
    try {
        const PortDialogClass *entry = portDialogClass(portCode);
        if (!entry)
            throw foundation::ClassNotFoundException(portClassName(PTN_PORT_PANEL, portCode));
        AbPortPanel *panel = entry->fnPanel(tabPane);
        // The panel's constructor may have set another object name; the caller's key takes
        // precedence.
        if (panel->objectName() != panelKey)
            panel->setObjectName(panelKey);
        return panel;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return nullptr;
}

QList<AbPortPanel *> AbPortDialog::_getPortPanels() const
{
    QList<AbPortPanel *> panels;
    for (const QString &key : i_mprContents.getKeyIterator()) {
        // Contents that aren't port panels fail the cast and are left out.
        if (auto *panel = qobject_cast<AbPortPanel *>(i_mprContents.getComponent(key)))
            panels << panel;
    }
    return panels;
}

void AbPortDialog::_close(int result)
{
    // A failure to store the bounds is reported but doesn't keep the dialog open, since done
    // follows outside the try.
    try {
        DialogBounds::store(*this, settings::PropPortDialog::getInstance());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    done(result);
}

} // namespace kelp::printers
