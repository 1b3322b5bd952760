/*
 * Provides the read-only information rows of the tile edit pane: margin and output feed, media,
 * and print area. The size panel computes its figures itself: forceSetTarget stores the print,
 * area and job, and forceDisp then derives both lengths through queryMargin and queryOutputFeed.
 * The media and print area panels leave their content to their editor base classes and add
 * construction and, for media, a one-row layout.
 */
#include "layout/ui/TileInfoPanels.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"

#include "gui/ui/AbLengthTextField.h"
#include "gui/ui/AbLengthTextFieldPanel.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/LengthTextFieldPanelFactory.h"

#include "settings/AbPropModel.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "foundation/values/RectDouble.h"

#include "vex/VexFormFeed.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace kelp::layout {

namespace {

gui::AbLengthTextFieldPanel *tileInfoField(const char *key)
{
    gui::AbLengthTextFieldPanel *field =
        gui::LengthTextFieldPanelFactory::getInstance()->create(QString::fromLatin1(key), 2);
    // The wide range, negative values included, keeps the field's own limits from altering a
    // computed length.
    field->setMinimum(-1.0e9);
    field->setMaximum(1.0e9);
    field->setEditable(false);
    field->getTextField()->setMinimumWidth(76);
    return field;
}

// The form-feed gap between stacked tiles; without the model's own form-feed margin for the
// output feed.
double stackMargin(const jobmodel::XmlPrint &print, bool withFfMargin)
{
    const auto model = editor::EditorControler::getInstance().getModelProperty();
    const QString ffMargin = QLatin1String(vex::VEX_ATTR_FF_MARGIN);
    // Unset print margins and after-feed count as 0. Without a model property the after-feed flag
    // is false and the form-feed margin 0, so the gap then rests on the print settings alone.
    return vex::vexFormFeedGapMm(
        print.getBeforeMargin().value_or(0.0), print.getAfterMargin().value_or(0.0),
        model && model->getBoolean(QLatin1String(vex::VEX_ATTR_AFTER_FEED)),
        print.getAfterFeed().value_or(0.0),
        withFfMargin && model && model->containsKey(ffMargin) ? model->getDouble(ffMargin) : 0.0);
}

} // namespace

TileSizeInfoPanel::TileSizeInfoPanel(IfTileMediator *pane, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(pane)
{
    _buildPanel();
    // No target is set yet, so this first display leaves both fields empty and disabled.
    forceDisp();
}

TileSizeInfoPanel::~TileSizeInfoPanel() = default;

void TileSizeInfoPanel::_createComponents()
{
    auto labels = gui::LabelFactory::getInstance();
    // The labels are not kept in members; _layoutComponents fetches them from the mapper by key,
    // so each has to be registered here first.
    i_mprCmp.addComponent(labels->create(QString::fromLatin1(LBL_MARGIN)));
    i_txtMargin = tileInfoField(TXT_MARGIN);
    i_mprCmp.addComponent(i_txtMargin);
    i_mprCmp.addComponent(labels->create(QString::fromLatin1(LBL_OUTPUT)));
    i_mprCmp.addComponent(labels->create(QString::fromLatin1(LBL_OUTPUT_FEED)));
    i_txtOutput = tileInfoField(TXT_OUTPUT_FEED);
    i_mprCmp.addComponent(i_txtOutput);
}

void TileSizeInfoPanel::_layoutComponents()
{
    auto w = [this](const char *key) { return i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key)); };
    auto *row = new QGridLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setHorizontalSpacing(0);
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    const auto place = [&](QWidget *widget, int column, int gap) {
        // The grid's own spacing is 0, so the gap to the left neighbour is made by the widget's
        // left margin: 5 before the output labels, 1 before a value field.
        widget->setContentsMargins(gap, 0, 0, 0);
        row->addWidget(widget, 0, column, west);
    };
    place(w(LBL_MARGIN), 0, 0);
    place(i_txtMargin, 1, 1);
    place(w(LBL_OUTPUT), 2, 5);
    place(w(LBL_OUTPUT_FEED), 3, 5);
    place(i_txtOutput, 4, 1);
}

// Stores the targets without showing them, so forceDisp has to follow. The print and the area are
// plain pointers that must stay valid until they are replaced; the job is shared.
void TileSizeInfoPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                       const JobPtr &job)
{
    i_prmPrint = print;
    i_prmArea = area;
    i_strctEditJob = job;
}

double TileSizeInfoPanel::queryMargin() const
{
    return i_prmPrint ? stackMargin(*i_prmPrint, true) : 0.0;
}

// Feed length of the whole tile arrangement plus one form-feed gap, or 0 while a target is
// missing.
double TileSizeInfoPanel::queryOutputFeed() const
{
    if (!i_prmPrint || !i_prmArea || !i_strctEditJob)
        return 0.0;
    const double h = editor::ArrangementCondition::_getTilesArrangementRect(*i_prmArea,
                                                                           i_strctEditJob.get())
                         .getHeight();
    // The gap is added only when there is something to output: a height of 300 with a gap of 10
    // gives 310, while a height of 0 stays 0.
    return h > 0.0 ? h + stackMargin(*i_prmPrint, false) : h;
}

void TileSizeInfoPanel::forceDisp()
{
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    // Only the print and the edit parameters are required here; with a null area the output field
    // stays enabled and shows 0.
    if (!i_prmPrint || !edit) {
        for (gui::AbLengthTextFieldPanel *field : {i_txtMargin, i_txtOutput}) {
            field->setEnabled(false);
            field->getTextField()->setValue(std::nullopt);
        }
        repaint();
        return;
    }
    // Free tile location disables the margin field, though its value is still filled in. An unset
    // flag counts as off.
    i_txtMargin->setEnabled(!edit->getTileFreeLocation().value_or(false));
    i_txtMargin->setLength(queryMargin());
    i_txtOutput->setEnabled(true);
    i_txtOutput->setLength(queryOutputFeed());
    repaint();
}

TileMediaInfoPanel::TileMediaInfoPanel(IfTileMediator *pane, const QString &key, QWidget *parent)
    : editor::AbMediaInfoPanel(key, parent), i_mdtrTile(pane)
{
    _buildPanel();
}

TileMediaInfoPanel::~TileMediaInfoPanel() = default;

// One row: media, width label, width (taking the spare width), button; the height stays unplaced.
void TileMediaInfoPanel::_layoutComponents()
{
    auto *row = new QGridLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setHorizontalSpacing(0);
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    i_lblWidth->setContentsMargins(5, 0, 0, 0);
    i_txtWidth->setContentsMargins(1, 0, 0, 0);
    row->addWidget(i_lblMedia, 0, 0, west);
    row->addWidget(i_lblWidth, 0, 1, west);
    row->addWidget(i_txtWidth, 0, 2);
    // Fixed 5 pixel gap before the button; column 2 takes the spare width, so the gap does not
    // grow.
    row->addItem(new QSpacerItem(5, 0), 0, 3);
    row->addWidget(i_btnGetMediaSize, 0, 4, west);
    row->setColumnStretch(2, 1);
    // The base class's height widgets are in no layout cell, so they are hidden rather than left
    // unpositioned.
    i_lblHeight->hide();
    i_txtHeight->hide();
}

// The pane is accepted only so that this panel can be built with the same arguments as the others.
TilePrintAreaInfoPanel::TilePrintAreaInfoPanel(IfTileMediator *pane, const QString &key,
                                               QWidget *parent)
    : editor::AbPrintAreaInfoPanel(key, false, parent)
{
    (void)pane;
    _buildPanel();
}

TilePrintAreaInfoPanel::~TilePrintAreaInfoPanel() = default;

} // namespace kelp::layout
