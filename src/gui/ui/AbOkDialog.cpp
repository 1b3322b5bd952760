#include "gui/ui/AbOkDialog.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/HardCopyEventListener.h"
#include "gui/ui/MappableWalk.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

namespace kelp::gui {

namespace {

// Space between the button row and the dialog's edges.
constexpr int BUTTON_ROW_INSET = 3;

} // namespace

AbOkDialog::AbOkDialog(QWidget *owner, const QString &title) : QDialog(owner)
{
    setModal(true);
    if (!title.isNull())
        setWindowTitle(title);
}

AbOkDialog::~AbOkDialog() = default;

bool AbOkDialog::updateProperty()
{
    MappableWalk::updateProperty(i_mprContents);
    return true;
}

void AbOkDialog::update(QObject *source, const ComponentEvent &event)
{
    Q_UNUSED(event);
    if (source && source->objectName() == BTN_OK)
        _processOk();
}

void AbOkDialog::_openDialog(const std::any &initArg)
{
    if (!_concreteInitialize(initArg))
        return;
    _buildContents();
    _buildDialog();
    exec();
}

void AbOkDialog::_loadProperty()
{
    MappableWalk::loadProperty(i_mprContents);
}

void AbOkDialog::_layoutComponents()
{
    auto *content = new QGridLayout(this);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    if (i_cmpContents)
        content->addWidget(i_cmpContents, 0, 0);
    content->setRowStretch(0, 1);
    content->setColumnStretch(0, 1);

    // The buttons stand side by side at the bottom right, each at its own size.
    auto *row = new QWidget(this);
    auto *buttons = new QGridLayout(row);
    buttons->setContentsMargins(BUTTON_ROW_INSET, BUTTON_ROW_INSET, BUTTON_ROW_INSET,
                                BUTTON_ROW_INSET);
    buttons->setSpacing(0);
    for (int column = 0; column < i_btnOpt_l.size(); ++column) {
        QAbstractButton *button = i_btnOpt_l[column];
        // Enter does not press a button by itself: the operator's click or key on the button
        // does, as in the program's other windows.
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setAutoDefault(false);
        buttons->addWidget(button, 0, column, Qt::AlignRight);
    }
    content->addWidget(row, 1, 0, Qt::AlignRight);
    // Packed now, so a subclass that centres the dialog next sees its final size.
    content->activate();
    adjustSize();
}

void AbOkDialog::_createComponents()
{
    QPushButton *ok = ButtonFactory::getInstance()->create(BTN_OK, this);
    ok->setParent(this);
    i_mprBtns.addComponent(ok);
    _appendButton(ok);
    i_btnDefault = ok;
}

void AbOkDialog::_centering()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.left() + area.width() / 2 - width() / 2,
         area.top() + area.height() / 2 - height() / 2);
}

void AbOkDialog::_buildDialog()
{
    _createComponents();
    _addListeners();
    i_mprBtns.localize();
    _layoutComponents();
    _loadProperty();
    // The operator cannot resize the dialog; it keeps the size its contents ask for.
    if (layout()) {
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        layout()->activate();
    } else {
        setFixedSize(size());
    }
}

void AbOkDialog::_buildContents()
{
    _createContents();
    _layoutContents();
    i_mprContents.localize();
}

void AbOkDialog::_addListeners()
{
    i_oClosing_l.clear();
    new HardCopyEventListener(this);
}

void AbOkDialog::_addWindowClosingListener(std::function<void()> listener)
{
    i_oClosing_l.push_back(std::move(listener));
}

void AbOkDialog::_appendButton(QAbstractButton *button)
{
    if (button)
        i_btnOpt_l.append(button);
}

void AbOkDialog::closeEvent(QCloseEvent *event)
{
    // The close box does nothing by itself; its listeners decide (an OK/Cancel dialog cancels).
    event->ignore();
    const std::vector<std::function<void()>> listeners = i_oClosing_l;
    for (const std::function<void()> &listener : listeners)
        listener();
}

void AbOkDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the dialog past its hooks; only the buttons and the close box close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kelp::gui
