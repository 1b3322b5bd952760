// The read-only view of one job: the job of the first selected row of the main window's active
// job table, shown in tabs of information panels (file, RIP result, image edit, colour edit,
// print condition, print area; a printer-command-file job has its one tab). Modal; built, shown
// and closed on the GUI thread by its constructor; only its bounds are stored.
#pragma once

#include "gui/ui/AbOkDialog.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <memory>

class QGridLayout;
class QVBoxLayout;

namespace kelp::settings {
class AbPropModel;
}

namespace kelp::jobstore {
class AbDirControler;
class JobDir;
class LayoutDir;
}

namespace kelp::conditions {
class AbPropertyInfoPanel;
}

namespace kelp::jobinfo {

class JobPropertyDialog : public gui::AbOkDialog {
    Q_OBJECT

public:
    // Grid rows of one column of tile results.
    static constexpr int MAX_GRIDS = 500;

    // Builds and shows the dialog over owner; returns once it has been closed.
    explicit JobPropertyDialog(QWidget *owner);
    ~JobPropertyDialog() override;

    // The key of one tile's result panel, "pl_t01_03" for column 1, row 3.
    static QString _getTileDesc(const QPoint &tile);

    bool updateProperty() override;

protected:
    bool _concreteInitialize(const std::any &initArg) override;
    void _createContents() override;
    void _layoutContents() override;
    void _buildDialog() override;
    void _loadProperty() override;
    void _addListeners() override;
    void _processOk() override;
    void _dispProperty();

private:
    // A tab with its scroll pane and the stacked panel inside, all registered.
    QVBoxLayout *_createTab(const char *tab, const char *scroll, const char *panel);
    // Registers an information panel and stacks it in the tab; null is left out.
    void _addPanel(QVBoxLayout *tab, conditions::AbPropertyInfoPanel *panel, int top = 1);
    // A panel made by class name; a class that cannot be made runs the abort sequence.
    conditions::AbPropertyInfoPanel *_createNamed(const char *pattern, const QString &prefix,
                                                  const char *key, bool withPrinter);
    void _createTileResults(QVBoxLayout *tab);
    bool _isColorAdjustable() const;

    int i_nmPrn = 0;
    int i_idxMethod = 0;
    std::shared_ptr<jobstore::JobDir> i_dirJob;
    std::shared_ptr<jobstore::LayoutDir> i_dirLay;
    std::shared_ptr<settings::AbPropModel> i_propModel;
    jobstore::AbDirControler *i_ctlrDir = nullptr;
    QWidget *i_cmpTabs = nullptr;
    QRect i_rctBounds;
};

} // namespace kelp::jobinfo
