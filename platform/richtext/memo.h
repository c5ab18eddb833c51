#pragma once
// The plain memo control: a QPlainTextEdit with the classic memo model (the same lines,
// positions and selection as the rich-edit control, see platform/richtext/classic_edit.h).
// Files are plain cp1252 text; saving writes every line followed by CR LF.

#include "platform/richtext/classic_edit.h"

#include <QPlainTextEdit>
#include <QString>

namespace platform {

class Memo : public richtext::ClassicEdit<QPlainTextEdit> {
  Q_OBJECT
 public:
  explicit Memo(QWidget* parent = nullptr);

  // Clears the memo and loads the file; false (memo unchanged) when it cannot be read.
  bool LoadFromFile(const QString& path);
  bool SaveToFile(const QString& path) const;
};

}  // namespace platform
