// A job editor window that shows nothing and holds no documents, for the tests of what the
// editor's controller does with its window: a test derives from it and records what it needs.
#pragma once

#include "editor/IfJobEditorWindow.h"

#include "foundation/AbJobEditor.h"

#include <QtCore/QStringList>

namespace kelp::editor::editortest {

class EditorWindowStub : public foundation::AbJobEditor, public IfJobEditorWindow {
public:
    explicit EditorWindowStub(const QString &layout) : foundation::AbJobEditor(layout) {}

    void showError(const QString &) override {}
    void showWarning(const QString &) override {}
    void showInfo(const QString &) override {}
    void showAdvice(const QString &) override {}
    void showQuietInfo(const QString &) override {}
    void startProgress() override {}
    void stopProgress() override {}
    void setEditorEnabled(bool) override {}
    void reportProfileChanged() override {}
    void refreshParamRelatedColleague(const void *) override {}
    void rearrangeJobs() override {}
    void changeCurrentColleague(QWidget *) override {}
    void addJobDir(const QStringList &) override {}
    QObject *getGuidance() const override { return nullptr; }
    jobmodel::XmlPrint *getEditingPrintParam() const override { return nullptr; }
    jobmodel::XmlLayout *getEditingLayoutParam() const override { return nullptr; }
    jobmodel::AbXmlArea *getEditingAreaParam() const override { return nullptr; }
    QList<jobmodel::XmlEdit *> getEditingAllEditParams() const override { return {}; }
    QList<jobmodel::XmlEdit *> getEditingImageSelectedEditParams() const override { return {}; }
    QList<jobmodel::XmlEdit *> getEditingColorSelectedEditParams() const override { return {}; }
    jobmodel::XmlEdit *getEditingEditParam(const QString &) const override { return nullptr; }
    QWidget *getWindow() override { return nullptr; }
};

} // namespace kelp::editor::editortest
