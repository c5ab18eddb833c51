/*
 * Lays out one search box for both kinds and passes its button presses to handlers set from
 * outside. The box searches nothing itself: a press calls the handler, if one is set, which can
 * read the texts and options back through the getters. Texts and check marks live only in the
 * child controls, so they outlast hiding the box.
 */
#include "platform/find_dialog.h"

#include "platform/dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace platform::dialogs {

FindDialog::FindDialog(FindKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  setModal(false);
  setWindowTitle(kind == FindKind::Find ? QStringLiteral("Suchen") : QStringLiteral("Ersetzen"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Suchen nach:"), this), 0, 0);
  find_ = new QLineEdit(this);
  grid->addWidget(find_, 0, 1);
  auto* findButton = new QPushButton(QStringLiteral("Weitersuchen"), this);
  // QDialog presses its default button on Enter, so Enter in a text field searches.
  findButton->setDefault(true);
  grid->addWidget(findButton, 0, 2);
  connect(findButton, &QPushButton::clicked, this, [this] { PressFind(); });
  int row = 1;
  if (kind == FindKind::Replace) {
    grid->addWidget(new QLabel(QStringLiteral("Ersetzen durch:"), this), row, 0);
    replace_ = new QLineEdit(this);
    grid->addWidget(replace_, row, 1);
    auto* one = new QPushButton(QStringLiteral("Ersetzen"), this);
    grid->addWidget(one, row, 2);
    connect(one, &QPushButton::clicked, this, [this] { PressReplace(); });
    ++row;
    auto* all = new QPushButton(QStringLiteral("Alle ersetzen"), this);
    grid->addWidget(all, row, 2);
    connect(all, &QPushButton::clicked, this, [this] { PressReplaceAll(); });
  }
  matchCase_ = new QCheckBox(QStringLiteral("Groß/Klein"), this);
  wholeWord_ = new QCheckBox(QStringLiteral("Nur ganze Wörter"), this);
  // Placed below the replace controls: a find box has row 1 here and uses rows 2 and 3, a replace
  // box has row 2 and uses rows 3 and 4.
  grid->addWidget(wholeWord_, row + 1, 0, 1, 2);
  grid->addWidget(matchCase_, row + 2, 0, 1, 2);
  auto* close = new QPushButton(QStringLiteral("Abbrechen"), this);
  grid->addWidget(close, row + 2, 2);
  // Hiding keeps the texts and options for the next Execute.
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

QString FindDialog::FindText() const { return find_->text(); }
void FindDialog::SetFindText(const QString& text) { find_->setText(text); }
// replace_ stays null in a find box.
QString FindDialog::ReplaceText() const { return replace_ ? replace_->text() : QString(); }
void FindDialog::SetReplaceText(const QString& text) {
  if (replace_) replace_->setText(text);
}

richtext::FindOptions FindDialog::Options() const {
  richtext::FindOptions o = 0;
  if (matchCase_->isChecked()) o |= int(richtext::FindOption::MatchCase);
  if (wholeWord_->isChecked()) o |= int(richtext::FindOption::WholeWord);
  return o;
}

// A missing bit unchecks its box, so 0 clears both.
void FindDialog::SetOptions(richtext::FindOptions options) {
  matchCase_->setChecked(options & int(richtext::FindOption::MatchCase));
  wholeWord_->setChecked(options & int(richtext::FindOption::WholeWord));
}

void FindDialog::Execute(int x, int y) { Get().ShowFindDialog(*this, x, y); }

void FindDialog::PressFind() {
  if (OnFind) OnFind();
}

void FindDialog::PressReplace() {
  // Set before the call: both replace buttons share OnReplace, and the handler tells them apart by
  // ReplaceAllPressed.
  replaceAll_ = false;
  if (OnReplace) OnReplace();
}

void FindDialog::PressReplaceAll() {
  replaceAll_ = true;
  if (OnReplace) OnReplace();
}

}  // namespace platform::dialogs
