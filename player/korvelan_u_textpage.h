#pragma once
// Text pages: the page's own text file laid over its picture in RichEdit2, the blank text
// background that every shown text (page text, info text, question) starts from, and the text
// tools the text pages, exercises and math pages share, and [T].

#include "platform/richtext/rich_edit.h"

#include <QString>

namespace korvelan_u {

struct TextPageState {
  // The page on which [T] hid the side panel of a page script or exercise; only there does [T]
  // show it again.
  int SidePanelPage = -1;
};
inline TextPageState TextPage;

// Shows PageTxtName (plain text, Arial 14, black) when it exists, else PageRtfName (rich text).
void ShowTextPage();
// Removes whatever text RichEdit2 shows and ends the exercise (only while RichEdit2 is shown).
void HideTextPage();

// The plain page under a text (its size from the screen height), RichEdit2 emptied with its
// margins set, in front and shown, the toolbar above it; a running slide show waits.
void ShowBlankTextBackground();
// Image1 gets Image2's picture, size and settings back, centred on the screen; a waiting slide
// show goes on.
void RestorePageImage();
// RichEdit2 laid over Image1's place (offsets inwards: left, top, and how much narrower and
// lower it is).
void PlaceTextOverImage(int inset, int insetTop, int lessWidth, int lessHeight);

// --- text tools ---------------------------------------------------------------------------------
// Adds delta to the font size of every character (each size stays at least 1); 0 does nothing.
void ChangeRichTextSize(platform::RichEdit* edit, int delta);
// Caret to the 1-based column of the 1-based line (clamped to the lines there are), nothing
// selected, the box scrolled to its top.
void SetCaretScrollTop(platform::RichEdit* edit, int column, int line);
// The target's lines become the source's, formatted as far as the target's PlainText allows.
void CopyRichText(platform::RichEdit* source, platform::RichEdit* target);
// Every occurrence of oldText (case-sensitive) becomes newText, in one left-to-right pass that
// goes on behind each replacement; the screen is not updated meanwhile.
void ReplaceAllText(platform::RichEdit* edit, const QString& oldText, const QString& newText);
// Trims every line and deletes the lines that are then empty.
void RemoveEmptyRichLines(platform::RichEdit* edit);

}  // namespace korvelan_u
