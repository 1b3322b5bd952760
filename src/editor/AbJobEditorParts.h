// What the parts of the job editor window share (AbJobEditorWindow.cpp with the tabs, checks and
// save of AbJobEditorTabs.cpp, AbJobEditorChecks.cpp and AbJobEditorSave.cpp). GUI thread.
#pragma once

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <initializer_list>

class QTabWidget;
class QWidget;

namespace kelp::gui {
class AbMappablePanel;
}

namespace kelp::editor::jobeditor {

inline QString editorText(const char *key, const QVariantList &args = {})
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), args);
}

inline QString editorLiteral(const QString &componentKey)
{
    const QString text = componentKey.size() >= 9 ? componentKey.mid(5, 4) : QString();
    return text.isEmpty() ? QString() : foundation::LiteralLocalizer::getString(text);
}

inline void logEditor(const foundation::LogLevel &level, const QString &text)
{
    if (foundation::Logger *logger = foundation::AppLogger::getLogger())
        logger->log(level, text);
}

inline QRectF editorRect(const foundation::RectDouble &r)
{
    return QRectF(r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

// The components of the frame that implement the interface, in key order.
template <class If> QList<If *> editorColleagues(const QObject &root)
{
    QMap<QString, If *> found;
    for (QObject *child : root.findChildren<QObject *>()) {
        if (If *colleague = dynamic_cast<If *>(child))
            found.insert(child->objectName() + QString::number(quintptr(child)), colleague);
    }
    return found.values();
}

// The keyed tabs of the tab pane in key order, leaving out those the editor loads and stores
// through their own interface (image and tile panes, print-area tab).
QList<gui::AbMappablePanel *> editorKeyedTabs(const QTabWidget *tabs,
                                              std::initializer_list<const QObject *> ownCalls);

// The room the tab takes now is the one later stand-ins take, in this process and the next.
void learnTabRoom(const QString &roomKey, const QWidget &tab);

} // namespace kelp::editor::jobeditor

namespace kelp::editor {

// The parts call the shared helpers by their plain names.
using foundation::MsgIssue;
using jobeditor::editorColleagues;
using jobeditor::editorKeyedTabs;
using jobeditor::editorLiteral;
using jobeditor::editorRect;
using jobeditor::editorText;
using jobeditor::learnTabRoom;
using jobeditor::logEditor;

} // namespace kelp::editor
