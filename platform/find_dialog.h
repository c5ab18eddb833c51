#pragma once
// The find and replace dialogs of a text window: modeless boxes with the text to find (and the
// replacement), the options "Groß/Klein" (match case) and "Nur ganze Wörter" (whole words) and
// their buttons. A button press fires OnFind or OnReplace; the handler reads the box's texts
// and options. The box is opened through platform/dialogs (ShowFindDialog), so tests see it
// opened and press its buttons themselves.

#include "platform/richtext/text_lines.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;

namespace platform::dialogs {

enum class FindKind { Find, Replace };

class FindDialog : public QDialog {
  Q_OBJECT
 public:
  FindDialog(FindKind kind, QWidget* parent = nullptr);

  FindKind Kind() const { return kind_; }
  QString FindText() const;
  void SetFindText(const QString& text);
  QString ReplaceText() const;
  void SetReplaceText(const QString& text);
  // MatchCase and WholeWord of platform/richtext.
  richtext::FindOptions Options() const;
  void SetOptions(richtext::FindOptions options);
  // The last replace press was "Alle ersetzen".
  bool ReplaceAllPressed() const { return replaceAll_; }

  // Opens the box at a screen point (through the dialogs interface).
  void Execute(int x, int y);

  // The buttons, also for tests.
  void PressFind();
  void PressReplace();
  void PressReplaceAll();

  std::function<void()> OnFind;
  std::function<void()> OnReplace;

 private:
  FindKind kind_;
  QLineEdit* find_ = nullptr;
  QLineEdit* replace_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  bool replaceAll_ = false;
};

}  // namespace platform::dialogs
