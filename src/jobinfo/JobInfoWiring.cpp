#include "jobinfo/JobInfoWiring.h"

#include "jobinfo/ui/JobPropertyDialog.h"

#include "shell/command/CmdJobProp.h"

#include "foundation/lang/ClassRegistry.h"

#include <QtWidgets/QWidget>

namespace kelp::jobinfo {

void JobInfoWiring::install()
{
    foundation::ClassRegistry::getInstance().registerDialog(
        QString::fromLatin1(shell::CmdJobProp::DIALOG_CLASS), [](QObject *owner) {
            // Modal: the constructor returns once the operator has closed the dialog.
            JobPropertyDialog dialog(qobject_cast<QWidget *>(owner));
        });
}

} // namespace kelp::jobinfo
