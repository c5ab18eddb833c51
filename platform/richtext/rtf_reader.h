#pragma once
// Reads RTF (rich text format) into a QTextDocument.
//
// The format, as far as this reader takes it:
//   {\rtf1\ansi\ansicpg1252\deffN ...}   the document is one group; \deffN names the default
//                                        font. Text bytes and \'hh escapes are cp1252, the
//                                        system's code page, whatever \ansicpg or a font's
//                                        \fcharset say
//   {\fonttbl{\fN\fswiss\fcharsetC Name;}...}
//                                        font N: family class (ignored), charset C (kept in the
//                                        table), name up to ";" ({\*\falt ...} skipped)
//   {\colortbl;\redR\greenG\blueB;...}   colour i = the i-th ";"-ended entry (0-based); an entry
//                                        without components is the automatic colour
//   \uN                                  the UTF-16 unit N (negative N + 65536), followed by
//                                        \ucK (default 1) fallback characters that are skipped
//   {\* ...}, \stylesheet, \info, \pict, \header, \footnote, \listtable, ... (destinations)
//                                        skipped with everything inside
//   {\field{\*\fldinst ...}{\fldrslt ...}}
//                                        the instruction is skipped, the result text kept
//   {\object ... {\result ...}}          only the result is kept
//   character formatting (group scoped)  \plain \b \i \ul \ulnone (\ulXXX kinds are
//                                        underline) \strike \fsN (half points) \fN \cfN \cbN
//                                        \highlightN \super \sub \nosupersub; a parameter 0
//                                        switches a flag off
//   paragraph formatting (group scoped)  \pard \ql \qc \qr \qj \liN \riN \fiN \sbN \saN \slN
//                                        \slmultM (twips); \par ends a paragraph, \page ends it
//                                        and starts the next on a new page, \line is a soft
//                                        line break (U+2028), \tab a tab
//   \cell, \row                          cells of a table row are separated by tabs, rows end
//                                        paragraphs
//   \~ \_ \- \bullet \endash \emdash \lquote \rquote \ldblquote \rdblquote \emspace \enspace
//                                        the characters they stand for (\- is dropped)
// Anything else is ignored. Bad data never stops the reader: missing braces are taken as
// closed at the end, groups nested deeper than 200 are skipped, binary data is skipped, text
// outside the document group is read like text inside it.

#include "platform/richtext/document_fill.h"

#include <QByteArray>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace platform::richtext {

// What a reading put into the document besides text and formats.
struct RtfReadResult {
  bool softBreaks = false;  // soft line breaks (U+2028)
};

// True when the data begins, after blanks and line breaks, with "{\rtf".
bool IsRtf(const QByteArray& data);
// Inserts the document the RTF text describes at the cursor, replacing its selection; the
// cursor ends behind the inserted text.
RtfReadResult ReadRtf(const QByteArray& rtf, QTextCursor& cursor);
// Replaces the whole document with the RTF text. Both paths give the same document; the
// direct one is the fast one (see platform/richtext/document_fill.h).
RtfReadResult LoadRtf(const QByteArray& rtf, QTextDocument& doc, FillPath path = FillPath::Direct);
QTextDocumentFragment RtfToFragment(const QByteArray& rtf);

}  // namespace platform::richtext
