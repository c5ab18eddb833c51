#pragma once
// Saving the script graphic as a JPEG picture (the pause of a run and the editor's keys).

namespace tedit_u {

// Asks for a file name (in the start folder when it exists, else the editor's folder; proposed
// name "pic" + PicCounter) and saves the graphic there at quality 100; the counter then counts
// on. A failure shows "Daten-Fehler" and leaves the counter.
void SaveGraphicAsJpeg();

}  // namespace tedit_u
