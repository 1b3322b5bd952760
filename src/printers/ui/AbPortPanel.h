// One tab of the port settings dialog: the output buffer in KB and the Default button for every
// kind, then the rows of its own kind. Every change is written into the settings it edits at
// once (the dialog's copy); values shown by the program fire no change. GUI thread only.
#pragma once

#include "gui/ui/AbTabablePanel.h"

#include <memory>

class QGridLayout;
class QSpinBox;

namespace kelp::settings {
class AbPropOutPort;
}

namespace kelp::printers {

class AbPortPanel : public gui::AbTabablePanel {
    Q_OBJECT
public:
    static inline const QString LBL_BUF = QStringLiteral("lb___a122");
    static inline const QString SPN_BUF = QStringLiteral("sn810____");
    static inline const QString UNT_BUF = QStringLiteral("lb___u032");
    static inline const QString BTN_DEFAULT = QStringLiteral("bt810o008");

    ~AbPortPanel() override;

    // The port settings to edit (the dialog's copy).
    virtual void forceSetTarget(std::shared_ptr<settings::AbPropOutPort> port);
    // Saves the settings to their file when they have one; true when there is nothing to save.
    virtual bool forceSaveProperty();
    virtual int forceGetPort() const { return i_cdPort; }
    virtual void forceDisp();
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

protected:
    AbPortPanel(const QString &key, QTabWidget *tabPane, int portCode);

    void _createComponents() override;
    void _layoutComponents() override;
    // The kind's own rows: created into i_pnlProp's grid from row i_idxRow on.
    virtual void _createKindComponents() {}
    virtual void _dispKind() {}
    // Default: every key removed, the kind's defaults set again, the panel redisplayed.
    virtual void _processDefaultActionPerformed();
    virtual void _dispProperty();

    // Helpers for the kind's rows.
    QSpinBox *_addSpinnerRow(const QString &labelKey, const QString &spinKey, const QString &unitKey);
    QString _key(const char *key) const { return QString::fromLatin1(key); }
    // The write time-out row ("WriteTmOut" in ms shown in s, 1 to 3600) and the port number row
    // ("PortNo" within "PortNoMin" to "PortNoMax") that several kinds share.
    void _createWriteTimeout();
    void _dispWriteTimeout();
    void _createPortNo();
    void _dispPortNo();
    // After the operator changed the port number.
    virtual void _portNoChanged() {}

    std::shared_ptr<settings::AbPropOutPort> i_propPort;
    int i_cdPort;
    QWidget *i_pnlProp = nullptr;
    QGridLayout *i_grdProp = nullptr;
    int i_idxRow = 0;
    QSpinBox *i_snBuf = nullptr;
    QSpinBox *i_snTmOut = nullptr;
    QSpinBox *i_snPortNo = nullptr;
};

} // namespace kelp::printers
