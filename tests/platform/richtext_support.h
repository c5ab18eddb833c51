#pragma once
// Helpers for the rich-text tests: reading formats at a word and describing a document's
// visible formatting so that two documents can be compared.

#include "platform/richtext/rtf_reader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <ostream>

// Readable failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace richtext_test {

inline std::unique_ptr<QTextDocument> Load(const QByteArray& rtf) {
  auto doc = std::make_unique<QTextDocument>();
  platform::richtext::LoadRtf(rtf, *doc);
  return doc;
}

// The paragraphs of the document, as the reader made them (soft breaks kept).
inline QStringList Blocks(const QTextDocument& doc) {
  QStringList out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) out << b.text();
  return out;
}

// The format of the first character of the first occurrence of `word`.
inline QTextCharFormat FormatAt(const QTextDocument& doc, const QString& word) {
  QTextCursor c = doc.find(word, 0, QTextDocument::FindCaseSensitively);
  if (c.isNull()) return QTextCharFormat();
  c.setPosition(c.selectionStart() + 1);
  return c.charFormat();
}

inline QTextBlockFormat BlockAt(const QTextDocument& doc, const QString& word) {
  QTextCursor c = doc.find(word, 0, QTextDocument::FindCaseSensitively);
  return c.isNull() ? QTextBlockFormat() : c.block().blockFormat();
}

inline QString Family(const QTextCharFormat& f) {
  const QStringList l = f.fontFamilies().toStringList();
  return l.isEmpty() ? QString() : l.first();
}

inline bool Bold(const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }

// One line per run of equal visible formatting and one per paragraph, for comparisons.
inline QStringList Describe(const QTextDocument& doc) {
  QStringList out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat bf = b.blockFormat();
    Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (align == 0) align = Qt::AlignLeft;  // unset shows as left
    out << QStringLiteral("P align=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6 lh=%7/%8 page=%9")
               .arg(int(align))
               .arg(bf.leftMargin())
               .arg(bf.rightMargin())
               .arg(bf.textIndent())
               .arg(bf.topMargin())
               .arg(bf.bottomMargin())
               .arg(bf.lineHeight())
               .arg(bf.lineHeightType())
               .arg(bool(bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
    QString last;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QString attrs =
          QStringLiteral("  [%1 %2 b%3 i%4 u%5 s%6 fg=%7 bg=%8 v%9]")
              .arg(Family(f))
              .arg(f.fontPointSize())
              .arg(Bold(f))
              .arg(f.fontItalic())
              .arg(f.fontUnderline())
              .arg(f.fontStrikeOut())
              .arg(f.foreground().style() == Qt::NoBrush ? QStringLiteral("-")
                                                         : f.foreground().color().name())
              .arg(f.background().style() == Qt::NoBrush ? QStringLiteral("-")
                                                         : f.background().color().name())
              .arg(int(f.verticalAlignment()));
      if (attrs == last && !out.isEmpty()) {
        out.last() += it.fragment().text();
      } else {
        out << attrs + QLatin1Char(' ') + it.fragment().text();
        last = attrs;
      }
    }
  }
  return out;
}

}  // namespace richtext_test
