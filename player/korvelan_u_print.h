#pragma once
// Printing of the player: memo texts and rich-edit texts cut at page marks.

#include "platform/picture/image.h"
#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"

#include <functional>

namespace korvelan_u {

void PrintMemoText(platform::Memo* memo);
void PrintBitmapPage(platform::picture::Image* image, double fraction);
void PrintFormArea(platform::picture::Image* image, double fraction);
// The whole text of the box as one print job, as the box shows it.
void PrintRichEditText(platform::RichEdit* box);
// Each piece between page marks "µ" becomes its own print job; returns the number of jobs.
int PrintRichEditPaged(platform::RichEdit* source, platform::RichEdit* scratch);
// Called with the job number (from 1) before each job of PrintRichEditPaged starts (tests send
// each job to its own file).
inline std::function<void(int)> BeforePrintJob;

}  // namespace korvelan_u
