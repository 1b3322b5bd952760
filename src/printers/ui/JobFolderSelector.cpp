/*
 * Asks the user for the job folder in a Qt dialog and returns the answer without storing it.
 * getFolder may be called from any thread and moves the work to the thread this object lives in,
 * where _ask runs the dialog. Cancelling, an exception and a missing application object all give
 * the caller's folder back.
 */
#include "printers/ui/JobFolderSelector.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "settings/XmlEnv.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>


namespace kelp::printers {

namespace {

// Width of the explanation beside the chooser's list, in pixels.
constexpr int EXPLANATION_WIDTH = 180;

// The explanation beside the chooser's list: a read-only, word-wrapped text that scrolls
// vertically only.
QWidget *jobFolderExplanationArea(QWidget *parent)
{
    // Each widget gets a parent, so the explanation is deleted together with the chooser.
    auto *area = new QWidget(parent);
    area->setObjectName(QStringLiteral("pl____exp"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(6, 0, 0, 0);
    auto *text = new QPlainTextEdit(area);
    text->setObjectName(QStringLiteral("xa____exp"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setPlainText(foundation::MsgLocalizer::getString(QStringLiteral("IJ0_ENV001_INF_FLDR")));
    layout->addWidget(text);
    area->setFixedWidth(EXPLANATION_WIDTH);
    return area;
}

} // namespace

JobFolderSelector::JobFolderSelector(QWidget *parent) : i_cmpParent(parent) {}

JobFolderSelector::~JobFolderSelector()
{
    // Withdraws the registration only if it is still this object's own; another selector
    // registered since then stays in place.
    if (&shell::IfJobFolderSelector::getInstance() == this)
        shell::IfJobFolderSelector::setInstance(nullptr);
}

QString JobFolderSelector::getFolder(const QString &current)
{
    QString chosen = current;
    // A blocking queued call to the object's own thread would wait for itself forever, so that
    // case calls _ask directly. The object must live in the GUI thread, since that is where the
    // dialog then opens.
    if (QThread::currentThread() == thread()) {
        chosen = _ask(current);
    } else if (QCoreApplication::instance()) {
        // Capturing by reference is sound because this call returns only after the lambda has run.
        // The GUI thread must be processing events and must not itself be waiting for the calling
        // thread.
        QMetaObject::invokeMethod(this, [&] { chosen = _ask(current); },
                                  Qt::BlockingQueuedConnection);
    }
    return chosen;
}

QString JobFolderSelector::_ask(const QString &current)
{
    try {
        QString start = current;
        if (start.isEmpty()) {
            const settings::XmlEnv *env = settings::XmlEnv::getInstance();
            start = env ? env->getDefaultJobRootDir() : QString();
        }
        QFileDialog chooser(i_cmpParent, foundation::LiteralLocalizer::getString(QStringLiteral("w003")),
                            start);
        chooser.setObjectName(QStringLiteral("JobFolderSelector"));
        // Qt's own dialog is needed, as a native one has no widget layout to which the explanation
        // could be added.
        chooser.setOption(QFileDialog::DontUseNativeDialog, true);
        chooser.setOption(QFileDialog::ShowDirsOnly, true);
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setAcceptMode(QFileDialog::AcceptOpen);
        chooser.setLabelText(QFileDialog::Accept,
                             foundation::LiteralLocalizer::getString(QStringLiteral("o022")));
        // columnCount() is one past the last column, so the text gets a new column on the right
        // over the full height. With any other layout the chooser works without it.
        if (auto *grid = qobject_cast<QGridLayout *>(chooser.layout()))
            grid->addWidget(jobFolderExplanationArea(&chooser), 0, grid->columnCount(),
                            grid->rowCount(), 1);
        if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
            return chooser.selectedFiles().first();
    } catch (...) {
        // Stops the exception here, since it must not pass through Qt's event delivery when the
        // call was queued. The result is then the same as after a cancel.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return current;
}

} // namespace kelp::printers
