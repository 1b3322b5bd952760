// The updater's main dialog: names the product and asks for OK or Cancel. OK closes it and runs
// the update once, then reports success; Cancel closes it and changes nothing. Its menu (the
// dialog's context menu, standing in for the system menu) opens the About box. GUI thread; the
// application object owns it.
#pragma once

#include "updater/UpdatePlaces.h"

#include <QtGui/QIcon>
#include <QtWidgets/QDialog>

class QAction;

namespace kelp::updater {

class IfUpdaterHost;

class CUpdateDlg : public QDialog {
    Q_OBJECT
public:
    // host: message boxes, progress window and pauses of the run; nullptr for the dialogs'
    // own widgets.
    explicit CUpdateDlg(const UpdatePlaces &places, IfUpdaterHost *host = nullptr,
                        QWidget *parent = nullptr);
    ~CUpdateDlg() override;

    // The program's icon in its three sizes.
    static QIcon makeIcon();
    // Where the icon of a minimised dialog is drawn: centred, rounding as the platform does.
    static QPoint queryIconPos(const QSize &client, const QSize &icon);

    QAction *getAboutAction() const { return i_oAbout; }
    // Whether OK ran the update and the run failed (the program then ends with status 1).
    bool isUpdateFailed() const { return i_bFailed; }

    // The command identifier of the About entry.
    static constexpr int IDM_ABOUTBOX = 0x0010;

public slots:
    void onOK();
    void onSysCommand(int id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    UpdatePlaces i_oPlaces;
    IfUpdaterHost *i_oHost = nullptr;
    QIcon i_oIcon;
    QAction *i_oAbout = nullptr;
    bool i_bFailed = false;
};

} // namespace kelp::updater
