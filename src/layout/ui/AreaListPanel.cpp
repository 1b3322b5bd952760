/*
 * Lets the operator pick, add and delete print-area presets, which the controller loads, caches
 * and stores as files. A selection puts the preset's name into i_prmArea and hands the loaded
 * preset to the mediator. i_sLastProp and i_propArea describe that same current preset, so the
 * handlers change both before they report. The rows are a copy of the controller's names, so
 * adding and deleting rebuild them with _initList before _selectList looks for a row.
 * forcePropertyUpdate writes the edits of the current preset to its file, and forcePropertyDispose
 * drops the cached preset.
 */
#include "layout/ui/AreaListPanel.h"

#include "layout/ui/AbPrintAreaPanel.h"

#include "printsettings/AbPropArea.h"
#include "printsettings/PrintAreaControler.h"

#include "editor/EditorControler.h"

#include "jobmodel/XmlAreaF.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/ListPaneFactory.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/TextFieldFactory.h"

#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringListModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace kelp::layout {

using foundation::MsgLocalizer;
using printsettings::AbPropArea;

AreaListPanel::AreaListPanel(AbPrintAreaPanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrArea(mediator)
{
    // Null when the editor's controller is of another type; the list then stays empty and update
    // ignores its events.
    i_ctlrArea = dynamic_cast<printsettings::PrintAreaControler *>(
        editor::EditorControler::getInstance().getPrintAreaControler());
    _buildPanel();
    // Needs the list widget, so it has to follow _buildPanel.
    _initList();
}

AreaListPanel::~AreaListPanel() = default;

void AreaListPanel::_createComponents()
{
    i_lblArea = gui::LabelFactory::getInstance()->create(QString::fromLatin1(LBL_AREA));
    i_lstArea = gui::ListPaneFactory::getInstance()->create(QString::fromLatin1(LST_AREA), this, 6);
    i_btnDel = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_DEL), this);
    i_txtFile = gui::TextFieldFactory::getInstance()->create(QString::fromLatin1(TXT_FILE));
    i_btnAdd = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_ADD), this);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{i_lblArea, i_lstArea, i_btnDel, i_txtFile, i_btnAdd})
        i_mprCmp.addComponent(widget);
}

void AreaListPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_lblArea, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(i_lstArea, 1, 0, 1, 2);
    grid->addWidget(i_btnDel, 2, 1, Qt::AlignRight);
    grid->addWidget(i_txtFile, 3, 0);
    grid->addWidget(i_btnAdd, 3, 1, Qt::AlignRight);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
}

void AreaListPanel::update(QObject *source, const gui::ComponentEvent &)
{
    // The handlers below use i_ctlrArea without testing it and rely on this check.
    if (!source || !i_ctlrArea)
        return;
    try {
        if (source == i_lstArea->getList() || source == i_lstArea)
            _processSelectionChanged();
        else if (source == i_btnDel)
            _processRemoveActionPerformed();
        else if (source == i_btnAdd)
            _processAddActionPerformed();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AreaListPanel::_initList()
{
    gui::StoppableList *list = i_lstArea->getList();
    // Replacing the strings resets the model and with it the selection. With the listener stopped
    // this is not taken for the operator's choice, so callers select a row again afterwards.
    list->stopListener();
    auto *model = qobject_cast<QStringListModel *>(list->model());
    if (model)
        model->setStringList(i_ctlrArea ? i_ctlrArea->getPropertyIterator() : QStringList());
    list->startListener();
}

// Returns the listed spelling of a name that differs only in case, so "a4" becomes "A4" when that
// is listed; an unknown name comes back unchanged.
QString AreaListPanel::_listedName(const QString &name) const
{
    if (!i_ctlrArea)
        return name;
    for (const QString &listed : i_ctlrArea->getPropertyIterator())
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return listed;
    return name;
}

// Accepts a name only if its file would lie directly in the preset folder. If the path carries the
// name as typed, "../x" fails on the folder, and "./x" passes that test but fails on the file
// name, which is then "x" plus the extension and not "./x" plus the extension.
bool AreaListPanel::_isInsideFolder(const QString &name) const
{
    if (!i_ctlrArea || name.isEmpty())
        return false;
    const QFileInfo file(i_ctlrArea->getPropertyPath(name));
    const QString folder = QFileInfo(i_ctlrArea->getPropertyDir()).absoluteFilePath();
    return QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(folder) &&
           file.fileName() == name + QLatin1Char('.') +
                                  QLatin1String(printsettings::AbAdjustControler::FILE_EXTENSION);
}

void AreaListPanel::_select(const QString &name)
{
    auto *model = qobject_cast<QStringListModel *>(i_lstArea->getList()->model());
    if (!model)
        return;
    const QStringList names = model->stringList();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) {
            gui::StoppableList *list = i_lstArea->getList();
            // Selecting the current row again is skipped, so a redisplay does not reload the
            // preset. A name that is not listed leaves the selection as it was.
            if (list->getSelectedIndex() != i)
                list->setCurrentIndex(model->index(static_cast<int>(i)));
            return;
        }
    }
}

void AreaListPanel::_selectList()
{
    if (!i_prmArea || !i_ctlrArea)
        return;
    // An empty name is replaced in the parameters themselves, so merely displaying the panel can
    // set the default preset.
    if (i_prmArea->getPrintAreaName().isEmpty())
        i_prmArea->setPrintAreaName(i_ctlrArea->getDefaultPropertyName());
    _select(i_prmArea->getPrintAreaName());
}

void AreaListPanel::forceDisp()
{
    _selectList();
}

void AreaListPanel::_processSelectionChanged()
{
    auto *model = qobject_cast<QStringListModel *>(i_lstArea->getList()->model());
    const int row = i_lstArea->getList()->getSelectedIndex();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    const QString name = model->stringList().at(row);
    if (i_prmArea)
        i_prmArea->setPrintAreaName(name);
    // Unsaved edits of the preset left are dropped.
    if (!i_sLastProp.isEmpty())
        i_ctlrArea->disposeProperty(i_sLastProp);
    // Set only after the old name has been disposed of. When the same preset is selected again, it
    // is therefore dropped first and then fetched anew.
    i_sLastProp = name;
    i_propArea = i_ctlrArea->getProperty(name);
    // The mediator gets a raw pointer; i_propArea is what keeps the preset alive behind it.
    i_mdtrArea->reportPropertySelectionChanged(i_propArea.get());
    _setEnabled();
}

void AreaListPanel::_processAddActionPerformed()
{
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    if (!i_ctlrArea->checkPropertyCount()) {
        editor.showAdvice(MsgLocalizer::getString(QStringLiteral("AJ0_PRP005_MAX_OVER")));
        return;
    }
    QString name = i_txtFile->text();
    if (i_ctlrArea->isReadonlyProperty(name)) {
        editor.showAdvice(MsgLocalizer::getString(QStringLiteral("EJ0_PRP003_CANT_USE")));
        return;
    }
    foundation::STRING message;
    if (!i_ctlrArea->checkPropertyName(message, name)) {
        editor.showWarning(message.getString());
        return;
    }
    // A leading dot would make a hidden file that the folder's listing never shows again.
    if (name.startsWith(QLatin1Char('.'))) {
        editor.showWarning(MsgLocalizer::getFormatString(QStringLiteral("EJ1_PRP002_INVALID_CHAR"),
                                                         QVariantList{QStringLiteral(".")}));
        return;
    }
    // "A4" and "a4" are one preset: the spelling on disk is kept.
    const bool existed = i_ctlrArea->isExistProperty(name);
    if (existed)
        name = _listedName(name);
    if (!_isInsideFolder(name)) {
        editor.showWarning(MsgLocalizer::getFormatString(QStringLiteral("EJ1_PRP002_INVALID_CHAR"),
                                                         QVariantList{name}));
        return;
    }
    if (existed) {
        const QString question =
            MsgLocalizer::getFormatString(QStringLiteral("IJ1_FLE004_EXIST"), QVariantList{name}) +
            QLatin1Char('\n') + MsgLocalizer::getString(QStringLiteral("CJ0_FLE005_OVERWRITE"));
        if (foundation::MsgIssue::warningYesNo(this, question) != foundation::MsgIssue::YES_OPTION)
            return;
    }
    std::shared_ptr<AbPropArea> created = i_ctlrArea->newProperty(name);
    if (!created)
        return;
    // The mediator sees the new preset before it is saved, so the values it fills in go into the
    // file.
    i_mdtrArea->reportNewPropertyCreated(*created);
    if (!i_ctlrArea->saveProperty(name)) {
        if (existed) {
            // The file on disk keeps the old values; the cache forgets the new ones.
            i_ctlrArea->disposeProperty(name);
            // When the overwritten preset is also the current one, i_propArea may no longer be the
            // cached object, so it is fetched again and reported.
            if (i_propArea && i_sLastProp.compare(name, Qt::CaseInsensitive) == 0) {
                i_propArea = i_ctlrArea->getProperty(i_sLastProp);
                i_mdtrArea->reportPropertySelectionChanged(i_propArea.get());
            }
        } else if (!i_ctlrArea->removeProperty(name)) {
            i_ctlrArea->disposeProperty(name);
        }
        return;
    }
    // The preset being left is disposed of, but not when it is the one just saved, since that
    // would drop the copy that now becomes current.
    if (!i_sLastProp.isEmpty() && i_sLastProp.compare(name, Qt::CaseInsensitive) != 0)
        i_ctlrArea->disposeProperty(i_sLastProp);
    i_sLastProp = name;
    i_propArea = created;
    i_mdtrArea->reportPropertySelectionChanged(i_propArea.get());
    // The name must be stored before _selectList, which picks the row by it.
    if (i_prmArea)
        i_prmArea->setPrintAreaName(name);
    _initList();
    _selectList();
    _setEnabled();
    editor.showPresetAdded(name);
}

void AreaListPanel::_processRemoveActionPerformed()
{
    auto *model = qobject_cast<QStringListModel *>(i_lstArea->getList()->model());
    const int row = i_lstArea->getList()->getSelectedIndex();
    if (!model || row < 0 || row >= model->rowCount())
        return;
    const QString name = model->stringList().at(row);
    if (!_isInsideFolder(name))
        return;
    // While i_propArea is empty, forcePropertyUpdate saves nothing and so cannot write the file
    // back during the removal. kept holds the object until the end of the method, past the report
    // that gives the mediator its replacement.
    std::shared_ptr<AbPropArea> kept = i_propArea;
    i_propArea.reset();
    if (!i_ctlrArea->removeProperty(name)) {
        // Still the current preset: later edits are still written.
        i_propArea = kept;
        _setEnabled();
        return;
    }
    const QString def = i_ctlrArea->getDefaultPropertyName();
    if (i_prmArea)
        i_prmArea->setPrintAreaName(def);
    // The default preset becomes current before the list is rebuilt, so a selection event raised
    // by _selectList no longer refers to the deleted name.
    i_sLastProp = def;
    i_propArea = i_ctlrArea->getProperty(def);
    i_mdtrArea->reportPropertySelectionChanged(i_propArea.get());
    _initList();
    _selectList();
    _setEnabled();
}

// Returns true also when there is nothing to write: no current preset, one not marked removable,
// or a name outside the folder. False therefore comes only from a save that failed.
bool AreaListPanel::forcePropertyUpdate()
{
    if (!i_propArea || !i_propArea->getBoolean(QString::fromLatin1(AbPropArea::KEY_REMOVABLE)))
        return true;
    if (!_isInsideFolder(i_sLastProp))
        return true;
    return i_propArea->saveProperty();
}

void AreaListPanel::forcePropertyDispose()
{
    if (i_ctlrArea && i_prmArea && !i_prmArea->getPrintAreaName().isEmpty())
        i_ctlrArea->disposeProperty(i_prmArea->getPrintAreaName());
}

// Deleting follows the current preset's removable flag, so this must run whenever i_propArea
// changes.
void AreaListPanel::_setEnabled()
{
    i_btnDel->setEnabled(i_propArea &&
                         i_propArea->getBoolean(QString::fromLatin1(AbPropArea::KEY_REMOVABLE)));
}

} // namespace kelp::layout
