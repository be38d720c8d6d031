// The speech listening to what the screen shows: the reading rules' screen
// model fed by the platform's observer of texts, its readings said at key
// waits and at the end of title pages. The program's top starts it once;
// each run is on or off as --voice says.
#pragma once

namespace parole {

// Registers the speech as the platform's observer of texts.
void ecouter();

}  // namespace parole
