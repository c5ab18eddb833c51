#pragma once
// Placeholders of concerns not built yet that the start-up, the show control and the page
// display call. Every such concern is built now; the header stays empty so that the files that
// include it need no change.
