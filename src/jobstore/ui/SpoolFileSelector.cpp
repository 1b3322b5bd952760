/*
 * Shows a file-open dialog with a condition panel and hands out the chosen files together with the
 * panel's printer, method and condition. The constructor builds both once; setSelectedFiles can
 * then prepare the dialog, and show runs it and fills the path list that getPaths returns. The
 * other getters read the panel directly, so they do not depend on how the dialog ended. The static
 * helpers attachAccessory and selectFiles hold no state and also serve other file dialogs.
 */
#include "jobstore/ui/SpoolFileSelector.h"

#include "jobstore/ui/ArchiveFileDialog.h"

#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "jobstore/ui/ConditionAccessory.h"
#include "settings/PropAppValue.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>

namespace kelp::jobstore {

SpoolFileSelector::SpoolFileSelector()
{
    // Without a window system there is nothing to show; every show then counts as a cancel.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QString inputDir =
        settings::PropAppValue::getInstance().getString(QString::fromLatin1(KEY_APP_INPUT_DIR));
    // Made without a parent, because the window to show it over is only known in show.
    i_chsFile = std::make_unique<QFileDialog>(
        nullptr, foundation::LiteralLocalizer::getString(QStringLiteral("w005")), inputDir);
    // The side panel needs the widget dialog; the platform's own cannot carry it.
    i_chsFile->setOption(QFileDialog::DontUseNativeDialog, true);
    i_chsFile->setOption(QFileDialog::HideNameFilterDetails, true);
    i_chsFile->setAcceptMode(QFileDialog::AcceptOpen);
    i_chsFile->setFileMode(QFileDialog::ExistingFiles);
    // The panel becomes a child of the dialog and is deleted with it; i_cmpAcce only refers to it.
    i_cmpAcce = _createConditionAccessory(i_chsFile.get());
    attachAccessory(i_chsFile.get(), i_cmpAcce);
}

// The unique_ptr member needs the complete QFileDialog here; the header has only its forward
// declaration.
SpoolFileSelector::~SpoolFileSelector() = default;

bool SpoolFileSelector::registerClass()
{
    return foundation::ClassRegistry::getInstance()
        .registerSpoolFileSelectorClass<SpoolFileSelector>(
            QStringLiteral("kelp.spool.SpoolFileSelector"));
}

AbConditionAccessory *SpoolFileSelector::_createConditionAccessory(QFileDialog *dialog)
{
    return new ConditionAccessory(dialog, dialog);
}

void SpoolFileSelector::attachAccessory(QFileDialog *dialog, QWidget *accessory)
{
    if (!dialog || !accessory)
        return;
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout())) {
        // columnCount is the first free column, and the row span covers the full height. In a grid
        // of 4 rows and 3 columns the panel goes to column 3 and spans rows 0 to 3.
        grid->addWidget(accessory, 0, grid->columnCount(), grid->rowCount(), 1);
    } else if (QLayout *layout = dialog->layout()) {
        layout->addWidget(accessory);
    }
}

void SpoolFileSelector::setSelectedFiles(const QStringList &files)
{
    selectFiles(i_chsFile.get(), files);
}

void SpoolFileSelector::selectFiles(QFileDialog *dialog, const QStringList &files)
{
    if (!dialog || files.isEmpty())
        return;
    // The folder comes from the first file alone; the others contribute just their names, so the
    // list is meant for files of one folder. The directory is set before the names, which are
    // looked up in it.
    const QFileInfo first(files.first());
    dialog->setDirectory(first.absolutePath());
    if (files.size() == 1) {
        dialog->selectFile(first.fileName());
        return;
    }
    // The dialog's name field takes several names as a list of quoted names.
    QStringList quoted;
    for (const QString &file : files)
        quoted << QLatin1Char('"') + QFileInfo(file).fileName() + QLatin1Char('"');
    // For /in/a.ps and /in/b.ps the folder becomes /in and the field receives "a.ps" "b.ps", with
    // the quotes.
    dialog->selectFile(quoted.join(QLatin1Char(' ')));
}

void SpoolFileSelector::show()
{
    // No value means that nothing was accepted, which callers can tell from an accepted list.
    i_sPath_a.reset();
    if (!i_chsFile) {
        return;
    }
    try {
        QWidget *owner = QApplication::activeWindow();
        // A widget cannot be its own parent, so the dialog is shown without an owner when it is
        // itself the active window.
        if (owner == i_chsFile.get())
            owner = nullptr;
        // Setting a parent without flags would turn the dialog into an embedded child widget;
        // Qt::Dialog keeps it a window of its own.
        i_chsFile->setParent(owner, i_chsFile->windowFlags() | Qt::Dialog);
        i_chsFile->setWindowModality(Qt::ApplicationModal);
        ArchiveFileDialog::fitContent(*i_chsFile);
        const int result = i_chsFile->exec();
        // The dialog stays ours, whatever window it was shown over.
        i_chsFile->setParent(nullptr, i_chsFile->windowFlags() | Qt::Dialog);
        if (result == QDialog::Accepted) {
            const QStringList chosen = i_chsFile->selectedFiles();
            i_sPath_a = chosen;
            if (!chosen.isEmpty())
                settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_INPUT_DIR),
                                                          QFileInfo(chosen.first()).path());
        }
    } catch (...) {
        i_sPath_a.reset();
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // Reached after a cancel or a handled failure as well, so the filter is remembered even when
    // no file was chosen.
    _rememberFilter();
}

// Needs an existing dialog, which show has checked. The selected filter text is matched against
// the panel's filters; with the extensions ps and eps, ps is stored. No panel, no match or a
// filter without extensions stores the empty text.
void SpoolFileSelector::_rememberFilter()
{
    QString extension;
    const QString current = i_chsFile->selectedNameFilter();
    if (i_cmpAcce) {
        for (const SpoolFileFilter &filter : i_cmpAcce->getFileFilters()) {
            if (filter.isNameFilter(current) && !filter.getExtensions().isEmpty()) {
                extension = filter.getExtensions().first();
                break;
            }
        }
    }
    settings::PropAppValue::getInstance().set(
        QString::fromLatin1(AbConditionAccessory::KEY_APP_FILE_FILTER), extension);
}

// Gives -1 when there is no panel, as getMethod does.
int SpoolFileSelector::getPrinterNo() const
{
    return i_cmpAcce ? i_cmpAcce->getPrinterNo() : -1;
}

std::optional<QStringList> SpoolFileSelector::getPaths() const
{
    return i_sPath_a;
}

int SpoolFileSelector::getMethod() const
{
    return i_cmpAcce ? i_cmpAcce->getMethod() : -1;
}

bool SpoolFileSelector::getForceCopy() const
{
    return i_cmpAcce && i_cmpAcce->getForceCopy();
}

std::optional<QString> SpoolFileSelector::getCondition() const
{
    return i_cmpAcce ? i_cmpAcce->getCondition() : std::nullopt;
}

} // namespace kelp::jobstore
