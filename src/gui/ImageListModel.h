// The thumbnails of an image list (the job, page and colour-edit thumbnail lists of the
// editors): per element the image and the program's own selected and decorated marks, which the
// image-list pane paints instead of the toolkit's highlight. GUI thread only; owned by the pane
// or by the editor that shares it with one.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtGui/QImage>

#include <functional>

namespace kelp::gui {

class ImageListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // One element: the image and its two marks, both off when the element is added.
    struct Element {
        QImage oImage;
        bool bSelected = false;
        bool bDecorated = false;
    };

    // Data roles besides Qt::DecorationRole (the image).
    enum Role { SelectedRole = Qt::UserRole + 1, DecoratedRole };

    explicit ImageListModel(QObject *parent = nullptr);
    explicit ImageListModel(const QList<QImage> &images, QObject *parent = nullptr);
    ~ImageListModel() override;

    // Replace a mark in place without a change notification: callers repaint the list when
    // they are done. An index outside the model throws std::out_of_range.
    virtual void setSelected(int index, bool flag);
    virtual void setDecorated(int index, bool flag);
    virtual bool getSelected(const Element &element) const;
    virtual bool getSelected(int index) const;
    virtual QImage getImage(const Element &element) const;
    virtual QImage getImage(int index) const;
    virtual bool getDecorated(const Element &element) const;
    virtual bool getDecorated(int index) const;
    // Append one element per image, in order; an empty list adds nothing.
    virtual void addImages(const QList<QImage> &images);
    // Append count elements whose images image(0) ... image(count - 1) gives, each asked for
    // when the element's image is first wanted (a long list paints the rows it shows).
    void addImages(int count, const std::function<QImage(int)> &image);
    virtual void addImage(const QImage &image);

    // The element record at index (throws std::out_of_range outside the model).
    Element getElementAt(int index) const;
    int getSize() const;
    // Removes every element.
    void removeAllElements();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    const Element &_at(int index) const;
    // The element with its image made, when it was made on demand and not yet asked for.
    const Element &_withImage(int index) const;
    Element &_at(int index);

    // The elements, and beside each the maker of its image while that is not yet asked for.
    mutable QList<Element> i_oElement_l;
    mutable QList<std::function<QImage()>> i_oMake_l;
};

} // namespace kelp::gui
