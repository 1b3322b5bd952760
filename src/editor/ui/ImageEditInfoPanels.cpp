/*
 * Shows a job's sizes, the printer's media and the print area in read-only fields, and starts
 * tiling from a button. The panels share one pattern: the constructor of the concrete class builds
 * the panel, forceSetTarget only stores what to show, and forceDisp reads it and fills the
 * widgets. A new target therefore becomes visible only once forceDisp has run. The media panel has
 * no target and reads the printer status from the editor controller. Button presses arrive in
 * update, which recognises the button by its object name.
 */
#include "editor/ui/ImageEditInfoPanels.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/EditorTabFactory.h"
#include "editor/IfTileExecMediator.h"
#include "editor/ImageEditState.h"
#include "editor/JobSizeCalc.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthTextField.h"
#include "gui/ui/AbLengthTextFieldPanel.h"
#include "gui/ui/ButtonFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthTextFieldPanelFactory.h"
#include "gui/ui/TextFieldFactory.h"

#include "settings/AbPrnStatControler.h"
#include "settings/AbPropModel.h"

#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/native/PrnStatLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace kelp::editor {

namespace {

constexpr int c_iInfoFieldWidth = 76;

// Makes a field for display only. The limits lie far beyond any printable length, negative ones
// included, so that a figure is not held back by an input range.
gui::AbLengthTextFieldPanel *infoLengthField(const char *key)
{
    gui::AbLengthTextFieldPanel *field =
        gui::LengthTextFieldPanelFactory::getInstance()->create(QString::fromLatin1(key), 2);
    field->setMinimum(-1.0e9);
    field->setMaximum(1.0e9);
    field->setEditable(false);
    // Room for "50,000.00" whatever the window's width.
    field->getTextField()->setMinimumWidth(c_iInfoFieldWidth);
    return field;
}

// No value empties the field and greys it out, whereas zero is a real length and is shown. Callers
// must therefore pass an empty optional, not 0, for an unknown size.
void showLength(gui::AbLengthTextFieldPanel *field, std::optional<double> mm)
{
    field->setEnabled(mm.has_value());
    if (mm)
        field->setLength(*mm);
    else
        field->getTextField()->setValue(std::nullopt);
}

// Heading in column 0, label in column 1 (left inset 5), field in column 2 (left inset 1),
// everything anchored west, the fields stretched.
void placeInfoRow(QGridLayout *grid, int row, QWidget *heading, QWidget *label, QWidget *field)
{
    // A null widget leaves its cell empty. The second row of a pair passes no heading, so the
    // heading of the row above stands for both.
    if (heading)
        grid->addWidget(heading, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (label) {
        label->setContentsMargins(5, 0, 0, 0);
        grid->addWidget(label, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (field) {
        field->setContentsMargins(1, 0, 0, 0);
        grid->addWidget(field, row, 2);
    }
}

// The panels fill rows 0 to 3 at most, which keeps row 4 empty to take the spare height. A panel
// with a fifth row would need the stretch moved further down.
QGridLayout *infoGrid(QWidget *panel)
{
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(2, 1);
    // Rows keep their height; spare height goes below them.
    grid->setRowStretch(4, 1);
    return grid;
}

} // namespace

// SizeInfoPanel ---------------------------------------------------------------------------

SizeInfoPanel::SizeInfoPanel(const QString &key, ImageEditState *state, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_staImageEdit(state)
{
    _buildPanel();
}

SizeInfoPanel::~SizeInfoPanel() = default;

void SizeInfoPanel::_createComponents()
{
    // Components are registered in the mapper under their key. The labels are kept nowhere else,
    // so _layoutComponents can find them only by the same key and only after this method has run.
    auto label = [this](const char *key) {
        QLabel *l = gui::LabelFactory::getInstance()->create(QString::fromLatin1(key));
        i_mprCmp.addComponent(l);
        return l;
    };
    auto field = [this](const char *key) {
        gui::AbLengthTextFieldPanel *f = infoLengthField(key);
        i_mprCmp.addComponent(f);
        return f;
    };
    label(LBL_IN);
    label(LBL_IN_SCAN);
    i_txtInScan = field(TXT_IN_SCAN);
    label(LBL_IN_FEED);
    i_txtInFeed = field(TXT_IN_FEED);
    label(LBL_OUT);
    label(LBL_OUT_SCAN);
    i_txtOutScan = field(TXT_OUT_SCAN);
    label(LBL_OUT_FEED);
    i_txtOutFeed = field(TXT_OUT_FEED);
}

void SizeInfoPanel::_layoutComponents()
{
    QGridLayout *grid = infoGrid(this);
    auto w = [this](const char *key) { return i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key)); };
    placeInfoRow(grid, 0, w(LBL_IN), w(LBL_IN_SCAN), i_txtInScan);
    placeInfoRow(grid, 1, nullptr, w(LBL_IN_FEED), i_txtInFeed);
    placeInfoRow(grid, 2, w(LBL_OUT), w(LBL_OUT_SCAN), i_txtOutScan);
    placeInfoRow(grid, 3, nullptr, w(LBL_OUT_FEED), i_txtOutFeed);
}

// The job is shared, but the print document is a plain pointer that forceDisp hands to the size
// calculation, so it must stay valid until another target is set.
void SizeInfoPanel::forceSetTarget(const jobmodel::XmlPrint *print,
                                   const std::shared_ptr<EditJobStructure> &job)
{
    i_prmPrint = print;
    i_strctEditJob = job;
}

// Without a job or its edit document all four fields go blank. Missing spool information affects
// the input size alone, which falls back to a default-constructed size, while the output size is
// still calculated.
void SizeInfoPanel::forceDisp()
{
    if (!i_strctEditJob || !i_strctEditJob->getEditParam()) {
        for (auto *field : {i_txtInScan, i_txtInFeed, i_txtOutScan, i_txtOutFeed})
            showLength(field, std::nullopt);
        return;
    }
    const foundation::DimDouble in = i_strctEditJob->getSpoolInfo()
                                         ? i_strctEditJob->getSpoolInfo()->queryPaperSizeMm()
                                         : foundation::DimDouble();
    const foundation::DimDouble out = JobSizeCalc::getJobOutputSize(i_prmPrint, i_strctEditJob.get());
    showLength(i_txtInScan, in.getWidth());
    showLength(i_txtInFeed, in.getHeight());
    showLength(i_txtOutScan, out.getWidth());
    showLength(i_txtOutFeed, out.getHeight());
}

// AbMediaInfoPanel ------------------------------------------------------------------------

AbMediaInfoPanel::AbMediaInfoPanel(const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent)
{
}

AbMediaInfoPanel::~AbMediaInfoPanel() = default;

void AbMediaInfoPanel::_createComponents()
{
    auto label = [this](const char *key) {
        QLabel *l = gui::LabelFactory::getInstance()->create(QString::fromLatin1(key));
        i_mprCmp.addComponent(l);
        return l;
    };
    auto text = [this](const char *key) {
        QLineEdit *t = gui::TextFieldFactory::getInstance()->create(QString::fromLatin1(key), 4);
        t->setReadOnly(true);
        t->setMinimumWidth(c_iInfoFieldWidth);
        i_mprCmp.addComponent(t);
        return t;
    };
    // These widgets are members as well as mapper entries, because each derived panel arranges
    // them in a layout of its own.
    i_lblMedia = label(LBL_MEDIA);
    i_lblWidth = label(LBL_WIDTH);
    i_txtWidth = text(TXT_WIDTH);
    i_lblHeight = label(LBL_HEIGHT);
    i_txtHeight = text(TXT_HEIGHT);
    i_btnGetMediaSize =
        gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_GET_MEDIA_SIZE), this);
    i_mprCmp.addComponent(i_btnGetMediaSize);
}

QString AbMediaInfoPanel::widthText() const
{
    return i_txtWidth->text();
}

QString AbMediaInfoPanel::heightText() const
{
    return i_txtHeight->text();
}

// A missing status controller is treated like a status not yet read: both lengths become -1. A
// negative width is shown as an empty text here, while the feed goes to the formatter whatever its
// sign.
void AbMediaInfoPanel::forceDisp()
{
    const settings::AbPrnStatControler *status = EditorControler::getInstance().getPrnStatControler();
    const double scan = status ? status->getValidScan() : -1.0;
    const double feed = status ? status->getValidFeed() : -1.0;
    // No status read yet: no width to show.
    i_txtWidth->setText(scan < 0.0 ? QString() : foundation::PrnStatLiteral::getMediaWidthString(scan));
    i_txtHeight->setText(foundation::PrnStatLiteral::getMediaHeightString(feed));
    repaint();
}

void AbMediaInfoPanel::mediaStatusChanged()
{
    forceDisp();
}

// The press only asks the controller for the media status and writes no figures. They change when
// forceDisp next runs, for instance through mediaStatusChanged. Exceptions are handled here so
// that they do not travel back into the event delivery.
void AbMediaInfoPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (!source || source->objectName() != QLatin1String(BTN_GET_MEDIA_SIZE))
        return;
    try {
        EditorControler::getInstance().showMediaStatus();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

MediaInfoPanel::MediaInfoPanel(const QString &key, QWidget *parent) : AbMediaInfoPanel(key, parent)
{
    // Called from this class and not from the base constructor, because virtual calls made while a
    // base is under construction do not reach overrides further down, such as _layoutComponents
    // here.
    _buildPanel();
}

MediaInfoPanel::~MediaInfoPanel() = default;

void MediaInfoPanel::_layoutComponents()
{
    QGridLayout *grid = infoGrid(this);
    placeInfoRow(grid, 0, i_lblMedia, i_lblWidth, i_txtWidth);
    placeInfoRow(grid, 1, nullptr, i_lblHeight, i_txtHeight);
    i_btnGetMediaSize->setContentsMargins(0, 1, 0, 0);
    // The button sits below the two value fields, in their column.
    grid->addWidget(i_btnGetMediaSize, 2, 2);
}

// AbPrintAreaInfoPanel --------------------------------------------------------------------

AbPrintAreaInfoPanel::AbPrintAreaInfoPanel(const QString &key, bool roll, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_bRoll(roll)
{
}

AbPrintAreaInfoPanel::~AbPrintAreaInfoPanel() = default;

void AbPrintAreaInfoPanel::_createComponents()
{
    auto label = [this](const char *key) {
        i_mprCmp.addComponent(gui::LabelFactory::getInstance()->create(QString::fromLatin1(key)));
    };
    label(LBL_AREA);
    label(LBL_AREA_SCAN);
    i_txtAreaScan = infoLengthField(TXT_AREA_SCAN);
    i_mprCmp.addComponent(i_txtAreaScan);
    // A roll area gets no feed field, so i_txtAreaFeed stays null. Layout and display test that
    // pointer rather than i_bRoll, which keeps the three methods in step.
    if (!i_bRoll) {
        label(LBL_AREA_FEED);
        i_txtAreaFeed = infoLengthField(TXT_AREA_FEED);
        i_mprCmp.addComponent(i_txtAreaFeed);
    }
}

void AbPrintAreaInfoPanel::_layoutComponents()
{
    QGridLayout *grid = infoGrid(this);
    auto w = [this](const char *key) { return i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key)); };
    placeInfoRow(grid, 0, w(LBL_AREA), w(LBL_AREA_SCAN), i_txtAreaScan);
    if (i_txtAreaFeed)
        placeInfoRow(grid, 1, nullptr, w(LBL_AREA_FEED), i_txtAreaFeed);
}

// The cast also yields null for a null argument. The document is not owned and is read again at
// each forceDisp, so pass null before it goes away.
void AbPrintAreaInfoPanel::forceSetTarget(jobmodel::AbXmlArea *area)
{
    i_prmArea = dynamic_cast<jobmodel::XmlAreaF *>(area);
}

void AbPrintAreaInfoPanel::forceDisp()
{
    // An area document without a print area counts the same as no document: the fields are emptied
    // and disabled.
    const std::optional<foundation::RectDouble> area =
        i_prmArea ? i_prmArea->queryPrintArea() : std::nullopt;
    showLength(i_txtAreaScan, area ? std::optional<double>(area->getWidth()) : std::nullopt);
    if (i_txtAreaFeed)
        showLength(i_txtAreaFeed, area ? std::optional<double>(area->getHeight()) : std::nullopt);
    repaint();
}

PrintAreaInfoPanel::PrintAreaInfoPanel(const QString &key, bool roll, QWidget *parent)
    : AbPrintAreaInfoPanel(key, roll, parent)
{
    // The base constructor has already set i_bRoll, which _createComponents needs to decide on the
    // feed field.
    _buildPanel();
}

PrintAreaInfoPanel::~PrintAreaInfoPanel() = default;

// TileExecPanel ---------------------------------------------------------------------------

TileExecPanel::TileExecPanel(const QString &key, ImageEditState *state,
                             IfTileExecMediator *mediator, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_staImageEdit(state), i_mdtrTile(mediator)
{
    _buildPanel();
}

TileExecPanel::~TileExecPanel() = default;

void TileExecPanel::_createComponents()
{
    i_btnExec = gui::ButtonFactory::getInstance()->create(QString::fromLatin1(BTN_EXEC), this);
    i_mprCmp.addComponent(i_btnExec);
}

void TileExecPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_btnExec, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
}

void TileExecPanel::forceSetTarget(const jobmodel::XmlPrint *print,
                                   const std::shared_ptr<EditJobStructure> &job)
{
    i_prmPrint = print;
    i_strctEditJob = job;
}

void TileExecPanel::forceDisp()
{
    _setEnabled();
}

// Tiling needs a single selected job in normal edit mode, without trims or extended edges. Models
// that can compose layers also rule out special colour and clear composition: a job with clear
// composition on is refused there but accepted on other models. An unset composition flag counts
// as off, and without a model this last check is skipped.
bool TileExecPanel::canTile() const
{
    if (!i_strctEditJob || !i_staImageEdit)
        return false;
    const jobmodel::XmlEdit *edit = i_strctEditJob->getEditParam();
    if (!edit || i_staImageEdit->i_iJobState != ImageEditState::JOB_SINGLE ||
        i_staImageEdit->i_iEditMode != ImageEditState::EDIT_NORMAL || edit->queryTriming() ||
        edit->queryEdgeExtending())
        return false;
    const std::shared_ptr<settings::AbPropModel> model = EditorControler::getInstance().getModelProperty();
    if (model && model->isLayeredCompositionable() &&
        (edit->getSpecialColorComposition().value_or(false) ||
         edit->getClearComposition().value_or(false)))
        return false;
    return true;
}

// Either of the two tile panes is enough. The button does not follow the job by itself, so call
// this or forceDisp after a change to the job, its selection or the edit mode.
void TileExecPanel::_setEnabled()
{
    // Without a tile pane to switch to, the button stays off.
    const bool tilePane = EditorTabFactory::isRegistered(QStringLiteral("VrTileEditPanel")) ||
                          EditorTabFactory::isRegistered(QStringLiteral("FlTileEditPanel"));
    i_btnExec->setEnabled(tilePane && canTile());
}

void TileExecPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (!source || source->objectName() != QLatin1String(BTN_EXEC) || !i_strctEditJob)
        return;
    try {
        // The job is marked as tiled before the mediator hears of it, so whoever answers the
        // report already finds the flag set. A job without an edit document is reported without
        // the mark.
        if (jobmodel::XmlEdit *edit = i_strctEditJob->getEditParam())
            edit->setTiling(true);
        if (i_mdtrTile)
            i_mdtrTile->reportPressExecTile();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::editor
