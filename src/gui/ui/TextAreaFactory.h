// Makes plain multi-line text areas named by their key; the loss of focus reaches the observer.
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QPlainTextEdit;

namespace kelp::gui {

class IfComponentObserver;

class TextAreaFactory : public AbComponentFactory {
public:
    static std::shared_ptr<TextAreaFactory> getInstance();
    static void disposeInstance();

    // rows and columns 0: the toolkit's default size.
    QPlainTextEdit *create(const QString &key) const;
    QPlainTextEdit *create(const QString &key, int rows, int columns) const;
    // The loss of focus is forwarded as FocusLost.
    QPlainTextEdit *create(const QString &key, IfComponentObserver *observer) const;
    QPlainTextEdit *create(const QString &key, IfComponentObserver *observer, int rows,
                           int columns) const;

private:
    friend class AbComponentFactory;
    TextAreaFactory() = default;

    static inline std::shared_ptr<TextAreaFactory> c_snglThis;
};

} // namespace kelp::gui
