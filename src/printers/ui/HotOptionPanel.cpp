/*
 * Lets the user edit the set of patterns that hot folders ignore. The set in i_propEnv is the only
 * data; the list widget is rebuilt from it by _dispProperty and is never edited by itself.
 * _addWord and _removeWord change the set in place through the shared pointer and then call
 * forceDisp. A word passes the checks for empty text, valid pattern and list size, in that order,
 * before it is inserted.
 */
#include "printers/ui/HotOptionPanel.h"

#include "printers/ui/OptionDialog.h"

#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "gui/ui/ButtonFactory.h"
#include "settings/DocumentBounds.h"
#include "settings/XmlEnv.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace kelp::printers {

namespace {

// Creation, layout and the later lookups all use these keys, so they are kept in one place.
const QString c_sHotList = QStringLiteral("lt800___");
const QString c_sHotRemove = QStringLiteral("bt800o007");
const QString c_sHotField = QStringLiteral("xf800____");
const QString c_sHotAdd = QStringLiteral("bt801o006");

} // namespace

HotOptionPanel::HotOptionPanel(OptionDialog *owner, QTabWidget *tabPane)
    : AbOptionPanel(owner, KEY, tabPane)
{
    _buildPanel();
}

HotOptionPanel::~HotOptionPanel() = default;

void HotOptionPanel::_createComponents()
{
    _label(QStringLiteral("lb___a106"));
    auto *list = new QListWidget(this);
    list->setObjectName(c_sHotList);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    i_mprCmp.addComponent(list);
    auto *field = new QLineEdit(this);
    field->setObjectName(c_sHotField);
    i_mprCmp.addComponent(field);
    QPushButton *remove = gui::ButtonFactory::getInstance()->create(c_sHotRemove, nullptr);
    QPushButton *add = gui::ButtonFactory::getInstance()->create(c_sHotAdd, nullptr);
    // The buttons are created without a parent; setParent makes the panel their owner.
    for (QPushButton *button : {remove, add}) {
        button->setParent(this);
        i_mprCmp.addComponent(button);
    }
    // Removing is possible only while an entry is selected. This signal is blocked during
    // _dispProperty, which therefore sets the button itself.
    connect(list, &QListWidget::itemSelectionChanged, this, [list, remove] {
        remove->setEnabled(!list->selectedItems().isEmpty());
    });
    connect(remove, &QPushButton::clicked, this, [this] { _removeWord(); });
    connect(add, &QPushButton::clicked, this, [this] { _addWord(); });
}

void HotOptionPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    const auto at = [this](const QString &key) {
        return qobject_cast<QWidget *>(i_mprCmp.getComponent(key));
    };
    grid->addWidget(at(QStringLiteral("lb___a106")), 0, 0, 1, 2);
    grid->addWidget(at(c_sHotList), 1, 0);
    grid->addWidget(at(c_sHotRemove), 1, 1, Qt::AlignTop);
    grid->addWidget(at(c_sHotField), 2, 0);
    grid->addWidget(at(c_sHotAdd), 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
}

void HotOptionPanel::_dispProperty()
{
    auto *list = i_mprCmp.getComponentAs<QListWidget>(c_sHotList);
    const QSignalBlocker blocker(list);
    list->clear();
    // A null set means that no patterns were ever stored, and the list simply stays empty.
    if (const auto words = i_propEnv->getIgnoreHotDetectionWords()) {
        for (const QString &word : *words)
            list->addItem(word);
    }
    // The rebuilt list has no selection, so this turns the button off after each refill.
    i_mprCmp.getComponentAs<QPushButton>(c_sHotRemove)->setEnabled(!list->selectedItems().isEmpty());
}

// Adds the text of the field as it was typed: it is not trimmed, so a leading space becomes part
// of the pattern. The field is not cleared, and a refused pattern stays there to be corrected.
void HotOptionPanel::_addWord()
{
    if (!i_propEnv)
        return;
    auto *field = i_mprCmp.getComponentAs<QLineEdit>(c_sHotField);
    const QString word = field->text();
    // Needs its own test, since an empty pattern is a valid regular expression that matches every
    // name and would pass the check below.
    if (word.isEmpty()) {
        foundation::MsgIssue::advice(
            this, foundation::MsgLocalizer::getString(QStringLiteral("EJ0_PRP000_NO_NAME")));
        return;
    }
    // The hot folders match file names against these patterns: one that is no valid regular
    // expression would fail there, so it is refused here.
    const QRegularExpression pattern(word);
    if (!pattern.isValid()) {
        foundation::MsgIssue::advice(this, foundation::MsgLocalizer::getFormatString(
                                               QStringLiteral("EJ1_PRP001_BAD_PATTERN"),
                                               {word, pattern.errorString()}));
        return;
    }
    // With no set yet, a new one is given to the settings while still empty. The word is inserted
    // afterwards through the same pointer, so this relies on the settings keeping that very
    // object.
    auto words = i_propEnv->getIgnoreHotDetectionWords();
    if (!words) {
        words = std::make_shared<settings::XmlEnv::WordSet>();
        i_propEnv->setIgnoreHotDetectionWords(words);
    }
    // The document refuses a longer list when it is read again: the patterns would be lost.
    constexpr qsizetype most = settings::DocumentBounds::MAX_IGNORE_PATTERNS;
    // One below the limit, a new word still fits and fills the list exactly. At the limit a new
    // word is refused, while one already in the set passes, since it does not make the set larger.
    if (qsizetype(words->size()) >= most && !words->count(word)) {
        foundation::MsgIssue::advice(this, foundation::MsgLocalizer::getFormatString(
                                               QStringLiteral("EJ1_PRP007_TOO_MANY_PATTERNS"),
                                               {int(most)}));
        return;
    }
    // A duplicate inserts nothing, so the list is not rebuilt and no message appears.
    if (words->insert(word).second)
        forceDisp();
}

void HotOptionPanel::_removeWord()
{
    auto *list = i_mprCmp.getComponentAs<QListWidget>(c_sHotList);
    const QList<QListWidgetItem *> selected = list->selectedItems();
    const auto words = i_propEnv ? i_propEnv->getIgnoreHotDetectionWords() : nullptr;
    if (selected.isEmpty() || !words)
        return;
    // The entry is found in the set by its text, which works because _dispProperty shows each word
    // unchanged. The list allows a single selection, so first() is the whole of it.
    words->erase(selected.first()->text());
    forceDisp();
}

} // namespace kelp::printers
