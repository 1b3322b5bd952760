// Makes one-line text fields named by their key; Enter and the loss of focus reach the
// observer. Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QLineEdit;

namespace kelp::gui {

class IfComponentObserver;

class TextFieldFactory : public AbComponentFactory {
public:
    static std::shared_ptr<TextFieldFactory> getInstance();
    static void disposeInstance();

    // columns 0: the toolkit's default width; otherwise wide enough for that many characters.
    QLineEdit *create(const QString &key) const;
    QLineEdit *create(const QString &key, int columns) const;
    // Enter is forwarded as an Action event, the loss of focus as FocusLost.
    QLineEdit *create(const QString &key, IfComponentObserver *observer) const;
    QLineEdit *create(const QString &key, IfComponentObserver *observer, int columns) const;

private:
    friend class AbComponentFactory;
    TextFieldFactory() = default;

    static inline std::shared_ptr<TextFieldFactory> c_snglThis;
};

} // namespace kelp::gui
