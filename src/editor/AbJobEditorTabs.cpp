// The job editor window's tabs: made at the open or when first shown, in the room they took.
#include "editor/AbJobEditorWindow.h"
#include "editor/AbJobEditorParts.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobLister.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/EditorTabFactory.h"
#include "editor/EditorTabRooms.h"
#include "editor/IfDeviceProfileRelatedColleague.h"
#include "editor/IfEditorTabs.h"
#include "editor/IfImageEditPane.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfPrintMarginRelatedColleague.h"
#include "editor/IfPropertyManagedColleague.h"
#include "editor/IfSpecialColorsetRelatedColleague.h"
#include "editor/ImageEditPrnStatListener.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/JobInfo.h"

#include "conditions/AbEditableConditionControler.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/AbPrnStatControler.h"
#include "settings/ClProfileControler.h"
#include "settings/CmykProfileControler.h"
#include "settings/DeviceProfile.h"
#include "settings/IfPrintAreaControler.h"
#include "settings/SpProfileControler.h"

#include "printsettings/AbAdjustControler.h"
#include "printsettings/ColorReplaceControler.h"
#include "printsettings/DeviceAdjustControler.h"
#include "printsettings/SpecialColorAdjustControler.h"
#include "settings/AbPropModel.h"
#include "settings/PrinterEnv.h"
#include "settings/PropEditorWindow.h"
#include "settings/RgbProfileControler.h"
#include "settings/PropVersion.h"
#include "settings/XmlEnv.h"

#include "gui/ResourceLoader.h"
#include "gui/ui/AbMappablePanel.h"
#include "gui/ui/GuidancePane.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/IfColorAdjustControler.h"
#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/monitors/MemStatControler.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/TitleUtil.h"
#include "foundation/values/UnitUtil.h"
#include "settings/StoredBounds.h"
#include "gui/ui/WindowSizing.h"
#include "gui/ui/WheelFocusGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRectF>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>

namespace kelp::editor {

namespace {

// The colour and conditions tabs are hidden at the open; they are made on first use.
bool isDeferredKey(const QString &key)
{
    return key == QLatin1String(AbJobEditor::PNL_COLOR_EDIT) ||
           key == QLatin1String(AbJobEditor::PNL_CONDITIONS);
}

// The room a tab takes in the tab pane: what the pane and the window's limits and first size are
// made of.
using TabRoom = EditorTabRooms::Room;

TabRoom roomOf(const QWidget &tab)
{
    const QSizePolicy policy = tab.sizePolicy();
    TabRoom room;
    room.oMinimumHint = tab.minimumSizeHint();
    room.oMinimum = tab.minimumSize();
    room.oMaximum = tab.maximumSize();
    room.oHint = tab.sizeHint();
    room.iHorizontalPolicy = int(policy.horizontalPolicy());
    room.iVerticalPolicy = int(policy.verticalPolicy());
    room.iHorizontalStretch = policy.horizontalStretch();
    room.iVerticalStretch = policy.verticalStretch();
    room.iControlType = int(policy.controlType());
    room.bHeightForWidth = policy.hasHeightForWidth();
    room.bWidthForHeight = policy.hasWidthForHeight();
    room.bRetainSizeWhenHidden = policy.retainSizeWhenHidden();
    return room;
}

QSizePolicy policyOf(const TabRoom &room)
{
    QSizePolicy policy(QSizePolicy::Policy(room.iHorizontalPolicy),
                       QSizePolicy::Policy(room.iVerticalPolicy),
                       QSizePolicy::ControlType(room.iControlType));
    policy.setHorizontalStretch(room.iHorizontalStretch);
    policy.setVerticalStretch(room.iVerticalStretch);
    policy.setHeightForWidth(room.bHeightForWidth);
    policy.setWidthForHeight(room.bWidthForHeight);
    policy.setRetainSizeWhenHidden(room.bRetainSizeWhenHidden);
    return policy;
}

// The colour or conditions tab of one class and key, edit mode and printer number.
QString tabRoomKey(const QString &className, const QString &key, int editMode)
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(className, key)
        .arg(editMode)
        .arg(EditorControler::getInstance().getPrinterNo());
}

// The model of the editor's printer: a printer number can be registered again as another model.
QString tabRoomModel()
{
    const std::shared_ptr<const settings::PrinterEnv> printer =
        EditorControler::getInstance().getPrinter();
    return printer ? printer->getCode() + QLatin1Char('/') + printer->getSubCode() : QString();
}

// What the tabs' room depends on besides the tab and the printer: the program (another version
// or build is another executable), Qt, the style and style sheet, the application font, the
// language of the localised texts, and the screen's logical resolution and pixel ratio that fonts
// and the style's metrics are scaled by.
QString tabRoomEnvironment()
{
    static const QString c_sProgram = [] {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        return QStringLiteral("%1 %2 %3")
            .arg(program.fileName())
            .arg(program.size())
            .arg(program.lastModified().toMSecsSinceEpoch());
    }();
    const QStyle *style = QApplication::style();
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QStringList parts{
        c_sProgram,
        QString::fromLatin1(qVersion()),
        style ? style->name() : QString(),
        QString::number(qHash(qApp->styleSheet(), 0)),
        QApplication::font().toString(),
        QLocale().name() + QLatin1Char(' ') + foundation::AppStat::getInstance().getVendor(),
        screen ? QStringLiteral("%1 %2 %3")
                     .arg(screen->logicalDotsPerInchX())
                     .arg(screen->logicalDotsPerInchY())
                     .arg(screen->devicePixelRatio())
               : QString()};
    return parts.join(QLatin1Char('\n'));
}

// A page of the tab pane whose tab is made when first shown or needed: the maker registered at
// the open, the edit mode as it was then, and the room the tab takes.
class DeferredTabPage final : public QWidget {
public:
    DeferredTabPage(EditorTabFactory::Maker maker, const QString &key, int editMode,
                    const QString &roomKey, const TabRoom &room)
        : oMaker(std::move(maker)), iEditMode(editMode), sRoomKey(roomKey), oRoom(room)
    {
        setObjectName(key);
        setMinimumSize(room.oMinimum);
        setMaximumSize(room.oMaximum);
        setSizePolicy(policyOf(room));
    }
    QSize minimumSizeHint() const override { return oRoom.oMinimumHint; }
    QSize sizeHint() const override { return oRoom.oHint; }

    const EditorTabFactory::Maker oMaker;
    const int iEditMode;
    const QString sRoomKey;
    const TabRoom oRoom;
};

} // namespace

namespace jobeditor {

// The room the tab takes now is the one later stand-ins take, in this process and the next.
void learnTabRoom(const QString &roomKey, const QWidget &tab)
{
    EditorTabRooms::getInstance().learn(roomKey, tabRoomModel(), tabRoomEnvironment(),
                                        roomOf(tab));
}

} // namespace jobeditor

void AbJobEditor::_replaceFirstTab(const QString &className, const QString &key)
{
    const QSignalBlocker quiet(i_tpFunc);
    QWidget *old = i_tpFunc->count() > 0 ? i_tpFunc->widget(0) : nullptr;
    const bool oldIsPane =
        old && (old == i_pnlImageEdit.data() || old == i_pnlTileEdit.data());
    if (oldIsPane) {
        if (auto *pane = dynamic_cast<IfImageEditPane *>(old))
            pane->updateProperty();
        else if (auto *tile = dynamic_cast<IfTileEditPane *>(old))
            tile->updateProperty();
        i_tpFunc->removeTab(0);
        if (auto *colleague = dynamic_cast<IfJobEditorColleague *>(old))
            i_collJobEditor_l.removeAll(colleague);
        if (auto *colleague = dynamic_cast<IfDeviceProfileRelatedColleague *>(old))
            i_collProfRel_l.removeAll(colleague);
        i_lsnrImgEdtPrnStat->clearPrnStatRelatedObjects();
        if (old == i_pnlImageEdit.data())
            i_pnlImageEdit = nullptr;
        else
            i_pnlTileEdit = nullptr;
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
        foundation::MemStatControler::getInstance().invokeGc();
    }
    QWidget *tab = EditorTabFactory::create(className, *this, key, i_iEditMode);
    if (!tab)
        return;
    tab->setObjectName(key);
    i_tpFunc->insertTab(0, tab, editorLiteral(key));
    if (auto *colleague = dynamic_cast<IfJobEditorColleague *>(tab))
        i_collJobEditor_l.prepend(colleague);
    if (auto *colleague = dynamic_cast<IfDeviceProfileRelatedColleague *>(tab))
        i_collProfRel_l.prepend(colleague);
    if (key == QLatin1String(PNL_IMG_EDIT)) {
        i_pnlImageEdit = tab;
        if (auto *pane = dynamic_cast<IfImageEditPane *>(tab))
            pane->loadProperty();
    } else {
        i_pnlTileEdit = tab;
        if (auto *tile = dynamic_cast<IfTileEditPane *>(tab))
            tile->loadProperty();
    }
}

void AbJobEditor::_createTabs()
{
    const QSignalBlocker quiet(i_tpFunc);
    for (const auto &[className, key] : _getTabClasses())
        _createTab(className, key);
}

QWidget *AbJobEditor::_createTab(const QString &className, const QString &key)
{
    // A tab no one registered is left out (and reported) at once, as the others are.
    const QString roomKey = isDeferredKey(key) ? tabRoomKey(className, key, i_iEditMode) : QString();
    const std::optional<TabRoom> room =
        roomKey.isEmpty() ? std::nullopt
                          : EditorTabRooms::getInstance().find(roomKey, tabRoomModel(),
                                                               tabRoomEnvironment());
    if (room)
        if (EditorTabFactory::Maker maker = EditorTabFactory::makerOf(className)) {
            auto *page = new DeferredTabPage(std::move(maker), key, i_iEditMode, roomKey, *room);
            i_tpFunc->addTab(page, editorLiteral(key));
            return page;
        }
    QWidget *tab = EditorTabFactory::create(className, *this, key, i_iEditMode);
    if (!tab)
        return nullptr;
    if (!roomKey.isEmpty())
        i_oTabRoom_l.append({tab, roomKey});
    tab->setObjectName(key);
    i_tpFunc->addTab(tab, editorLiteral(key));
    if (auto *colleague = dynamic_cast<IfJobEditorColleague *>(tab))
        i_collJobEditor_l.append(colleague);
    if (auto *colleague = dynamic_cast<IfDeviceProfileRelatedColleague *>(tab))
        i_collProfRel_l.append(colleague);
    _keepTab(key, tab);
    return tab;
}

void AbJobEditor::_keepTab(const QString &key, QWidget *tab)
{
    if (key == QLatin1String(PNL_IMG_EDIT))
        i_pnlImageEdit = tab;
    else if (key == QLatin1String(PNL_COLOR_EDIT))
        i_pnlColorEdit = tab;
    else if (key == QLatin1String(PNL_CONDITIONS))
        i_pnlConditions = tab;
    else if (key == QLatin1String("pl___t203"))
        i_pnlTileEdit = tab;
    else if (key == QLatin1String("pl___p500"))
        i_pnlPrintArea = tab;
}

QWidget *AbJobEditor::_buildDeferredTab(int index)
{
    auto *page = i_tpFunc ? dynamic_cast<DeferredTabPage *>(i_tpFunc->widget(index)) : nullptr;
    if (!page)
        return i_tpFunc ? i_tpFunc->widget(index) : nullptr;
    const QSignalBlocker quiet(i_tpFunc);
    const bool current = i_tpFunc->currentIndex() == index;
    const QString key = page->objectName();
    const QString roomKey = page->sRoomKey;
    QWidget *tab = EditorTabFactory::make(page->oMaker, *this, key, page->iEditMode);
    if (tab) {
        // In the stand-in's place: put in before it (the stand-in stays the current page), made
        // current, then the stand-in taken out.
        tab->setObjectName(key);
        i_tpFunc->insertTab(index, tab, i_tpFunc->tabText(index));
        if (current)
            i_tpFunc->setCurrentIndex(index);
        i_tpFunc->removeTab(index + 1);
    } else {
        i_tpFunc->removeTab(index);
    }
    delete page;
    // The colleagues in tab order, as when every tab is made at the open.
    i_collJobEditor_l.clear();
    i_collProfRel_l.clear();
    for (int i = 0; i < i_tpFunc->count(); ++i) {
        if (auto *colleague = dynamic_cast<IfJobEditorColleague *>(i_tpFunc->widget(i)))
            i_collJobEditor_l.append(colleague);
        if (auto *colleague = dynamic_cast<IfDeviceProfileRelatedColleague *>(i_tpFunc->widget(i)))
            i_collProfRel_l.append(colleague);
    }
    if (!tab) {
        if (current)
            _disp();
        return i_tpFunc->widget(index);
    }
    _keepTab(key, tab);
    // As the open does for the tabs it makes: the tab's settings, then its documents.
    if (auto *panel = dynamic_cast<gui::AbMappablePanel *>(tab))
        panel->loadProperty();
    if (!i_bTargeted)
        return tab;
    if (tab == i_pnlColorEdit.data()) {
        if (auto *colour = dynamic_cast<IfColorEditTab *>(tab))
            colour->forceSetTarget(i_lstrEditJob->getJobs(), i_prmPrint.get());
    } else if (tab == i_pnlConditions.data()) {
        if (auto *conditions = dynamic_cast<IfConditionsTab *>(tab))
            conditions->forceSetTarget(i_prmPrint.get());
    }
    // The room it takes now is the one the next stand-in takes.
    tab->ensurePolished();
    learnTabRoom(roomKey, *tab);
    return tab;
}

void AbJobEditor::forgetTabRooms()
{
    EditorTabRooms::getInstance().forgetInstallation();
}

void AbJobEditor::forgetTabRoomsOfProcess()
{
    EditorTabRooms::getInstance().forgetProcess();
}

void AbJobEditor::_buildDeferredTabs()
{
    QList<QPointer<QWidget>> pages;
    for (int i = 0; i_tpFunc && i < i_tpFunc->count(); ++i)
        if (dynamic_cast<DeferredTabPage *>(i_tpFunc->widget(i)))
            pages.append(i_tpFunc->widget(i));
    // One made may have made the next already (a report it sends on its way).
    for (const QPointer<QWidget> &page : pages)
        if (page)
            _buildDeferredTab(i_tpFunc->indexOf(page));
}

} // namespace kelp::editor
