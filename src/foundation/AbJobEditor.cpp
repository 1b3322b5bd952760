#include "foundation/AbJobEditor.h"

namespace kelp::foundation {

// The folders are the concrete editor's to keep; the base only fixes the two ways to make one.
AbJobEditor::AbJobEditor(const QString &)
{
}

AbJobEditor::AbJobEditor(const QString &, const QStringList &)
{
}

} // namespace kelp::foundation
