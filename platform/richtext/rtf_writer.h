#pragma once
// Writes a QTextDocument as RTF that platform/richtext/rtf_reader.h reads back to the same
// text and formatting:
//
//   {\rtf1\ansi\ansicpg1252\uc1
//   {\fonttbl{\f0\fnil\fcharset0 <default font>;}{\f1\fnil\fcharset0 <name>;}...}
//                                        f0 is the document's default font; no \deff is
//                                        written, so text without a font of its own reads back
//                                        without one and shows in the box's font
//   {\colortbl;\redR\greenG\blueB;...}
//   \pard<paragraph formatting> {<character formatting> text}...\par
//   ...}
//
// Each run of equally formatted text is its own group, so no state leaks from one run to the
// next. Paragraph formatting: \ql \qc \qr \qj, \li \ri \fi \sb \sa in twips, \sl with \slmult.
// Character formatting: \f \fs (half points, only where a size is set) \b \i \ul \strike \cf
// \highlight \super \sub. A paragraph that starts a new page is preceded by \page instead of
// \par. Text: "\", "{", "}" escaped, tabs as \tab, soft line breaks as \line, no-break spaces
// as \~, other cp1252 characters above 127 as \'hh and everything else as \uN? (UTF-16 units,
// N signed). Control characters are left out.

#include <QByteArray>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace platform::richtext {

QByteArray WriteRtf(const QTextDocument& doc);
QByteArray WriteRtf(const QTextDocumentFragment& fragment);

}  // namespace platform::richtext
