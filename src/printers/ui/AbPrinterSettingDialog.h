// The printer register and property dialog: model, inner model, port kind (with its port
// settings dialog), the connected printer of USB 2.0 and IEEE 1394 ports, and the printer name.
// It edits the record it is given: the port settings dialog's OK replaces the record's port
// settings at once, the rest is written only by an OK that passes every check. The caller
// compares the record with its own afterwards and registers or saves it. Modal; GUI thread only.
#pragma once

#include "gui/ui/AbOkCancelDialog.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;

namespace kelp::foundation {
class PrnStatIo;
}
namespace kelp::settings {
class ModelControler;
class ModelItem;
class PrinterEnv;
}

namespace kelp::printers {

class AbPrinterSettingDialog : public gui::AbOkCancelDialog {
    Q_OBJECT
public:
    static inline const QString LBL_MODEL = QStringLiteral("lb___c301");
    static inline const QString LST_MODEL = QStringLiteral("lt900____");
    static inline const QString CMP_IMAGE = QStringLiteral("cp_______");
    static inline const QString LBL_INER = QStringLiteral("lb___c184");
    static inline const QString LST_INER = QStringLiteral("lt902____");
    static inline const QString LBL_PORT = QStringLiteral("lb___c500");
    static inline const QString LST_PORT = QStringLiteral("lt901____");
    static inline const QString BTN_PORT = QStringLiteral("ac020o048");
    static inline const QString LBL_CNCT = QStringLiteral("lb___c506");
    static inline const QString LST_CNCT = QStringLiteral("lt903____");
    static inline const QString BTN_RFRH = QStringLiteral("bt900o023");
    static inline const QString LBL_NAME = QStringLiteral("lb___a102");
    static inline const QString TXT_NAME = QStringLiteral("xf900____");

    ~AbPrinterSettingDialog() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QDialog::update;

protected:
    AbPrinterSettingDialog(QWidget *owner, bool registering);

    bool _concreteInitialize(const std::any &initArg) override;
    void _createContents() override;
    void _layoutContents() override;
    void _buildContents() override;
    void _buildDialog() override;
    void _processOk() override;
    void _processCancel() override;
    // The yes/no question before the record is written; MsgIssue::YES_OPTION goes on.
    virtual int _showRegisterConfirmDialog(const QString &name) = 0;
    void _processPortProperty();

    void _enableComponents();
    void _initInnerModel();
    void _initPort();
    void _initConnectedPrinter();
    void _initPrinterName();
    void _selectModel(int index);
    void _warn(const QString &text);

    std::unique_ptr<foundation::PrnStatIo> i_procIo;
    std::shared_ptr<settings::PrinterEnv> i_envPrn;
    settings::ModelControler *i_ctlrModel = nullptr;
    QList<settings::ModelItem> i_itmModel_a;
    QStringList i_sModel_a;
    int i_idxModel = 0;
    int i_idxInner = 0;
    QList<int> i_cdPort_a;
    QStringList i_sPort_a;
    int i_cdPort = 0;
    QString i_sInnerCode;
    QString i_sInnerName;
    QStringList i_s1394Desc_a;
    QStringList i_sUsb2Desc_a;
    bool i_bNew;

    QListWidget *i_lstModel = nullptr;
    QLabel *i_cmpImage = nullptr;
    QListWidget *i_lstInner = nullptr;
    QListWidget *i_lstPort = nullptr;
    QListWidget *i_lstCnct = nullptr;
    QLineEdit *i_txtName = nullptr;
};

} // namespace kelp::printers
