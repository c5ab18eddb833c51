/*
 * Builds RTF documents in memory and the window in which text tests run. TextScope resets the
 * units, makes a fresh folder current, creates Form1 and fills the global Show state with two
 * pages, the second one open. ShowExercise, Type and Grade then act on that global Form1, so they
 * need a living TextScope. The destructor deletes the form before it resets the units.
 */
#include "tests/player/textpage_support.h"

#include "app/program.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_textpage.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace texttest {

namespace files = platform::files;

QByteArray Rtf(const QStringList& lines, int points) {
  // \fs counts half points, so 14 points are written as \fs28.
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs" +
                   QByteArray::number(points * 2) + " ";
  for (int i = 0; i < lines.size(); ++i) {
    for (QChar c : lines[i]) {
      const auto b = platform::text::CharToCp1252(c).value_or('?');
      if (b == '\\' || b == '{' || b == '}') {
        out += '\\';
        out += static_cast<char>(b);
      } else if (b >= 0x80) {
        // A byte from 0x80 up has exactly the two hex digits that \' needs: ü (0xFC) becomes \'fc.
        out += "\\'" + QByteArray::number(b, 16);
      } else {
        out += static_cast<char>(b);
      }
    }
    // \par stands only between lines; one after the last would add an empty paragraph.
    if (i + 1 < lines.size()) out += "\\par ";
  }
  out += "}";
  return out;
}

TextScope::TextScope() : savedCwd_(files::CurrentDir()) {
  platform::screen::SetOverride({1280, 1024, 96});
  program::ResetAllUnits();
  folder = testsupport::MakeTempFolder(QStringLiteral("show"));
  files::SetCurrentDir(folder);
  Form1 = new TForm1();
  Form1->RunFormCreate();
  Form1->show();
  QApplication::processEvents();
  korvelan_u::Show.ShowFolder = folder;
  korvelan_u::Show.ShowActive = true;
  korvelan_u::Show.PageFiles = {QStringLiteral("bild1.jpg"), QStringLiteral("bild2.jpg")};
  korvelan_u::Show.PageParams = {QString(), QString()};
  korvelan_u::Show.PageCount = 2;
  korvelan_u::Show.PageIndex = 1;
  // The fixed seed makes the random draws the same in every run.
  korvelan_u::Exercise.Random.seed(7);
}

TextScope::~TextScope() {
  delete Form1;
  Form1 = nullptr;
  program::ResetAllUnits();
  platform::screen::ClearOverride();
  files::SetCurrentDir(savedCwd_);
}

void TextScope::ShowExercise(const QStringList& lines, int points) {
  korvelan_u::ShowBlankTextBackground();
  korvelan_u::PlaceTextOverImage(0, 0, 0, 0);
  Form1->RichEdit2->SetPlainText(false);
  Form1->RichEdit2->SetRtfText(Rtf(lines, points));
  QApplication::processEvents();
  korvelan_u::SetupTextExercise();
  QApplication::processEvents();
}

void TextScope::Type(int k, const QString& text) {
  Form1->Edit[k]->setFocus();
  QTest::keyClicks(Form1->Edit[k], text);
}

void TextScope::Grade() { Form1->Button2->click(); }

}  // namespace texttest
