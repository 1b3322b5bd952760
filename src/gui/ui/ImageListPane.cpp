/*
 * Shows the images of a list model as one column of thumbnails and lets the mouse mark them. The
 * marks live in the model: eventFilter catches a press on the list's viewport, _handlePress
 * changes the marks according to the selection mode, and the delegate reads them back when it
 * paints. The delegate asks the pane for the cell size and the mark styles, and a viewport resize
 * makes the pane compute the grid again.
 */
#include "gui/ui/ImageListPane.h"

#include "gui/ImageListModel.h"
#include "gui/ui/ImageComponent.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

namespace kelp::gui {

namespace {

// Width over height of a thumbnail cell.
constexpr double CELL_RATIO = 1.62;
constexpr int MARK_STROKE = 3;

// Paints a thumbnail from the element's own marks; the toolkit's selected state is ignored.
class ImageListCellRenderer final : public QStyledItemDelegate {
public:
    explicit ImageListCellRenderer(ImageListPane *pane) : QStyledItemDelegate(pane), i_oPane(pane)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return i_oPane ? i_oPane->getCellSize() : QSize();
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        if (!i_oPane || cell.isEmpty())
            return;
        const QImage image = index.data(Qt::DecorationRole).value<QImage>();
        const bool selected = index.data(ImageListModel::SelectedRole).toBool();
        const bool decorated = index.data(ImageListModel::DecoratedRole).toBool();
        const int width = cell.width();
        const int height = cell.height();

        // The painter is shared with the other cells, so the shift to the cell's corner and the
        // clip must be undone by restore.
        painter->save();
        painter->translate(cell.topLeft());
        painter->setClipRect(QRect(0, 0, width, height));
        // One pixel is held back because drawRect with a one-pixel pen reaches one pixel past the
        // rectangle's width and height. In a 162 x 100 cell the area is 161 x 99 and the outline
        // still fits.
        const QRect drawn =
            ImageComponent::paintImage(*painter, QRect(0, 0, width - 1, height - 1), image);
        if (!drawn.isEmpty()) {
            painter->setPen(QPen(Qt::black, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(drawn);
        }
        // A value other than DECORATE_NONE and DECORATE_CROSS paints the rectangle.
        const int decoration = i_oPane->getDecorateImage();
        if (decorated && decoration != ImageListPane::DECORATE_NONE)
            _paintMark(*painter, decoration == ImageListPane::DECORATE_CROSS, width, height);
        // The selection mark goes on top of the decoration.
        if (selected && i_oPane->getSelection() != ImageListPane::NO_SELECTION)
            _paintMark(*painter, i_oPane->getSelImage() == ImageListPane::SELECT_CROSS, width,
                       height);
        painter->restore();
    }

private:
    // The pen is centred on the cell's edge, so the clip set in paint cuts off the outer part of
    // the rectangle's stroke.
    static void _paintMark(QPainter &painter, bool cross, int width, int height)
    {
        painter.setBrush(Qt::NoBrush);
        if (cross) {
            painter.setPen(QPen(Qt::red, MARK_STROKE));
            painter.drawLine(0, 0, width - 1, height - 1);
            painter.drawLine(0, height - 1, width - 1, 0);
        } else {
            painter.setPen(QPen(Qt::blue, MARK_STROKE));
            painter.drawRect(0, 0, width - 1, height - 1);
        }
    }

    // Becomes null when the pane is destroyed, which sizeHint and paint test for.
    QPointer<ImageListPane> i_oPane;
};

} // namespace

ImageListPane::ImageListPane(ImageListModel *model, int selection, int selImage, int decorateImage,
                             QWidget *parent)
    : QWidget(parent), i_oList(new QListView(this)), i_iSelection(selection), i_iSelImage(selImage),
      i_iDecorateImage(decorateImage)
{
    // A model without a parent becomes the pane's child and is deleted with it; one that has a
    // parent stays with that owner.
    if (!model)
        model = new ImageListModel(this);
    else if (!model->parent())
        model->setParent(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_oList);

    i_oList->setModel(model);
    i_oList->setItemDelegate(new ImageListCellRenderer(this));
    // The model's marks are the selection; the list's own selection is set only in
    // SINGLE_SELECTION mode, by the pane.
    i_oList->setSelectionMode(QAbstractItemView::NoSelection);
    i_oList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    i_oList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport width, and with it the cell size, from
    // changing as images are added.
    i_oList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets the view measure one item for all, which holds because getCellSize does not depend on
    // the index.
    i_oList->setUniformItemSizes(true);
    QPalette palette = i_oList->palette();
    palette.setColor(QPalette::Base, QColor(Qt::lightGray));
    i_oList->setPalette(palette);
    // Mouse and resize events of the visible area go to the viewport, not to the list itself.
    i_oList->viewport()->installEventFilter(this);

    // Hands the pane's name on to the list, which is where getName reads it.
    connect(this, &QObject::objectNameChanged, i_oList,
            [inner = i_oList](const QString &name) { inner->setObjectName(name); });
    _fitCells();
}

ImageListPane::ImageListPane(ImageListModel *model, QWidget *parent)
    : ImageListPane(model, ONE_SELECTION, SELECT_RECT, DECORATE_NONE, parent)
{
}

ImageListPane::ImageListPane(QWidget *parent)
    : ImageListPane(nullptr, ONE_SELECTION, SELECT_RECT, DECORATE_NONE, parent)
{
}

ImageListPane::~ImageListPane() = default;

// Marks already in the model stay. The mode governs later presses, and NO_SELECTION also hides the
// selection marks at the next paint.
void ImageListPane::setSelection(int selection)
{
    i_iSelection = selection;
}

void ImageListPane::setSelImage(int selImage)
{
    i_iSelImage = selImage;
}

void ImageListPane::setDecorateImage(int decorateImage)
{
    i_iDecorateImage = decorateImage;
}

int ImageListPane::getSelection() const
{
    return i_iSelection;
}

int ImageListPane::getSelImage() const
{
    return i_iSelImage;
}

QListView *ImageListPane::getList() const
{
    return i_oList;
}

ImageListModel *ImageListPane::getImageListModel() const
{
    // Null when the list has been given a model of another type.
    return qobject_cast<ImageListModel *>(i_oList->model());
}

int ImageListPane::getDecorateImage() const
{
    return i_iDecorateImage;
}

void ImageListPane::setName(const QString &key)
{
    setObjectName(key);
}

QString ImageListPane::getName() const
{
    return i_oList->objectName();
}

QSize ImageListPane::getCellSize() const
{
    const int width = i_oList->viewport()->width();
    // A viewport 300 pixels wide gives 300 / 1.62 = 185.18, so cells of 300 x 185.
    return QSize(width, static_cast<int>(width / CELL_RATIO));
}

int ImageListPane::_getSelection() const
{
    return i_iSelection;
}

bool ImageListPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != i_oList->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        _fitCells();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        i_oList->setFocus(Qt::MouseFocusReason);
        // Qt sends a double click as press, release, double click. Handling just the press toggles
        // a mark once, while mousePressed is emitted for both.
        if (event->type() == QEvent::MouseButtonPress)
            _handlePress(mouse);
        // Comes after the marks have changed, so receivers see the new selection. The event is
        // valid only during the emission, so it must not be kept or queued.
        emit mousePressed(i_oList, mouse);
        // The press is the pane's alone: the toolkit's press handling would move its own
        // selection, which the marks replace.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ImageListPane::_handlePress(QMouseEvent *event)
{
    const int mode = _getSelection();
    // buttons() holds every button that is down, so a left press while the right button is held is
    // ignored too.
    if (mode == NO_SELECTION || !(event->buttons() & Qt::LeftButton) ||
        (event->buttons() & Qt::RightButton))
        return;
    i_oList->clearSelection();

    const QPoint pos = event->position().toPoint();
    const QModelIndex hit = i_oList->indexAt(pos);
    // -1 means that no thumbnail was hit. ONE_SELECTION and MULTIPLE_CTRL_SELECTION then clear the
    // marks; the other two modes leave them alone.
    const int index = hit.isValid() && i_oList->visualRect(hit).contains(pos) ? hit.row() : -1;
    ImageListModel *model = getImageListModel();
    if (!model)
        return;

    switch (mode) {
    case ONE_SELECTION:
        index >= 0 ? _selectOnly(index) : _clearSelected();
        break;
    case SINGLE_SELECTION:
        if (index >= 0) {
            _selectOnly(index);
            i_oList->selectionModel()->select(hit, QItemSelectionModel::ClearAndSelect);
        }
        break;
    case MULTIPLE_CLICK_SELECTION:
        if (index >= 0)
            model->setSelected(index, !model->getSelected(index));
        break;
    // With images 0 and 2 marked, a Ctrl press on 1 marks all three, while a plain press on 1
    // leaves just 1.
    case MULTIPLE_CTRL_SELECTION:
        if (index >= 0 && (event->modifiers() & Qt::ControlModifier))
            model->setSelected(index, !model->getSelected(index));
        else if (index >= 0)
            _selectOnly(index);
        else
            _clearSelected();
        break;
    default:
        break;
    }
    // Marks may have changed in several rows, so the whole viewport is repainted, not just the
    // pressed row.
    i_oList->viewport()->update();
}

// Visits every row, so earlier marks go in the same pass. The model must not be null; _handlePress
// checks that first.
void ImageListPane::_selectOnly(int index)
{
    ImageListModel *model = getImageListModel();
    for (int i = 0; i < model->getSize(); ++i)
        model->setSelected(i, i == index);
}

void ImageListPane::_clearSelected()
{
    // No row has the index -1, so each one is unmarked.
    _selectOnly(-1);
}

void ImageListPane::_fitCells()
{
    // No horizontal scrolling: every cell spans the viewport, one thumbnail per row.
    i_oList->setGridSize(getCellSize());
}

} // namespace kelp::gui
