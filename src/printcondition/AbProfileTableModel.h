// The model of the device-profile table: row 0 is the filter row (the filter item chosen per
// column), rows 1 and up are the installed profiles that pass every filter. Keeps every
// profile row, the displayed rows, the filter item sets of the four filterable columns, the
// sort direction per column and the current profile. GUI thread; the tabler, the panel and the
// table reach it, so rows, current profile and sorting change under getLock().
#pragma once

#include "printcondition/ProfileInfo.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QRecursiveMutex>
#include <QtCore/QStringList>

#include <optional>
#include <set>

namespace kelp::printcondition {

class AbProfileTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr const char *KEY_INKSET = "c202";
    static constexpr const char *KEY_MEDIA = "c203";
    static constexpr const char *KEY_RESOLUTION = "c204";
    static constexpr const char *KEY_VERSION = "c842";
    static constexpr const char *KEY_OTHER = "c299";

    ~AbProfileTableModel() override;

    // The Java table-model operations.
    int getRowCount() const { return int(i_infDisp_l.size()) + 1; }
    int getColumnCount() const { return int(i_sKey_a.size()); }
    QString getColumnName(int column) const { return i_sTitle_a.value(column); }
    QMetaType::Type getColumnClass(int column) const { return i_eClass_a.value(column); }
    int findColumn(const QString &title) const { return int(i_sTitle_a.indexOf(title)); }
    QVariant getValueAt(int row, int column) const;
    bool isCellEditable(int row, int column) const;
    void setValueAt(const QVariant &value, int row, int column);

    virtual void sort(int column);
    virtual void setLimitItem(const QString &key, const QString &item);
    virtual void setCurrentProfile(const std::optional<ProfileInfo> &profile);
    virtual void limit();
    // When limit() leaves no profile, lets go of the other columns' filters (the last column
    // first) until one shows: a choice in the column of key never ends in an empty table because
    // of what was chosen for another ink set, say.
    void widenLimit(const QString &key);
    virtual bool isSelectionChanged(const QString &key, const QString &item) const;
    virtual bool isExistProfile(const QString &name) const;
    virtual void initialLimit(const settings::DeviceProfile &profile);
    virtual QStringList getTitles() const { return i_sTitle_a; }
    virtual int getProfileIndex(const QString &name) const;
    virtual std::optional<ProfileInfo> getProfile(int row) const;
    // The filter items of the column with that key, in text order; none for another key.
    virtual std::optional<QStringList> getLimitItems(const QString &key) const;
    virtual QStringList getKeys() const { return i_sKey_a; }
    virtual QList<bool> getDirections() const { return i_bDirection_a; }
    virtual std::optional<ProfileInfo> getCurrentProfile() const { return i_infCurrent; }
    virtual QList<QMetaType::Type> getClasses() const { return i_eClass_a; }
    virtual QString getAllName() const { return _getAllName(); }
    virtual void addProfile(const ProfileInfo &row);
    virtual void addLimitItem(const ProfileInfo &row);

    QRecursiveMutex &getLock() const { return i_oLock; }
    // Tells the views that every cell may have changed.
    void fireTableDataChanged();

    // QAbstractTableModel.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    explicit AbProfileTableModel(QObject *parent);
    // The concrete model fills the column arrays.
    void _initColumns();
    // A blank and the text of "v001": the blank sorts it before every value.
    virtual QString _getAllName() const;

    QStringList i_sKey_a;
    QStringList i_sTitle_a;
    QList<QMetaType::Type> i_eClass_a;
    QList<bool> i_bDirection_a;
    QList<bool> i_bFilter_a;
    QList<std::set<QString>> i_sLimit_a;
    QStringList i_sCurrentLimit_a;
    QList<ProfileInfo> i_infAll_l;
    QList<ProfileInfo> i_infDisp_l;
    std::optional<ProfileInfo> i_infCurrent;
    mutable QRecursiveMutex i_oLock;
};

} // namespace kelp::printcondition
