// A scrolled column of thumbnails, one per row at a fixed width-to-height ratio, with the
// program's own selection and decoration marks (the job, page and colour-edit thumbnail lists
// of the editors). A left click changes the model's selected marks by the selection mode; the
// toolkit's own highlight is not used. GUI thread only; owned by its panel.
#pragma once

#include <QtWidgets/QWidget>

class QListView;
class QMouseEvent;

namespace kelp::gui {

class ImageListModel;

class ImageListPane : public QWidget {
    Q_OBJECT

public:
    // Selection modes: what a left click on an item, or beside the items, does.
    static constexpr int NO_SELECTION = 0;             // nothing
    static constexpr int ONE_SELECTION = 1;            // item: only it; beside: none
    static constexpr int SINGLE_SELECTION = 2;         // item: only it; beside: unchanged
    static constexpr int MULTIPLE_CLICK_SELECTION = 3; // item: toggled; beside: unchanged
    static constexpr int MULTIPLE_CTRL_SELECTION = 4;  // Ctrl toggles, else as ONE_SELECTION
    // Selection marks.
    static constexpr int SELECT_RECT = 0;
    static constexpr int SELECT_CROSS = 1;
    // Decoration marks.
    static constexpr int DECORATE_NONE = 0;
    static constexpr int DECORATE_RECT = 1;
    static constexpr int DECORATE_CROSS = 2;

    // A model without a parent becomes the pane's; a shared model stays its owner's.
    ImageListPane(ImageListModel *model, int selection, int selImage, int decorateImage,
                  QWidget *parent = nullptr);
    explicit ImageListPane(ImageListModel *model, QWidget *parent = nullptr);
    explicit ImageListPane(QWidget *parent = nullptr);
    ~ImageListPane() override;

    // The mode setters only store the mode; the next repaint shows it.
    virtual void setSelection(int selection);
    virtual void setSelImage(int selImage);
    virtual void setDecorateImage(int decorateImage);
    virtual int getSelection() const;
    virtual int getSelImage() const;
    virtual QListView *getList() const;
    virtual ImageListModel *getImageListModel() const;
    virtual int getDecorateImage() const;

    // The key travels with the inner list, which fires the events (setObjectName does the same).
    void setName(const QString &key);
    QString getName() const;

    // Size of every cell: as wide as the list's viewport, width / 1.62 high.
    QSize getCellSize() const;

Q_SIGNALS:
    // Every mouse press on the inner list (double clicks included, event->type() tells), sent
    // after the pane has updated the model's marks, so a forwarding listener sees the new marks.
    // The position is in the list viewport's coordinates.
    void mousePressed(QListView *list, QMouseEvent *event);

protected:
    virtual int _getSelection() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _handlePress(QMouseEvent *event);
    void _selectOnly(int index);
    void _clearSelected();
    void _fitCells();

    QListView *i_oList;
    int i_iSelection;
    int i_iSelImage;
    int i_iDecorateImage;
};

} // namespace kelp::gui
