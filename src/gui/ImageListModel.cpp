/*
 * Keeps two lists of equal length, the elements and the functions that make their images, so that
 * a row can exist before its image does. Rows come in through the addImages methods, with a
 * finished image or with a maker. The view reads them through rowCount and data, and the first
 * request for a row's image runs its maker in _withImage. Methods that take a plain index rely on
 * the const _at for the range check.
 */
#include "gui/ImageListModel.h"

#include <stdexcept>
#include <utility>
#include <string>

namespace kelp::gui {

ImageListModel::ImageListModel(QObject *parent) : QAbstractListModel(parent) {}

ImageListModel::ImageListModel(const QList<QImage> &images, QObject *parent)
    : QAbstractListModel(parent)
{
    for (const QImage &image : images)
        i_oElement_l.append(Element{image});
    // Fills the second list with empty functions, which mean that the image is already there.
    // _withImage uses one index for both lists, so their lengths have to agree after every change.
    i_oMake_l.resize(i_oElement_l.size());
}

ImageListModel::~ImageListModel() = default;

void ImageListModel::setSelected(int index, bool flag)
{
    _at(index).bSelected = flag;
}

void ImageListModel::setDecorated(int index, bool flag)
{
    _at(index).bDecorated = flag;
}

bool ImageListModel::getSelected(const Element &element) const
{
    return element.bSelected;
}

bool ImageListModel::getSelected(int index) const
{
    return _at(index).bSelected;
}

QImage ImageListModel::getImage(const Element &element) const
{
    return element.oImage;
}

QImage ImageListModel::getImage(int index) const
{
    return _withImage(index).oImage;
}

bool ImageListModel::getDecorated(const Element &element) const
{
    return element.bDecorated;
}

bool ImageListModel::getDecorated(int index) const
{
    return _at(index).bDecorated;
}

void ImageListModel::addImages(const QList<QImage> &images)
{
    if (images.isEmpty())
        return;
    const int first = static_cast<int>(i_oElement_l.size());
    // Qt wants the last new row, not the one after it: 3 images added to 4 elements announce rows
    // 4 to 6.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(images.size()) - 1);
    for (const QImage &image : images)
        i_oElement_l.append(Element{image});
    i_oMake_l.resize(i_oElement_l.size());
    endInsertRows();
}

void ImageListModel::addImages(int count, const std::function<QImage(int)> &image)
{
    if (count <= 0 || !image)
        return;
    const int first = static_cast<int>(i_oElement_l.size());
    beginInsertRows(QModelIndex(), first, first + count - 1);
    for (int i = 0; i < count; ++i) {
        i_oElement_l.append(Element{});
        // Each maker holds its own copy of image, so the caller's function object may go away;
        // whatever it refers to must last until the row's image is wanted.
        i_oMake_l.append([image, i] { return image(i); });
    }
    endInsertRows();
}

void ImageListModel::addImage(const QImage &image)
{
    addImages({image});
}

ImageListModel::Element ImageListModel::getElementAt(int index) const
{
    return _withImage(index);
}

int ImageListModel::getSize() const
{
    return static_cast<int>(i_oElement_l.size());
}

void ImageListModel::removeAllElements()
{
    if (i_oElement_l.isEmpty())
        return;
    beginResetModel();
    i_oElement_l.clear();
    i_oMake_l.clear();
    endResetModel();
}

int ImageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : getSize();
}

QVariant ImageListModel::data(const QModelIndex &index, int role) const
{
    // A row that is no longer there gives an empty value, where _at would throw into the view.
    if (!index.isValid() || index.row() >= getSize())
        return {};
    const Element &element = _at(index.row());
    switch (role) {
    case Qt::DecorationRole:
        return _withImage(index.row()).oImage;
    case SelectedRole:
        return element.bSelected;
    case DecoratedRole:
        return element.bDecorated;
    default:
        return {};
    }
}

const ImageListModel::Element &ImageListModel::_at(int index) const
{
    if (index < 0 || index >= getSize()) {
        throw std::out_of_range("image list index " + std::to_string(index) + " of " +
                                std::to_string(getSize()));
    }
    return i_oElement_l[index];
}

const ImageListModel::Element &ImageListModel::_withImage(int index) const
{
    const Element &element = _at(index);
    if (i_oMake_l[index]) {
        // Emptying the slot before the call means a maker runs at most once, even if it asks for
        // the same row again. It must not add or remove rows, because element refers into the
        // list.
        const std::function<QImage()> make = std::exchange(i_oMake_l[index], nullptr);
        i_oElement_l[index].oImage = make();
    }
    return element;
}

ImageListModel::Element &ImageListModel::_at(int index)
{
    // as_const selects the const overload; without it this method would call itself without end.
    return const_cast<Element &>(std::as_const(*this)._at(index));
}

} // namespace kelp::gui
