#include "editor/AbJobEditorWindow.h"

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

#include "foundation/AppLogger.h"
#include "foundation/AppStat.h"
#include "foundation/ExceptionUtil.h"
#include "foundation/IfColorAdjustControler.h"
#include "foundation/InkLiteral.h"
#include "foundation/LiteralLocalizer.h"
#include "foundation/LogLevel.h"
#include "foundation/Logger.h"
#include "foundation/MemStatControler.h"
#include "foundation/MethodLiteral.h"
#include "foundation/MsgIssue.h"
#include "foundation/MsgLocalizer.h"
#include "foundation/RectDouble.h"
#include "foundation/SimpleExceptionHandler.h"
#include "foundation/TitleUtil.h"
#include "foundation/UnitUtil.h"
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

using foundation::MsgIssue;

// The end of a save, for waits off the GUI thread (AbJobEditor::waitForSave).
std::mutex g_saveEndLock;
std::condition_variable g_saveEnded;

QString editorText(const char *key, const QVariantList &args = {})
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), args);
}

QString editorLiteral(const QString &componentKey)
{
    const QString text = componentKey.size() >= 9 ? componentKey.mid(5, 4) : QString();
    return text.isEmpty() ? QString() : foundation::LiteralLocalizer::getString(text);
}

void logEditor(const foundation::LogLevel &level, const QString &text)
{
    if (foundation::Logger *logger = foundation::AppLogger::getLogger())
        logger->log(level, text);
}

QRectF editorRect(const foundation::RectDouble &r)
{
    return QRectF(r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// The components of the frame that implement the interface, in key order.
template <class If> QList<If *> editorColleagues(const QObject &root)
{
    QMap<QString, If *> found;
    for (QObject *child : root.findChildren<QObject *>()) {
        if (If *colleague = dynamic_cast<If *>(child))
            found.insert(child->objectName() + QString::number(quintptr(child)), colleague);
    }
    return found.values();
}

// The keyed tabs of the tab pane in key order, leaving out those the editor loads and stores
// through their own interface (image and tile panes, print-area tab).
QList<gui::AbMappablePanel *> editorKeyedTabs(const QTabWidget *tabs,
                                              std::initializer_list<const QObject *> ownCalls)
{
    QMap<QString, gui::AbMappablePanel *> found;
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        QWidget *tab = tabs->widget(i);
        if (std::find(ownCalls.begin(), ownCalls.end(), tab) != ownCalls.end())
            continue;
        if (auto *panel = dynamic_cast<gui::AbMappablePanel *>(tab))
            found.insert(tab->objectName() + QString::number(quintptr(tab)), panel);
    }
    return found.values();
}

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

// The room the tab takes now is the one later stand-ins take, in this process and the next.
void learnTabRoom(const QString &roomKey, const QWidget &tab)
{
    EditorTabRooms::getInstance().learn(roomKey, tabRoomModel(), tabRoomEnvironment(),
                                        roomOf(tab));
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

AbJobEditor::AbJobEditor(const QString &layoutSubDir, const QStringList *jobSubDirs)
    : QMainWindow(nullptr), foundation::AbJobEditor(layoutSubDir), i_sLayoutSubDir(layoutSubDir)
{
    if (jobSubDirs) {
        i_sAddJob_l = *jobSubDirs;
        i_bAddJobs = true;
    }
    setObjectName(QStringLiteral("JobEditor"));
}

AbJobEditor::~AbJobEditor()
{
    // Editors made through ModelJobEditor have joined already.
    joinSaver();
}

void AbJobEditor::_initJobEditor()
{
    i_lstrEditJob = std::make_unique<EditJobLister>();
    i_collJobEditor_l.clear();
    i_collProfRel_l.clear();
    i_bOk = false;
    i_lsnrImgEdtPrnStat = std::make_unique<ImageEditPrnStatListener>();
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    const int unit = env ? env->getLengthUnit() : 0;
    i_dRoundMargin = unit == 0 ? 0.005 : unit == 1 ? 0.127 : 0.0;
    i_ctlrDir = _getDirControler();
}

void AbJobEditor::_open()
{
    _initJobEditor();
    installEventFilter(new EditorWindowAdapter(*this));
    try {
        if (!i_ctlrDir)
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("no job folders"));
        std::shared_ptr<jobstore::LayoutDir> layout = i_ctlrDir->getLayoutDir(i_sLayoutSubDir);
        if (!layout)
            foundation::ExceptionUtil::abnormalReturn(i_sLayoutSubDir);
        if (jobmodel::XmlPrint *print = layout->getPrintParam())
            i_prmPrint.reset(static_cast<jobmodel::XmlPrint *>(print->clone().release()));
        if (jobmodel::AbXmlArea *area = layout->getAreaParam())
            i_prmArea.reset(static_cast<jobmodel::AbXmlArea *>(area->clone().release()));
        if (jobmodel::XmlLayout *document = layout->getLayoutParam())
            i_prmLayout.reset(static_cast<jobmodel::XmlLayout *>(document->clone().release()));
        if (!i_prmPrint || !i_prmArea || !i_prmLayout)
            foundation::ExceptionUtil::abnormalReturn(i_sLayoutSubDir);
        for (const auto &position : i_prmLayout->queryJobIterator()) {
            _putUnderEdit(position->getSubDir());
        }
        if (i_bAddJobs)
            _addJobDir(i_sAddJob_l);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    _setEditMode();

    // The frame: logo, tabs over the guidance and buttons, progress bar.
    auto *central = new QWidget(this);
    auto *grid = new QGridLayout(central);
    auto *logo = new QLabel(central);
    logo->setObjectName(QLatin1String(LBL_LOGO));
    if (const std::optional<QImage> image = gui::ResourceLoader::getInstance().getLogoImage(
            foundation::AppStat::getInstance().getVendor()))
        logo->setPixmap(QPixmap::fromImage(*image));
    grid->addWidget(logo, 0, 0, Qt::AlignRight);
    i_ppEditor = new QSplitter(Qt::Vertical, central);
    i_ppEditor->setObjectName(QLatin1String(SPL_EDITOR));
    i_tpFunc = new QTabWidget(i_ppEditor);
    i_tpFunc->setObjectName(QLatin1String(TAB_FUNC));
    auto *bottom = new QWidget(i_ppEditor);
    auto *bottomGrid = new QGridLayout(bottom);
    bottomGrid->setContentsMargins(0, 0, 0, 0);
    i_pnlGuidance = new EditorGuidancePanel(*this);
    i_pnlEditorGnrl = new EditorGeneralPanel(*this);
    i_pnlEditorGnrl->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    bottomGrid->addWidget(i_pnlGuidance, 0, 0);
    bottomGrid->addWidget(i_pnlEditorGnrl, 0, 1, Qt::AlignRight);
    bottomGrid->setColumnStretch(0, 1);
    i_ppEditor->addWidget(i_tpFunc);
    i_ppEditor->addWidget(bottom);
    i_ppEditor->setStretchFactor(0, 1);
    grid->addWidget(i_ppEditor, 1, 0);
    grid->setRowStretch(1, 1);
    i_pbProc = new QProgressBar(central);
    i_pbProc->setObjectName(QLatin1String(PRB_PROC));
    i_pbProc->setRange(0, 1);
    i_pbProc->setTextVisible(false);
    grid->addWidget(i_pbProc, 2, 0);
    setCentralWidget(central);
    _createTabs();
    // Scrolling the editing columns with the wheel never changes a value under the pointer.
    gui::WheelFocusGuard::guard(*this);
    connect(i_tpFunc, &QTabWidget::currentChanged, this, [this](int index) {
        _buildDeferredTab(index);
        _disp();
    });
    const int printerNo = EditorControler::getInstance().getPrinterNo();
    const bool layered = i_prmLayout && i_prmLayout->getGroupKind().value_or(0) == 2;
    setWindowTitle(layered ? foundation::TitleUtil::getLayeredEditorWindowTitle(printerNo)
                           : foundation::TitleUtil::getEditorWindowTitle(
                                 printerNo, EditorControler::getInstance().getMethod()));
    if (std::shared_ptr<const settings::PrinterEnv> printer =
            EditorControler::getInstance().getPrinter())
        if (const std::optional<QImage> icon = gui::ResourceLoader::getInstance().getModelIconImage(
                printer->getCode(), printer->getSubCode()))
            setWindowIcon(QIcon(QPixmap::fromImage(*icon)));
    _loadProperty();
    _setPrnStatListeners();

    if (gui::GuidancePane *pane = i_pnlGuidance->forceGetGuidance())
        pane->clear();
    // A repair that fails is reported; the editor still opens (its jobs are marked as being
    // edited and only the close puts them back), and Update refuses what is still missing.
    try {
        _checkProfileInstalled();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    _checkPropExist(true);
    _setTarget();
    i_bTargeted = true;
    _arrangementAddJob(i_sAddJob_l);
    _addPrnStatListeners();
    _disp();
    foundation::MemStatControler::getInstance().refreshStatus();
    show();
    // The room of the tabs made at this open, shown and targeted, for the next open's stand-ins.
    for (const auto &[tab, roomKey] : std::as_const(i_oTabRoom_l))
        if (tab)
            learnTabRoom(roomKey, *tab);
    i_oTabRoom_l.clear();
    // The divider once the frame is laid out, so it keeps the height it was closed with.
    const QList<int> sizes = i_ppEditor->sizes();
    const int total = sizes.size() == 2 ? sizes.at(0) + sizes.at(1) : 0;
    if (i_iSplit > 0 && i_iSplit < total)
        i_ppEditor->setSizes({i_iSplit, total - i_iSplit});
}

void AbJobEditor::_loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    const auto value = [&settings](const char *key, int fallback) {
        const QString name = QString::fromLatin1(key);
        return settings.containsKey(name) ? settings.getInteger(name) : fallback;
    };
    const int width = std::max(value("Width", 900), 200);
    const int height = std::max(value("Height", 750), 200);
    gui::WindowSizing::apply(*this, QRect(value("X", 0), value("Y", 0), width, height),
                             settings::StoredBounds::isStored(settings));
    i_iSplit = value("EditorSplit", 610);
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->loadProperty();
    if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
        tile->loadProperty();
    if (auto *area = dynamic_cast<IfPrintAreaTab *>(i_pnlPrintArea.data()))
        area->loadProperty();
    for (gui::AbMappablePanel *tab :
         editorKeyedTabs(i_tpFunc, {i_pnlImageEdit, i_pnlTileEdit, i_pnlPrintArea}))
        tab->loadProperty();
}

void AbJobEditor::_setPrnStatListeners()
{
    if (i_iEditMode == JOB_EDIT_MODE_TILE) {
        if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
            tile->forceSetPrnStatListener(i_lsnrImgEdtPrnStat.get());
    } else if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data())) {
        pane->forceSetPrnStatListener(i_lsnrImgEdtPrnStat.get());
    }
}

void AbJobEditor::_addPrnStatListeners()
{
    _removePrnStatListeners();
    if (settings::AbPrnStatControler *status = EditorControler::getInstance().getPrnStatControler())
        status->addPrnStatListener(i_lsnrImgEdtPrnStat.get(), this);
}

void AbJobEditor::_removePrnStatListeners()
{
    if (settings::AbPrnStatControler *status = EditorControler::getInstance().getPrnStatControler())
        status->removePrnStatListener(i_lsnrImgEdtPrnStat.get());
}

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

void AbJobEditor::_setTarget()
{
    const JobList jobs = i_lstrEditJob->getJobs();
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceSetTarget(i_prmPrint.get(), i_prmArea.get(), jobs);
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(jobs, i_prmPrint.get());
    if (auto *tab = dynamic_cast<IfConditionsTab *>(i_pnlConditions.data()))
        tab->forceSetTarget(i_prmPrint.get());
}

void AbJobEditor::_arrangementAddJob(const QStringList &jobSubDirs)
{
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceArrangementAddJob(jobSubDirs);
}

void AbJobEditor::_putUnderEdit(const QString &subDir)
{
    std::shared_ptr<jobstore::JobDir> job = i_ctlrDir->getJobDir(subDir);
    if (!job)
        foundation::ExceptionUtil::abnormalReturn(subDir);
    auto structure = std::make_shared<EditJobStructure>(i_prmPrint.get(), *i_prmLayout, *job);
    // Marked only once it is under edit, so the close puts every marked job back.
    EditorControler::getInstance().addEditingJob(subDir);
    i_lstrEditJob->addJob(structure);
}

void AbJobEditor::_addJobDir(const QStringList &jobSubDirs)
{
    try {
        for (const QString &subDir : jobSubDirs) {
            i_prmLayout->addJob(subDir);
            _putUnderEdit(subDir);
            _checkSpecialColorsetParam(*i_lstrEditJob->getAllJobs().last());
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void AbJobEditor::_checkSpecialColorsetParam(EditJobStructure &job)
{
    jobmodel::XmlEdit *edit = job.getEditParam();
    if (!edit || !i_prmPrint)
        return;
    QList<int> codes;
    for (const settings::InkItem &ink : i_prmPrint->getSpecialInksetColorCodes())
        codes.append(ink.getCode().value_or(0));
    if (i_prmPrint->querySpecialColorset() != 0) {
        if (_IsOnlyClear(codes)) {
            edit->setSpecialInkEmphasis(false);
            edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
            edit->setSpecialColorComposition(false);
        } else if (!_IsContainClear(codes)) {
            edit->setClearComposition(false);
        }
    } else {
        edit->setSpecialInkEmphasis(false);
        edit->setSpecialColorComposition(false);
        edit->setClearComposition(false);
        edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
        edit->setSpecialColorCompositionDensity(std::nullopt);
        edit->setSpecialColorAdjustFile(QString());
    }
    if (codes.isEmpty()) {
        edit->setSpecialInkEmphasisMaxDensity(std::nullopt);
        edit->setSpecialColorCompositionDensity(std::nullopt);
        return;
    }
    QList<std::optional<int>> emphasis;
    QList<std::optional<int>> composition;
    for (int code : codes) {
        if (!_IsContainClear({code}))
            emphasis.append(0);
        composition.append(255);
    }
    edit->setSpecialInkEmphasisMaxDensity(emphasis);
    edit->setSpecialColorCompositionDensity(composition);
}

void AbJobEditor::addJobDir(const QStringList &jobSubDirs)
{
    if (foundation::AppStat::getInstance().isOutOfMemory())
        forceWindowClose();
    _addJobDir(jobSubDirs);
    _notifyAddJob(jobSubDirs);
}

void AbJobEditor::_notifyAddJob(const QStringList &jobSubDirs)
{
    _buildDeferredTabs();
    showInfo(editorText("IJ0_EDT002_ADD_JOB"));
    const JobList jobs = i_lstrEditJob->getJobs();
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceSetTarget(i_prmPrint.get(), i_prmArea.get(), jobs);
    _arrangementAddJob(jobSubDirs);
    _disp(i_pnlImageEdit);
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(jobs, i_prmPrint.get());
    _disp(i_pnlColorEdit);
}

void AbJobEditor::_disp(QWidget *colleague)
{
    if (!i_tpFunc)
        return;
    QWidget *selected = i_tpFunc->currentWidget();
    if (!selected || (colleague && selected != colleague))
        return;
    if (auto *tab = dynamic_cast<IfJobEditorColleague *>(selected))
        tab->forceDisp();
}

template <class Document> std::unique_ptr<Document> AbJobEditor::_cloneOf(const Document &document)
{
    return std::unique_ptr<Document>(static_cast<Document *>(document.clone().release()));
}

// Messages ------------------------------------------------------------------------------------

void AbJobEditor::_message(int kind, const QString &text)
{
    QObject *pane = getGuidance();
    switch (kind) {
    case MsgIssue::KIND_ERROR: MsgIssue::error(pane, text); break;
    case MsgIssue::KIND_WARNING: MsgIssue::warning(pane, text); break;
    case MsgIssue::KIND_ADVICE: MsgIssue::advice(pane, text); break;
    default: MsgIssue::quietInfo(pane, text); break;
    }
}

void AbJobEditor::showError(const QString &text) { _message(MsgIssue::KIND_ERROR, text); }
void AbJobEditor::showWarning(const QString &text) { _message(MsgIssue::KIND_WARNING, text); }
void AbJobEditor::showAdvice(const QString &text) { _message(MsgIssue::KIND_ADVICE, text); }
void AbJobEditor::showQuietInfo(const QString &text) { _message(MsgIssue::KIND_INFO, text); }

void AbJobEditor::showInfo(const QString &text)
{
    MsgIssue::info(getGuidance(), text);
}

QObject *AbJobEditor::getGuidance() const
{
    return i_pnlGuidance ? i_pnlGuidance->forceGetGuidance() : nullptr;
}

void AbJobEditor::_runOnGui(const std::function<void()> &work, bool wait)
{
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, work,
                              wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void AbJobEditor::startProgress()
{
    _runOnGui([this] { i_pbProc->setRange(0, 0); }, false);
}

void AbJobEditor::stopProgress()
{
    _runOnGui([this] { i_pbProc->setRange(0, 1); }, false);
}

void AbJobEditor::setEditorEnabled(bool enabled)
{
    _runOnGui([this, enabled] { setEnabled(enabled); }, false);
}

int AbJobEditor::_askYesNo(const QString &key, const QVariantList &args, bool warning)
{
    int answer = MsgIssue::NO_OPTION;
    const QString text = foundation::MsgLocalizer::getFormatString(key, args);
    _runOnGui(
        [this, &answer, text, warning] {
            answer = warning ? MsgIssue::warningYesNo(this, text) : MsgIssue::infoYesNo(this, text);
        },
        true);
    return answer;
}

// Mediator ------------------------------------------------------------------------------------

void AbJobEditor::reportProfileChanged()
{
    _buildDeferredTabs();
    for (IfDeviceProfileRelatedColleague *colleague : i_collProfRel_l)
        colleague->forceDeviceProfileChanged();
}

void AbJobEditor::reportSpecialColorsetChanged()
{
    _buildDeferredTabs();
    for (auto *colleague : editorColleagues<IfSpecialColorsetRelatedColleague>(*this))
        colleague->forceSpecialColorsetChanged();
}

void AbJobEditor::reportPrintMarginChanged()
{
    _buildDeferredTabs();
    for (auto *colleague : editorColleagues<IfPrintMarginRelatedColleague>(*this))
        colleague->forcePrintMarginChanged();
}

void AbJobEditor::reportJobOrderChanged()
{
    _buildDeferredTabs();
    const JobList jobs = i_lstrEditJob->getJobs();
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceSetTarget(i_prmPrint.get(), i_prmArea.get(), jobs);
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(jobs, i_prmPrint.get());
    _disp();
}

void AbJobEditor::reportEditJobChanged()
{
    _buildDeferredTabs();
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(i_lstrEditJob->getJobs(), i_prmPrint.get());
}

void AbJobEditor::refreshParamRelatedColleague(const void *document)
{
    QWidget *selected = i_tpFunc ? i_tpFunc->currentWidget() : nullptr;
    if (!selected || !document)
        return;
    const DocumentKind kind = _documentKind(document);
    for (QWidget *tab : _relatedTabs(kind)) {
        if (tab && tab == selected) {
            _disp(selected);
            return;
        }
    }
}

AbJobEditor::DocumentKind AbJobEditor::_documentKind(const void *document) const
{
    if (document == i_prmPrint.get())
        return DocumentKind::Print;
    if (document == i_prmArea.get())
        return DocumentKind::Area;
    if (document == i_prmLayout.get())
        return DocumentKind::Layout;
    if (i_lstrEditJob)
        for (const auto &job : i_lstrEditJob->getAllJobs())
            if (document == job->getEditParam())
                return DocumentKind::Edit;
    return DocumentKind::Other;
}

QList<QWidget *> AbJobEditor::_relatedTabs(DocumentKind kind) const
{
    switch (kind) {
    case DocumentKind::Edit: return {i_pnlImageEdit, i_pnlTileEdit, i_pnlColorEdit, i_pnlConditions};
    case DocumentKind::Print: return {i_pnlConditions, i_pnlColorEdit};
    case DocumentKind::Area: return {i_pnlImageEdit, i_pnlTileEdit};
    default: return {};
    }
}

void AbJobEditor::rearrangeJobs()
{
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->forceRearrangeJobs();
}

void AbJobEditor::changeCurrentColleague(QWidget *colleague)
{
    if (i_tpFunc && colleague && i_tpFunc->indexOf(colleague) >= 0)
        i_tpFunc->setCurrentWidget(colleague);
}

void AbJobEditor::reportConditionManager()
{
    auto *conditions = dynamic_cast<conditions::AbEditableConditionControler *>(
        EditorControler::getInstance().getConditionControler());
    if (conditions)
        conditions->createConditionWindow();
}

void AbJobEditor::reportClearGroup()
{
    const JobList jobs = i_lstrEditJob->getJobs();
    JobList selected;
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        selected = pane->forceGetEditingJobs();
    if (jobs.size() <= 1 || selected.isEmpty())
        return;
    bool all = true;
    for (const auto &job : jobs)
        all = all && selected.contains(job);
    if (all) {
        showWarning(editorText("EJ0_EDT045_CLEAR_GROUP_ERROR"));
        return;
    }
    for (const auto &job : selected) {
        job->setClearGroup(true);
        i_prmLayout->removeJob(job->getSubDir());
    }
    showInfo(editorText("IJ0_EDT046_CLEAR_GROUP"));
    reportJobOrderChanged();
}

void AbJobEditor::reportCancelEdit()
{
    forceWindowClose();
}

void AbJobEditor::forceWindowClose()
{
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

// Documents -----------------------------------------------------------------------------------

QList<jobmodel::XmlEdit *> AbJobEditor::getEditingAllEditParams() const
{
    QList<jobmodel::XmlEdit *> result;
    if (i_lstrEditJob)
        for (const auto &job : i_lstrEditJob->getJobs())
            result.append(job->getEditParam());
    return result;
}

QList<jobmodel::XmlEdit *> AbJobEditor::getEditingImageSelectedEditParams() const
{
    JobList jobs;
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        jobs = pane->forceGetEditingJobs();
    else if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
        jobs = tile->forceGetEditingJobs();
    QList<jobmodel::XmlEdit *> result;
    for (const auto &job : jobs)
        result.append(job->getEditParam());
    return result;
}

QList<jobmodel::XmlEdit *> AbJobEditor::getEditingColorSelectedEditParams() const
{
    // The colour tab's choice: the tab made first when it was not yet (GUI thread).
    const_cast<AbJobEditor *>(this)->_buildDeferredTabs();
    QList<jobmodel::XmlEdit *> result;
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        if (std::shared_ptr<EditJobStructure> job = tab->forceGetEditingJob())
            result.append(job->getEditParam());
    return result;
}

jobmodel::XmlEdit *AbJobEditor::getEditingEditParam(const QString &jobSubDir) const
{
    if (i_lstrEditJob)
        for (const auto &job : i_lstrEditJob->getJobs())
            if (job->getSubDir() == jobSubDir)
                return job->getEditParam();
    return nullptr;
}

// Save ----------------------------------------------------------------------------------------

void AbJobEditor::reportUpdateParam()
{
    if (i_bSaving.exchange(true))
        return;
    // The tabs save the presets they opened: every tab is made first, as at the open.
    _buildDeferredTabs();
    startProgress();
    setEnabled(false);
    // The previous save has ended (i_bSaving was clear); its thread is only collected here.
    if (i_oSaver.joinable())
        i_oSaver.join();
    try {
        i_oSaver = std::thread([this] { _runSave(); });
    } catch (...) {  // no thread to be had: nothing was checked or written
        foundation::SimpleExceptionHandler::handleCurrent();
        setEnabled(true);
        stopProgress();
        _endSave();
    }
}

void AbJobEditor::_runSave()
{
    try {
        showQuietInfo(editorText("IJ0_EDT005_CHK_EDIT_RESULT"));
        if (_checkParam())
            _updateParam();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    _runOnGui(
        [this] {
            setEnabled(true);
            stopProgress();
            _endSave();
        },
        false);
}

void AbJobEditor::joinSaver()
{
    if (!i_oSaver.joinable())
        return;
    waitForSave(-1);
    i_oSaver.join();
}

bool AbJobEditor::waitForSave(int timeoutMs)
{
    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    if (QThread::currentThread() != thread()) {
        std::unique_lock lock(g_saveEndLock);
        const auto ended = [this] { return !i_bSaving; };
        if (deadline.isForever()) {
            g_saveEnded.wait(lock, ended);
            return true;
        }
        return g_saveEnded.wait_for(lock, std::chrono::milliseconds(deadline.remainingTime()),
                                    ended);
    }
    // The save's end comes as an event to this thread (it clears i_bSaving here), so the wait
    // sleeps until an event comes; a timer wakes it at the deadline.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (i_bSaving) {
        if (deadline.hasExpired())
            return false;
        if (!deadline.isForever())
            wake.start(std::max<qint64>(1, deadline.remainingTime()));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Run by a posted event (a deferred delete ends in the destructor's join), this wait is
        // not handed an end posted before that event until another event is posted: it is sent
        // here.
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

void AbJobEditor::_endSave()
{
    {
        std::scoped_lock lock(g_saveEndLock);
        i_bSaving = false;
    }
    g_saveEnded.notify_all();
}

bool AbJobEditor::_checkParam()
{
    bool ok = _checkProfileSelection();
    ok = _checkPropExist(false) && ok;
    ok = _checkClearFluid() && ok;
    ok = _checkJobOverlap() && ok;
    if (!ok)
        return false;
    // The print may cut the layout only with the leave given at this Update. The working layout
    // takes the answer only once the checks have passed: a no, or a check failing after the
    // question, leaves it as it was, so that Cancel finds nothing changed.
    i_bCutAccepted = false;
    if (!_checkJobArrangement())
        return false;
    if (i_prmLayout)
        i_prmLayout->setClipAccepted(i_bCutAccepted ? std::optional<bool>(true) : std::nullopt);
    return true;
}

bool AbJobEditor::_acceptAreaCut(const QString &key, const QVariantList &args)
{
    if (_askYesNo(key, args, true) == MsgIssue::NO_OPTION)
        return false;
    i_bCutAccepted = true;
    return true;
}

bool AbJobEditor::_checkProfileSelection()
{
    // The device profile of the print parameters must be installed for the method; without
    // the printer's profile store there is nothing to check against.
    const EditorControler &controler = EditorControler::getInstance();
    const bool store = controler.getMethod() == 0 ? controler.getClProfileControler() != nullptr
                                                  : controler.getSpProfileControler() != nullptr;
    if (!store || !i_prmPrint)
        return true;
    bool ok = true;
    if (!i_prmPrint->isInstalledProfile(controler.getMethod())) {
        showWarning(editorText("EJ0_EDT025_NO_DEV_PROFILE"));
        ok = false;
    }
    if (controler.getMethod() != foundation::MethodLiteral::IDX_COLOR)
        return ok;
    for (const auto &job : i_lstrEditJob->getJobs()) {
        const jobmodel::XmlEdit *edit = job->getEditParam();
        if (!edit->isInstalledRgbProfile()) {
            showWarning(editorText("EJ1_EDT023_NO_RGB_PROFILE", {job->getInputFileName()}));
            ok = false;
        }
        if (!edit->isInstalledCmykProfile()) {
            showWarning(editorText("EJ1_EDT024_NO_CMYK_PROFILE", {job->getInputFileName()}));
            ok = false;
        }
    }
    return ok;
}

// Presets and profiles ------------------------------------------------------------------------

namespace {

// One preset a job's edit document names, with the store that holds such presets.
struct EditorPreset {
    const char *sOpenKey;
    const char *sSaveKey;
    QString (jobmodel::XmlEdit::*pName)() const;
    void (jobmodel::XmlEdit::*pSetName)(const QString &);
    bool (jobmodel::XmlEdit::*pExists)(const jobmodel::XmlPrint *) const;
    printsettings::AbAdjustControler *pStore;
    bool bProfileBound;  // kept per device profile: reset when the profile is replaced
};

// The presets of the editor's method whose store is known; a preset without its store is not
// checked (nothing to check against).
QList<EditorPreset> editorPresets()
{
    using jobmodel::XmlEdit;
    const EditorControler &controler = EditorControler::getInstance();
    QList<EditorPreset> presets;
    const auto add = [&presets](EditorPreset preset) {
        if (preset.pStore)
            presets.append(preset);
    };
    if (controler.getMethod() == foundation::MethodLiteral::IDX_COLOR) {
        add({"AJ2_EDT012_NO_ADJ_COLOR", "EJ2_EDT015_NO_ADJ_COLOR", &XmlEdit::getColorAdjustFile,
             &XmlEdit::setColorAdjustFile, &XmlEdit::isExistColorAdjustFile,
             dynamic_cast<printsettings::AbAdjustControler *>(
                 controler.getClColorAdjustControler()),
             true});
        add({"AJ2_EDT036_NO_ADJ_REPLACE", "EJ2_EDT037_NO_ADJ_REPLACE",
             &XmlEdit::getColorReplaceFile, &XmlEdit::setColorReplaceFile,
             &XmlEdit::isExistColorReplaceFile, controler.getColorReplaceControler().get(), true});
        add({"AJ2_EDT049_NO_ADJ_SPECIAL_COLOR", "EJ2_EDT050_NO_ADJ_SPECIAL_COLOR",
             &XmlEdit::getSpecialColorAdjustFile, &XmlEdit::setSpecialColorAdjustFile,
             &XmlEdit::isExistSpecialColorAdjustFile,
             controler.getSpecialColorAdjustControler().get(), false});
    } else {
        add({"AJ2_EDT012_NO_ADJ_COLOR", "EJ2_EDT015_NO_ADJ_COLOR",
             &XmlEdit::getSeparationAdjustFile, &XmlEdit::setSeparationAdjustFile,
             &XmlEdit::isExistSeparationAdjustFile,
             dynamic_cast<printsettings::AbAdjustControler *>(
                 controler.getSpColorAdjustControler()),
             true});
    }
    return presets;
}

// The device-profile store of the editor's method; null when the printer has none.
settings::AbDeviceProfileControler *editorProfiles()
{
    const EditorControler &controler = EditorControler::getInstance();
    if (controler.getMethod() == foundation::MethodLiteral::IDX_COLOR)
        return controler.getClProfileControler().get();
    return controler.getSpProfileControler().get();
}

} // namespace

bool AbJobEditor::_checkProfileInstalled()
{
    settings::AbDeviceProfileControler *profiles = editorProfiles();
    const EditorControler &controler = EditorControler::getInstance();
    const int method = controler.getMethod();
    if (!profiles || !i_prmPrint)
        return true;
    bool ok = true;
    if (!i_prmPrint->isInstalledProfile(method)) {
        ok = false;
        showAdvice(editorText("AJ0_EDT022_NO_DEV_PROFILE"));
        auto *conditions = dynamic_cast<conditions::AbEditableConditionControler *>(
            controler.getConditionControler());
        const std::shared_ptr<const settings::DeviceProfile> profile =
            profiles->getProfileInfo(profiles->getDefaultProfileCode());
        if (!conditions || !conditions->setDefaultPrintParam(*i_prmPrint, profile.get()))
            foundation::ExceptionUtil::abnormalReturn(QStringLiteral("default print parameters"));
        // The adjustment presets belong to the profile: every job takes the new defaults.
        const QList<EditorPreset> presets = editorPresets();
        for (const auto &job : i_lstrEditJob->getAllJobs())
            for (const EditorPreset &preset : presets)
                if (preset.bProfileBound)
                    (job->getEditParam()->*preset.pSetName)(
                        preset.pStore->getDefaultPropertyName());
    }
    if (method != foundation::MethodLiteral::IDX_COLOR)
        return ok;
    // Input profiles no longer installed: the printer's defaults.
    const int printerNo = controler.getPrinterNo();
    for (const auto &job : i_lstrEditJob->getAllJobs()) {
        jobmodel::XmlEdit *edit = job->getEditParam();
        if (!edit->isInstalledRgbProfile()) {
            ok = false;
            showAdvice(editorText("AJ1_EDT020_NO_RGB_PROFILE", {job->getInputFileName()}));
            settings::RgbProfileControler &rgb = settings::RgbProfileControler::getInstance();
            const int code = rgb.getDefaultProfileCode(printerNo);
            edit->setRgbProfile(code, rgb.getProfileName(code));
        }
        if (!edit->isInstalledCmykProfile()) {
            ok = false;
            showAdvice(editorText("AJ1_EDT021_NO_CMYK_PROFILE", {job->getInputFileName()}));
            settings::CmykProfileControler &cmyk = settings::CmykProfileControler::getInstance();
            const int code = cmyk.getDefaultProfileCode(printerNo);
            edit->setCmykProfile(code, cmyk.getProfileName(code));
        }
    }
    return ok;
}

bool AbJobEditor::_checkJobPresets(bool onOpen)
{
    bool ok = true;
    const QList<EditorPreset> presets = editorPresets();
    for (const auto &job : i_lstrEditJob->getJobs()) {
        jobmodel::XmlEdit *edit = job->getEditParam();
        for (const EditorPreset &preset : presets) {
            const QString name = (edit->*preset.pName)();
            if (name.isEmpty() || (edit->*preset.pExists)(i_prmPrint.get()))
                continue;
            ok = false;
            const QVariantList args{name, job->getInputFileName()};
            if (onOpen) {
                showAdvice(editorText(preset.sOpenKey, args));
                (edit->*preset.pSetName)(preset.pStore->getDefaultPropertyName());
            } else {
                showWarning(editorText(preset.sSaveKey, args));
            }
        }
    }
    // The flatbed's print-area preset.
    auto *flat = dynamic_cast<jobmodel::XmlAreaF *>(i_prmArea.get());
    settings::IfPrintAreaControler *areas = EditorControler::getInstance().getPrintAreaControler();
    if (flat && areas && !flat->getPrintAreaName().isEmpty() && !flat->isExistPrintAreaFile()) {
        ok = false;
        const QString name = flat->getPrintAreaName();
        if (onOpen) {
            showAdvice(editorText("AJ1_EDT014_NO_ADJ_AREA", {name}));
            flat->setPrintAreaName(areas->getDefaultPropertyName());
        } else {
            showWarning(editorText("EJ1_EDT017_NO_ADJ_AREA", {name}));
        }
    }
    return ok;
}

bool AbJobEditor::_checkPropExist(bool onOpen)
{
    bool ok = true;
    if (i_prmPrint && !i_prmPrint->isExistDeviceAdjustFile()) {
        ok = false;
        const QString name = i_prmPrint->getDeviceAdjustSet();
        if (onOpen) {
            showAdvice(editorText("AJ1_EDT013_NO_ADJ_DEVICE", {name}));
            if (const auto adjust = EditorControler::getInstance().getDeviceAdjustControler())
                i_prmPrint->setDeviceAdjustSet(adjust->getDefaultPropertyName());
        } else {
            showWarning(editorText("EJ1_EDT016_NO_ADJ_DEVICE", {name}));
        }
    }
    return _checkJobPresets(onOpen) && ok;
}

std::shared_ptr<settings::AbPropModel> AbJobEditor::_getModelProperty() const
{
    return EditorControler::getInstance().getModelProperty();
}

bool AbJobEditor::_checkClearFluid()
{
    const std::shared_ptr<settings::AbPropModel> model = _getModelProperty();
    if (!model || !i_prmPrint ||
        !(model->isSimultaneouslyCompositionable() || model->isLayeredCompositionable()))
        return true;
    bool clear = false;
    for (const settings::InkItem &ink : i_prmPrint->getSpecialInksetColorCodes())
        clear = clear || _IsContainClear({ink.getCode().value_or(0)});
    if (!clear || i_iEditMode == JOB_EDIT_MODE_COMPOSITE || i_lstrEditJob->getJobs().size() <= 1)
        return true;
    showWarning(editorText("EJ0_EDT053_ARRANGED_JOB_CLEAR_LIQUID"));
    return false;
}

bool AbJobEditor::_IsContainClear(const QList<int> &colorCodes)
{
    return std::any_of(colorCodes.cbegin(), colorCodes.cend(), foundation::InkLiteral::isClearInk);
}

bool AbJobEditor::_IsOnlyClear(const QList<int> &colorCodes)
{
    return !colorCodes.isEmpty() &&
           std::all_of(colorCodes.cbegin(), colorCodes.cend(), foundation::InkLiteral::isClearInk);
}

bool AbJobEditor::_checkJobArrangement()
{
    const QRectF area = editorRect(_getCheckPrintArea());
    const foundation::RectDouble offset = _getCheckAddOffset();
    const std::shared_ptr<settings::AbPropModel> model = _getModelProperty();
    const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea.get());
    const std::optional<foundation::RectDouble> stored =
        roll ? roll->queryPrintArea() : std::nullopt;
    // A roll printer by its model, or by its roll area document when no model is known.
    const bool rollPrinter = model ? model->isVertical() : roll != nullptr;
    const bool noMediaLength = rollPrinter && stored && stored->getHeight() == -1.0;
    bool outOfRange = false;
    for (const auto &job : i_lstrEditJob->getJobs()) {
        QRectF rect = editorRect(
            ArrangementCondition::getArrangementRect(i_prmPrint.get(), *i_prmArea, job.get()));
        rect.translate(offset.getX(), offset.getY());
        if (area.contains(rect))
            continue;
        const QRectF inside = area.intersected(rect);
        if (inside.isEmpty() && !(rect.width() == 0 || rect.height() == 0)) {
            if (noMediaLength && rect.y() >= area.y() + area.height())
                showWarning(editorText("EJ1_EDT042_ARRANGE_OUT_MEDIA_FEED",
                                       {foundation::UnitUtil::getLengthString(100000.0)}));
            else
                showWarning(editorText("EJ0_EDT008_JOB_AREA_OUT"));
            return false;
        }
        if (noMediaLength && rect.left() >= area.left() && rect.right() <= area.right() &&
            rect.top() >= area.top())
            continue;
        if (rect.width() - inside.width() > i_dRoundMargin ||
            rect.height() - inside.height() > i_dRoundMargin)
            outOfRange = true;
    }
    if (outOfRange)
        return _acceptAreaCut(QStringLiteral("CJ0_EDT009_JOB_OUT_RANGE"), {});
    return true;
}

bool AbJobEditor::_checkUnEditing() const
{
    std::shared_ptr<jobstore::LayoutDir> layout =
        i_ctlrDir ? i_ctlrDir->getLayoutDir(i_sLayoutSubDir) : nullptr;
    if (!layout)
        return true;
    if (!i_prmPrint->equals(layout->getPrintParam()) || !i_prmArea->equals(layout->getAreaParam()) ||
        !i_prmLayout->equals(layout->getLayoutParam()))
        return false;
    for (const auto &job : i_lstrEditJob->getJobs()) {
        std::shared_ptr<jobstore::JobDir> dir = i_ctlrDir->getJobDir(job->getSubDir());
        if (!dir || !job->getEditParam()->equals(dir->getEditParam()) ||
            !job->getRipInfo()->equals(dir->getRipInfo()))
            return false;
    }
    return true;
}

// The working copy is written to the document's file first; only then does the stored document
// (or a new one, when none was held) take its values, so memory never holds what the file
// does not.
template <class Document, class Write, class Take>
bool AbJobEditor::_writeThenTake(Document &working, Document *stored, Write write, Take take)
{
    if (!write(working))
        return false;
    if (stored)
        working.copy(stored);
    else
        take(_cloneOf(working));
    return true;
}

QString AbJobEditor::_tabTitleOf(const QObject *component) const
{
    for (const QObject *at = component; at; at = at->parent()) {
        const int index = i_tpFunc ? i_tpFunc->indexOf(qobject_cast<QWidget *>(
                                         const_cast<QObject *>(at)))
                                   : -1;
        if (index >= 0)
            return i_tpFunc->tabText(index);
    }
    return component ? component->objectName() : QString();
}

bool AbJobEditor::_updateParam()
{
    if (foundation::AppStat::getInstance().isOutOfMemory())
        forceWindowClose();
    showQuietInfo(editorText("IJ0_EDT004_UPDATING"));
    auto failed = [this](const QString &name) {
        showError(editorText("EJ1_EDT054_SAVE_FAILED", {name}));
        return false;
    };
    // The tabs save their own settings and preset files on the GUI thread first; one that cannot
    // write stops the save before any document is touched.
    QStringList unsavedTabs;
    _runOnGui(
        [this, &unsavedTabs] {
            for (auto *colleague : editorColleagues<IfPropertyManagedColleague>(*this))
                if (!colleague->forcePropertyUpdate())
                    unsavedTabs.append(_tabTitleOf(dynamic_cast<QObject *>(colleague)));
        },
        true);
    if (!unsavedTabs.isEmpty())
        return failed(unsavedTabs.join(QStringLiteral(", ")));
    std::shared_ptr<jobstore::LayoutDir> layout = i_ctlrDir->getLayoutDir(i_sLayoutSubDir);
    if (!layout)
        foundation::ExceptionUtil::abnormalReturn(i_sLayoutSubDir);
    jobmodel::XmlPrint *storedPrint = layout->getPrintParam();
    const bool printChanged = !i_prmPrint->equals(storedPrint);
    bool removeRipped = storedPrint && i_prmPrint->shouldRemoveRippedFile(*storedPrint);
    bool removeTiles = removeRipped;
    const int method = EditorControler::getInstance().getMethod();

    bool groupChanged = false;
    for (const auto &job : i_lstrEditJob->getClearGroupJobs()) {
        std::shared_ptr<jobstore::JobDir> dir = i_ctlrDir->getJobDir(job->getSubDir());
        if (dir && dir->getLayoutDir() == i_sLayoutSubDir) {
            if (!i_ctlrDir->independenceJob(job->getSubDir(), false))
                return failed(dir->getInputFileName());
            groupChanged = true;
        }
    }
    // Every document first: a write that fails stops the save before any RIP result is removed.
    struct Removal {
        QString sSubDir;
        std::shared_ptr<jobstore::JobDir> pDir;
        bool bRip;
        bool bTiles;
    };
    const JobList jobs = i_lstrEditJob->getJobs();
    QStringList order;
    std::vector<Removal> removals;
    for (const auto &job : jobs) {
        const QString subDir = job->getSubDir();
        order.append(subDir);
        std::shared_ptr<jobstore::JobDir> dir = i_ctlrDir->getJobDir(subDir);
        if (!dir)
            return failed(subDir);
        jobmodel::XmlEdit *storedEdit = dir->getEditParam();
        jobmodel::XmlRip *storedRip = dir->getRipInfo();
        jobmodel::XmlEdit *edit = job->getEditParam();
        jobmodel::XmlRip *rip = job->getRipInfo();
        const bool tiled = edit->queryTiling();
        if (!removeRipped && storedEdit && edit->shouldRemoveRippedFile(*storedEdit))
            removeRipped = true;
        if (!removeTiles && storedEdit && edit->shouldRemoveTileFiles(*storedEdit))
            removeTiles = true;
        // The stored documents take the working copies' values in place: whoever holds them
        // (the job table, the engine) keeps a valid object.
        if (!edit->equals(storedEdit) &&
            !_writeThenTake(
                *edit, storedEdit,
                [&dir](jobmodel::XmlEdit &document) { return dir->writeEditParam(document); },
                [&dir](auto made) { dir->setEditParam(std::move(made)); }))
            return failed(dir->getInputFileName());
        if (!rip->equals(storedRip) &&
            !_writeThenTake(
                *rip, storedRip,
                [&dir](jobmodel::XmlRip &document) { return dir->writeRipInfo(document); },
                [&dir](auto made) { dir->setRipInfo(std::move(made)); }))
            return failed(dir->getInputFileName());
        // A removal that failed at an earlier save is due still.
        const bool staleRip = (removeRipped && !tiled) || i_sStaleRip_s.contains(subDir);
        const bool staleTiles = removeTiles || i_sStaleTile_s.contains(subDir);
        removals.push_back({subDir, dir, staleRip || staleTiles, staleTiles});
    }
    if (printChanged &&
        !_writeThenTake(
            *i_prmPrint, storedPrint,
            [&layout](jobmodel::XmlPrint &document) { return layout->writePrintParam(document); },
            [&layout](auto made) { layout->setPrintParam(std::move(made)); }))
        return failed(i_sLayoutSubDir);
    if (jobmodel::AbXmlArea *storedArea = layout->getAreaParam();
        !i_prmArea->equals(storedArea) &&
        !_writeThenTake(
            *i_prmArea, storedArea,
            [&layout](jobmodel::AbXmlArea &document) { return layout->writeAreaParam(document); },
            [&layout](auto made) { layout->setAreaParam(std::move(made)); }))
        return failed(i_sLayoutSubDir);
    jobmodel::XmlLayout *storedLayout = layout->getLayoutParam();
    const bool layoutChanged = !i_prmLayout->equals(storedLayout);
    if (layoutChanged &&
        !_writeThenTake(
            *i_prmLayout, storedLayout,
            [&layout](jobmodel::XmlLayout &document) { return layout->writeLayoutParam(document); },
            [&layout](auto made) { layout->setLayoutParam(std::move(made)); }))
        return failed(i_sLayoutSubDir);

    // The documents hold the edits. RIP results they make stale go now; one that cannot be
    // removed (its own message has told why) is tried again at the next Update, and the window
    // stays open so that the operator sees it.
    QStringList unfinished;
    for (const Removal &removal : removals) {
        bool done = true;
        if (removal.bRip && !i_ctlrDir->removeRipData(removal.sSubDir))
            done = false;
        const bool tilesDone = !removal.bTiles || removal.pDir->removeTileFiles();
        if (!tilesDone)
            done = false;
        if (removal.bRip && done)
            i_sStaleRip_s.remove(removal.sSubDir);
        else if (removal.bRip)
            i_sStaleRip_s.insert(removal.sSubDir);
        if (removal.bTiles && tilesDone)
            i_sStaleTile_s.remove(removal.sSubDir);
        else if (removal.bTiles)
            i_sStaleTile_s.insert(removal.sSubDir);
        if (!i_ctlrDir->changeJobsParent(removal.sSubDir, i_sLayoutSubDir))
            done = false;
        if (!done)
            unfinished.append(removal.pDir->getInputFileName());
    }
    // The job table: every job takes the first job's copies; regroup when the group changed.
    _runOnGui(
        [method, order, regroup = layoutChanged || groupChanged] {
            shell::IfMainWindowMediator *mediator = shell::IfMainWindowMediator::getInstance();
            shell::AbJobTabler *tabler = mediator ? mediator->getTabler() : nullptr;
            shell::AbJobTableModel *model = tabler ? tabler->getListModel(method) : nullptr;
            if (!model || order.isEmpty())
                return;
            const QString cycleKey = QString::fromLatin1(shell::JobInfo::CYCLE);
            const std::optional<shell::JobInfo> first =
                model->getJob(model->getJobIndex(order.first()));
            const QVariant cycle = first ? first->get(cycleKey) : QVariant();
            for (qsizetype i = 1; i < order.size() && cycle.isValid(); ++i)
                model->changeJob(model->getJobIndex(order.at(i)),
                                 [&](shell::JobInfo &row) { row.put(cycleKey, cycle); });
            if (regroup)
                tabler->updateListGroup(model, model->getJobIndex(order.last()));
        },
        true);
    if (!unfinished.isEmpty())
        return failed(unfinished.join(QStringLiteral(", ")));
    i_bOk = true;
    forceWindowClose();
    return true;
}

// Close ---------------------------------------------------------------------------------------

bool AbJobEditor::confirmWindowClose()
{
    if (i_bOk || _checkUnEditing())
        return true;
    const QString product = settings::PropVersion::getInstance().getProductName();
    return MsgIssue::infoYesNo(this, editorText("CJ0_EDT001_CANCEL", {product})) ==
           MsgIssue::YES_OPTION;
}

void AbJobEditor::updateProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    const QRect bounds = geometry();
    settings.set(QStringLiteral("X"), bounds.x());
    settings.set(QStringLiteral("Y"), bounds.y());
    settings.set(QStringLiteral("Width"), bounds.width());
    settings.set(QStringLiteral("Height"), bounds.height());
    if (i_ppEditor && !i_ppEditor->sizes().isEmpty())
        settings.set(QStringLiteral("EditorSplit"), i_ppEditor->sizes().first());
    if (auto *pane = dynamic_cast<IfImageEditPane *>(i_pnlImageEdit.data()))
        pane->updateProperty();
    if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
        tile->updateProperty();
    if (auto *area = dynamic_cast<IfPrintAreaTab *>(i_pnlPrintArea.data()))
        area->updateProperty();
    for (gui::AbMappablePanel *tab :
         editorKeyedTabs(i_tpFunc, {i_pnlImageEdit, i_pnlTileEdit, i_pnlPrintArea}))
        tab->updateProperty();
    // Window bounds only: a failed write has told the operator and never keeps the editor open.
    (void)settings.saveProperty();
    // The tabs' rooms learned, for the next process's opens; a failure is only logged.
    (void)EditorTabRooms::getInstance().save();
}

void AbJobEditor::procJobEditorClose()
{
    // Each step runs whatever the one before it did: a failure is logged and the rest of the
    // clean-up still happens.
    auto guarded = [](const std::function<void()> &step) {
        try {
            step();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    };
    guarded([this] { _removePrnStatListeners(); });
    for (auto *colleague : editorColleagues<IfPropertyManagedColleague>(*this))
        guarded([colleague] { colleague->forcePropertyDispose(); });
    EditorControler &controler = EditorControler::getInstance();
    for (const auto &job : i_lstrEditJob->getAllJobs()) {
        guarded([this, &controler, &job] { controler.removeEditingJob(job->getSubDir(), i_bOk); });
        if (i_ctlrDir)
            guarded([this, &job] { i_ctlrDir->disposeJobDir(job->getSubDir()); });
    }
    if (i_ctlrDir)
        guarded([this] { i_ctlrDir->disposeLayoutDir(i_sLayoutSubDir); });
    i_bClosed = true;
    controler.notifyEditorClosed(i_bOk);
}

// Window listener -----------------------------------------------------------------------------

EditorWindowAdapter::EditorWindowAdapter(AbJobEditor &editor)
    : QObject(&editor), i_frmParent(editor)
{
}

bool EditorWindowAdapter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &i_frmParent)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        if (i_frmParent.i_bClosed)
            return false;
        if (!_windowClosing()) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::Show: _processOutOfMemory("WINDOW_OPENED"); break;
    case QEvent::WindowActivate: _processOutOfMemory("WINDOW_ACTIVATED"); break;
    case QEvent::WindowDeactivate: _processOutOfMemory("WINDOW_DEACTIVATED"); break;
    case QEvent::FocusIn: _processOutOfMemory("WINDOW_GAINED_FOCUS"); break;
    case QEvent::FocusOut: _processOutOfMemory("WINDOW_LOST_FOCUS"); break;
    default: break;
    }
    return false;
}

void EditorWindowAdapter::_processOutOfMemory(const char *description)
{
    if (!foundation::AppStat::getInstance().isOutOfMemory())
        return;
    logEditor(foundation::LogLevel::WARNING,
              QStringLiteral("OutOfMemory was caught in %1").arg(QLatin1String(description)));
    i_frmParent.forceWindowClose();
}

bool EditorWindowAdapter::_windowClosing()
{
    AbJobEditor &editor = i_frmParent;
    if (editor.i_bSaving && !editor.i_bOk)
        return false;  // the save thread still works on the documents
    const bool outOfMemory = foundation::AppStat::getInstance().isOutOfMemory();
    if (!outOfMemory) {
        if (foundation::AppStat::getInstance().isHotFolderChanging()) {
            editor.showAdvice(editorText(
                "AJ1_APP009_CANT_EXIT_HOT",
                {foundation::LiteralLocalizer::getString(QStringLiteral("w200"))}));
            return false;
        }
        if (!editor.confirmWindowClose())
            return false;
    }
    // The window settings are a convenience: failing to keep them never keeps the jobs marked
    // as being edited or the controller pointing at a closed window.
    if (!outOfMemory) {
        try {
            editor.updateProperty();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
    editor.procJobEditorClose();
    try {
        logEditor(foundation::LogLevel::INFO, QStringLiteral("Close Job Editor"));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    foundation::MemStatControler::getInstance().invokeGc();
    return true;
}

// Companions ----------------------------------------------------------------------------------

EditorGuidancePanel::EditorGuidancePanel(AbJobEditor &editor)
    : QWidget(&editor), i_mdtrRoot(editor)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    i_spnGuide = new gui::GuidancePane(100, 40, this);
    i_spnGuide->setObjectName(QLatin1String(SPN_GUIDE));
    layout->addWidget(i_spnGuide, 0, 0);
}

EditorGeneralPanel::EditorGeneralPanel(AbJobEditor &editor)
    : QWidget(&editor), i_mdtrRoot(editor)
{
    auto *layout = new QGridLayout(this);
    int column = 0;
    for (const char *key : {BTN_CONDITION, BTN_UPDATE, BTN_CANCEL}) {
        const QString name = QLatin1String(key);
        auto *button = new QPushButton(editorLiteral(name), this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, [this, name] { update(name); });
        if (column == 0)
            layout->addWidget(button, 0, 0, 1, 2);
        else
            layout->addWidget(button, 1, column - 1);
        ++column;
    }
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);
}

void EditorGeneralPanel::update(const QString &sourceName)
{
    if (sourceName == QLatin1String(BTN_CONDITION))
        i_mdtrRoot.reportConditionManager();
    else if (sourceName == QLatin1String(BTN_UPDATE))
        i_mdtrRoot.reportUpdateParam();
    else if (sourceName == QLatin1String(BTN_CANCEL))
        i_mdtrRoot.reportCancelEdit();
}

} // namespace kelp::editor
