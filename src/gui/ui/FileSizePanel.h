// A file size in kilobytes or megabytes with two decimals, read-only. GUI thread only; owned by
// its parent widget.
#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace kelp::foundation {
class JavaDecimalFormat;
}

namespace kelp::gui {

class ColumnTextField;

class FileSizePanel : public QWidget {
    Q_OBJECT
public:
    explicit FileSizePanel(int columns, QWidget *parent = nullptr);
    FileSizePanel() : FileSizePanel(0) {}
    ~FileSizePanel() override;

    // Absent empties the value and the unit label.
    virtual void setFileSize(std::optional<qint64> bytes);
    virtual void setFileSize(qint64 bytes) { setFileSize(std::optional<qint64>(bytes)); }
    // Empties the value and shows the kilobytes unit.
    virtual void clearSize();
    void setToolTipText(const QString &text);

    ColumnTextField *getSizeField() const { return i_numSize; }
    QLabel *getUnitLabel() const { return i_lblUnit; }

private:
    ColumnTextField *i_numSize = nullptr;
    QLabel *i_lblUnit = nullptr;
    QStringList i_sUnit_a; // kilobytes, megabytes
    std::unique_ptr<foundation::JavaDecimalFormat> i_fmtDecimal;
};

} // namespace kelp::gui
