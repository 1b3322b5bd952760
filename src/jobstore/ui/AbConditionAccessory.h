// The side panel of the add-files dialog: the operator picks the printer, the print method, the
// print condition and whether the input file is always copied into the job folder. The method
// decides the dialog's file filters. The choices are remembered in the application values.
// GUI thread only; owned by the dialog it serves.
#pragma once

#include "gui/ui/AbMappablePanel.h"
#include "jobstore/SpoolFileFilter.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <optional>

class QFileDialog;

namespace kelp::settings {
class AbModelControler;
class AbPropModel;
} // namespace kelp::settings

namespace kelp::jobstore {

class AbConditionAccessory : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *KEY_METHOD_LABEL = "lb___c205";
    static constexpr const char *KEY_CONDITION_LABEL = "lb___c841";
    static constexpr const char *KEY_FORCE_COPY = "cb813o814";

    // Application values the panel reads and writes.
    static constexpr const char *KEY_APP_METHOD = "Method";
    static constexpr const char *KEY_APP_FILE_FILTER = "FileFilter";
    static constexpr const char *KEY_APP_FORCE_COPY = "ForceFileCopy";

    ~AbConditionAccessory() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    virtual int getPrinterNo() const { return i_nmPrn; }
    virtual int getMethod() const { return i_idxMethod; }
    virtual bool getForceCopy() const { return i_bForceCopy; }
    virtual std::optional<QString> getCondition() const { return i_sCondition; }

    // The filters of the current method, in the order the dialog offers them after its
    // all-files entry.
    const QList<SpoolFileFilter> &getFileFilters() const { return i_fltFile_s; }
    // The dialog's filter entry that matches every file.
    static QString allFilesNameFilter();

protected:
    // Reads the remembered choices; the subclass's constructor then runs _initConcrete and
    // _buildPanel.
    explicit AbConditionAccessory(QFileDialog *dialog, QWidget *parent = nullptr);

    // The method and condition labels and the copy check box.
    void _createComponents() override;
    virtual void _updateCurrentCondition() = 0;
    virtual void _initForceCopy();
    virtual void _initFileFilter();
    virtual void _initConcrete() = 0;

    // The application value that remembers the condition of a method; null for a method that
    // has none.
    static QString _conditionKey(int method);

    settings::AbModelControler *i_ctlrModel;
    QMap<QString, int> i_lstMethod_m;
    QList<SpoolFileFilter> i_fltFile_s;
    QFileDialog *i_chsFile;
    int i_idxMethod = 0;
    std::optional<QString> i_sCondition;
    std::optional<QString> i_sExtension;
    int i_nmPrn = -1;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    bool i_bForceCopy = true;
};

} // namespace kelp::jobstore
