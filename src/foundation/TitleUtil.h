// Window titles of the printer-bound windows: "<printer> : <window> ( <method or mode> )".
// Static and stateless; any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class TitleUtil {
public:
    // The job editor of the printer for the method index.
    static QString getEditorWindowTitle(int printerNo, int methodIndex);
    // The print-condition window of the printer for the method index.
    static QString getConditionWindowTitle(int printerNo, int methodIndex);
    // The layered editor of the printer.
    static QString getLayeredEditorWindowTitle(int printerNo);

private:
    static QString _getTitle(int printerNo, const QString &window, const QString &mode);
};

} // namespace kelp::foundation
