#pragma once
// Stand-ins for the rich-edit, memo and image controls of the platform layer, which are being
// built beside this unit. The windows use only these names, so the real controls replace them
// here in one place.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace controls_placeholder {

using RichEdit = QTextEdit;
using Memo = QPlainTextEdit;

// The image control: a picture bitmap shown in the widget's rectangle.
class Image : public QWidget {
 public:
  using QWidget::QWidget;
  QImage Picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (Picture.isNull()) return;
    p.drawImage(rect(), Picture);
  }
};

}  // namespace controls_placeholder
