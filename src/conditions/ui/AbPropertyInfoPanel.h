// Base of the read-only information panels of the job property dialog and the condition
// window: keyed labels and read-only fields laid out in a grid, filled from the documents last
// handed in through the IfProp... interfaces. The most-derived constructor builds the panel, so
// a subclass's layout may use only the model properties and static data. GUI thread only;
// owned by its parent widget.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::gui {
class AbLengthTextField;
class NumberTextField;
}

namespace kelp::conditions {

class AbPropertyInfoPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    ~AbPropertyInfoPanel() override;

    // Shows the documents last handed in, or clears the panel when its main one is missing.
    virtual void forceDisp() = 0;
    void clear();

    const settings::AbPropModel *getModel() const { return i_propModel.get(); }
    // What a field shows, and whether a component is laid out and not hidden (for the
    // windows that check a panel, and for tests).
    QString getText(const QString &key) const;
    bool isShown(const QString &key) const;

    // Lines up the value fields of the panels stacked in holder (its own child panels): the
    // label column of each as wide as the widest caption shown in any of them.
    static void alignValueColumns(QWidget &holder);

protected:
    AbPropertyInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);

    // Fills every field from the documents.
    virtual void _dispProperty() = 0;
    // Empties every text field of the panel.
    virtual void _clear();

    // Makers of keyed components, filed in the panel's mapper; fields are read-only.
    QLabel *_createLabel(const QString &key);
    QLineEdit *_createText(const QString &key);
    gui::NumberTextField *_createNumber(const QString &key, int decimals);
    gui::AbLengthTextField *_createLength(const QString &key);
    QLabel *_createLengthUnit(const QString &key);

    // The panel's grid, emptied of its items (the components stay with the panel).
    QGridLayout *_resetGrid();
    // A title spanning `span` columns at (row, 0).
    void _placeTitle(int row, const QString &key, int top, int left, int span = 3);
    // A label in column 0, its field in column 1 (two columns wide without a unit) and the
    // unit in column 2. An empty key leaves that cell out.
    void _placeRow(int row, const QString &label, const QString &field, const QString &unit,
                   int top, int labelLeft, int fieldLeft = 1);
    // A component spanning `span` columns from `column`, stretched horizontally.
    void _placeSpan(int row, const QString &key, int column, int span, int top, int left);
    // The last row takes the remaining height, so the rows stay at the top.
    void _finishGrid(int row);

    QWidget *_get(const QString &key) const;
    // Texts of the fields: as given, a literal text by key, on/off by flag.
    void _setText(const QString &key, const QString &text);
    void _setLiteral(const QString &key, const char *literalKey);
    void _setFlag(const QString &key, bool on);
    void _setNumber(const QString &key, std::optional<double> value);
    void _setLength(const QString &key, std::optional<double> mm);
    void _setVisible(const QStringList &keys, bool visible);

    static QString _literal(const char *key);
    static QString _literal(const QString &key);
    bool _option(const char *modelKey) const;

    std::shared_ptr<const settings::AbPropModel> i_propModel;

private:
    void _place(QWidget *w, int row, int column, int span, Qt::Alignment align);
    // The width the captions shown in the label column ask for.
    int _labelColumnWidth() const;

    QSet<QWidget *> i_oPlaced_s;
};

} // namespace kelp::conditions
