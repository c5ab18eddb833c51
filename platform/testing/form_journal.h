#pragma once
// The form creation journal of the start-up tests: "construct Form1", "create Form1", ... in
// the order the windows were made.

#include <QStringList>

namespace platform {

// The journal; the first call starts recording.
QStringList& FormJournal();

}  // namespace platform
